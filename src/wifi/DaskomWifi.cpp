/*
 * Builds the raw HTTP request texts for the wireless CGI and turns its replies into plain
 * structures. The read path runs readSettings (XML to Params) and then toSettings (Params to the
 * shared Settings model). The write path runs withSettings, which lays the model's values over
 * Params that were read earlier, and then setRequest, which turns them into a query line. Scan
 * replies go through readScan into ScanEntry rows, and toAccessPoint maps each row. The auth and
 * encry codes written by withSettings are the same codes that toSettings reads back.
 */
#include "wifi/DaskomWifi.h"

#include "model/CameraText.h"
#include "wifi/ReplyText.h"

#include <QXmlStreamReader>

namespace wifi::daskom {

namespace {

QByteArray wirelessRequest(const QString &requestLine, const QString &host, quint16 port, const QString &user,
                           const QString &password, bool refererWithScheme = true)
{
    return requestText({
        requestLine,
        QStringLiteral("Accept: */*"),
        QStringLiteral("Referer: ") + (refererWithScheme ? QStringLiteral("http://") : QString()) + hostAndPort(host, port)
            + QStringLiteral("/en/wireless.htm"),
        QStringLiteral("Accept-Encoding: gzip, deflate"),
        QStringLiteral("User-Agent: ") + QLatin1String(kAgentB),
        QStringLiteral("Host: ") + hostAndPort(host, port),
        QStringLiteral("Connection: Keep-Alive"),
        authorizationLine(user, password),
    });
}

} // namespace

std::optional<Params> readSettings(const QByteArray &body)
{
    QXmlStreamReader xml(body);
    Params p;
    // fields and names are parallel, 18 entries each: names[i] selects which string *fields[i]
    // receives. Adding an element means adding it at the same index in both arrays.
    QString *const fields[] = {&p.network, &p.mode, &p.country, &p.channel, &p.rate, &p.ssid,
                               &p.auth, &p.encry, &p.webid, &p.webkeys[0], &p.webkeys[1], &p.webkeys[2],
                               &p.webkeys[3], &p.wpakey, &p.signal, &p.bitrate, &p.linked, &p.status};
    static const char *const names[] = {"network", "mode", "country", "channel", "rate", "ssid",
                                        "auth", "encry", "webid", "webkey_1", "webkey_2", "webkey_3",
                                        "webkey_4", "wpakey", "signal", "bitrate", "linked", "status"};
    // depth counts the open elements, so depth 1 is the root and depth 2 is one of its children.
    int depth = 0;
    bool sawRoot = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            ++depth;
            sawRoot = true;
            // Only direct children of the root are matched. Children of an unknown element reach
            // depth 3 and are ignored, and a repeated element overwrites the earlier value.
            if (depth == 2) {
                const QString name = xml.name().toString();
                for (size_t i = 0; i < std::size(names); ++i) {
                    if (name == QLatin1String(names[i])) {
                        *fields[i] = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                        p.found = true;
                        // readElementText has already consumed the matching end tag, so the loop
                        // never sees it; this decrement stands in for that end tag.
                        --depth;
                        break;
                    }
                }
            }
        } else if (xml.isEndElement()) {
            --depth;
        }
    }
    // sawRoot rejects a reply in which the reader found no start element at all.
    if (xml.hasError() || !sawRoot)
        return std::nullopt;
    return p;
}

std::optional<QList<ScanEntry>> readScan(const QByteArray &body)
{
    QString list;
    bool found = false;
    // XML is parsed only when the trimmed body begins with '<'. Any other body goes straight to
    // the plain-text path.
    if (body.trimmed().startsWith('<')) {
        QXmlStreamReader xml(body);
        int depth = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement()) {
                ++depth;
                // Each non-empty <AP> directly under the root replaces the previous one, so the
                // last one wins. An empty <AP> leaves found unchanged.
                if (depth == 2 && xml.name() == QLatin1String("AP")) {
                    const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
                    --depth;
                    if (!text.isEmpty()) {
                        list = text;
                        found = true;
                    }
                }
            } else if (xml.isEndElement()) {
                --depth;
            }
        }
        // A body that starts like XML but fails to parse is rejected here and is not retried as
        // text.
        if (xml.hasError())
            return std::nullopt;
    }
    // When no <AP> text was found, the whole decoded body becomes the list, including a
    // well-formed page without <AP>.
    if (!found)
        list = decodeCameraText(body);
    QList<ScanEntry> out;
    for (const QString &line : replyLines(list.trimmed())) {
        if (line.trimmed().isEmpty())
            continue;
        ScanEntry e;
        // Missing fields read as empty strings through value(). For example,
        // "Home\t6\tWPA2-PSK\tAES\t-60" gives ssid Home, channel 6, auth WPA2-PSK, encry AES, and
        // fields[4] "-60", which toAccessPoint uses as the signal.
        e.fields = line.split(QLatin1Char('\t'));
        e.ssid = e.fields.value(0).trimmed();
        e.channel = e.fields.value(1).trimmed();
        e.auth = e.fields.value(2).trimmed();
        e.encry = e.fields.value(3).trimmed();
        out.append(e);
    }
    return out;
}

namespace {

// Gives fallback whenever readNumber yields no number.
int num(const QString &s, int fallback)
{
    return readNumber(s).value_or(fallback);
}

} // namespace

