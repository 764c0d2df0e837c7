/*
 * Reads and builds the Vornut camera's Wi-Fi HTTP traffic. readConfig turns the "-option value"
 * lines of the configuration page into a Config, and readScan with apFromRecord turns scan records
 * into APInfo. toSettings, withSettings and toAccessPoint map these to and from the shared model.
 * withSettings routes security through authmodeFor and encryptypeFor, so a write uses the same
 * codes a scan reports. It starts from a Config read from the camera, so fields it does not set,
 * such as mac and wepen, keep the camera's values. The request builders produce raw request text,
 * and saveBody form-encodes a Config for saveRequest.
 */
#include "wifi/VornutWifi.h"

#include "model/CameraText.h"
#include "wifi/GenericCgiWifi.h"
#include "wifi/ReplyText.h"

namespace wifi::vornut {

Config readConfig(const QString &body)
{
    Config c;
    struct Option {
        const char *name;
        // A pointer to a Config member, so one table drives the parsing of every option.
        QString Config::*field;
    };
    static const Option options[] = {
        {"-ssid", &Config::ssid},       {"-enable", &Config::enable},   {"-authmode", &Config::authmode},
        {"-encryptype", &Config::encryptype}, {"-key", &Config::key},   {"-wepen", &Config::wepen},
        {"-dhcpen", &Config::dhcpen},   {"-svrip", &Config::svrip},     {"-netmask", &Config::netmask},
        {"-gateway", &Config::gateway}, {"-mac", &Config::mac},
    };
    for (const QString &line : replyLines(body)) {
        // Every option is tried on every line, and a later line with the same option overwrites
        // the earlier value.
        for (const Option &o : options) {
            // The option name must stand on its own ("-key" is not "-keyx").
            const QString name = QLatin1String(o.name) + QLatin1Char(' ');
            // The value is the rest of the line after the name. For example, "-key abc" gives at 0
            // and key "abc". In "x-key abc" the character before the name is not a blank, so the
            // line is skipped.
            const qsizetype at = line.indexOf(name);
            if (at < 0 || (at > 0 && !line.at(at - 1).isSpace()))
                continue;
            // The value is kept untrimmed here; toSettings trims most fields but keeps ssid and
            // key exactly as read.
            c.*o.field = line.mid(at + name.size());
            c.found = true;
        }
    }
    return c;
}

APInfo apFromRecord(const QString &record)
{
    const QStringList f = record.split(QLatin1Char(','));
    // value() yields an empty string for a missing field, so a short record gives empty fields
    // instead of failing.
    return APInfo{f.value(0), f.value(1), f.value(2), f.value(3), f.value(4), f.value(5)};
}

std::optional<QList<APInfo>> readScan(const QByteArray &reply)
{
    const HttpReply r = parseHttpReply(reply);
    // Any status but 200 gives nullopt, which the session reports as Refused.
    if (r.statusCode != 200)
        return std::nullopt;
    // The records follow the head; some cameras put them right after the
    // "no-cache" header without an empty line.
    QString text;
    // nc + 8 skips the eight characters of "no-cache"; this fallback is used only when the parsed
    // body is blank.
    const qsizetype nc = reply.indexOf("no-cache");
    if (r.body.trimmed().isEmpty() && nc >= 0)
        text = decodeCameraText(reply.mid(nc + 8));
    else
        text = decodeCameraText(r.body);
    // The status-line text is removed wherever it stands, even in the middle of a line, before the
    // records are split.
    text.remove(QStringLiteral("HTTP/1.1 501 Service Unavailable"));
    QList<APInfo> out;
    for (const QString &line : replyLines(text.trimmed())) {
        const qsizetype comma = line.indexOf(QLatin1Char(','));
        // Lines with no comma, or with a comma first (an empty SSID), are not taken as records.
        if (comma <= 0)
            continue;
        out.append(apFromRecord(line));
    }
    return out;
}

bool saveAccepted(const QByteArray &reply)
{
    const QStringList lines = replyLines(decodeCameraText(reply));
    // Trailing empty lines are passed over from the end. The comparison is exact, so "ok" or "OK."
    // fails, and a reply with no non-empty line gives false.
    for (qsizetype i = lines.size() - 1; i >= 0; --i)
        if (!lines.at(i).isEmpty())
            return lines.at(i) == QLatin1String("OK");
    return false;
}

QString authmodeFor(const APInfo &ap)
{
    // Anything but "1" counts as open and gives an empty authmode. wpa "0" gives WEP, "1" gives
    // WPAPSK, and any other value gives WPA2PSK.
    if (ap.encrypted != QLatin1String("1"))
        return {};
    if (ap.wpa == QLatin1String("0"))
        return QStringLiteral("WEP");
    if (ap.wpa == QLatin1String("1"))
        return QStringLiteral("WPAPSK");
    return QStringLiteral("WPA2PSK");
}

QString encryptypeFor(const APInfo &ap)
{
    if (ap.encrypted != QLatin1String("1"))
        return {};
    // cipher "0" gives WEPAUTO, "1" gives TKIP, and any other value gives AES.
    if (ap.cipher == QLatin1String("0"))
        return QStringLiteral("WEPAUTO");
    if (ap.cipher == QLatin1String("1"))
        return QStringLiteral("TKIP");
    return QStringLiteral("AES");
}

Settings toSettings(const Config &c)
{
    Settings s;
    s.enabled = c.enable.trimmed() == QLatin1String("1");
    s.ssid = c.ssid;
    const QString auth = c.authmode.trimmed().toUpper();
    // An unrecognised authmode leaves security at its default of None.
    if (auth == QLatin1String("WEP"))
        s.security = Security::Wep;
    else if (auth == QLatin1String("WPAPSK"))
        s.security = Security::Wpa;
    else if (auth == QLatin1String("WPA2PSK"))
        s.security = Security::Wpa2;
    // Any encryptype other than TKIP, WEPAUTO and empty included, reads as AES.
    s.cipher = c.encryptype.trimmed().toUpper() == QLatin1String("TKIP") ? Cipher::Tkip : Cipher::Aes;
    // A WEP key always lands in slot 0, since this command set carries no key slot.
    if (s.security == Security::Wep)
        s.wepKeys[0] = c.key;
    else
        s.key = c.key;
    s.dhcp = c.dhcpen.trimmed() == QLatin1String("1");
    s.ip = c.svrip.trimmed();
    s.mask = c.netmask.trimmed();
    s.gateway = c.gateway.trimmed();
    return s;
}

Config withSettings(Config c, const Settings &s)
{
    APInfo ap;
    // A synthetic APInfo lets writes share the scan's code mapping. For example, Wpa2 with Tkip
    // gives encrypted "1", wpa "2" and cipher "1", which become WPA2PSK and TKIP. None gives
    // encrypted "0", so both fields come out empty.
    ap.encrypted = s.security == Security::None ? QStringLiteral("0") : QStringLiteral("1");
    ap.wpa = s.security == Security::Wep ? QStringLiteral("0") : s.security == Security::Wpa ? QStringLiteral("1") : QStringLiteral("2");
    ap.cipher = s.security == Security::Wep ? QStringLiteral("0") : s.cipher == Cipher::Tkip ? QStringLiteral("1") : QStringLiteral("2");
    c.authmode = authmodeFor(ap);
    c.encryptype = encryptypeFor(ap);
    // Unknown enabled state is written as enabled.
    c.enable = s.enabled.value_or(true) ? QStringLiteral("1") : QStringLiteral("0");
    c.ssid = s.ssid;
    // For WEP the key comes from wepSlot clamped to 0..3; wepSlot 5, for example, reads slot 3.
    c.key = s.security == Security::Wep ? s.wepKeys[size_t(qBound(0, s.wepSlot, 3))] : s.key;
    c.dhcpen = s.dhcp ? QStringLiteral("1") : QStringLiteral("0");
    c.svrip = s.ip;
    c.netmask = s.mask;
    c.gateway = s.gateway;
    return c;
}

AccessPoint toAccessPoint(const APInfo &ap)
{
    AccessPoint out;
    out.ssid = ap.ssid;
    if (ap.encrypted == QLatin1String("1")) {
        // A WEP access point gets no cipher; for WPA and WPA2, cipher "1" is TKIP and anything
        // else is AES.
        out.security = ap.wpa == QLatin1String("0") ? Security::Wep : ap.wpa == QLatin1String("1") ? Security::Wpa : Security::Wpa2;
        if (out.security != Security::Wep)
            out.cipher = ap.cipher == QLatin1String("1") ? Cipher::Tkip : Cipher::Aes;
    }
    // Only quality is carried, as the signal; channel stays empty.
    out.signal = ap.quality.trimmed();
    return out;
}

Capabilities capabilities()
{
    // openNetwork and cipherChoice keep their default of true.
    Capabilities c;
    c.wepSlot = false;
    c.wepFormat = false;
    c.wepBits = false;
    c.interfaceAddress = true;
    return c;
}

QString configUrl(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The login goes in the query string, with each value passed through queryValue.
    return generic::siteUrl(host, port) + QStringLiteral("/cfgwnic?username=") + queryValue(user)
        + QStringLiteral("&password=") + queryValue(password) + QStringLiteral("&list=1");
}

QByteArray scanRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The request already ends with an empty line, and the camera's tools
    // add one more line end after it.
    return requestText({
               QStringLiteral("GET /iwlist HTTP/1.1"),
               QStringLiteral("Accept: */*"),
               QStringLiteral("ThreadID: 1628"),
               QStringLiteral("Accept-Language: zh-cn"),
               QStringLiteral("Referer: http://") + hostAndPort(host, port) + QStringLiteral("/cfgwnic"),
               QStringLiteral("Accept-Encoding: gzip, deflate"),
               QStringLiteral("User-Agent: ") + QLatin1String(kAgentD),
               QStringLiteral("Host: ") + hostAndPort(host, port),
               QStringLiteral("Connection: Keep-Alive"),
               authorizationLine(user, password),
           })
        + "\r\n";
}

