// What the camscout-cli Wi-Fi commands share: their common options, the
// camera lookup that ends in a Wi-Fi session of the camera's family, and
// how an outcome becomes an exit code and a message.
#pragma once

#include "cli/CliCommand.h"
#include "wifi/WifiSession.h"

#include <QJsonObject>
#include <functional>

struct TDevInfo;

// MAC, --json, the network options and the login options.
void declareWifiCommon(QCommandLineParser &parser);

// Looks the camera up and calls ready with a session of its family (owned
// by the event loop's lifetime). Returns an exit code when it ends before
// the event loop runs, else the result of QCoreApplication::exec().
int runWithWifiSession(CliContext &ctx,
                       std::function<void(const TDevInfo &camera, wifi::WifiSession &session)> ready);

// ExitDone for Done, ExitFailed for every other outcome.
int wifiExitCode(const wifi::Outcome &outcome);
// "the camera refused the user name or password" and the like.
QString wifiOutcomeText(const wifi::Outcome &outcome);

// "Dask 00:11:22:33:44:55" for messages.
QString cameraLabel(const TDevInfo &camera);

// The settings as a JSON object; keys masked unless showKeys.
QJsonObject wifiSettingsJson(const wifi::Settings &s, const wifi::Capabilities &caps, bool showKeys);