Settings toSettings(const Params &p)
{
    Settings s;
    s.ssid = p.ssid;
    const int auth = num(p.auth, 0);
    const int encry = num(p.encry, 0);
    // Only encry 2 means TKIP. Any other value, including 0 or an unreadable one, yields Aes.
    s.cipher = encry == 2 ? Cipher::Tkip : Cipher::Aes;
    // Codes other than 1, 2 and 5, such as 3 or 4, and unreadable text all count as open.
    switch (auth) {
    case 1: s.security = Security::Wep; break;
    case 2: s.security = Security::Wpa; break;
    case 5: s.security = Security::Wpa2; break;
    default: s.security = Security::None; break;
    }
    s.wepKeys = p.webkeys;
    // webid counts the slots from 1; a value outside them reads as the first.
    s.wepSlot = readNumber(p.webid, 1, 4).value_or(1) - 1;
    s.key = p.wpakey;
    return s;
}

Params withSettings(Params p, const Settings &s)
{
    // SSID whitespace is trimmed before sending.
    p.ssid = s.ssid.trimmed();
    switch (s.security) {
    case Security::None: p.auth = QStringLiteral("0"); p.encry = QStringLiteral("0"); break;
    case Security::Wep: p.auth = QStringLiteral("1"); p.encry = QStringLiteral("1"); break;
    // WPA and WPA2 share the encry codes: TKIP becomes "2" and anything else becomes "3". For
    // example, Wpa2 with Aes gives auth "5" and encry "3", which toSettings reads back as Wpa2 and
    // Aes.
    case Security::Wpa:
        p.auth = QStringLiteral("2");
        p.encry = s.cipher == Cipher::Tkip ? QStringLiteral("2") : QStringLiteral("3");
        break;
    case Security::Wpa2:
        p.auth = QStringLiteral("5");
        p.encry = s.cipher == Cipher::Tkip ? QStringLiteral("2") : QStringLiteral("3");
        break;
    }
    p.webkeys = s.wepKeys;
    p.wpakey = s.key;
    return p;
}

AccessPoint toAccessPoint(const ScanEntry &e)
{
    AccessPoint ap;
    ap.ssid = e.ssid;
    ap.channel = e.channel;
    // Both the auth and encry texts are compared in upper case, so "wpa2-psk" also matches.
    const QString auth = e.auth.toUpper();
    if (auth == QLatin1String("WPA2-PSK"))
        ap.security = Security::Wpa2;
    else if (auth == QLatin1String("WPA-PSK"))
        ap.security = Security::Wpa;
    else if (auth == QLatin1String("WEP"))
        ap.security = Security::Wep;
    const QString enc = e.encry.toUpper();
    if (enc == QLatin1String("AES"))
        ap.cipher = Cipher::Aes;
    else if (enc == QLatin1String("TKIP"))
        ap.cipher = Cipher::Tkip;
    // A row whose auth text did not give WEP but whose encry text reads WEP is still taken as WEP.
    if (ap.security == Security::None && enc == QLatin1String("WEP"))
        ap.security = Security::Wep;
    // The fifth TAB-separated field, or empty when the line has fewer fields.
    ap.signal = e.fields.value(4).trimmed();
    return ap;
}

// Params and setRequest carry no key format or key size either, so those choices are turned off
// along with the slot.
Capabilities capabilities()
{
    Capabilities c;
    c.wepSlot = false;   // the set carries no default key number
    c.wepFormat = false;
    c.wepBits = false;
    return c;
}

QByteArray settingsRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // Only this request sends the Referer without a scheme.
    return wirelessRequest(QStringLiteral("GET /cgi-bin/wireless.cgi? HTTP/1.1"), host, port, user, password, false);
}

QByteArray startSearchRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    return wirelessRequest(QStringLiteral("GET /cgi-bin/wireless.cgi?StartSearch=0 HTTP/1.1"), host, port, user, password);
}

QByteArray getApRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    return wirelessRequest(QStringLiteral("GET /cgi-bin/wireless.cgi?GetAP=0 HTTP/1.1"), host, port, user, password);
}

QByteArray setRequest(const QString &host, quint16 port, const Params &p, const QString &user, const QString &password)
{
    const auto q = [](const QString &v) { return queryValue(v); };
    // Each value goes through queryValue before it is placed after its fixed parameter name.
    // p.country is replaced by the literal 2, and webid and the status fields (signal, bitrate,
    // linked, status) are not sent.
    const QString line = QStringLiteral("GET /cgi-bin/wireless.cgi?network=") + q(p.network) + QStringLiteral("&mode=")
        + q(p.mode) + QStringLiteral("&country=2&channel=") + q(p.channel) + QStringLiteral("&rate=") + q(p.rate)
        + QStringLiteral("&ssid=") + q(p.ssid) + QStringLiteral("&auth=") + q(p.auth) + QStringLiteral("&encry=")
        + q(p.encry) + QStringLiteral("&wpakey=") + q(p.wpakey) + QStringLiteral("&webkey_1=") + q(p.webkeys[0])
        + QStringLiteral("&webkey_2=") + q(p.webkeys[1]) + QStringLiteral("&webkey_3=") + q(p.webkeys[2])
        + QStringLiteral("&webkey_4=") + q(p.webkeys[3]) + QStringLiteral(" HTTP/1.1");
    return wirelessRequest(line, host, port, user, password);
}

} // namespace wifi::daskom
