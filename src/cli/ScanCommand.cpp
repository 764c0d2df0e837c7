// SPDX-License-Identifier: GPL-3.0-or-later
// camscout-cli scan: search for the wait and list what answered, or, with
// --follow, tell each camera that appears, changes or goes as it happens.
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/ScanWatch.h"
#include "cli/TextTable.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

void declareScan(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON array, one object per camera "
                                                             "(with --follow: one object per line and event).")});
    parser.addOption({QStringLiteral("follow"),
                      QStringLiteral("Tell each camera as it appears (new), changes (changed) or stops answering "
                                     "(gone); without --wait, until interrupted.")});
}

namespace {

// One --follow line: {"event": ..., then the row's keys} or EVENT<TAB>cells.
void printEvent(bool json, RowEvent event, const QJsonObject &row, const QStringList &cells)
{
    QTextStream out(stdout);
    if (json) {
        // The event first, then the row's keys as scan --json has them.
        const QByteArray rest = QJsonDocument(row).toJson(QJsonDocument::Compact).mid(1);
        out << "{\"event\":\"" << rowEventName(event) << (rest == "}" ? "\"" : "\",") << rest;
    } else {
        out << rowEventName(event) << '\t' << cells.join(u'\t');
    }
    out << '\n';
    out.flush();
}

} // namespace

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
    // A watch: --follow without --wait runs until interrupted.
    const bool watch = follow && !ctx.isSet("wait");
    RowEventHandler onEvent;
    if (follow) {
        if (!json) {
            QTextStream(stdout) << QStringLiteral("EVENT\t") << tableHeaders().join(u'\t') << '\n';
            QTextStream(stdout).flush();
        }
        onEvent = [json](RowEvent event, const QJsonObject &row, const QStringList &cells) {
            printEvent(json, event, row, cells);
        };
    }
    runWatchedScan(ctx, session, watch ? -1 : options.waitMs, onEvent, [&](const ScanEnd &end) {
        const DeviceListModel &model = *session.model();
        if (!follow && !end.nothingSent) {
            QTextStream out(stdout);
            out << (json ? rowsAsJson(model) : rowsAsTable(model));
        }
        QTextStream(stdout).flush();
        if (model.rowCount() == 0 && !end.nothingSent && !watch)
            ctx.warn(QStringLiteral("no camera answered within %1 s; %2")
                         .arg(double(options.waitMs) / 1000.0)
                         .arg(firewallNote()));
        // A watch ends only when told to: that is its normal end.
        const int interrupted = watch ? int(ExitDone) : 130;
        ctx.finish(end.sendFailed ? ExitFailed : end.interrupted ? interrupted : ExitDone);
    });
    return QCoreApplication::exec();
}
