/*
 * Gives the Wi-Fi commands their shared steps: declaring options, finding the camera, opening a
 * Wi-Fi session of its family with the user's login and the window's action deadline, and turning
 * a wifi::Outcome into an exit code, a message or JSON. runWithWifiSession runs the search and
 * then the event loop. It calls ready once the camera is found and its session is set up, and the
 * command does its own work there and reports the end through ctx.finish.
 */
#include "cli/WifiCliSupport.h"

#include "cli/CameraLookup.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
#include "discovery/Families.h"
#include "sim/SimHost.h"
#include "wifi/WifiConfig.h"
#include "wifi/WifiDispatch.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <memory>

void declareWifiCommon(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    addLoginOptions(parser);
    addCameraArgument(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print JSON on stdout.")});
}

QString cameraLabel(const TDevInfo &camera)
{
    // Family name and MAC text, one blank apart.
    return familyName(camera.nDevType) + QLatin1Char(' ') + camera.szMac;
}

int runWithWifiSession(CliContext &ctx, std::function<void(const TDevInfo &, wifi::WifiSession &)> ready)
{
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    // demo holds whatever simulated host applyNetworkOptions sets up, so that host lives while the
    // command runs.
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);
    const auto login = readLogin(ctx);
    if (!login)
        return ExitInvalid;

    DiscoverySession discovery(RowForm::Short, options.families);
    // Owned here, outside the callback, so the session outlives the callback and lasts until exec
    // returns.
    std::unique_ptr<wifi::WifiSession> session;
    const bool started = findCamera(ctx, discovery, options, ctx.arguments().value(0),
                                    [&](const TDevInfo &camera, Searcher &) {
                                        // A family with no Wi-Fi dialog is refused before any
                                        // password is asked or any session is made.
                                        if (wifi::dialogFor(camera.nDevType) == wifi::DialogKind::None) {
                                            ctx.finish(ExitInvalid, QStringLiteral("%1 has no Wi-Fi settings")
                                                                        .arg(cameraLabel(camera)));
                                            return;
                                        }
                                        const QString password =
                                            login->passwordGiven ? login->password : wifi::promptPassword(camera.nDevType);
                                        session.reset(wifi::createSession(
                                            camera.nDevType, wifi::targetFor(camera, login->user, password), nullptr));
                                        wifi::Limits limits;
                                        // The same action limit as the window's: --wait is
                                        // how long the search listens, not how long a
                                        // camera may take to answer.
                                        limits.deadlineMs =
                                            actionDeadlineMs(wifi::config::WifiOperationTimeoutMs.get());
                                        session->setLimits(limits);
                                        ready(camera, *session);
                                    });
    // When findCamera does not start, the command ends with ExitInvalid and the event loop never
    // runs.
    if (!started)
        return ExitInvalid;
    return QCoreApplication::exec();
}

int wifiExitCode(const wifi::Outcome &outcome)
{
    return outcome.ok() ? ExitDone : ExitFailed;
}

QString wifiOutcomeText(const wifi::Outcome &o)
{
    QString text;
    switch (o.status) {
    case wifi::Status::Done: text = QStringLiteral("done"); break;
    case wifi::Status::LoginRefused: text = QStringLiteral("the camera refused the user name or password"); break;
    case wifi::Status::Refused: text = QStringLiteral("the camera did not accept the request"); break;
    case wifi::Status::NoAnswer: text = QStringLiteral("the camera did not answer"); break;
    case wifi::Status::TimedOut: text = QStringLiteral("the camera did not answer in time"); break;
    case wifi::Status::BadReply: text = QStringLiteral("the camera's answer could not be read"); break;
    case wifi::Status::NotConnected: text = QStringLiteral("could not connect to the camera"); break;
    case wifi::Status::StoppedAnswering: text = QStringLiteral("the camera stopped answering"); break;
    case wifi::Status::CutAtLimit: text = QStringLiteral("the camera's answer was cut at the byte limit"); break;
    }
    // Detail is added only to failures, in parentheses after the text, as in "the camera did not
    // answer (…)".
    if (!o.detail.isEmpty() && o.status != wifi::Status::Done)
        text += QStringLiteral(" (%1)").arg(o.detail);
    return text;
}

QJsonObject wifiSettingsJson(const wifi::Settings &s, const wifi::Capabilities &caps, bool showKeys)
{
    const auto key = [showKeys](const QString &k) -> QJsonValue {
        if (showKeys)
            return k;
        // Any key that is set shows as eight asterisks. An empty key stays empty, so a missing key
        // can still be told apart.
        return k.isEmpty() ? QString() : QStringLiteral("********");
    };
    QJsonObject o;
    // enabled appears only when the settings say whether Wi-Fi is on.
    if (s.enabled)
        o.insert(QStringLiteral("enabled"), *s.enabled);
    o.insert(QStringLiteral("ssid"), s.ssid);
    o.insert(QStringLiteral("security"), wifi::securityName(s.security));
    // Cipher and key are given only for WPA and WPA2; WEP has its own fields below, and other
    // security types have neither.
    if (s.security == wifi::Security::Wpa || s.security == wifi::Security::Wpa2) {
        o.insert(QStringLiteral("cipher"), wifi::cipherName(s.cipher));
        o.insert(QStringLiteral("key"), key(s.key));
    }
    if (s.security == wifi::Security::Wep) {
        QJsonArray keys;
        for (const QString &k : s.wepKeys)
            keys.append(key(k));
        o.insert(QStringLiteral("wep_keys"), keys);
        // The slot is counted from 1: a wepSlot of 0 prints as 1.
        o.insert(QStringLiteral("wep_slot"), s.wepSlot + 1);
        o.insert(QStringLiteral("wep_format"), s.wepFormat == wifi::WepFormat::Ascii ? QStringLiteral("ascii") : QStringLiteral("hex"));
        o.insert(QStringLiteral("wep_bits"), s.wepBits);
    }
    // Address fields appear only when the family's capabilities include an interface address.
    if (caps.interfaceAddress) {
        o.insert(QStringLiteral("dhcp"), s.dhcp);
        o.insert(QStringLiteral("ip"), s.ip);
        o.insert(QStringLiteral("mask"), s.mask);
        o.insert(QStringLiteral("gateway"), s.gateway);
    }
    return o;
}
