// The Wi-Fi pages of simulated Vornir cameras (hi3510 CGI).
#include "model/CameraText.h"
#include "sim/SimWifi.h"
#include "wifi/VornirWifi.h"

namespace {

// These cameras answer with HTTP/1.0.
SimHttpAnswer vornirOk(const QByteArray &body)
{
    // These cameras answer with an HTTP/1.0 status line.
    return {simHttpReply("HTTP/1.0 200 OK", body)};
}

QByteArray quoted(const QString &text)
{
    // Values are wrapped in double quotes; quotes inside the text are not escaped here.
    return "\"" + encodeCameraText(text) + "\"";
}

int safeMode(wifi::Security s, int wepBits)
{
    switch (s) {
    // Only a bit count of exactly 128 gives the 128-bit mode; any other WEP length is reported as
    // 64-bit.
    case wifi::Security::Wep: return wepBits == 128 ? wifi::vornir::SafeWep128 : wifi::vornir::SafeWep64;
    case wifi::Security::Wpa: return wifi::vornir::SafeWpaPsk;
    case wifi::Security::Wpa2: return wifi::vornir::SafeWpa2Psk;
    case wifi::Security::None: break;
    }
    return wifi::vornir::SafeNone;
}

QByteArray attributes(const wifi::Settings &s)
{
    QByteArray b;
    const bool wep = s.security == wifi::Security::Wep;
    for (int i = 0; i < 4; ++i) {
        // Under WEP the four WEP keys fill wkd1 to wkd4. Otherwise wkd1 holds the WPA key and the
        // other three are empty.
        const QString key = wep ? s.wepKeys[size_t(i)] : (i == 0 ? s.key : QString());
        // This family writes a blank before "=" in these lines.
        b += "var wkd" + QByteArray::number(i + 1) + " =" + quoted(key) + ";\r\n";
    }
    b += "var ssid =" + quoted(s.ssid) + ";\r\n";
    b += "var wkmode =\"Infra\";\r\n";
    // The WEP slot is 1-based; without WEP wepid is "1".
    b += "var wepid =\"" + QByteArray::number(wep ? s.wepSlot + 1 : 1) + "\";\r\n";
    // wpatype is written from the cipher even for open or WEP networks.
    b += QByteArray("var wpatype =\"") + (s.cipher == wifi::Cipher::Aes ? "AES" : "TKIP") + "\";\r\n";
    b += "var wifistatus =\"" + QByteArray::number(safeMode(s.security, s.wepBits)) + "\";\r\n";
    // wktype is "1" for ASCII WEP keys and "0" otherwise.
    b += QByteArray("var wktype =\"") + (s.wepFormat == wifi::WepFormat::Ascii ? "1" : "0") + "\";\r\n";
    return b;
}

QByteArray scanBody(const QList<SimAccessPoint> &aps)
{
    QByteArray b = "var waccess_points=\"" + QByteArray::number(aps.size()) + "\";\r\n";
    for (int i = 0; i < aps.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        const SimAccessPoint &ap = aps[i];
        const char *enc = ap.security == wifi::Security::None ? "NONE"
            : ap.security == wifi::Security::Wep             ? "WEP"
            : ap.cipher == wifi::Cipher::Aes                 ? "AES"
                                                             : "TKIP";
        // WEP and open networks are both reported with auth "OPEN"; only enc tells them apart.
        const char *auth = ap.security == wifi::Security::Wpa2 ? "WPA2-PSK" : ap.security == wifi::Security::Wpa ? "WPA-PSK" : "OPEN";
        // wessid has no blank before "=", while the other scan lines do.
        b += "var wessid[" + n + "]=" + quoted(ap.ssid) + ";\r\n";
        b += "var essid[" + n + "] =" + quoted(ap.ssid) + ";\r\n";
        b += "var enc[" + n + "] =\"" + enc + "\";\r\n";
        b += "var auth[" + n + "] =\"" + auth + "\";\r\n";
        b += "var signal[" + n + "] =\"" + QByteArray::number(ap.signal) + "\";\r\n";
    }
    return b;
}

SimHttpAnswer apply(SimWifi &w, const SimHttpRequest &r)
{
    // The state is edited in place. Fields this page does not carry, such as the address settings,
    // keep their values.
    wifi::Settings &s = w.state();
    const QString key = r.value(QStringLiteral("-wf_key")).value_or(QString());
    const int auth = r.value(QStringLiteral("-wf_auth")).value_or(QString()).toInt();
    s.enabled = r.value(QStringLiteral("-wf_enable")) == QStringLiteral("1");
    s.ssid = r.value(QStringLiteral("-wf_ssid")).value_or(QString());
    // Only "-wf_enc=1" selects AES; anything else, including a missing value, selects TKIP.
    s.cipher = r.value(QStringLiteral("-wf_enc")) == QStringLiteral("1") ? wifi::Cipher::Aes : wifi::Cipher::Tkip;
    switch (auth) {
    case 1:
        s.security = wifi::Security::Wep;
        // The key's length tells the camera the WEP length.
        s.wepBits = key.size() == 13 || key.size() == 26 ? 128 : 64;
        // The WEP key goes into the current slot, clamped to 0..3; the WPA key is left as it was.
        s.wepKeys[size_t(qBound(0, s.wepSlot, 3))] = key;
        break;
    case 2: s.security = wifi::Security::Wpa; s.key = key; break;
    case 3: s.security = wifi::Security::Wpa2; s.key = key; break;
    // A missing or unknown -wf_auth parses as 0 here and clears the WPA key.
    default: s.security = wifi::Security::None; s.key.clear(); break;
    }
    w.log(QStringLiteral("settings written: ssid \"%1\", security %2").arg(s.ssid, wifi::securityName(s.security)));
    return vornirOk("[Success]set wireless attr ok.\r\n");
}

} // namespace

