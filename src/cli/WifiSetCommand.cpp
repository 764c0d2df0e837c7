// camscout-cli wifi-set: writes a camera's wireless settings. Only what is
// given changes; the key comes from CAMSCOUT_WIFI_KEY or --key-file, never
// from an argument. Everything the camera's command set cannot carry is
// refused, naming the option, before anything is sent.
#include "cli/WifiCliSupport.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "model/Addresses.h"
#include "model/DevInfo.h"
#include "model/InputRules.h"
#include "model/StrictNumbers.h"

#include <QFile>
#include <QTextStream>

void declareWifiSet(QCommandLineParser &parser)
{
    declareWifiCommon(parser);
    const auto add = [&parser](const char *name, const char *help, const char *value) {
        parser.addOption({QLatin1String(name), QLatin1String(help), QLatin1String(value)});
    };
    add("ssid", "Network name to join.", "SSID");
    add("security", "none, wep, wpa or wpa2.", "MODE");
    add("cipher", "aes or tkip (WPA and WPA2).", "CIPHER");
    add("wep-slot", "Default WEP key, 1-4.", "N");
    add("wep-format", "WEP key format: hex or ascii.", "FORMAT");
    add("wep-bits", "WEP key length: 64 or 128.", "BITS");
    add("dhcp", "Wireless interface address by DHCP: on or off.", "on|off");
    add("ip", "Wireless interface address.", "A");
    add("mask", "Wireless interface subnet mask.", "A");
    add("gateway", "Wireless interface gateway.", "A");
    add("key-file", "Read the Wi-Fi key from the first line of FILE (otherwise from CAMSCOUT_WIFI_KEY).", "FILE");
    parser.addOption({QStringLiteral("no-restart"), QStringLiteral("Do not restart the camera after writing.")});
}

namespace {

// "--option: why" in English, ending in "Nothing was sent."
QString refusedInput(const QString &option, const InputCheck &check)
{
    return inputRefusalText(option, check, QString::fromLatin1(lang::ENU));
}

// The key source named in messages.
QString keySource(const CliContext &ctx)
{
    return ctx.isSet("key-file") ? QStringLiteral("--key-file") : QStringLiteral("CAMSCOUT_WIFI_KEY");
}

// The key checked against the network it is for. Where the command set
// carries the WEP key length and format (caps) they narrow the rule.
InputCheck keyCheck(const wifi::Settings &s, const wifi::Capabilities &caps)
{
    if (s.security == wifi::Security::Wpa || s.security == wifi::Security::Wpa2)
        return checkWpaKey(s.key);
    if (s.security == wifi::Security::Wep) {
        const WepKeyForm form = !caps.wepFormat ? WepKeyForm::Any
            : s.wepFormat == wifi::WepFormat::Ascii ? WepKeyForm::Ascii : WepKeyForm::Hex;
        return checkWepKey(s.wepKeys[size_t(qBound(0, s.wepSlot, 3))], caps.wepBits ? s.wepBits : 0, form);
    }
    return {};
}

// The key as far as the options alone tell, before the camera is asked
// anything: with --security its rule (and --wep-bits/--wep-format where
// given), without it at least some key's rule.
InputCheck keyCheckBeforeReading(const wifi::Change &c)
{
    if (!c.key)
        return {};
    if (!c.security) {
        if (checkWpaKey(*c.key).ok() || checkWepKey(*c.key).ok())
            return {};
        return checkWpaKey(*c.key);
    }
    if (*c.security == wifi::Security::Wep) {
        const WepKeyForm form = !c.wepFormat ? WepKeyForm::Any
            : *c.wepFormat == wifi::WepFormat::Ascii ? WepKeyForm::Ascii : WepKeyForm::Hex;
        return checkWepKey(*c.key, c.wepBits.value_or(0), form);
    }
    if (*c.security == wifi::Security::Wpa || *c.security == wifi::Security::Wpa2)
        return checkWpaKey(*c.key);
    return {};
}

// The change the options ask for; an error text naming the option when one
// is malformed.
QString readChange(const CliContext &ctx, wifi::Change &c)
{
    if (!ctx.isSet("ssid"))
        return QStringLiteral("--ssid is required");
    c.ssid = ctx.value("ssid");
    if (const InputCheck ssid = checkSsid(*c.ssid); !ssid.ok())
        return refusedInput(QStringLiteral("--ssid"), ssid);
    if (ctx.isSet("security")) {
        c.security = wifi::securityFromName(ctx.value("security"));
        if (!c.security)
            return QStringLiteral("--security takes none, wep, wpa or wpa2");
    }
    if (ctx.isSet("cipher")) {
        c.cipher = wifi::cipherFromName(ctx.value("cipher"));
        if (!c.cipher)
            return QStringLiteral("--cipher takes aes or tkip");
    }
    if (ctx.isSet("wep-slot")) {
        // Strictly: " 1" or "01" is not what a user means by a slot.
        const auto n = parseCanonicalUInt(ctx.value("wep-slot"), 4);
        if (!n || *n < 1)
            return QStringLiteral("--wep-slot takes 1 to 4");
        c.wepSlot = int(*n) - 1;
    }
    if (ctx.isSet("wep-format")) {
        const QString f = ctx.value("wep-format").toLower();
        if (f != QLatin1String("hex") && f != QLatin1String("ascii"))
            return QStringLiteral("--wep-format takes hex or ascii");
        c.wepFormat = f == QLatin1String("hex") ? wifi::WepFormat::Hex : wifi::WepFormat::Ascii;
    }
    if (ctx.isSet("wep-bits")) {
        const QString b = ctx.value("wep-bits");
        if (b != QLatin1String("64") && b != QLatin1String("128"))
            return QStringLiteral("--wep-bits takes 64 or 128");
        c.wepBits = b.toInt();
    }
    if (ctx.isSet("dhcp")) {
        const QString v = ctx.value("dhcp").toLower();
        if (v != QLatin1String("on") && v != QLatin1String("off"))
            return QStringLiteral("--dhcp takes on or off");
        c.dhcp = v == QLatin1String("on");
    }
    for (const char *name : {"ip", "mask", "gateway"}) {
        if (!ctx.isSet(name))
            continue;
        const QString v = ctx.value(name);
        if (!isDottedIPv4(v))
            return QStringLiteral("--%1: \"%2\" is not an IPv4 address").arg(QLatin1String(name), v);
        (QLatin1String(name) == QLatin1String("ip") ? c.ip : QLatin1String(name) == QLatin1String("mask") ? c.mask : c.gateway) = v;
    }
    if (ctx.isSet("key-file")) {
        QFile f(ctx.value("key-file"));
        if (!f.open(QIODevice::ReadOnly))
            return QStringLiteral("--key-file: cannot read %1: %2").arg(f.fileName(), f.errorString());
        QString key = QString::fromUtf8(f.read(4096));
        const qsizetype eol = key.indexOf(QLatin1Char('\n'));
        if (eol >= 0)
            key.truncate(eol);
        if (key.endsWith(QLatin1Char('\r')))
            key.chop(1);
        c.key = key;
    } else if (qEnvironmentVariableIsSet("CAMSCOUT_WIFI_KEY")) {
        c.key = qEnvironmentVariable("CAMSCOUT_WIFI_KEY");
    }
    // The key is checked before the camera is even looked for: a key no
    // network takes never costs a login sent to the camera.
    if (const InputCheck key = keyCheckBeforeReading(c); !key.ok())
        return refusedInput(keySource(ctx), key);
    return {};
}

} // namespace

