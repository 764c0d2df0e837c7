// camscout-cli export: search for the wait, then write the list in the
// export format, to a file or to stdout.
#include "camera/ExportList.h"
#include "cli/CliCommon.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

int runExport(const QStringList &args)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Find the cameras on the local network and write them as tab-separated lines "
                       "(number, family, name, IP address, MAC) ending in CR LF."));
    parser.addHelpOption();
    addNetworkOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("File to write (replaced); stdout when omitted."),
                                 QStringLiteral("[FILE]"));
    parser.process(args);

    QTextStream err(stderr);
    if (parser.positionalArguments().size() > 1) {
        err << "camscout-cli export: give at most one FILE\n";
        return 2;
    }
    const QString path = parser.positionalArguments().value(0);

    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(parser, options, demo);
    if (!problem.isEmpty()) {
        err << "camscout-cli export: " << problem << "\n";
        return 2;
    }

    DiscoverySession session(RowForm::Short, options.families);
    runTimedScan(session, options.waitMs, [&]() {
        const QByteArray content = exportFileContent(recordsInListOrder(*session.model()));
        if (path.isEmpty()) {
            std::fwrite(content.constData(), 1, size_t(content.size()), stdout);
            std::fflush(stdout);
            QCoreApplication::exit(0);
            return;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
            err << "camscout-cli export: cannot write " << path << ": " << file.errorString() << "\n";
            err.flush();
            QCoreApplication::exit(1);
            return;
        }
        QCoreApplication::exit(0);
    });
    return QCoreApplication::exec();
}