std::optional<SimHttpAnswer> vornirWifiPages(SimWifi &w, const SimHttpRequest &r)
{
    const QString cmd = r.value(QStringLiteral("cmd")).value_or(QString());
    const bool cgi = r.path == "/cgi-bin/hi3510/param.cgi";
    // param.cgi only counts as known with one of these four cmd values; other commands fall
    // through to the next handler.
    const bool known = r.path == "/cgi-bin/getwifi.cgi" || r.path == "/cgi-bin/getwifiattr.cgi"
        || (cgi && (cmd == QLatin1String("searchwireless") || cmd == QLatin1String("setwirelessattr")
                    || cmd == QLatin1String("sysreboot") || cmd == QLatin1String("getwirelessattr")));
    if (!known)
        return std::nullopt;
    w.logRequest(r);
    if (!w.loginOk(r.user, r.password)) {
        w.log(QStringLiteral("%1 refused: wrong login").arg(QString::fromLatin1(r.path)));
        return SimHttpAnswer{simHttpReply("HTTP/1.0 401 Unauthorized", "")};
    }
    if (r.path == "/cgi-bin/getwifi.cgi")
        return vornirOk(QByteArray("var wf_enable=\"") + (w.state().enabled.value_or(false) ? "1" : "0") + "\";\r\n");
    if (r.path == "/cgi-bin/getwifiattr.cgi" || cmd == QLatin1String("getwirelessattr"))
        return vornirOk(attributes(w.state()));
    if (cmd == QLatin1String("searchwireless")) {
        if (w.silentScan()) {
            w.log(QStringLiteral("scan: not answering"));
            return SimHttpAnswer{{}, true};
        }
        return vornirOk(scanBody(w.accessPoints()));
    }
    if (cmd == QLatin1String("setwirelessattr"))
        return apply(w, r);
    // Only sysreboot is left at this point; it is logged and confirmed.
    w.log(QStringLiteral("reboot"));
    return vornirOk("[Success]reboot.\r\n");
}
