/*
 * Builds raw HTTP requests and reads the cameras' text replies. Request lines are encoded and
 * joined, header values are filtered, and replies are split into status and body. "var
 * name=value;" bodies become a table keyed by lowercase name, which assignment, unquoted,
 * firstQuotedText and readNumber then pick apart.
 */
#include "wifi/ReplyText.h"

#include "camera/CgiRequest.h"
#include "model/CameraText.h"
#include "model/TextHelpers.h"
#include "platform/HttpReplyReader.h"

#include <QRegularExpression>

namespace wifi {

QByteArray requestText(const QStringList &lines)
{
    QByteArray out;
    for (const QString &line : lines)
        out += encodeCameraText(line) + "\r\n";
    out += "\r\n";
    return out;
}

QString headerSafe(const QString &value)
{
    QString out;
    for (QChar c : value)
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F)
            out.append(c);
    return out;
}

QString hostAndPort(const QString &host, quint16 port)
{
    return headerSafe(host) + QLatin1Char(':') + QString::number(port);
}

QString authorizationLine(const QString &user, const QString &password)
{
    return QStringLiteral("Authorization: Basic ") + QString::fromLatin1(basicCredentials(user, password));
}

QString queryValue(const QString &value)
{
    return cgiQueryValue(value);
}

HttpReply parseHttpReply(const QByteArray &raw)
{
    HttpReply r;
    if (raw.isEmpty())
        return r;
    // Without any LF the whole answer is taken as the status line.
    qsizetype lineEnd = raw.indexOf('\n');
    QByteArray first = raw.left(lineEnd < 0 ? raw.size() : lineEnd);
    if (first.endsWith('\r'))
        first.chop(1);
    r.hasStatus = true;
    r.statusLine = decodeCameraText(first);
    static const QRegularExpression status(QStringLiteral("^HTTP/\\d\\.\\d\\s+(\\d{3})"));
    const auto m = status.match(r.statusLine);
    if (m.hasMatch())
        r.statusCode = m.captured(1).toInt();
    // The head ends at whichever comes first, CR LF CR LF or LF LF. For "HTTP/1.0 200 OK\n\nok",
    // LF LF is found at 15 and the body starts at 17, giving "ok".
    qsizetype headEnd = raw.indexOf("\r\n\r\n");
    qsizetype sep = 4;
    const qsizetype lfOnly = raw.indexOf("\n\n");
    if (lfOnly >= 0 && (headEnd < 0 || lfOnly < headEnd)) {
        headEnd = lfOnly;
        sep = 2;
    }
    if (headEnd >= 0)
        r.body = raw.mid(headEnd + sep);
    // A whole answer's body as its framing gives it: chunked coding removed,
    // nothing past its Content-Length.
    const HttpReplyRead read = readHttpReply(raw, HttpStreamEnd::Closed);
    // The framed body replaces the plain cut only when the reader saw a complete answer with a
    // status. Otherwise the cut above stands, and without an empty line the body stays empty.
    if (read.complete() && read.statusCode != 0)
        r.body = read.body;
    return r;
}

QStringList replyLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &l : lines)
        if (l.endsWith(QLatin1Char('\r')))
            l.chop(1);
    // Drops the empty piece a final line end leaves: "a\r\nb\r\n" gives ["a","b"], and an empty
    // text gives no lines.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

QHash<QString, QString> readAssignments(const QString &text)
{
    // Only the "var " in front and the ";" at the end go, so that a name or
    // key holding "var " or ";" reads back whole.
    QHash<QString, QString> out;
    for (const QString &raw : replyLines(text)) {
        QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("var ")))
            line = line.mid(4);
        while (line.endsWith(QLatin1Char(';')))
            line.chop(1);
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // No "=" (-1) or "=" at the start (0) means no name, so the line is skipped.
        if (eq <= 0)
            continue;
        const QString name = line.left(eq).trimmed().toLower();
        if (name.isEmpty())
            continue;
        // A name seen twice keeps the later line's value, since insert replaces.
        out.insert(name, line.mid(eq + 1).trimmed());
    }
    return out;
}

std::optional<QString> assignment(const QHash<QString, QString> &values, const QString &name)
{
    // Uses the same trim and lowercase as readAssignments, so "SSID" finds "ssid".
    const auto it = values.constFind(name.trimmed().toLower());
    if (it == values.constEnd())
        return std::nullopt;
    return *it;
}

QString unquoted(const QString &value)
{
    const QString v = value.trimmed();
    // Only a matching pair is stripped: 'x' gives x, while 'x" or a lone quote stays as it is.
    if (v.size() >= 2 && (v.front() == QLatin1Char('\'') || v.front() == QLatin1Char('"')) && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

QString firstQuotedText(const QString &value)
{
    const qsizetype a = value.indexOf(QLatin1Char('"'));
    if (a < 0)
        return {};
    const qsizetype b = value.indexOf(QLatin1Char('"'), a + 1);
    if (b < 0)
        return {};
    // For "a" "b" this gives a.
    return value.mid(a + 1, b - a - 1);
}

std::optional<int> readNumber(const QString &value)
{
    bool ok = false;
    // toInt fails on stray text or overflow, so "12a" or "99999999999" give nullopt.
    const int n = unquoted(value).trimmed().toInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return n;
}

std::optional<int> readNumber(const QString &value, int min, int max)
{
    const auto n = readNumber(value);
    // The bounds are inclusive: "4" with 1 to 4 gives 4, and "5" gives nullopt.
    if (!n || *n < min || *n > max)
        return std::nullopt;
    return n;
}

} // namespace wifi
