/*
 * Builds the two HTTP GET URLs that change a Daskir camera's network settings and then restart it,
 * and judges the camera's answer. For simulated cameras it also parses a request line into a path
 * and decoded query pairs, and a /set_network.cgi request into its settings. Both URLs start from
 * cameraOrigin, built from the camera's current record. Every user value goes through
 * encodeQueryValue in the same camera charset that parseRequestHead decodes with.
 */
#include "discovery/daskir/DaskirCgi.h"

#include "model/Addresses.h"
#include "model/CameraText.h"

namespace daskir {

namespace {

// "http://<ip>:<port>", the address written back in canonical decimal form.
std::optional<QString> cameraOrigin(const TDevInfo &oldDev, QString &error)
{
    // The round trip through IPToBytes and BytesToIP refuses text that is not an address. It also
    // writes the host in BytesToIP's own form.
    const auto bytes = IPToBytes(oldDev.szIP);
    if (!bytes) {
        error = QStringLiteral("The camera's address \"%1\" is not an IPv4 address: nothing was sent.").arg(oldDev.szIP);
        return std::nullopt;
    }
    return QStringLiteral("http://%1:%2").arg(BytesToIP(*bytes)).arg(oldDev.Port);
}

QString param(const char *name, const QString &value, CameraCharset charset)
{
    // name carries its own "?" or "&" and "=". After percent-encoding the value is plain ASCII, so
    // fromLatin1 loses nothing; "a&b", for example, becomes "a%26b".
    return QLatin1String(name) + QString::fromLatin1(encodeQueryValue(value, charset));
}

} // namespace

bool networkSettingsDiffer(const TDevInfo &newDev, const TDevInfo &oldDev)
{
    // The DHCP state is not compared, so records that differ only in IpAss count as unchanged.
    return newDev.szMac != oldDev.szMac || newDev.szIP != oldDev.szIP || newDev.szName != oldDev.szName
        || newDev.szSubMask != oldDev.szSubMask || newDev.szGateway != oldDev.szGateway
        || newDev.Port != oldDev.Port || newDev.szDnsServer != oldDev.szDnsServer
        || newDev.szDnsServer2 != oldDev.szDnsServer2;
}

QByteArray encodeQueryValue(const QString &value, CameraCharset charset)
{
    // toPercentEncoding with no exclusions keeps only letters, digits and "-._~", so a blank
    // becomes %20.
    return encodeCameraText(value, charset).toPercentEncoding();
}

CgiUrl buildSetNetworkUrl(const TDevInfo &newDev, const TDevInfo &oldDev, const QString &user,
                          const QString &password, CameraCharset charset)
{
    QString error;
    const auto origin = cameraOrigin(oldDev, error);
    if (!origin)
        return {{}, error};
    // Only the current address is checked; the new values are encoded but not validated.
    QString url = *origin + QLatin1String(kSetNetworkPath);
    url += param("?ipaddr=", newDev.szIP, charset);
    url += param("&mask=", newDev.szSubMask, charset);
    url += param("&gateway=", newDev.szGateway, charset);
    url += param("&dns1=", newDev.szDnsServer, charset);
    url += param("&dns2=", newDev.szDnsServer2, charset);
    url += QLatin1String("&dhcp=0");
    url += QStringLiteral("&port=%1").arg(newDev.Port);
    url += param("&loginuse=", user, charset);
    url += param("&loginpas=", password, charset);
    return {url, {}};
}

CgiUrl buildRebootUrl(const TDevInfo &oldDev, const QString &user, const QString &password, CameraCharset charset)
{
    QString error;
    const auto origin = cameraOrigin(oldDev, error);
    if (!origin)
        return {{}, error};
    // The reboot query uses the keys user and pwd, not the loginuse and loginpas of the set
    // request.
    return {*origin + QLatin1String(kRebootPath) + param("?user=", user, charset)
                + param("&pwd=", password, charset),
            {}};
}

bool setAnswerAccepted(QByteArrayView body)
{
    // Any occurrence counts: "ok" and "status ok" are accepted, but "OK" is not.
    return body.contains(QByteArrayView(kAcceptedMarker));
}

std::optional<QString> CgiRequest::value(const QString &key) const
{
    // When a key is repeated, the first pair wins.
    for (const auto &[k, v] : query)
        if (k == key)
            return v;
    return std::nullopt;
}

std::optional<CgiRequest> parseRequestHead(QByteArrayView head, CameraCharset charset)
{
    // Only the first line matters, and a CRLF ending loses its CR before the split.
    qsizetype end = head.indexOf('\n');
    QByteArrayView line = end < 0 ? head : head.first(end);
    if (line.endsWith('\r'))
        line.chop(1);
    // The split is on single blanks, so two blanks in a row make an empty part and the line is
    // refused.
    const QList<QByteArray> parts = line.toByteArray().split(' ');
    if (parts.size() != 3 || parts[0] != "GET" || !parts[2].startsWith("HTTP/1.") || !parts[1].startsWith('/'))
        return std::nullopt;

    const QByteArray &target = parts[1];
    const qsizetype question = target.indexOf('?');
    CgiRequest request;
    // The path is decoded as Latin-1, while the keys and values below go through the camera
    // charset.
    request.path = QString::fromLatin1(QByteArray::fromPercentEncoding(target.left(question < 0 ? target.size() : question)));
    if (question >= 0) {
        for (const QByteArray &pair : target.mid(question + 1).split('&')) {
            // Empty pairs, such as the one in "a=1&&b=2", are skipped. A pair without "=" keeps
            // its key with an empty value.
            if (pair.isEmpty())
                continue;
            const qsizetype eq = pair.indexOf('=');
            const QByteArray key = eq < 0 ? pair : pair.left(eq);
            const QByteArray value = eq < 0 ? QByteArray() : pair.mid(eq + 1);
            request.query.append({decodeCameraText(QByteArray::fromPercentEncoding(key), charset),
                                  decodeCameraText(QByteArray::fromPercentEncoding(value), charset)});
        }
    }
    return request;
}

std::optional<NetworkSettings> parseSetNetwork(const CgiRequest &request)
{
    if (request.path != QLatin1String(kSetNetworkPath))
        return std::nullopt;
    const char *const keys[] = {"ipaddr", "mask", "gateway", "dns1", "dns2", "dhcp", "port", "loginuse", "loginpas"};
    QString values[std::size(keys)];
    for (size_t i = 0; i < std::size(keys); ++i) {
        const auto v = request.value(QLatin1String(keys[i]));
        if (!v)
            return std::nullopt;
        values[i] = *v;
    }
    bool ok = false;
    // Index 6 is "port" in keys. toUInt refuses signs and non-digits, and 0 is refused on its own.
    const uint port = values[6].toUInt(&ok);
    if (!ok || port == 0 || port > 65535)
        return std::nullopt;
    NetworkSettings s;
    s.ip = values[0];
    s.mask = values[1];
    s.gateway = values[2];
    s.dns1 = values[3];
    s.dns2 = values[4];
    // Only the exact text "1" turns DHCP on.
    s.dhcp = values[5] == QLatin1String("1");
    s.port = quint16(port);
    s.user = values[7];
    s.password = values[8];
    return s;
}

} // namespace daskir
