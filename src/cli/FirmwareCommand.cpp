// camscout-cli firmware: send a firmware file to one camera and print its
// answer. Progress goes to stderr when stderr is a terminal.
#include "camera/FirmwareUpload.h"
#include "cli/CameraActionCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOutcome.h"
#include "cli/RawArguments.h"
#include "discovery/Families.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "model/InputRules.h"
#include "platform/Settings.h"

#include <QFileInfo>
#include <QTextStream>
#include <memory>
#include <unistd.h>

void declareFirmware(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    // FILE follows the camera positional from declareCameraAction, so it is argument index 1.
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The firmware file (at most 64 MiB)."));
}

int runFirmware(CliContext &ctx)
{
    const QString given = ctx.arguments().value(1);
    // A file name that is not valid text in the locale is read by its bytes.
    std::unique_ptr<QTemporaryDir> linkDir;
    // linkDir is held here, so whatever fileByItsBytes puts in it lasts while this function runs.
    // When nothing is found, the path is used as given.
    const QString found = fileByItsBytes(given, linkDir);
    const QString path = found.isEmpty() ? given : found;
    // Declared outside the callbacks so the upload outlives the camera callback that creates it.
    std::unique_ptr<FirmwareUpload> upload;
    // Progress is shown only on a terminal and without --quiet. Redirecting stderr to a file gives
    // no carriage-return lines.
    const bool terminal = isatty(STDERR_FILENO) == 1 && !ctx.quiet();
    return runCameraAction(
        ctx,
        [&]() -> QString {
            // This check runs before any camera is looked for. An empty string lets the action go
            // on; any other text is the refusal.
            const QFileInfo f(path);
            if (!f.isFile())
                return QStringLiteral("no firmware file at \"%1\": nothing was sent").arg(given);
            // Files over kFirmwareMaxBytes are refused with their size and the limit.
            if (f.size() > kFirmwareMaxBytes)
                return QStringLiteral("\"%1\" has %2 bytes; at most %3 can be sent").arg(given).arg(f.size()).arg(
                    kFirmwareMaxBytes);
            // Empty or unreadable: refused before any camera is looked for.
            if (const InputCheck c = checkFirmwareContent(path); !c.ok())
                return inputRefusalText(QStringLiteral("FILE \"%1\"").arg(given), c, QLatin1String(lang::ENU));
            return {};
        },
        [&](const TDevInfo &camera, const Credentials &login) {
            upload = std::make_unique<FirmwareUpload>();
            FirmwareUpload::Limits limits;
            // Both the connect and idle limits come from the camera HTTP timeout setting, raised
            // to at least 1 ms, so a 0 or negative setting becomes 1.
            limits.connectMs = limits.idleMs = qMax(1, settings::CameraHttpTimeoutMs.get());
            upload->setLimits(limits);
            if (terminal) {
                // The carriage return rewrites one line. The integer percentage is 0 when the
                // total is 0; with 512 of 2048 bytes sent it shows 25%.
                QObject::connect(upload.get(), &FirmwareUpload::progress, upload.get(), [](qint64 sent, qint64 total) {
                    QTextStream(stderr) << "\rcamscout-cli firmware: " << sent << " of " << total << " bytes ("
                                        << (total > 0 ? sent * 100 / total : 0) << "%)";
                });
            }
            QObject::connect(upload.get(), &FirmwareUpload::finished, upload.get(),
                             [&ctx, camera, terminal](const FirmwareResult &r) {
                                 // Ends the progress line before the result is printed.
                                 if (terminal)
                                     QTextStream(stderr) << '\n';
                                 CliOutcome o;
                                 o.action = ctx.name();
                                 // The byte counts go into JSON as numbers through double.
                                 o.extra = {{"bytes_sent", double(r.bytesSent)}, {"bytes_total", double(r.totalBytes)}};
                                 switch (r.outcome) {
                                 // Accepted keeps the outcome's default exit code.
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
                                     // Bytes handed to the network are not bytes the
                                     // camera took: without its answer nothing is known.
                                     o.outcome = QStringLiteral("no answer");
                                     o.exitCode = ExitFailed;
                                     o.detail = r.detail;
                                     // For example: no answer after 1024 of 4096 bytes were handed
                                     // to the network, followed by the detail.
                                     o.text = QStringLiteral("the camera did not confirm the firmware: no answer after %1 "
                                                             "of %2 bytes were handed to the network (%3)")
                                                  .arg(r.bytesSent)
                                                  .arg(r.totalBytes)
                                                  .arg(r.detail);
                                     break;
                                 case FirmwareOutcome::Failed:
                                     o.outcome = QStringLiteral("failed");
                                     o.exitCode = ExitFailed;
                                     o.detail = r.detail;
                                     o.text = QStringLiteral("failed after %1 of %2 bytes (%3)")
                                                  .arg(r.bytesSent)
                                                  .arg(r.totalBytes)
                                                  .arg(r.detail);
                                     break;
                                 case FirmwareOutcome::Invalid:
                                     // Invalid skips the outcome entirely: no JSON, only the
                                     // detail on stderr and exit 2.
                                     ctx.finish(ExitInvalid, r.detail);
                                     return;
                                 }
                                 finishOutcome(ctx, &camera, o);
                             });
            // Sends the file to the camera's address and port with the login's user and password.
            // Progress and the result arrive through the connections above.
            upload->start({camera.szIP, camera.Port, login.user, login.password}, path);
        });
}
