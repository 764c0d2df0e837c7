#include "cli/CameraActionCli.h"

#include "cli/CameraLookup.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
#include "discovery/Families.h"
#include "platform/Settings.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QTextStream>

void declareCameraAction(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    parser.addPositionalArgument(QStringLiteral("MAC"), QStringLiteral("The camera's MAC text as scan lists it."));
    addLoginOptions(parser);
}

int runCameraAction(CliContext &ctx, std::function<QString()> check,
                    std::function<void(const TDevInfo &camera, const Credentials &login)> action)
{
    return runCameraActionOn(ctx, ctx.arguments().value(0), std::move(check), std::move(action));
}

int runCameraActionOn(CliContext &ctx, const QString &mac, std::function<QString()> check,
                      std::function<void(const TDevInfo &camera, const Credentials &login)> action,
                      MissingPassword missing)
{
    if (!isCameraArgument(mac))
        return ctx.inputError(QStringLiteral("\"%1\" is not a MAC address nor an endpoint reference").arg(mac));
    if (check) {
        const QString problem = check();
        if (!problem.isEmpty())
            return ctx.inputError(problem);
    }
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);
    const std::optional<CliLogin> login = readLogin(ctx);
    if (!login)
        return ExitInvalid;
    DiscoverySession session(RowForm::Short, options.families);
    findCamera(ctx, session, options, mac, [&](const TDevInfo &camera, Searcher &) {
        Credentials c{login->user, login->password};
        if (!login->passwordGiven)
            c.password = missing == MissingPassword::Factory ? settings::FamilyDefaultPassword.get() : QString();
        action(camera, c);
    });
    return QCoreApplication::exec();
}

int exitCodeOf(ExtrasOutcome outcome)
{
    switch (outcome) {
    case ExtrasOutcome::Done:
        return ExitDone;
    case ExtrasOutcome::NotSupported:
        return ExitInvalid;
    case ExtrasOutcome::Refused:
    case ExtrasOutcome::NoAnswer:
    case ExtrasOutcome::Failed:
        break;
    }
    return ExitFailed;
}

QString outcomeWord(ExtrasOutcome outcome)
{
    switch (outcome) {
    case ExtrasOutcome::Done:
        return QStringLiteral("done");
    case ExtrasOutcome::Refused:
        return QStringLiteral("refused");
    case ExtrasOutcome::NoAnswer:
        return QStringLiteral("no answer");
    case ExtrasOutcome::Failed:
        return QStringLiteral("failed");
    case ExtrasOutcome::NotSupported:
        return QStringLiteral("not supported");
    }
    return {};
}

void finishAction(const CliContext &ctx, const TDevInfo &camera, const ExtrasResult &result, const QString &doneWord)
{
    const bool done = result.outcome == ExtrasOutcome::Done;
    QString line = familyName(camera.nDevType) + u' ' + camera.szMac + QStringLiteral(": ")
        + (done ? doneWord : outcomeWord(result.outcome));
    if (!result.detail.isEmpty() && !done)
        line += QStringLiteral(" (%1)").arg(result.detail);
    if (done) {
        QTextStream(stdout) << line << '\n';
        ctx.finish(ExitDone);
    } else {
        ctx.finish(exitCodeOf(result.outcome), line);
    }
}
