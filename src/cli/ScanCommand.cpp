// camscout-cli scan: search for the wait and list what answered.
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/ScanWatch.h"
#include "cli/TextTable.h"
#include "discovery/ListHints.h"
#include "platform/LocalAddresses.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

void declareScan(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON array, one object per camera "
                                                             "(with --follow: one object per line).")});
    parser.addOption({QStringLiteral("follow"), QStringLiteral("Print each camera as soon as it answers.")});
}

int runScan(CliContext &ctx)
{
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);

    DiscoverySession session(RowForm::Short, options.families);
    const bool json = ctx.isSet("json");
    const bool follow = ctx.isSet("follow");
    std::function<void(int)> printRow;
    if (follow) {
        if (!json)
            QTextStream(stdout) << tableHeaders().join(u'\t') << '\n';
        auto *hints = new ListHintIndex(*session.model(), systemLocalAddresses(), &session);
        printRow = [&session, json, hints](int row) {
            QTextStream out(stdout);
            if (json)
                out << QJsonDocument(rowAsJson(*session.model(), row, *hints)).toJson(QJsonDocument::Compact) << '\n';
            else
                out << tableCells(*session.model(), row).join(u'\t') << '\n';
        };
    }
    runWatchedScan(ctx, session, options.waitMs, printRow, [&](const ScanEnd &end) {
        const DeviceListModel &model = *session.model();
        if (!follow) {
            QTextStream out(stdout);
            out << (json ? rowsAsJson(model) : rowsAsTable(model));
        }
        QTextStream(stdout).flush();
        if (model.rowCount() == 0)
            ctx.warn(QStringLiteral("no camera answered within %1 s; %2")
                         .arg(double(options.waitMs) / 1000.0)
                         .arg(firewallNote()));
        ctx.finish(end.interrupted ? 130 : end.sendFailed ? ExitFailed : ExitDone);
    });
    return QCoreApplication::exec();
}
