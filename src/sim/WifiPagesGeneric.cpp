// The generic CGI Wi-Fi pages of simulated Dask and Vornap cameras.
#include "model/CameraText.h"
#include "sim/SimWifi.h"
#include "wifi/GenericCgiWifi.h"

namespace {

SimHttpAnswer genericOk(const QByteArray &body)
{
    // Generic CGI answers use an HTTP/1.1 status line.
    return {simHttpReply("HTTP/1.1 200 OK", body)};
}

SimHttpAnswer unauthorized()
{
    return {simHttpReply("HTTP/1.1 401 Unauthorized", "")};
}

QByteArray quote(const QString &text)
{
    // Wraps the encoded text in single quotes, as the camera's JavaScript-style lines expect;
    // quotes inside the text are not escaped here.
    return "'" + encodeCameraText(text) + "'";
}

int securityIndex(const SimAccessPoint &ap)
{
    wifi::Settings s;
    s.security = ap.security;
    s.cipher = ap.cipher;
    // The ap_security value is the encrypt index that the generic mapping gives for this access
    // point's security and cipher. The dereference requires fromSettings to fill encrypt.
    return *wifi::generic::fromSettings(s).encrypt;
}

QByteArray paramsBody(const wifi::Settings &state)
{
    const wifi::generic::Params p = wifi::generic::fromSettings(state);
    QByteArray b;
    // Every line has the form "var name=value;\r\n".
    const auto line = [&b](const char *name, const QByteArray &value) { b += "var " + QByteArray(name) + "=" + value + ";\r\n"; };
    line("wifi_enable", state.enabled.value_or(false) ? "1" : "0");
    line("wifi_ssid", quote(p.ssid));
    // An encrypt, keyformat or defkey that the mapping leaves empty is written as 0.
    line("wifi_encrypt", QByteArray::number(p.encrypt.value_or(0)));
    // wifi_mode and wifi_authtype are always written as 0.
    line("wifi_mode", "0");
    line("wifi_wpa_psk", quote(p.wpaPsk));
    line("wifi_authtype", "0");
    line("wifi_keyformat", QByteArray::number(p.keyformat.value_or(0)));
    line("wifi_defkey", QByteArray::number(p.defkey.value_or(0)));
    // All four keys come first, then all four bit counts, giving eight lines in that order.
    for (int i = 0; i < 4; ++i)
        b += "var wifi_key" + QByteArray::number(i + 1) + "=" + quote(p.keys[size_t(i)]) + ";\r\n";
    for (int i = 0; i < 4; ++i)
        b += "var wifi_key" + QByteArray::number(i + 1) + "_bits=" + QByteArray::number(p.keyBits[size_t(i)].value_or(0)) + ";\r\n";
    return b;
}

// For example, access point 0 "HomeNet" on channel 6 gives "var ap_ssid[0]='HomeNet';" for Dask,
// and "var ap_ssid[0] ='HomeNet[6]';" for Vornap.
QByteArray scanBody(const QList<SimAccessPoint> &aps, bool vornap)
{
    QByteArray b = "var ap_number=" + QByteArray::number(aps.size()) + ";\r\n";
    for (int i = 0; i < aps.size(); ++i) {
        const QByteArray n = QByteArray::number(i);
        // Vornap cameras write a blank after the bracket.
        const QByteArray gap = vornap ? " " : "";
        // Vornap cameras also write the channel after the name, inside the
        // quotes: 'HomeNet[6]'.
        const QString name = vornap ? aps[i].ssid + QStringLiteral("[%1]").arg(aps[i].channel) : aps[i].ssid;
        b += "var ap_ssid[" + n + "]" + gap + "=" + quote(name) + ";\r\n";
        b += "var ap_mode[" + n + "]" + gap + "=0;\r\n";
        b += "var ap_security[" + n + "]" + gap + "=" + QByteArray::number(securityIndex(aps[i])) + ";\r\n";
        b += "var ap_dbm0[" + n + "]" + gap + "=" + QByteArray::number(aps[i].signal) + ";\r\n";
    }
    return b;
}

std::optional<int> numberOf(const SimHttpRequest &r, const QString &name)
{
    bool okNumber = false;
    // A missing, empty or non-numeric parameter gives nullopt, so toSettings can tell "absent"
    // from 0; "0" gives 0.
    const int n = r.value(name).value_or(QString()).toInt(&okNumber);
    return okNumber ? std::optional<int>(n) : std::nullopt;
}

void applySet(SimWifi &w, const SimHttpRequest &r)
{
    wifi::generic::Params p;
    p.ssid = r.value(QStringLiteral("ssid")).value_or(QString());
    p.encrypt = numberOf(r, QStringLiteral("encrypt"));
    p.wpaPsk = r.value(QStringLiteral("wpa_psk")).value_or(QString());
    p.authtype = numberOf(r, QStringLiteral("authtype"));
    p.keyformat = numberOf(r, QStringLiteral("keyformat"));
    p.defkey = numberOf(r, QStringLiteral("defkey"));
    for (int i = 0; i < 4; ++i) {
        p.keys[size_t(i)] = r.value(QStringLiteral("key%1").arg(i + 1)).value_or(QString());
        p.keyBits[size_t(i)] = numberOf(r, QStringLiteral("key%1_bits").arg(i + 1));
    }
    wifi::Settings next = wifi::generic::toSettings(p);
    // Only "enable=1" turns Wi-Fi on; a missing parameter turns it off.
    next.enabled = r.value(QStringLiteral("enable")) == QStringLiteral("1");
    wifi::Settings &s = w.state();
    // The generic set page carries no address fields, so DHCP and the address settings are kept
    // from the current state.
    next.dhcp = s.dhcp;
    next.ip = s.ip;
    next.mask = s.mask;
    next.gateway = s.gateway;
    s = next;
    w.log(QStringLiteral("settings written: ssid \"%1\", security %2").arg(s.ssid, wifi::securityName(s.security)));
}

} // namespace

