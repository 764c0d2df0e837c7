/*
 * Builds the URLs and raw request texts for the get_params, wifi_scan, get_wifi_scan_result,
 * set_wifi, reboot and set_alias CGIs. It also parses their name=value replies into Params and
 * ScanEntry rows. Variant::Vornap differs in three ways: it uses paths under /cgi-bin/ for
 * set_wifi, reboot and set_alias, it uses the login names loginuse/loginpas, and its params and
 * scan requests carry the credentials in an Authorization line instead of the query. Settings are
 * converted in both directions through one encrypt index, which securityFromIndex decodes and
 * indexFromSecurity produces. The two functions must stay inverse to each other.
 */
#include "wifi/GenericCgiWifi.h"

#include "wifi/ReplyText.h"

namespace wifi::generic {

namespace {

// Yields nullopt both when the name is absent and when its value is not a number.
std::optional<int> number(const QHash<QString, QString> &v, const QString &name)
{
    const auto text = assignment(v, name);
    return text ? readNumber(*text) : std::nullopt;
}

// An absent name gives an empty string.
QString text(const QHash<QString, QString> &v, const QString &name)
{
    return unquoted(assignment(v, name).value_or(QString()));
}

QString q(const QString &value)
{
    return queryValue(value);
}

QString indexText(const std::optional<int> &n)
{
    // An unset value becomes empty text, so the URL still carries the parameter name, as in
    // "&defkey=", with no value.
    return n ? QString::number(*n) : QString();
}

QString login(Variant v, const QString &user, const QString &password)
{
    // Vornap sends the credentials as loginuse/loginpas, every other variant as user/pwd.
    return v == Variant::Vornap ? QStringLiteral("&loginuse=") + q(user) + QStringLiteral("&loginpas=") + q(password)
                                : QStringLiteral("&user=") + q(user) + QStringLiteral("&pwd=") + q(password);
}

} // namespace

Params readParams(const QString &body)
{
    const auto v = readAssignments(body);
    Params p;
    // Any name with the wifi_ prefix marks the reply as a real reading, even when the other
    // lookups fail.
    for (const auto &name : v.keys())
        if (name.startsWith(QLatin1String("wifi_")))
            p.found = true;
    // enable changes only when wifi_enable is present. 1 gives true and any other number gives
    // false.
    if (const auto e = number(v, QStringLiteral("wifi_enable")))
        p.enable = *e == 1;
    p.ssid = text(v, QStringLiteral("wifi_ssid"));
    p.encrypt = number(v, QStringLiteral("wifi_encrypt"));
    p.mode = number(v, QStringLiteral("wifi_mode"));
    p.wpaPsk = text(v, QStringLiteral("wifi_wpa_psk"));
    p.authtype = number(v, QStringLiteral("wifi_authtype"));
    p.keyformat = number(v, QStringLiteral("wifi_keyformat"));
    p.defkey = number(v, QStringLiteral("wifi_defkey"));
    // The reply numbers keys from 1 (wifi_key1 to wifi_key4), and they are stored at indexes 0 to
    // 3.
    for (int i = 0; i < 4; ++i) {
        p.keys[size_t(i)] = text(v, QStringLiteral("wifi_key%1").arg(i + 1));
        p.keyBits[size_t(i)] = number(v, QStringLiteral("wifi_key%1_bits").arg(i + 1));
    }
    return p;
}

QList<ScanEntry> readScan(const QString &body, Variant variant)
{
    const auto v = readAssignments(body);
    QList<ScanEntry> out;
    // A missing or unreadable ap_number gives no rows.
    const int n = number(v, QStringLiteral("ap_number")).value_or(0);
    // A count larger than the entries present cannot add invented rows.
    for (int i = 0; i < n && i < 1024; ++i) {
        const auto ssid = assignment(v, QStringLiteral("ap_ssid[%1]").arg(i));
        // A missing index is skipped, so the list can be shorter than ap_number.
        if (!ssid)
            continue;
        ScanEntry e;
        // Some cameras append "[...]" to the quoted name; the name is what
        // stands before it.
        QString raw = ssid->trimmed();
        const QChar quote = raw.isEmpty() ? QChar() : raw.front();
        // The text is cut after the closing quote. For example, "Home"[6] in double quotes has its
        // second quote at index 5, so left(6) keeps the quoted "Home" and unquoted gives Home.
        if ((quote == QLatin1Char('\'') || quote == QLatin1Char('"')) && raw.indexOf(quote, 1) > 0)
            raw = raw.left(raw.indexOf(quote, 1) + 1);
        e.shown = unquoted(raw);
        e.ssid = e.shown;
        // For Vornap the name is cut once more at '[' inside the quotes: Home[x] gives ssid Home,
        // while shown keeps Home[x].
        if (variant == Variant::Vornap && e.ssid.contains(u'['))
            e.ssid = e.ssid.left(e.ssid.indexOf(u'['));
        e.mode = number(v, QStringLiteral("ap_mode[%1]").arg(i));
        // A missing security value reads as 0, which means open.
        e.security = number(v, QStringLiteral("ap_security[%1]").arg(i)).value_or(0);
        out.append(e);
    }
    return out;
}

bool bodyAccepted(const QByteArray &body)
{
    // Any body that contains the bytes "ok" anywhere counts as accepted.
    return body.contains("ok");
}

namespace {

void securityFromIndex(int index, Settings &s)
{
    // Index mapping: 1 is WEP, 2 and 3 are WPA with AES and TKIP, 4 and 5 are WPA2 with AES and
    // TKIP. Other values mean open. Cases 0 and 1 leave the cipher as it was.
    switch (index) {
    case 1: s.security = Security::Wep; break;
    case 2: s.security = Security::Wpa; s.cipher = Cipher::Aes; break;
    case 3: s.security = Security::Wpa; s.cipher = Cipher::Tkip; break;
    case 4: s.security = Security::Wpa2; s.cipher = Cipher::Aes; break;
    case 5: s.security = Security::Wpa2; s.cipher = Cipher::Tkip; break;
    default: s.security = Security::None; break;
    }
}

int indexFromSecurity(const Settings &s)
{
    switch (s.security) {
    case Security::None: return 0;
    case Security::Wep: return 1;
    // The inverse of securityFromIndex: WPA with TKIP gives 3, and WPA2 with AES gives 4.
    case Security::Wpa: return s.cipher == Cipher::Aes ? 2 : 3;
    case Security::Wpa2: return s.cipher == Cipher::Aes ? 4 : 5;
    }
    // Reached only for a Security value outside the four cases above.
    return 0;
}

} // namespace

Settings toSettings(const Params &p)
{
    Settings s;
    s.enabled = p.enable;
    s.ssid = p.ssid;
    securityFromIndex(p.encrypt.value_or(0), s);
    s.key = p.wpaPsk;
    s.wepKeys = p.keys;
    // The key number is clamped to 0 to 3, so 5 becomes 3 and -1 becomes 0.
    s.wepSlot = qBound(0, p.defkey.value_or(0), 3);
    s.wepFormat = p.keyformat.value_or(0) == 1 ? WepFormat::Ascii : WepFormat::Hex;
    // The key size is read from the default key's slot only. For example, defkey 2 with
    // wifi_key3_bits 1 gives 128, and any other value gives 64.
    const int bits = p.keyBits[size_t(s.wepSlot)].value_or(0);
    s.wepBits = bits == 1 ? 128 : 64;
    return s;
}

Params fromSettings(const Settings &s)
{
    Params p;
    // Enable, mode and authtype are always written as fixed values, whatever the camera reported.
    p.enable = true;
    p.ssid = s.ssid;
    p.encrypt = indexFromSecurity(s);
    p.mode = 0;
    p.wpaPsk = s.key;
    p.authtype = 0;
    p.keyformat = s.wepFormat == WepFormat::Ascii ? 1 : 0;
    p.defkey = s.wepSlot;
    p.keys = s.wepKeys;
    // All four keys get the same size flag: 1 for 128-bit, 0 otherwise.
    for (auto &b : p.keyBits)
        b = s.wepBits == 128 ? 1 : 0;
    return p;
}

AccessPoint toAccessPoint(const ScanEntry &e)
{
    Settings s;
    // A scratch Settings reuses the index mapping. The cipher is copied only for WPA and WPA2,
    // where the index fixes it.
    securityFromIndex(e.security, s);
    AccessPoint ap;
    ap.ssid = e.ssid;
    ap.security = s.security;
    if (s.security == Security::Wpa || s.security == Security::Wpa2)
        ap.cipher = s.cipher;
    return ap;
}

Capabilities capabilities()
{
    // A default-constructed Capabilities, with none of the choices turned off here.
    return Capabilities{};
}

QString siteUrl(const QString &host, quint16 port)
{
    return QStringLiteral("http://") + host + QLatin1Char(':') + QString::number(port);
}

QString daskParamsUrl(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The credentials travel in the query as user and pwd.
    return siteUrl(host, port) + QStringLiteral("/get_params.cgi?user=") + q(user) + QStringLiteral("&pwd=") + q(password);
}

QByteArray vornapParamsRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    const QString site = hostAndPort(host, port);
    // The credentials travel only in the Authorization line; the request line carries no query
    // values.
    return requestText({
        QStringLiteral("GET /get_params.cgi? HTTP/1.1"),
        QStringLiteral("Accept: */*"),
        QStringLiteral("ThreadID: 3860"),
        QStringLiteral("Accept-Language: zh-cn"),
        QStringLiteral("Accept-Encoding: gzip, deflate"),
        QStringLiteral("User-Agent: ") + QLatin1String(kAgentC),
        QStringLiteral("Host: ") + site,
        QStringLiteral("Connection: Keep-Alive"),
        authorizationLine(user, password),
    });
}

