/*
 * Encodes and decodes the Vornir text protocol for both sides. The program builds search requests
 * and CMD commands and parses camera answers; simulated cameras parse requests and command bodies
 * and build answers or refusals. parseAnswer maps answer keys onto TDevInfo fields, and
 * buildAnswer writes the same fields under the same keys, so the two must change together.
 * refusedValue checks every command value before assemble joins the header and counted body; a
 * refusal yields an error text and no bytes. Requests are encoded as ASCII, answers in the camera
 * charset.
 */
#include "discovery/vornir/VornirCodec.h"

#include "model/CameraText.h"

#include <QStringList>
#include <limits>

namespace vornir {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The occurrence of key the value is read from: "Key=" at a line start when
// there is one, else the first occurrence anywhere; -1 when none.
qsizetype keyPosition(const QString &answer, const QString &key)
{
    const bool keyHasEquals = key.endsWith(u'=');
    // Each next search starts at pos + 1, so overlapping occurrences are still visited.
    for (qsizetype pos = answer.indexOf(key); pos >= 0; pos = answer.indexOf(key, pos + 1)) {
        const bool lineStart = pos == 0 || answer[pos - 1] == u'\n' || answer[pos - 1] == u'\r';
        const qsizetype after = pos + key.size();
        const bool equalsFollows = keyHasEquals || (after < answer.size() && answer[after] == u'=');
        if (lineStart && equalsFollows)
            return pos;
    }
    // No occurrence qualified: the first one anywhere is used, even inside another value; -1 only
    // when the key is absent.
    return answer.indexOf(key);
}

// C0 controls, tab included, and DEL count; characters above 0x7F are not checked here.
bool hasControlCharacter(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return true;
    return false;
}

struct Value {
    const char *label;
    QString text;
};

// The first value that cannot go into a request line, as a message.
QString refusedValue(std::initializer_list<Value> values)
{
    for (const Value &v : values)
        if (hasControlCharacter(v.text))
            return QStringLiteral("Invalid %1: it holds a line break or another control character; nothing was sent.")
                .arg(QLatin1String(v.label));
    return {};
}

QString number(qint64 n)
{
    return QString::number(n);
}

// Content-Length counts the ASCII bytes of body only; uncountedTail is appended after them. CSeq
// is the enum value, so Ddns gives "CSeq:5". The login goes into Authorization as plain
// "user:password" text. The error part is always empty.
CommandText assemble(Command command, const QString &clientId, const Login &login, const QString &deviceId,
                     const QString &body, const QString &uncountedTail)
{
    const QByteArray bodyBytes = encodeAscii(body);
    QString head = QLatin1String(kCommandLine) + kCrLf;
    head += QStringLiteral("CSeq:") + number(int(command)) + kCrLf;
    head += QStringLiteral("Client-ID:") + clientId + kCrLf;
    head += QStringLiteral("Accept-Type:text/HDP") + kCrLf;
    head += QStringLiteral("Authorization:Basic ") + login.user + u':' + login.password + kCrLf;
    head += QStringLiteral("Device-ID:") + deviceId + kCrLf;
    head += QStringLiteral("Content-Length:") + number(bodyBytes.size()) + kCrLf;
    head += kCrLf;
    return {encodeAscii(head) + bodyBytes + encodeAscii(uncountedTail), {}};
}

} // namespace

// CSeq is always 1 and there is no body, so Content-Length is 0; the blank line closes the header.
QByteArray buildSearchRequest(const QString &clientId)
{
    QString text = QLatin1String(kSearchLine) + kCrLf;
    text += QStringLiteral("CSeq:1") + kCrLf;
    text += QStringLiteral("Client-ID:") + clientId + kCrLf;
    text += QStringLiteral("Accept-Type:text/HDP") + kCrLf;
    text += QStringLiteral("Content-Length:0") + kCrLf;
    text += kCrLf;
    return encodeAscii(text);
}

