// Text pieces every Wi-Fi command set shares: the raw HTTP request made of
// lines, the reply split into status, head and body, and the cameras'
// "var name=value;" assignment lists.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <optional>

namespace wifi {

// Agent strings the cameras' own tools send (some cameras look at them).
inline constexpr char kAgentA[] = "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)";
inline constexpr char kAgentB[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729)";
inline constexpr char kAgentC[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729; SE 2.X MetaSr 1.0)";
inline constexpr char kAgentD[] =
    "Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729; .NET4.0C; .NET4.0E; "
    "SE 2.X MetaSr 1.0)";
inline constexpr char kAcceptAll[] =
    "image/gif, image/x-xbitmap, image/jpeg, image/pjpeg, application/x-shockwave-flash, "
    "application/x-ms-application, application/x-ms-xbap, application/vnd.ms-xpsdocument, "
    "application/xaml+xml, application/vnd.ms-excel, application/vnd.ms-powerpoint, application/msword, */*";

// The lines joined, each ending in CR LF, then the empty line that ends the
// head. Lines are taken as given: callers build them from encoded values.
QByteArray requestText(const QStringList &lines);

// A header value kept to printable ASCII, so that it stays one line.
QString headerSafe(const QString &value);

// "host:port" for the Host and Referer lines, the host kept to one line.
QString hostAndPort(const QString &host, quint16 port);

// "Authorization: Basic " and the one-line credentials.
QString authorizationLine(const QString &user, const QString &password);

// A query value: the camera's 8-bit text with everything but letters,
// digits and "-._~" as %XX, so that a key with "&", "=", "#", ";" or a
// blank arrives whole and cannot add a parameter.
QString queryValue(const QString &value);

struct HttpReply {
    bool hasStatus = false;
    QString statusLine; // the first line, without its line end
    int statusCode = 0; // 0 when the first line is not an HTTP status line
    QByteArray body;    // everything after the empty line that ends the head
};

HttpReply parseHttpReply(const QByteArray &raw);

// The reply's lines (CR LF or LF), the last one kept even without its end.
QStringList replyLines(const QString &text);

// Reads "var name=value;" lines: the leading "var " and the trailing ";"
// removed, each line cut at its first "=". Names are compared without case
// and without the blanks around them; values are everything after the "=".
QHash<QString, QString> readAssignments(const QString &text);

// Looks a name up in what readAssignments returned.
std::optional<QString> assignment(const QHash<QString, QString> &values, const QString &name);

// A value without the quotes around it ('x' or "x"); other values as they are.
QString unquoted(const QString &value);

// The text between the first two double quotes; empty without two of them.
QString firstQuotedText(const QString &value);

// A decimal integer (blanks and quotes around it allowed).
std::optional<int> readNumber(const QString &value);
// The same, only between min and max: a camera's "-2147483648" for a field
// of 1 to 4 is no number of that field, and nothing computed from it can
// overflow.
std::optional<int> readNumber(const QString &value, int min, int max);

} // namespace wifi
