// What the camera-action subcommands of camscout-cli share: finding the
// camera by MAC with the login of set, and turning an action's outcome into
// the exit code and the line that says it.
#pragma once

#include "camera/CameraExtras.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <functional>

class CliContext;

// The network options, the CAMERA argument, the login options and --json.
void declareCameraAction(QCommandLineParser &parser);

// Without a given password the login carries the factory password (the
// window's prompts start with it), or none for the burn-in test.
enum class MissingPassword { Factory, Empty };

// Checks the MAC argument and the options, finds the camera and calls
// action with it and its login, inside the event loop; returns the exit
// code the action finishes the loop with. check runs first on the
// arguments (a non-empty text is an input error: nothing is searched).
int runCameraAction(CliContext &ctx, std::function<QString()> check,
                    std::function<void(const TDevInfo &camera, const Credentials &login)> action);
// The same for a MAC that is not the first argument.
int runCameraActionOn(CliContext &ctx, const QString &mac, std::function<QString()> check,
                      std::function<void(const TDevInfo &camera, const Credentials &login)> action,
                      MissingPassword missing = MissingPassword::Factory);

int exitCodeOf(ExtrasOutcome outcome);
QString outcomeWord(ExtrasOutcome outcome);

// "Vornir 00:4E:56:20:00:01: accepted (detail)": on stdout and exit 0 when
// done, on stderr with the code otherwise.
// With --json the outcome object of CliOutcome.h, with the extra keys.
void finishAction(const CliContext &ctx, const TDevInfo &camera, const ExtrasResult &result, const QString &doneWord,
                  const QJsonObject &extra = {});