// A key is required: an empty key yields an empty value.
QString scanValue(const QString &answer, const QString &key)
{
    if (key.isEmpty())
        return {};
    const qsizetype pos = keyPosition(answer, key);
    if (pos < 0)
        return {};
    const qsizetype equals = answer.indexOf(u'=', pos);
    // When no "=" follows the key anywhere, the value starts at the key itself. The "=" used is
    // the first after the key, which can lie on a later line.
    const qsizetype start = equals < 0 ? pos : equals + 1;
    // Only CR ends a value; with LF-only line ends the value runs on to the next CR or the end,
    // capped at 256 characters.
    qsizetype end = answer.indexOf(u'\r', start);
    if (end < 0)
        end = answer.size();
    return answer.mid(start, qMin<qsizetype>(end - start, kMaxValueLength));
}

qint32 scanNumber(const QString &answer, const QString &key)
{
    bool ok = false;
    // Trimmed, base 10. A non-number or a value outside 32 bits gives 0, so "4294967296" gives 0
    // rather than wrapping.
    const qint64 n = scanValue(answer, key).trimmed().toLongLong(&ok, 10);
    if (!ok || n < std::numeric_limits<qint32>::min() || n > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(n);
}

std::optional<TDevInfo> parseAnswer(QByteArrayView datagram, const QString &clientId, CameraCharset charset)
{
    // The Client-ID only has to appear somewhere in the text, not necessarily on the Client-ID
    // line.
    if (datagram.isEmpty() || clientId.isEmpty())
        return std::nullopt;
    const QString text = decodeCameraText(datagram, charset);
    if (text.isEmpty() || !text.contains(QLatin1String(kAnswerStatus)) || !text.contains(clientId))
        return std::nullopt;
    // Our own requests come back on the same port; a command whose body
    // happens to hold the status text must not pass for an answer.
    if (text.startsWith(QLatin1String(kSearchLine)) || text.startsWith(QLatin1String(kCommandLine)))
        return std::nullopt;

    const auto value = [&text](const char *k) { return scanValue(text, QLatin1String(k)); };
    const auto num = [&text](const char *k) { return scanNumber(text, QLatin1String(k)); };

    TDevInfo info;
    info.szMultiIP = value(key::DeviceId);
    info.szName = value(key::DeviceName);
    info.szAcc = value(key::DeviceModel);
    info.szIP = value(key::IP);
    info.szSubMask = value(key::Mask);
    info.szMac = value(key::Mac);
    info.szGateway = value(key::Gateway);
    // Masked to 16 bits: 70000 becomes 4464 and -1 becomes 65535.
    info.Port = quint16(quint32(num(key::HttpPort)) & 0xFFFF);
    info.szVersion = value(key::SoftwareVersion);
    info.nCHCount = num(key::Dhcp);
    info.nLoginDDNSInterval = num(key::Ddns);
    info.szDnsServer = value(key::Fdns);
    info.szDnsServer2 = value(key::Sdns);
    info.szPPPoeUser = value(key::DdnsEnable);
    info.szDDnsUser = value(key::DdnsUser);
    info.szDDnsPwd = value(key::DdnsPasswd);
    info.szDDnsServer = value(key::DdnsHost);
    info.nDDNSPort = num(key::DdnsPort);
    // bDnsServerAuto is set only when the Ddns value is exactly 1; any nonzero Dhcp value gives
    // IpAss 1; nDnsType and nCnt are fixed.
    info.bDnsServerAuto = info.nLoginDDNSInterval == 1;
    info.IpAss = info.nCHCount != 0 ? 1 : 0;
    info.nDnsType = 1;
    info.nDevType = FamilyVornir;
    info.nCnt = 5;
    return info;
}

// Splits on LF and trims each line, which also removes CR; the first line starting with
// "Client-ID:" wins, body lines included.
QString clientIdOf(QByteArrayView datagram, CameraCharset charset)
{
    static const QString kClientId = QStringLiteral("Client-ID:");
    const QString text = decodeCameraText(datagram, charset);
    for (QStringView line : QStringView(text).split(u'\n')) {
        line = line.trimmed();
        if (line.startsWith(kClientId))
            return line.sliced(kClientId.size()).trimmed().toString();
    }
    return {};
}

bool isProtocolMessage(QByteArrayView datagram, CameraCharset charset)
{
    const QString text = decodeCameraText(datagram, charset);
    // Request lines are checked first, so our own echoes count without a Client-ID.
    if (text.startsWith(QLatin1String(kSearchLine)) || text.startsWith(QLatin1String(kCommandLine)))
        return true;
    const QString clientId = clientIdOf(datagram, charset);
    // A status reply without a Client-ID line is rejected here, before the status-line test.
    if (clientId.isEmpty())
        return false;
    if (parseAnswer(datagram, clientId, charset))
        return true;
    // A status line of the protocol ("HDS/1.0 401 Unauthorized") addressed
    // to a Client-ID.
    static const QString kVersion = QStringLiteral("HDS/1.0 ");
    // The version word must be followed by three digits: "HDS/1.0 401 Unauthorized" passes,
    // "HDS/1.0 4x1" does not.
    if (!text.startsWith(kVersion) || text.size() < kVersion.size() + 3)
        return false;
    for (qsizetype i = kVersion.size(); i < kVersion.size() + 3; ++i)
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

// The order is NetConf, HttpPort, DevName, Ddns. DNS and MAC changes go into NetConf because its
// body carries -fdnsip, -sdnsip, -dnsstat and -hwaddr. The list is empty when nothing compared
// differs.
QList<Command> commandsFor(const TDevInfo &n, const TDevInfo &o)
{
    QList<Command> out;
    const bool addressChanged =
        n.szIP != o.szIP || n.szSubMask != o.szSubMask || n.szGateway != o.szGateway || n.nCHCount != o.nCHCount;
    const bool dnsChanged = n.szDnsServer != o.szDnsServer || n.szDnsServer2 != o.szDnsServer2
        || n.nLoginDDNSInterval != o.nLoginDDNSInterval || n.szMac != o.szMac;
    if (addressChanged || dnsChanged)
        out.append(Command::NetConf);
    if (n.Port != o.Port)
        out.append(Command::HttpPort);
    if (n.szName != o.szName)
        out.append(Command::DevName);
    if (n.szPPPoeUser != o.szPPPoeUser || n.nDDNSPort != o.nDDNSPort || n.szDDnsUser != o.szDDnsUser
        || n.szDDnsPwd != o.szDDnsPwd || n.szDDnsServer != o.szDDnsServer)
        out.append(Command::Ddns);
    return out;
}

CommandText buildNameCommand(const QString &deviceId, const QString &name, const QString &clientId,
                             const Login &login)
{
    // All five values are checked before anything is built.
    const QString problem = refusedValue({{"Client-ID", clientId},
                                          {"user name", login.user},
                                          {"password", login.password},
                                          {"Device-ID", deviceId},
                                          {"device name", name}});
    if (!problem.isEmpty())
        return {{}, problem};
    // The full stop closes the counted body; the blank line after it is not
    // counted.
    return assemble(Command::DevName, clientId, login, deviceId, QStringLiteral("dnameset set -name ") + name + u'.',
                    kCrLf + kCrLf);
}

CommandText buildCommand(Command command, const TDevInfo &info, const QString &clientId, const Login &login)
{
    if (command == Command::DevName)
        return buildNameCommand(info.szMultiIP, info.szName, clientId, login);

    QString body;
    QString problem;
    Login auth = login;
    const std::initializer_list<Value> header = {{"Client-ID", clientId}, {"Device-ID", info.szMultiIP}};
    switch (command) {
    case Command::NetConf:
        problem = refusedValue({{"IP address", info.szIP},
                                {"subnet mask", info.szSubMask},
                                {"gateway", info.szGateway},
                                {"first DNS server", info.szDnsServer},
                                {"second DNS server", info.szDnsServer2},
                                {"MAC address", info.szMac}});
        // -dhcp is "on" for any nonzero nCHCount, and -dnsstat carries nLoginDDNSInterval as a
        // number. Unlike the name command, the closing CRLF CRLF lies inside the counted body.
        body = QStringLiteral("netconf set -ipaddr ") + info.szIP + QStringLiteral(" -netmask ") + info.szSubMask
            + QStringLiteral(" -gateway ") + info.szGateway + QStringLiteral(" -dhcp ")
            + (info.nCHCount != 0 ? QStringLiteral("on") : QStringLiteral("off")) + QStringLiteral(" -fdnsip ")
            + info.szDnsServer + QStringLiteral(" -sdnsip ") + info.szDnsServer2 + QStringLiteral(" -dnsstat ")
            + number(info.nLoginDDNSInterval) + QStringLiteral(" -hwaddr ") + info.szMac + kCrLf + kCrLf;
        break;
    case Command::HttpPort:
        // Example: Port 8080 gives "httpport set -httpport 8080".
        body = QStringLiteral("httpport set -httpport ") + number(info.Port) + kCrLf + kCrLf;
        break;
    case Command::Ddns:
        // The camera takes its DDNS account as the credentials of this one
        // command, and the switch is always sent as on.
        auth = {info.szDDnsUser, info.szDDnsPwd};
        problem = refusedValue({{"DDNS user", info.szDDnsUser},
                                {"DDNS password", info.szDDnsPwd},
                                {"DDNS host", info.szDDnsServer}});
        body = QStringLiteral("ddnsset set -fenable on -fport ") + number(info.nDDNSPort) + QStringLiteral(" -fuser ")
            + info.szDDnsUser + QStringLiteral(" -fpasswd ") + info.szDDnsPwd + QStringLiteral(" -fhost ")
            + info.szDDnsServer + kCrLf + kCrLf;
        break;
    case Command::DevName:
        break;
    }
    // The checks run in order: command values, then Client-ID and Device-ID, then the login. DDNS
    // skips the login check because its user and password were already checked as DDNS values.
    if (problem.isEmpty())
        problem = refusedValue(header);
    if (problem.isEmpty() && command != Command::Ddns)
        problem = refusedValue({{"user name", auth.user}, {"password", auth.password}});
    if (!problem.isEmpty())
        return {{}, problem};
    return assemble(command, clientId, auth, info.szMultiIP, body, {});
}

// Latin-1 decoding keeps one character per byte, so Content-Length in bytes equals the length in
// characters.
std::optional<Request> parseRequest(QByteArrayView datagram)
{
    const QString text = QString::fromLatin1(datagram);
    const qsizetype headEnd = text.indexOf(QStringLiteral("\r\n\r\n"));
    if (headEnd < 0)
        return std::nullopt;
    // The blank line is required; the first line must match a request line exactly.
    const QStringList lines = text.left(headEnd).split(kCrLf);
    Request r;
    if (lines.value(0) == QLatin1String(kSearchLine))
        r.kind = Request::Kind::Search;
    else if (lines.value(0) == QLatin1String(kCommandLine))
        r.kind = Request::Kind::Command;
    else
        return std::nullopt;

    for (qsizetype i = 1; i < lines.size(); ++i) {
        // Header lines are split at the first colon. Client-ID and Device-ID keep their values
        // untrimmed, so a blank after the colon stays.
        const qsizetype colon = lines[i].indexOf(u':');
        if (colon < 0)
            continue;
        const QString name = lines[i].left(colon);
        const QString value = lines[i].mid(colon + 1);
        if (name == QLatin1String("CSeq")) {
            r.cseq = value.trimmed().toInt();
        } else if (name == QLatin1String("Client-ID")) {
            r.clientId = value;
        } else if (name == QLatin1String("Device-ID")) {
            r.deviceId = value;
        } else if (name == QLatin1String("Content-Length")) {
            // A negative or non-numeric length gives 0, which leaves an empty body.
            r.contentLength = qMax(0, value.trimmed().toInt());
        } else if (name == QLatin1String("Authorization")) {
            // Works with or without "Basic "; with no colon the whole text is the user and the
            // password is empty.
            QString pair = value;
            if (pair.startsWith(QLatin1String("Basic ")))
                pair = pair.mid(6);
            const qsizetype sep = pair.indexOf(u':');
            r.user = sep < 0 ? pair : pair.left(sep);
            r.password = sep < 0 ? QString() : pair.mid(sep + 1);
        }
    }
    // At most contentLength characters, fewer when the datagram ends first. Example:
    // Content-Length 23 on the name command keeps "dnameset set -name Cam." and drops the trailing
    // blank line.
    r.body = text.mid(headEnd + 4, r.contentLength);
    while (r.body.endsWith(u'\r') || r.body.endsWith(u'\n'))
        r.body.chop(1);
    return r;
}

std::optional<CommandBody> parseCommandBody(const QString &body)
{
    const qsizetype verbEnd = body.indexOf(u' ');
    // The verb must be non-empty and followed by exactly "set ": "netconf set" with nothing after
    // it is refused.
    if (verbEnd <= 0 || body.mid(verbEnd + 1, 4) != QLatin1String("set "))
        return std::nullopt;
    CommandBody c;
    c.verb = body.left(verbEnd);
    const QString rest = body.mid(verbEnd + 5);
    if (c.verb == QLatin1String("dnameset")) {
        if (!rest.startsWith(QLatin1String("-name ")))
            return std::nullopt;
        // Everything after "-name " is the name, blanks included; only one closing full stop is
        // removed.
        QString name = rest.mid(6);
        if (name.endsWith(u'.'))
            name.chop(1);
        c.options.insert(QStringLiteral("-name"), name);
        return c;
    }
    // "-opt value" pairs; an empty value shows as two blanks in a row.
    const QStringList words = rest.split(u' ');
    for (qsizetype i = 0; i + 1 < words.size(); i += 2) {
        // A key without a leading "-" rejects the whole body.
        if (!words[i].startsWith(u'-'))
            return std::nullopt;
        c.options.insert(words[i], words[i + 1]);
    }
    return c;
}

QByteArray buildAnswer(const TDevInfo &info, const QString &clientId, int cseq, CameraCharset charset)
{
    // key::IP and key::Mac already end with "=", so "IP" and "MAC" are written directly to avoid a
    // doubled "=".
    const std::pair<const char *, QString> values[] = {
        {key::DeviceId, info.szMultiIP},
        {key::DeviceName, info.szName},
        {key::DeviceModel, info.szAcc},
        {"IP", info.szIP},
        {key::Mask, info.szSubMask},
        {"MAC", info.szMac},
        {key::Gateway, info.szGateway},
        {key::HttpPort, number(info.Port)},
        {key::SoftwareVersion, info.szVersion},
        {key::Dhcp, number(info.nCHCount)},
        {key::Ddns, number(info.nLoginDDNSInterval)},
        {key::Fdns, info.szDnsServer},
        {key::Sdns, info.szDnsServer2},
        {key::DdnsEnable, info.szPPPoeUser},
        {key::DdnsUser, info.szDDnsUser},
        {key::DdnsPasswd, info.szDDnsPwd},
        {key::DdnsHost, info.szDDnsServer},
        {key::DdnsPort, number(info.nDDNSPort)},
    };
    QString body;
    for (const auto &[k, v] : values)
        body += QLatin1String(k) + u'=' + v + kCrLf;
    // The body is encoded first, so Content-Length counts bytes in the camera charset, not
    // characters.
    const QByteArray bodyBytes = encodeCameraText(body, charset);

    QString head = QLatin1String(kAnswerStatus) + kCrLf;
    head += QStringLiteral("CSeq:") + number(cseq) + kCrLf;
    head += QStringLiteral("Client-ID:") + clientId + kCrLf;
    head += QStringLiteral("Content-Type:text/HDP") + kCrLf;
    head += QStringLiteral("Content-Length:") + number(bodyBytes.size()) + kCrLf + kCrLf;
    return encodeCameraText(head, charset) + bodyBytes;
}

QByteArray buildRefusal(const QString &clientId, int cseq, CameraCharset charset)
{
    // No body and no Content-Length; isProtocolMessage accepts this reply through its status-line
    // test, since it carries a Client-ID line.
    return encodeCameraText(QStringLiteral("HDS/1.0 401 Unauthorized\r\nCSeq:") + number(cseq)
                                + QStringLiteral("\r\nClient-ID:") + clientId + QStringLiteral("\r\n\r\n"),
                            charset);
}

} // namespace vornir
