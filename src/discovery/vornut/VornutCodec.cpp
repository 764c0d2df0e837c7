/*
 * Encodes and decodes a line-oriented UDP text protocol. On the computer's side, a datagram is cut
 * at its first NUL, decoded as camera text, split into lines and sorted into request, search
 * reply, confirmation or ignored. Its "-key value" options are then read into a TDevInfo through
 * optionValue. The computer's search and setip commands are built as ASCII, with each value made
 * line-safe so that no value adds lines. The camera's side, used by simulated cameras, parses
 * setip by its Content-Length and builds replies and confirmations.
 */
#include "discovery/vornut/VornutCodec.h"

#include "model/CameraText.h"

namespace vornut {

namespace {

// Blanks and control characters, as cut from the ends of a value.
bool isBlankOrControl(QChar c)
{
    // Covers the space and C0 controls but not DEL (0x7F), so trimming keeps DEL while lineSafe
    // replaces it.
    return c.unicode() <= 0x20;
}

QStringView trimmedValue(QStringView v)
{
    while (!v.isEmpty() && isBlankOrControl(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlankOrControl(v.back()))
        v.chop(1);
    return v;
}

// A value as one safe piece of a command line.
QString lineSafe(const QString &value)
{
    QString out = value;
    for (QChar &c : out)
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = u'?';
    return out;
}

// A request from any computer, our own echoes included: never an answer,
// whatever its parameter values say.
bool isRequestLine(QStringView firstLine)
{
    // The trailing space is part of the prefix, so "SEARCHX" is not a request.
    return firstLine.startsWith(u"CMD ") || firstLine.startsWith(u"SEARCH ");
}

QString textOf(QByteArrayView datagram, CameraCharset charset)
{
    const qsizetype nul = datagram.indexOf('\0');
    // Text ends at the first NUL; bytes after it are never decoded.
    return decodeCameraText(nul >= 0 ? datagram.first(nul) : datagram, charset);
}

std::optional<int> decimal(const QString &text)
{
    bool ok = false;
    // An empty or non-numeric text, or one out of int range, gives nothing.
    const int v = text.toInt(&ok, 10);
    return ok ? std::optional<int>(v) : std::nullopt;
}

QString valueOr(const QStringList &lines, QStringView key)
{
    // A missing key and an empty value both give an empty string here.
    return optionValue(lines, key).value_or(QString());
}

} // namespace

// ---- Text and lines -------------------------------------------------------

QStringList splitLines(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text = text.first(nul);
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n')
            continue;
        // Each CR, LF or CR LF ends the current line. "a\r\n\r\nb" gives "a", "" and "b": the CR
        // LF pair is consumed as one terminator, and the second pair yields the empty line.
        lines.append(text.sliced(start, i - start).toString());
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
            ++i;
        start = i + 1;
    }
    // The tail after the last terminator becomes a line only if it is non-empty.
    if (start < text.size())
        lines.append(text.sliced(start).toString());
    return lines;
}

std::optional<QString> optionValue(const QStringList &lines, QStringView key)
{
    std::optional<QString> value;
    for (const QString &line : lines) {
        QStringView rest(line);
        while (!rest.isEmpty() && isBlankOrControl(rest.front()))
            rest = rest.sliced(1);
        // The size check comes before slicing, so a line shorter than "-" plus the key is skipped
        // without reading past its end.
        if (rest.size() < key.size() + 1 || rest[0] != u'-' || rest.sliced(1, key.size()) != key)
            continue;
        rest = rest.sliced(1 + key.size());
        // The option ends at a blank or at the end of the line.
        if (!rest.isEmpty() && !isBlankOrControl(rest.front()))
            continue;
        // Later matches overwrite earlier ones. A bare "-ip" gives an empty string, which is
        // present but empty.
        value = trimmedValue(rest).toString();
    }
    return value;
}

// ---- What the computer reads ------------------------------------------------

Message readMessage(QByteArrayView datagram, CameraCharset charset)
{
    Message m;
    m.text = textOf(datagram, charset);
    if (m.text.isEmpty())
        return m;
    m.lines = splitLines(m.text);
    if (m.lines.isEmpty())
        return m;
    // Only the first line is tested, and before the reply marker, so an echoed request that
    // contains the marker is still a request.
    if (isRequestLine(m.lines.constFirst())) {
        m.kind = MessageKind::Request;
        return m;
    }
    // Joined so that the marker or verdict is found in any line. The reply marker wins over a
    // confirmation.
    const QString joined = m.lines.join(QStringLiteral("\r\n"));
    if (joined.contains(QLatin1String(kReplyMarker)))
        m.kind = MessageKind::SearchReply;
    else if (confirmationVerdict(joined) != Confirmation::None)
        m.kind = MessageKind::Confirmation;
    return m;
}

TDevInfo replyFromLines(const QStringList &lines)
{
    TDevInfo info;
    info.nDevType = FamilyVornut;
    info.szName = valueOr(lines, u"name");
    info.szSN = valueOr(lines, u"sn");
    // A port outside 0..65535 is no port: the default, as for a missing one.
    const auto port = decimal(valueOr(lines, u"portctp"));
    // A port of 70000, "-1" or a missing port gives kDefaultPort; "0" stays 0.
    info.Port = port && *port >= 0 && *port <= 0xFFFF ? quint16(*port) : kDefaultPort;
    info.szIP = valueOr(lines, u"ip");
    info.szSubMask = valueOr(lines, u"netmask");
    info.szDnsServer = valueOr(lines, u"mdns");
    info.szDnsServer2 = valueOr(lines, u"sdns");
    info.szGateway = valueOr(lines, u"gw");
    // A missing or non-numeric value gives 0; 257 is masked to 1.
    info.IpAss = quint8(decimal(valueOr(lines, u"dhcpen")).value_or(0) & 0xFF);
    info.szVersion = valueOr(lines, u"version");
    info.szMac = valueOr(lines, u"mac");
    info.szDDnsUser = valueOr(lines, u"ddnsuser");
    info.szDDnsPwd = valueOr(lines, u"ddnspswd");
    info.szDDnsServer = valueOr(lines, u"ddn");
    info.nCnt = kLifetime;
    return info;
}

std::optional<TDevInfo> parseReply(QByteArrayView datagram, CameraCharset charset)
{
    const Message m = readMessage(datagram, charset);
    if (m.kind != MessageKind::SearchReply)
        return std::nullopt;
    return replyFromLines(m.lines);
}

Confirmation confirmationVerdict(QStringView text)
{
    // Accepted is tested first, so a text holding both verdicts counts as accepted.
    if (text.contains(QLatin1String(kAccepted)))
        return Confirmation::Accepted;
    if (text.contains(QLatin1String(kUnauthorized)))
        return Confirmation::Unauthorized;
    return Confirmation::None;
}

bool confirmationAccepted(QStringView text)
{
    return confirmationVerdict(text) == Confirmation::Accepted;
}

// ---- What the computer sends ------------------------------------------------

QByteArray buildSearchRequest()
{
    return QByteArray(kSearchLine) + "\r\n\r\n";
}

QByteArray buildSetCommand(const TDevInfo &newinfo, const QString &oldIP, const QString &password)
{
    // dhcpen is "1" only when IpAss is exactly 1; any other value sends "0".
    const std::pair<const char *, QString> lines[] = {
        {"-sn ", newinfo.szSN},
        {"-interface ", oldIP},
        {"-pswd ", password},
        {"-dhcpen ", newinfo.IpAss == 1 ? QStringLiteral("1") : QStringLiteral("0")},
        {"-ip ", newinfo.szIP},
        {"-netmask ", newinfo.szSubMask},
        {"-defgw ", newinfo.szGateway},
        {"-name ", newinfo.szName},
        {"-mdns ", newinfo.szDnsServer},
        {"-sdns ", newinfo.szDnsServer2},
        {"-mac ", newinfo.szMac},
        {"-port ", QString::number(newinfo.Port)},
    };
    QByteArray body;
    for (const auto &[option, value] : lines)
        body += option + encodeAscii(lineSafe(value)) + "\r\n";
    body += "\r\n";
    // Content-Length counts only the body, including its closing blank line.
    return QByteArray(kSetLine) + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// ---- The camera's side ------------------------------------------------------

bool isSearchRequest(QByteArrayView datagram, CameraCharset charset)
{
    const QStringList lines = splitLines(textOf(datagram, charset));
    // An exact match of the first line, stricter than isRequestLine's prefix test.
    return !lines.isEmpty() && lines.constFirst() == QLatin1String(kSearchLine);
}

std::optional<SetRequest> parseSetCommand(QByteArrayView datagram, CameraCharset charset)
{
    const QByteArray head = QByteArray(kSetLine) + "\r\n";
    if (!datagram.startsWith(head))
        return std::nullopt;
    // The search starts at the command line's own CR LF, so a command with no headers, "CMD setip
    // CTP/1.0\r\n\r\n", is found with an empty header slice.
    const qsizetype blank = datagram.indexOf(QByteArrayView("\r\n\r\n"), head.size() - 2);
    if (blank < 0)
        return std::nullopt;
    const QStringList headers = splitLines(QString::fromLatin1(datagram.sliced(head.size(), blank - head.size() + 2)));
    std::optional<qsizetype> length;
    for (const QString &h : headers) {
        if (!h.startsWith(QLatin1String("Content-Length:"), Qt::CaseInsensitive))
            continue;
        bool ok = false;
        // 15 skips "Content-Length:". Among several valid headers the last wins; a negative or
        // non-numeric one is ignored.
        const qsizetype n = h.mid(15).trimmed().toLongLong(&ok);
        if (ok && n >= 0)
            length = n;
    }
    const QByteArrayView rest = datagram.sliced(blank + 4);
    // A missing length or one longer than the rest refuses the command. Bytes beyond the length
    // are not read.
    if (!length || *length > rest.size())
        return std::nullopt;
    const QStringList lines = splitLines(decodeCameraText(rest.first(*length), charset));

    SetRequest s;
    s.sn = valueOr(lines, u"sn");
    s.interfaceIP = valueOr(lines, u"interface");
    s.password = valueOr(lines, u"pswd");
    s.ip = valueOr(lines, u"ip");
    s.netmask = valueOr(lines, u"netmask");
    s.gateway = valueOr(lines, u"defgw");
    s.name = valueOr(lines, u"name");
    s.dns1 = valueOr(lines, u"mdns");
    s.dns2 = valueOr(lines, u"sdns");
    s.mac = valueOr(lines, u"mac");
    // Only the exact value "1" turns DHCP on.
    s.dhcp = valueOr(lines, u"dhcpen") == QLatin1String("1") ? 1 : 0;
    const auto port = decimal(valueOr(lines, u"port"));
    // Port 0 or a port out of range leaves port empty, unlike replyFromLines, which falls back to
    // kDefaultPort.
    if (port && *port > 0 && *port <= 0xFFFF)
        s.port = quint16(*port);
    return s;
}

QByteArray buildReply(const TDevInfo &info, const ReplyStyle &style, CameraCharset charset)
{
    const std::pair<const char *, QString> params[] = {
        {"name", info.szName},
        {"sn", info.szSN},
        {"portctp", QString::number(info.Port)},
        {"ip", info.szIP},
        {"netmask", info.szSubMask},
        {"gw", info.szGateway},
        {"mdns", info.szDnsServer},
        {"sdns", info.szDnsServer2},
        {"dhcpen", QString::number(info.IpAss)},
        {"version", info.szVersion},
        {"mac", info.szMac},
        {"ddn", info.szDDnsServer},
        {"ddnsuser", info.szDDnsUser},
        {"ddnspswd", info.szDDnsPwd},
    };
    // optionValue skips leading blanks, so indented lines read back the same.
    const QByteArray indent(style.indent, ' ');
    QByteArray out = QByteArray(kReplyMarker) + "\r\n";
    for (const auto &[key, value] : params) {
        if (style.omittedKeys.contains(QLatin1String(key)))
            continue;
        // Unlike the computer's commands, replies use the camera charset rather than ASCII.
        out += indent + '-' + key + ' ' + encodeCameraText(lineSafe(value), charset) + "\r\n";
    }
    return out + "\r\n";
}

QByteArray buildConfirmation(bool accepted)
{
    return QByteArray(accepted ? kAccepted : kUnauthorized) + "\r\n\r\n";
}

} // namespace vornut