QString daskScanUrl(const QString &host, quint16 port, const QString &user, const QString &password)
{
    return siteUrl(host, port) + QStringLiteral("/wifi_scan.cgi?user=") + q(user) + QStringLiteral("&pwd=") + q(password)
        + QStringLiteral("&next_url=");
}

QByteArray vornapScanRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    const QString site = hostAndPort(host, port);
    return requestText({
        QStringLiteral("GET /wifi_scan.cgi?next_url=wireless.htm HTTP/1.1 "),
        QStringLiteral("Accept: ") + QLatin1String(kAcceptAll),
        QStringLiteral("ThreadID: 3896"),
        QStringLiteral("Referer: http://") + site + QStringLiteral("/admin.htm"),
        QStringLiteral("Accept-Language: zh-cn"),
        QStringLiteral("Accept-Encoding: gzip, deflate"),
        QStringLiteral("User-Agent: ") + QLatin1String(kAgentC),
        QStringLiteral("Host: ") + site,
        QStringLiteral("Connection: Keep-Alive"),
        QStringLiteral("Cookie: noshow=0; browser=0; loginuser=admin; loginpass=; loginpri=255; split=1"),
        authorizationLine(user, password),
    });
}

QString scanResultUrl(Variant v, const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The Vornap form puts no credentials in the URL.
    if (v == Variant::Vornap)
        return siteUrl(host, port) + QStringLiteral("/get_wifi_scan_result.cgi");
    return siteUrl(host, port) + QStringLiteral("/get_wifi_scan_result.cgi?user=") + q(user) + QStringLiteral("&pwd=")
        + q(password);
}

