/*
 * Runs the shared course of a camera-action subcommand: it checks the target text and an optional
 * caller check, applies the network options, reads the login, then searches for the camera and
 * hands it with its credentials to the action inside the event loop. The action reports back
 * through finishAction, which turns the ExtrasResult outcome into an exit code (exitCodeOf) and a
 * word (outcomeWord) and passes both to finishOutcome.
 */
#include "cli/CameraActionCli.h"

#include "cli/CameraLookup.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
#include "cli/CliOutcome.h"
#include "discovery/Families.h"
#include "platform/Settings.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QTextStream>

void declareCameraAction(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    addCameraArgument(parser);
    addLoginOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print the outcome as one JSON object.")});
}

int runCameraAction(CliContext &ctx, std::function<QString()> check,
                    std::function<void(const TDevInfo &camera, const Credentials &login)> action)
{
    // value(0) yields an empty text rather than failing when no positional argument was given.
    return runCameraActionOn(ctx, ctx.arguments().value(0), std::move(check), std::move(action));
}

int runCameraActionOn(CliContext &ctx, const QString &mac, std::function<QString()> check,
                      std::function<void(const TDevInfo &camera, const Credentials &login)> action,
                      MissingPassword missing)
{
    // The target is checked before any option is applied, so a bad CAMERA text is an input error
    // with nothing searched; findCamera parses the same text again later, which is why its false
    // return is not checked below.
    if (!parseCameraTarget(mac))
        return ctx.inputError(notACameraTarget(mac));
    if (check) {
        const QString problem = check();
        if (!problem.isEmpty())
            return ctx.inputError(problem);
    }
    NetworkOptions options;
    // Kept on this stack frame, which blocks in exec() below, so the simulated cameras of --demo
    // live through the whole search and action.
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);
    const std::optional<CliLogin> login = readLogin(ctx);
    // readLogin has already printed its message, so only the code is returned.
    if (!login)
        return ExitInvalid;
    DiscoverySession session(RowForm::Short, options.families);
    findCamera(ctx, session, options, mac, [&](const TDevInfo &camera, Searcher &) {
        Credentials c{login->user, login->password};
        // Without a password from stdin, a file or CAMSCOUT_PASSWORD, Factory uses the configured
        // factory password and Empty uses none; unlike CliLogin::forFamily, the family's login
        // rule is not consulted.
        if (!login->passwordGiven)
            c.password = missing == MissingPassword::Factory ? settings::FamilyDefaultPassword.get() : QString();
        action(camera, c);
    });
    // Blocks until the lookup or the action ends the loop; the code it was ended with becomes the
    // program's exit code.
    return QCoreApplication::exec();
}

int exitCodeOf(ExtrasOutcome outcome)
{
    // NotSupported counts as invalid input (2); the three unsuccessful answers, and any value the
    // switch does not name, fall through to ExitFailed (1).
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

void finishAction(const CliContext &ctx, const TDevInfo &camera, const ExtrasResult &result, const QString &doneWord,
                  const QJsonObject &extra)
{
    const bool done = result.outcome == ExtrasOutcome::Done;
    CliOutcome o;
    o.action = ctx.name();
    // A command the camera does not answer is "sent" at best, never "done".
    o.outcome = done && doneWord == QLatin1String("sent") ? doneWord : outcomeWord(result.outcome);
    o.exitCode = exitCodeOf(result.outcome);
    o.detail = result.detail;
    o.extra = extra;
    // The text keeps doneWord whenever the result is Done, while outcome keeps it only for "sent".
    // For doneWord "accepted": Done gives outcome "done", text "accepted", exit 0; Refused with
    // detail "bad password" gives outcome "refused", text "refused (bad password)", exit 1.
    o.text = done ? doneWord : outcomeWord(result.outcome);
    if (!result.detail.isEmpty() && !done)
        o.text += QStringLiteral(" (%1)").arg(result.detail);
    finishOutcome(ctx, &camera, o);
}