namespace {

// A form value as the camera's page would post it: only what would break
// the form is escaped (its separators "&", "=", ";", "#", the "%" and "+"
// a form decoder reads specially, blanks, control bytes and bytes outside
// ASCII); a MAC's colons and an address's dots go as they are.
QByteArray formValue(const QByteArray &bytes)
{
    // Each escaped byte becomes "%" and two upper-case hex digits. For example, '&' (0x26) gives b
    // >> 4 = 2 and b & 0x0F = 6, so it becomes "%26".
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        // b <= 0x20 covers the blank and the control bytes, and b >= 0x7F covers DEL and every
        // byte outside ASCII.
        const bool escaped = b <= 0x20 || b >= 0x7F || b == '&' || b == '=' || b == '%' || b == '+' || b == '#' || b == ';';
        if (!escaped) {
            out += ch;
            continue;
        }
        out += '%';
        out += hex[b >> 4];
        out += hex[b & 0x0F];
    }
    return out;
}

} // namespace

QByteArray saveBody(const Config &c)
{
    // The array order is the order of the fields in the body; wepen is read by readConfig but is
    // not among these pairs.
    const std::pair<const char *, const QString *> pairs[] = {
        {"authmode", &c.authmode}, {"encryptype", &c.encryptype}, {"enable", &c.enable},
        {"ssid", &c.ssid},         {"key", &c.key},               {"dhcpen", &c.dhcpen},
        {"svrip", &c.svrip},       {"netmask", &c.netmask},       {"gateway", &c.gateway},
        {"mac", &c.mac},
    };
    QByteArray body;
    for (const auto &[name, value] : pairs) {
        // '&' goes only between pairs, so there is never a leading or trailing one; an empty value
        // still sends "name=".
        if (!body.isEmpty())
            body += '&';
        // The value is converted to the camera's character set first, so each byte of a non-ASCII
        // character is escaped on its own.
        body += QByteArray(name) + '=' + formValue(encodeCameraText(*value));
    }
    return body;
}

