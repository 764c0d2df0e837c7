// camscout-cli scan: search for the wait and list what answered.
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QTextStream>

void declareScan(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON array, one object per camera.")});
}

int runScan(CliContext &ctx)
{
    const QCommandLineParser &parser = ctx.parser();
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(parser, options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);

    DiscoverySession session(RowForm::Short, options.families);
    const bool json = parser.isSet(QStringLiteral("json"));
    runTimedScan(session, options.waitMs, [&]() {
        QTextStream out(stdout);
        out << (json ? rowsAsJson(*session.model()) : rowsAsTable(*session.model()));
        out.flush();
        QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
}
