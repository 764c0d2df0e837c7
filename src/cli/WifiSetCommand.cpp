// camscout-cli wifi-set: writes a camera's wireless settings. Only what is
// given changes; the key comes from CAMSCOUT_WIFI_KEY or --key-file, never
// from an argument. Everything the camera's command set cannot carry is
// refused, naming the option, before anything is sent.
#include "cli/WifiCliSupport.h"
#include "model/Addresses.h"
#include "model/DevInfo.h"

#include <QFile>
#include <QRegularExpression>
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

// The change the options ask for; an error text naming the option when one
// is malformed.
QString readChange(const CliContext &ctx, wifi::Change &c)
{
    if (!ctx.isSet("ssid"))
        return QStringLiteral("--ssid is required");
    c.ssid = ctx.value("ssid");
    if (c.ssid->isEmpty() || c.ssid->size() > 32)
        return QStringLiteral("--ssid takes 1 to 32 characters");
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
        bool ok = false;
        const int n = ctx.value("wep-slot").toInt(&ok);
        if (!ok || n < 1 || n > 4)
            return QStringLiteral("--wep-slot takes 1 to 4");
        c.wepSlot = n - 1;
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
    return {};
}

// The key source named in messages.
QString keySource(const CliContext &ctx)
{
    return ctx.isSet("key-file") ? QStringLiteral("--key-file") : QStringLiteral("CAMSCOUT_WIFI_KEY");
}

// A key the network cannot take, as a message; empty when it fits.
QString keyProblem(const CliContext &ctx, const wifi::Settings &s, const wifi::Capabilities &caps)
{
    if (s.security == wifi::Security::Wpa || s.security == wifi::Security::Wpa2) {
        static const QRegularExpression hex64(QStringLiteral("^[0-9A-Fa-f]{64}$"));
        if ((s.key.size() < 8 || s.key.size() > 63) && !hex64.match(s.key).hasMatch())
            return QStringLiteral("%1: a WPA key has 8 to 63 characters (or 64 hex digits)").arg(keySource(ctx));
    }
    if (s.security == wifi::Security::Wep) {
        const QString key = s.wepKeys[size_t(s.wepSlot)];
        if (key.isEmpty())
            return QStringLiteral("%1: a WEP network needs a key").arg(keySource(ctx));
        // Only where the format and length reach the camera can they be checked.
        if (caps.wepFormat && caps.wepBits) {
            const bool ascii = s.wepFormat == wifi::WepFormat::Ascii;
            const int chars = s.wepBits == 128 ? (ascii ? 13 : 26) : (ascii ? 5 : 10);
            static const QRegularExpression hex(QStringLiteral("^[0-9A-Fa-f]*$"));
            if (key.size() != chars || (!ascii && !hex.match(key).hasMatch()))
                return QStringLiteral("%1: a %2-bit %3 WEP key has %4 %5")
                    .arg(keySource(ctx))
                    .arg(s.wepBits)
                    .arg(ascii ? QStringLiteral("ASCII") : QStringLiteral("hex"))
                    .arg(chars)
                    .arg(ascii ? QStringLiteral("characters") : QStringLiteral("hex digits"));
        }
    }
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
            const QString keyIssue = keyProblem(ctx, next, caps);
            if (!keyIssue.isEmpty()) {
                ctx.finish(ExitInvalid, keyIssue + QStringLiteral("; nothing was sent"));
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