QString setUrl(Variant v, const QString &host, quint16 port, const Params &p, const QString &user,
               const QString &password)
{
    QString url = siteUrl(host, port)
        + (v == Variant::Vornap ? QStringLiteral("/cgi-bin/set_wifi.cgi?enable=1&ssid=") : QStringLiteral("/set_wifi.cgi?enable=1&ssid="))
        + q(p.ssid) + QStringLiteral("&encrypt=") + indexText(p.encrypt);
    // Encrypt 1 (WEP) sends all of the key fields and an empty wpa_psk. Every other index sends
    // empty key fields and the PSK. Both branches send channel=5 and mode=0 whatever p holds.
    if (p.encrypt == 1) {
        url += QStringLiteral("&defkey=") + indexText(p.defkey);
        for (int i = 0; i < 4; ++i)
            url += QStringLiteral("&key%1=").arg(i + 1) + q(p.keys[size_t(i)]);
        url += QStringLiteral("&authtype=") + indexText(p.authtype) + QStringLiteral("&keyformat=") + indexText(p.keyformat);
        for (int i = 0; i < 4; ++i)
            url += QStringLiteral("&key%1_bits=").arg(i + 1) + indexText(p.keyBits[size_t(i)]);
        url += QStringLiteral("&channel=5&mode=0&wpa_psk=");
    } else {
        url += QStringLiteral("&defkey=&key1=&key2=&key3=&key4=&authtype=&keyformat=&key1_bits=&key2_bits=&key3_bits="
                              "&key4_bits=&channel=5&mode=0&wpa_psk=")
            + q(p.wpaPsk);
    }
    // The login parameters always come last, named according to the variant.
    return url + login(v, user, password);
}

QString rebootUrl(Variant v, const QString &host, quint16 port, const QString &user, const QString &password)
{
    if (v == Variant::Vornap)
        return siteUrl(host, port) + QStringLiteral("/cgi-bin/reboot.cgi?loginuse=") + q(user) + QStringLiteral("&loginpas=")
            + q(password);
    return siteUrl(host, port) + QStringLiteral("/reboot.cgi?user=") + q(user) + QStringLiteral("&pwd=") + q(password);
}

QString aliasUrl(Variant v, const QString &host, quint16 port, const QByteArray &alias, const QString &user,
                 const QString &password)
{
    // The alias bytes are percent-encoded, so the result is pure ASCII and fromLatin1 keeps every
    // byte.
    const QString name = QString::fromLatin1(alias.toPercentEncoding());
    if (v == Variant::Vornap)
        return siteUrl(host, port) + QStringLiteral("/cgi-bin/set_alias.cgi?alias=") + name + login(v, user, password);
    return siteUrl(host, port) + QStringLiteral("/set_alias.cgi?alias=") + name + login(v, user, password);
}

} // namespace wifi::generic
