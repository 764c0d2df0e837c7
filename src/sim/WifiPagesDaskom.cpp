// The Wi-Fi page of simulated Daskom cameras: /cgi-bin/wireless.cgi.
#include "sim/SimWifi.h"
#include "wifi/DaskomWifi.h"

#include <QXmlStreamWriter>

namespace {

SimHttpAnswer daskomOk(const QByteArray &body)
{
    // Every Daskom answer uses an HTTP/1.0 status line.
    return {simHttpReply("HTTP/1.0 200 OK", body)};
}

// kExtras and kExtraDefaults pair up by index and must keep the same length and order. These
// Daskom fields are not part of wifi::Settings, so they are stored as named values on SimWifi:
// applyDaskomSet writes them and settingsXml reads them back.
const char *const kExtras[] = {"network", "mode", "channel", "rate"};
const char *const kExtraDefaults[] = {"0", "0", "6", "0"};

QByteArray settingsXml(SimWifi &w)
{
    wifi::daskom::Params p;
    QString *const extras[] = {&p.network, &p.mode, &p.channel, &p.rate};
    for (size_t i = 0; i < std::size(kExtras); ++i)
        *extras[i] = w.value(QLatin1String(kExtras[i]), QLatin1String(kExtraDefaults[i]));
    p.country = QStringLiteral("2");
    // webid is 1-based, so WEP slot 0 is reported as "1".
    p.webid = QString::number(w.state().wepSlot + 1);
    // Fields that withSettings fills from the shared state replace the ones set above. signal and
    // linked are set afterwards, so they always hold these values.
    p = wifi::daskom::withSettings(p, w.state());
    p.signal = QStringLiteral("70");
    // An unset enabled state reads as not linked, "0".
    p.linked = w.state().enabled.value_or(false) ? QStringLiteral("1") : QStringLiteral("0");
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("wireless"));
    // Element names and order of the settings document; bitrate and status are fixed.
    const std::pair<const char *, QString> fields[] = {
        {"network", p.network}, {"mode", p.mode},       {"country", p.country},   {"channel", p.channel},
        {"rate", p.rate},       {"ssid", p.ssid},       {"auth", p.auth},         {"encry", p.encry},
        {"webid", p.webid},     {"webkey_1", p.webkeys[0]}, {"webkey_2", p.webkeys[1]}, {"webkey_3", p.webkeys[2]},
        {"webkey_4", p.webkeys[3]}, {"wpakey", p.wpakey}, {"signal", p.signal},   {"bitrate", QStringLiteral("54")},
        {"linked", p.linked},   {"status", QStringLiteral("0")},
    };
    for (const auto &[name, value] : fields)
        xml.writeTextElement(QLatin1String(name), value);
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

QByteArray apXml(const QList<SimAccessPoint> &aps)
{
    QStringList lines;
    for (const SimAccessPoint &ap : aps) {
        // auth and encryption are derived separately. WEP gives "Wep" for both, open gives "Open
        // System"/"None", and WPA2 with AES gives "WPA2-PSK"/"AES".
        const QString auth = ap.security == wifi::Security::Wpa2 ? QStringLiteral("WPA2-PSK")
            : ap.security == wifi::Security::Wpa                ? QStringLiteral("WPA-PSK")
            : ap.security == wifi::Security::Wep                ? QStringLiteral("Wep")
                                                                : QStringLiteral("Open System");
        const QString enc = ap.security == wifi::Security::None ? QStringLiteral("None")
            : ap.security == wifi::Security::Wep                ? QStringLiteral("Wep")
            : ap.cipher == wifi::Cipher::Aes                    ? QStringLiteral("AES")
                                                                : QStringLiteral("TKIP");
        // One tab-separated line per access point: ssid, channel, auth, encryption, signal. All
        // lines go into a single AP element, joined by newlines.
        lines << QStringList{ap.ssid, QString::number(ap.channel), auth, enc, QString::number(ap.signal)}.join(QLatin1Char('\t'));
    }
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("wireless"));
    xml.writeTextElement(QStringLiteral("AP"), lines.join(QLatin1Char('\n')));
    xml.writeEndElement();
    xml.writeEndDocument();
    return out;
}

SimHttpAnswer applyDaskomSet(SimWifi &w, const SimHttpRequest &r)
{
    wifi::daskom::Params p;
    // A missing parameter becomes an empty string, so a partial request blanks the fields it
    // leaves out.
    const auto v = [&r](const char *name) { return r.value(QLatin1String(name)).value_or(QString()); };
    p.network = v("network");
    p.mode = v("mode");
    p.channel = v("channel");
    p.rate = v("rate");
    p.ssid = v("ssid");
    p.auth = v("auth");
    p.encry = v("encry");
    p.wpakey = v("wpakey");
    for (int i = 0; i < 4; ++i)
        p.webkeys[size_t(i)] = r.value(QStringLiteral("webkey_%1").arg(i + 1)).value_or(QString());
    // webid is not read from the request; it is the current slot plus one.
    p.webid = QString::number(w.state().wepSlot + 1);
    const QString *const extras[] = {&p.network, &p.mode, &p.channel, &p.rate};
    for (size_t i = 0; i < std::size(kExtras); ++i)
        w.setValue(QLatin1String(kExtras[i]), *extras[i]);
    wifi::Settings next = wifi::daskom::toSettings(p);
    // Saving always turns Wi-Fi on, whatever the request says.
    next.enabled = true;
    // The whole state is replaced by what toSettings built, not merged into it.
    w.state() = next;
    w.log(QStringLiteral("settings written: ssid \"%1\", security %2").arg(next.ssid, wifi::securityName(next.security)));
    return daskomOk("ok\r\n");
}

} // namespace

// Only wireless.cgi is handled here; any other path returns nullopt. After the login, the presence
// of a parameter (not its value) picks the action, checked in this order: StartSearch, GetAP,
// ssid. With none of them the current settings are returned.
std::optional<SimHttpAnswer> daskomWifiPages(SimWifi &w, const SimHttpRequest &r)
{
    if (r.path != "/cgi-bin/wireless.cgi")
        return std::nullopt;
    w.logRequest(r);
    if (!w.loginOk(r.user, r.password)) {
        w.log(QStringLiteral("wireless.cgi refused: wrong login"));
        return SimHttpAnswer{simHttpReply("HTTP/1.0 401 Unauthorized", "")};
    }
    if (r.value(QStringLiteral("StartSearch"))) {
        if (w.silentScan()) {
            w.log(QStringLiteral("scan: not answering"));
            // A silent scan returns an answer with no reply bytes and its flag set. The other
            // Wi-Fi pages use the same form for this case.
            return SimHttpAnswer{{}, true};
        }
        return daskomOk("ok\r\n");
    }
    if (r.value(QStringLiteral("GetAP")))
        return daskomOk(apXml(w.accessPoints()));
    if (r.value(QStringLiteral("ssid")))
        return applyDaskomSet(w, r);
    return daskomOk(settingsXml(w));
}
