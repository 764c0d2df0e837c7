// The Wi-Fi pages of simulated Vornut cameras: /cfgwnic, /iwlist,
// /restart and the /cfgddns page the login probe reads.
#include "model/CameraText.h"
#include "sim/SimWifi.h"
#include "wifi/VornutWifi.h"

namespace {

SimHttpAnswer reply(const QByteArray &body, const QByteArray &extra = QByteArray())
{
    // extra holds additional header lines for the reply.
    return {simHttpReply("HTTP/1.1 200 OK", body, extra)};
}

QByteArray configBody(SimWifi &w)
{
    wifi::vornut::Config c;
    c.mac = w.mac();
    // wepen starts as "0" and keeps that value unless withSettings changes it.
    c.wepen = QStringLiteral("0");
    c = wifi::vornut::withSettings(c, w.state());
    // An unset enabled state is written as "0".
    c.enable = w.state().enabled.value_or(false) ? QStringLiteral("1") : QStringLiteral("0");
    const std::pair<const char *, QString> options[] = {
        {"-ssid", c.ssid},       {"-enable", c.enable}, {"-authmode", c.authmode}, {"-encryptype", c.encryptype},
        {"-key", c.key},         {"-wepen", c.wepen},   {"-dhcpen", c.dhcpen},     {"-svrip", c.svrip},
        {"-netmask", c.netmask}, {"-gateway", c.gateway}, {"-mac", c.mac},
    };
    QByteArray b;
    for (const auto &[name, value] : options)
        b += QByteArray(name) + " " + encodeCameraText(value) + "\r\n";
    return b;
}

QByteArray apRecords(const QList<SimAccessPoint> &aps)
{
    QByteArray b;
    for (const SimAccessPoint &ap : aps) {
        const bool enc = ap.security != wifi::Security::None;
        // An open network falls into the last branches, so it gets wpa "2" with enc "0".
        const char *wpa = ap.security == wifi::Security::Wep ? "0" : ap.security == wifi::Security::Wpa ? "1" : "2";
        const char *cipher = ap.security == wifi::Security::Wep ? "0" : ap.cipher == wifi::Cipher::Tkip ? "1" : "2";
        // For example, a WPA2 AES network "HomeNet" with signal 70 gives "HomeNet,1,2,2,PSK,70".
        b += encodeCameraText(ap.ssid) + "," + (enc ? "1" : "0") + "," + wpa + "," + cipher + ",PSK,"
            + QByteArray::number(ap.signal) + "\r\n";
    }
    return b;
}

SimHttpAnswer save(SimWifi &w, const SimHttpRequest &r)
{
    const auto v = [&r](const char *name) { return r.value(QLatin1String(name)).value_or(QString()); };
    wifi::Settings &s = w.state();
    s.enabled = v("enable") == QLatin1String("1");
    s.ssid = v("ssid");
    const QString auth = v("authmode");
    // An authmode other than these three texts, or a missing one, means an open network.
    s.security = auth == QLatin1String("WEP") ? wifi::Security::Wep
        : auth == QLatin1String("WPAPSK")      ? wifi::Security::Wpa
        : auth == QLatin1String("WPA2PSK")     ? wifi::Security::Wpa2
                                               : wifi::Security::None;
    // Only "TKIP" selects TKIP; anything else selects AES.
    s.cipher = v("encryptype") == QLatin1String("TKIP") ? wifi::Cipher::Tkip : wifi::Cipher::Aes;
    // A WEP key goes into the current slot, clamped to 0..3. Any other key replaces the WPA key,
    // even for an open network.
    if (s.security == wifi::Security::Wep)
        s.wepKeys[size_t(qBound(0, s.wepSlot, 3))] = v("key");
    else
        s.key = v("key");
    // Unlike the other families, this page also writes DHCP and the address fields.
    s.dhcp = v("dhcpen") == QLatin1String("1");
    s.ip = v("svrip");
    s.mask = v("netmask");
    s.gateway = v("gateway");
    w.log(QStringLiteral("settings written: ssid \"%1\", security %2, %3")
              .arg(s.ssid, wifi::securityName(s.security), s.dhcp ? QStringLiteral("dhcp") : QStringLiteral("address ") + s.ip));
    return reply("OK");
}

} // namespace

std::optional<SimHttpAnswer> vornutWifiPages(SimWifi &w, const SimHttpRequest &r)
{
    // /cfgwnic answers a GET with the configuration and saves on a POST. /cfgddns always answers
    // "-enable 0", whatever was asked.
    const bool known = r.path == "/cfgwnic" || r.path == "/iwlist" || r.path == "/restart" || r.path == "/cfgddns";
    if (!known)
        return std::nullopt;
    w.logRequest(r);
    if (!w.requestLoginOk(r)) {
        w.log(QStringLiteral("%1 refused: wrong login").arg(QString::fromLatin1(r.path)));
        return SimHttpAnswer{simHttpReply("HTTP/1.1 401 Unauthorized", "")};
    }
    if (r.path == "/cfgwnic")
        return r.method == "POST" ? save(w, r) : reply(configBody(w));
    if (r.path == "/iwlist") {
        if (w.silentScan()) {
            w.log(QStringLiteral("scan: not answering"));
            return SimHttpAnswer{{}, true};
        }
        return reply(apRecords(w.accessPoints()), "Cache-Control: no-cache\r\n");
    }
    if (r.path == "/restart") {
        w.log(QStringLiteral("restart"));
        return reply("OK");
    }
    return reply("-enable 0\r\n");
}
