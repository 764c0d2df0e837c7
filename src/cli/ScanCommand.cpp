// camscout-cli scan: search for the wait and list what answered.
#include "cli/CliCommon.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QTextStream>

int runScan(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Find the cameras on the local network and list them."));
    parser.addHelpOption();
    addNetworkOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON array, one object per camera.")});
    parser.process(args);

    QTextStream err(stderr);
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(parser, options, demo);
    if (!problem.isEmpty()) {
        err << "camscout-cli scan: " << problem << "\n";
        return 2;
    }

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