QByteArray saveRequest(const QString &host, quint16 port, const Config &c, const QString &user, const QString &password)
{
    // The body is built first so that Content-Length can be its byte count.
    const QByteArray body = saveBody(c);
    QByteArray text = requestText({
        QStringLiteral("POST /cfgwnic HTTP/1.1"),
        QStringLiteral("Accept: */*"),
        QStringLiteral("Accept-Language: zh-cn"),
        QStringLiteral("Referer: http://") + hostAndPort(host, port) + QStringLiteral("/cfgwnic"),
        QStringLiteral("Accept-Encoding: gzip, deflate"),
        QStringLiteral("User-Agent: ") + QLatin1String(kAgentD),
        QStringLiteral("Host: ") + hostAndPort(host, port),
        QStringLiteral("Content-Length: ") + QString::number(body.size()),
        QStringLiteral("Connection: Keep-Alive"),
        QStringLiteral("Cache-Control: no-cache"),
        authorizationLine(user, password),
    });
    // Content-Length counts only the body; the final line end follows it.
    return text + body + "\r\n";
}

QByteArray restartRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    return requestText({
               QStringLiteral("GET /restart?obj=app HTTP/1.1"),
               QStringLiteral("Accept: ") + QLatin1String(kAcceptAll),
               QStringLiteral("ThreadID: 2072"),
               QStringLiteral("Accept-Language: zh-cn"),
               QStringLiteral("Accept-Encoding: gzip, deflate"),
               QStringLiteral("User-Agent: ") + QLatin1String(kAgentD),
               QStringLiteral("Host: ") + hostAndPort(host, port),
               QStringLiteral("Connection: Keep-Alive"),
               authorizationLine(user, password),
           })
        + "\r\n";
}

// Only Host and the authorization line are sent, and no extra line end is appended, unlike the
// other requests.
QByteArray probeRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    return requestText({
        QStringLiteral("GET /cfgddns?list=1 HTTP/1.1"),
        QStringLiteral("Host: ") + hostAndPort(host, port),
        authorizationLine(user, password),
    });
}

} // namespace wifi::vornut
