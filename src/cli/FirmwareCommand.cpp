// camscout-cli firmware: send a firmware file to one camera and print its
// answer. Progress goes to stderr when stderr is a terminal.
#include "camera/FirmwareUpload.h"
#include "cli/CameraActionCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOutcome.h"
#include "discovery/Families.h"
#include "platform/Settings.h"

#include <QFileInfo>
#include <QTextStream>
#include <memory>
#include <unistd.h>

void declareFirmware(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The firmware file (at most 64 MiB)."));
}

int runFirmware(CliContext &ctx)
{
    const QString path = ctx.arguments().value(1);
    std::unique_ptr<FirmwareUpload> upload;
    const bool terminal = isatty(STDERR_FILENO) == 1 && !ctx.quiet();
    return runCameraAction(
        ctx,
        [&]() -> QString {
            const QFileInfo f(path);
            if (!f.isFile())
                return QStringLiteral("no firmware file at \"%1\": nothing was sent").arg(path);
            if (f.size() > kFirmwareMaxBytes)
                return QStringLiteral("\"%1\" has %2 bytes; at most %3 can be sent").arg(path).arg(f.size()).arg(
                    kFirmwareMaxBytes);
            return {};
        },
        [&](const TDevInfo &camera, const Credentials &login) {
            upload = std::make_unique<FirmwareUpload>();
            FirmwareUpload::Limits limits;
            limits.connectMs = limits.idleMs = qMax(1, settings::CameraHttpTimeoutMs.get());
            upload->setLimits(limits);
            if (terminal) {
                QObject::connect(upload.get(), &FirmwareUpload::progress, upload.get(), [](qint64 sent, qint64 total) {
                    QTextStream(stderr) << "\rcamscout-cli firmware: " << sent << " of " << total << " bytes ("
                                        << (total > 0 ? sent * 100 / total : 0) << "%)";
                });
            }
            QObject::connect(upload.get(), &FirmwareUpload::finished, upload.get(),
                             [&ctx, camera, terminal](const FirmwareResult &r) {
                                 if (terminal)
                                     QTextStream(stderr) << '\n';
                                 CliOutcome o;
                                 o.action = ctx.name();
                                 o.extra = {{"bytes_sent", double(r.bytesSent)}, {"bytes_total", double(r.totalBytes)}};
                                 switch (r.outcome) {
                                 case FirmwareOutcome::Accepted:
                                     o.outcome = QStringLiteral("accepted");
                                     o.detail = r.statusLine;
                                     o.text = QStringLiteral("accepted (%1)").arg(r.statusLine);
                                     break;
                                 case FirmwareOutcome::Refused:
                                     o.outcome = QStringLiteral("refused");
                                     o.exitCode = ExitFailed;
                                     o.detail = r.statusLine;
                                     o.text = QStringLiteral("refused (%1)").arg(r.statusLine);
                                     break;
                                 case FirmwareOutcome::NoAnswer:
                                 case FirmwareOutcome::Failed: {
                                     const bool noAnswer = r.outcome == FirmwareOutcome::NoAnswer;
                                     o.outcome = noAnswer ? QStringLiteral("no answer") : QStringLiteral("failed");
                                     o.exitCode = ExitFailed;
                                     o.detail = r.detail;
                                     o.text = QStringLiteral("%1 after %2 of %3 bytes (%4)")
                                                  .arg(o.outcome)
                                                  .arg(r.bytesSent)
                                                  .arg(r.totalBytes)
                                                  .arg(r.detail);
                                     break;
                                 }
                                 case FirmwareOutcome::Invalid:
                                     ctx.finish(ExitInvalid, r.detail);
                                     return;
                                 }
                                 finishOutcome(ctx, &camera, o);
                             });
            upload->start({camera.szIP, camera.Port, login.user, login.password}, path);
        });
}