int runWifiSet(CliContext &ctx)
{
    wifi::Change change;
    const QString problem = readChange(ctx, change);
    if (!problem.isEmpty())
        return ctx.inputError(problem);
    const bool restart = !ctx.isSet("no-restart");
    return runWithWifiSession(ctx, [&ctx, change, restart](const TDevInfo &camera, wifi::WifiSession &session) {
        const wifi::Capabilities caps = session.capabilities();
        const QString refused = wifi::refusal(caps, change);
        if (!refused.isEmpty()) {
            ctx.finish(ExitInvalid, cameraLabel(camera) + QStringLiteral(": ") + refused + QStringLiteral("; nothing was sent"));
            return;
        }
        session.readSettings([&ctx, &session, change, restart, camera, caps](const wifi::Outcome &o, const wifi::Settings &current) {
            if (!o.ok()) {
                ctx.finish(wifiExitCode(o), cameraLabel(camera) + QStringLiteral(": ") + wifiOutcomeText(o));
                return;
            }
            const wifi::Settings next = wifi::applied(current, change);
            // The rest of the rule needs what the camera has (its security,
            // its WEP key length and format where the change leaves them).
            if (const InputCheck key = keyCheck(next, caps); !key.ok()) {
                ctx.finish(ExitInvalid, refusedInput(keySource(ctx), key));
                return;
            }
            session.writeSettings(next, [&ctx, &session, restart, camera](const wifi::Outcome &w) {
                if (!w.ok()) {
                    ctx.finish(wifiExitCode(w), cameraLabel(camera) + QStringLiteral(": ") + wifiOutcomeText(w));
                    return;
                }
                QTextStream out(stdout);
                if (!restart || !session.needsRestart()) {
                    out << cameraLabel(camera) << ": Wi-Fi settings accepted"
                        << (session.needsRestart() ? " (not restarted)" : "") << "\n";
                    out.flush();
                    ctx.finish(ExitDone);
                    return;
                }
                session.restart([&ctx, camera](const wifi::Outcome &r) {
                    QTextStream out(stdout);
                    if (r.ok()) {
                        out << cameraLabel(camera) << ": Wi-Fi settings accepted; restart requested\n";
                        out.flush();
                        ctx.finish(ExitDone);
                    } else {
                        out << cameraLabel(camera) << ": Wi-Fi settings accepted\n";
                        out.flush();
                        ctx.finish(ExitFailed, cameraLabel(camera) + QStringLiteral(": the restart failed: ")
                                                   + wifiOutcomeText(r));
                    }
                });
            });
        });
    });
}
