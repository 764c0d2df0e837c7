// camscout-cli wifi and wifi-scan: a camera's current wireless settings,
// and the access points it sees.
#include "cli/WifiCliSupport.h"
#include "model/DevInfo.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>

void declareWifi(QCommandLineParser &parser)
{
    declareWifiCommon(parser);
    parser.addOption({QStringLiteral("show-keys"), QStringLiteral("Print the keys instead of masking them.")});
}

int runWifi(CliContext &ctx)
{
    // Both flags are read before the search and copied into the callbacks.
    const bool json = ctx.isSet("json");
    const bool showKeys = ctx.isSet("show-keys");
    return runWithWifiSession(ctx, [&ctx, json, showKeys](const TDevInfo &camera, wifi::WifiSession &session) {
        // The capabilities are taken before the read and copied into the callback, where
        // wifiSettingsJson uses them to decide whether the address fields appear.
        const wifi::Capabilities caps = session.capabilities();
        session.readSettings([&ctx, json, showKeys, camera, caps](const wifi::Outcome &o, const wifi::Settings &s) {
            if (!o.ok()) {
                // A failed read ends with the camera's label, the outcome's text and the exit code
                // from wifiExitCode.
                ctx.finish(wifiExitCode(o), cameraLabel(camera) + QStringLiteral(": ") + wifiOutcomeText(o));
                return;
            }
            QJsonObject obj = wifiSettingsJson(s, caps, showKeys);
            QTextStream out(stdout);
            if (json) {
                // JSON output also names the camera the settings came from.
                obj.insert(QStringLiteral("mac"), camera.szMac);
                obj.insert(QStringLiteral("camera_ip"), camera.szIP);
                out << QJsonDocument(obj).toJson(QJsonDocument::Indented);
            } else {
                out << cameraLabel(camera) << "\n";
                // Plain output lists fields in this fixed order, each only if wifiSettingsJson set
                // it; the QJsonObject itself would give its keys sorted.
                static const char *const order[] = {"enabled", "ssid", "security", "cipher", "key", "wep_keys", "wep_slot",
                                                    "wep_format", "wep_bits", "dhcp", "ip", "mask", "gateway"};
                for (const char *name : order) {
                    const QJsonValue v = obj.value(QLatin1String(name));
                    if (v.isUndefined())
                        continue;
                    // toVariant().toString() writes booleans as true or false and numbers as
                    // digits.
                    QString value = v.toVariant().toString();
                    if (v.isArray()) {
                        QStringList parts;
                        for (const QJsonValue &item : v.toArray())
                            parts << item.toString();
                        // WEP keys print on one line, joined by commas.
                        value = parts.join(QStringLiteral(", "));
                    }
                    out << "  " << name << ": " << value << "\n";
                }
            }
            out.flush();
            // Success is reported only after the output has been flushed.
            ctx.finish(ExitDone);
        });
    });
}

void declareWifiScan(QCommandLineParser &parser)
{
    declareWifiCommon(parser);
}

int runWifiScan(CliContext &ctx)
{
    const bool json = ctx.isSet("json");
    return runWithWifiSession(ctx, [&ctx, json](const TDevInfo &camera, wifi::WifiSession &session) {
        // camera is copied into the callback, so the callback does not depend on the caller's
        // object staying alive.
        session.scan([&ctx, json, camera](const wifi::Outcome &o, const QList<wifi::AccessPoint> &aps) {
            if (!o.ok()) {
                ctx.finish(wifiExitCode(o), cameraLabel(camera) + QStringLiteral(": ") + wifiOutcomeText(o));
                return;
            }
            QTextStream out(stdout);
            if (json) {
                QJsonArray list;
                for (const wifi::AccessPoint &ap : aps) {
                    QJsonObject obj{{QStringLiteral("ssid"), ap.ssid}, {QStringLiteral("security"), wifi::securityName(ap.security)}};
                    // cipher, signal and channel are left out of the JSON when the access point
                    // gave none.
                    if (ap.cipher)
                        obj.insert(QStringLiteral("cipher"), wifi::cipherName(*ap.cipher));
                    if (!ap.signal.isEmpty())
                        obj.insert(QStringLiteral("signal"), ap.signal);
                    if (!ap.channel.isEmpty())
                        obj.insert(QStringLiteral("channel"), ap.channel);
                    list.append(obj);
                }
                out << QJsonDocument(list).toJson(QJsonDocument::Indented);
            } else {
                // Plain output is a table whose first row holds the headers.
                QList<QStringList> rows{{QStringLiteral("SSID"), QStringLiteral("SECURITY"), QStringLiteral("CIPHER"),
                                         QStringLiteral("SIGNAL"), QStringLiteral("CHANNEL")}};
                for (const wifi::AccessPoint &ap : aps)
                    rows.append({ap.ssid, wifi::securityName(ap.security), ap.cipher ? wifi::cipherName(*ap.cipher) : QString(),
                                 ap.signal, ap.channel});
                // Each column is as wide as its longest cell, counted in characters.
                QList<qsizetype> widths(5, 0);
                for (const QStringList &r : rows)
                    for (int i = 0; i < r.size(); ++i)
                        widths[i] = qMax(widths[i], r[i].size());
                for (const QStringList &r : rows) {
                    QString line;
                    for (int i = 0; i < r.size(); ++i)
                        line += r[i].leftJustified(widths[i] + 2);
                    out << line.trimmed() << "\n";
                }
            }
            out.flush();
            ctx.finish(ExitDone);
        });
    });
}
