// camscout-cli export: search for the wait, then write the list in the
// export format, to a file or to stdout.
#include "camera/ExportList.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/ScanWatch.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>
#include <cstdio>

// Lines: number, family, name, IP address, MAC, tab-separated, ending in CR LF.
void declareExport(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("File to write (replaced); stdout when omitted."),
                                 QStringLiteral("[FILE]"));
}

int runExport(CliContext &ctx)
{
    const QCommandLineParser &parser = ctx.parser();
    const QString path = ctx.arguments().value(0);
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(parser, options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);

    DiscoverySession session(RowForm::Short, options.families);
    runWatchedScan(ctx, session, options.waitMs, {}, [&](const ScanEnd &end) {
        // Nothing could be searched: an existing file is no list to replace.
        if (end.nothingSent)
            return ctx.finish(ExitFailed);
        const int ok = end.interrupted ? 130 : end.sendFailed ? ExitFailed : ExitDone;
        if (session.model()->rowCount() == 0 && !end.nothingSent)
            ctx.warn(QStringLiteral("no camera answered; %1").arg(firewallNote()));
        const QByteArray content = exportFileContent(recordsInListOrder(*session.model()));
        if (path.isEmpty()) {
            std::fwrite(content.constData(), 1, size_t(content.size()), stdout);
            std::fflush(stdout);
            ctx.finish(ok);
            return;
        }
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
            ctx.finish(ExitFailed, QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
            return;
        }
        ctx.finish(ok);
    });
    return QCoreApplication::exec();
}
