// camscout-cli infrared, play and ptz-test: the infrared lamp mode, audio
// playback and the pan-tilt burn-in test.
#include "camera/BurnInTest.h"
#include "cli/CameraActionCli.h"
#include "cli/CliCommand.h"
#include "cli/CliOutcome.h"
#include "discovery/Families.h"
#include "model/StrictNumbers.h"

#include <QJsonArray>
#include <QTextStream>
#include <memory>

void declareInfrared(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    parser.addPositionalArgument(QStringLiteral("MODE"), QStringLiteral("auto, on or off."));
}

int runInfrared(CliContext &ctx)
{
    // MODE is argument 1; a missing argument reads as an empty string and matches none of the
    // words.
    const QString word = ctx.arguments().value(1);
    // Only the last branch is wrapped in std::optional, which makes the whole conditional yield an
    // optional; matching is exact and case-sensitive, so "Auto" or an empty word gives nullopt.
    const std::optional<InfraredMode> mode = word == QLatin1String("auto") ? InfraredMode::Auto
        : word == QLatin1String("on")                                     ? InfraredMode::On
        : word == QLatin1String("off")                                    ? std::optional(InfraredMode::Off)
                                                                           : std::nullopt;
    CameraExtras extras;
    // The check refuses whenever mode is empty; the action's *mode relies on that refusal coming
    // first.
    return runCameraAction(
        ctx, [&]() { return mode ? QString() : QStringLiteral("MODE is auto, on or off, not \"%1\"").arg(word); },
        [&](const TDevInfo &camera, const Credentials &login) {
            extras.setInfrared(camera, login, *mode, [&ctx, camera, word](const ExtrasResult &r) {
                // The word as typed is echoed both in the message and under "mode".
                finishAction(ctx, camera, r, QStringLiteral("infrared lamp set to %1").arg(word), {{"mode", word}});
            });
        });
}

void declarePlay(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    parser.addPositionalArgument(QStringLiteral("CHOICE"), QStringLiteral("off, 1, 2, 3 (that song in a loop) or all."));
}

int runPlay(CliContext &ctx)
{
    const QString word = ctx.arguments().value(1);
    const bool all = word == QLatin1String("all");
    // -1 marks a word that is none of off, 1, 2 or 3; "off" maps to 0 and the three song words to
    // their number. Matching is exact, so "01" or "4" keeps -1 and is refused unless the word was
    // "all".
    int choice = -1;
    if (word == QLatin1String("off"))
        choice = 0;
    else if (word == QLatin1String("1") || word == QLatin1String("2") || word == QLatin1String("3"))
        choice = word.toInt();
    CameraExtras extras;
    return runCameraAction(
        ctx,
        [&]() {
            // A word passes when it is "all" or mapped to a choice of 0 or more, which covers
            // every word the help text lists.
            return all || choice >= 0 ? QString()
                                      : QStringLiteral("CHOICE is off, 1, 2, 3 or all, not \"%1\"").arg(word);
        },
        [&](const TDevInfo &camera, const Credentials &login) {
            // The camera does not answer these: "sent" is all there is to say.
            const auto done = [&ctx, camera, word](const ExtrasResult &r) {
                // Both kinds of request end through the same callback, echoing the word under
                // "choice".
                finishAction(ctx, camera, r, QStringLiteral("sent"), {{"choice", word}});
            };
            // "all" plays the list and ignores choice, which is still -1 in that case.
            if (all)
                extras.playList(camera, login, done);
            else
                extras.play(camera, login, choice, done);
        });
}

void declarePtzTest(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    // The default "4" means a run without --steps sends four steps.
    parser.addOption({QStringLiteral("steps"), QStringLiteral("Number of steps, one a second (default 4)."),
                      QStringLiteral("N"), QStringLiteral("4")});
}

int runPtzTest(CliContext &ctx)
{
    const std::optional<quint32> parsed = parseCanonicalUInt(ctx.value("steps"), 100000);
    // Zero is refused here: count reaches 1 before it is first compared with total, so a test of
    // zero steps would never reach the count that ends it. Values that parseCanonicalUInt rejects,
    // or that are above 100000, are refused as well.
    const std::optional<int> steps = parsed && *parsed > 0 ? std::optional<int>(int(*parsed)) : std::nullopt;
    CameraExtras extras;
    // test is held outside the action because the stepSent handler reaches it through a reference
    // to this pointer to stop it, so the test must outlive the action's lambda.
    std::unique_ptr<BurnInTest> test;
    // Here the camera comes from argument 0, and MissingPassword::Empty decides what happens when
    // no password is given.
    return runCameraActionOn(
        ctx, ctx.arguments().value(0),
        [&]() {
            return steps ? QString()
                         : QStringLiteral("--steps takes a number from 1 to 100000, not \"%1\"").arg(ctx.value("steps"));
        },
        [&](const TDevInfo &camera, const Credentials &login) {
            // The camera provider hands back this camera's record each time it is asked.
            test = std::make_unique<BurnInTest>(&extras, [camera]() { return std::optional<TDevInfo>(camera); });
            test->setCredentials(login);
            // The counters and the step list sit behind shared pointers so every copy of the
            // handler lambda updates the same values.
            auto count = std::make_shared<int>(0);
            auto failed = std::make_shared<int>(0);
            auto stepList = std::make_shared<QJsonArray>();
            const bool json = ctx.isSet("json");
            // test itself is the connection's context object, so the handler stops being called
            // once test is destroyed.
            QObject::connect(test.get(), &BurnInTest::stepSent, test.get(),
                             [&ctx, &test, camera, count, failed, stepList, json,
                              total = *steps](PtzDirection d, const ExtrasResult &r) {
                                 ++*count;
                                 if (r.outcome != ExtrasOutcome::Done)
                                     ++*failed;
                                 stepList->append(QJsonObject{{"direction", ptzDirectionName(d)},
                                                              {"outcome", outcomeWord(r.outcome)}});
                                 if (!json && !ctx.quiet())
                                     QTextStream(stdout) << "step " << *count << ": " << ptzDirectionName(d) << ' '
                                                         << outcomeWord(r.outcome) << '\n'
                                                         << Qt::flush;
                                 // The run ends only when the count reaches total: with total 4,
                                 // steps 1 to 3 return here and the fourth stops the test and
                                 // reports.
                                 if (*count != total)
                                     return;
                                 // The test is stopped before the outcome is written so no further
                                 // step follows the report.
                                 test->stop();
                                 CliOutcome o;
                                 o.action = ctx.name();
                                 // One failed step is enough to make the outcome "failed" with
                                 // ExitFailed; with 1 of 4 failing, the text reads "1 of 4 steps
                                 // not sent".
                                 o.outcome = *failed == 0 ? QStringLiteral("done") : QStringLiteral("failed");
                                 o.exitCode = *failed == 0 ? ExitDone : ExitFailed;
                                 o.text = *failed == 0 ? QStringLiteral("%1 steps sent").arg(total)
                                                       : QStringLiteral("%1 of %2 steps not sent").arg(*failed).arg(total);
                                 // Every step, sent or not, is listed under "steps" with its
                                 // direction and outcome word.
                                 o.extra = {{"steps", *stepList}};
                                 finishOutcome(ctx, &camera, o);
                             });
            // The handler is connected before start so that no step's signal is emitted without
            // it.
            test->start();
        },
        MissingPassword::Empty);
}