std::optional<SimHttpAnswer> genericWifiPages(SimWifi &w, const SimHttpRequest &r, bool vornap)
{
    // Vornap puts the set, reboot and alias pages under /cgi-bin, while get_params and both scan
    // pages have the same path for both families.
    const QByteArray prefix = vornap ? "/cgi-bin" : "";
    const QByteArray &path = r.path;
    const bool known = path == "/get_params.cgi" || path == "/wifi_scan.cgi" || path == "/get_wifi_scan_result.cgi"
        || path == prefix + "/set_wifi.cgi" || path == prefix + "/reboot.cgi" || path == prefix + "/set_alias.cgi";
    if (!known)
        return std::nullopt;
    w.logRequest(r);
    // Vornap hands out the scan result without a login.
    const bool open = vornap && path == "/get_wifi_scan_result.cgi";
    // Every other known page needs the login; a failure is logged and answered with 401.
    if (!open && !w.requestLoginOk(r)) {
        w.log(QStringLiteral("%1 refused: wrong login").arg(QString::fromLatin1(path)));
        return unauthorized();
    }
    if (path == "/get_params.cgi")
        return genericOk(paramsBody(w.state()));
    if (path == "/wifi_scan.cgi") {
        if (w.silentScan()) {
            w.log(QStringLiteral("scan: not answering"));
            return SimHttpAnswer{{}, true};
        }
        return genericOk("ok\r\n");
    }
    if (path == "/get_wifi_scan_result.cgi")
        return genericOk(scanBody(w.accessPoints(), vornap));
    // endsWith matches either family's set path. The known check above has already ruled out the
    // wrong family's prefix.
    if (path.endsWith("/set_wifi.cgi")) {
        applySet(w, r);
        return genericOk("ok\r\n");
    }
    if (path.endsWith("/reboot.cgi")) {
        w.log(QStringLiteral("reboot"));
        return genericOk("ok\r\n");
    }
    // Only set_alias.cgi is left at this point; the alias is logged, not stored.
    w.log(QStringLiteral("alias \"%1\"").arg(r.value(QStringLiteral("alias")).value_or(QString())));
    return genericOk("ok\r\n");
}
