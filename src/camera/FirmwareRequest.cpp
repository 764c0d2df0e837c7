/*
 * Builds the firmware POST as separate byte pieces, so a caller can stream the file between them:
 * the request head, the single part's head, and then the closing delimiter. The same boundary must
 * go to every builder. firmwareBodyLength rebuilds the part head and the delimiter from it, and
 * the head's Content-Length is taken from that sum. readHttpStatusLine parses the first answer
 * line into a code and leaves 0 when the line lacks the expected shape.
 */
#include "camera/FirmwareRequest.h"

#include "camera/CgiRequest.h"
#include "model/CameraText.h"
#include "model/TextHelpers.h"

#include <QFileInfo>

namespace {

// The file name as the part head carries it: camera text, with quotes and
// control characters replaced so that the name stays inside its quotes.
QByteArray partFileName(const QString &filePath)
{
    // Both separators count: a name typed on another system keeps no folder.
    QString name = filePath;
    // lastIndexOf gives -1 when neither separator occurs, so slash + 1 is 0 and the whole string
    // is kept; for "fw/x\a.bin" the backslash at index 4 wins and the name is "a.bin".
    const qsizetype slash = qMax(name.lastIndexOf(QLatin1Char('/')), name.lastIndexOf(QLatin1Char('\\')));
    name = name.mid(slash + 1);
    QByteArray out = encodeCameraText(name);
    // The replacement runs on the encoded bytes one by one, so it covers whatever the camera
    // encoding yields; bytes of 0x80 and above pass unchanged.
    for (char &c : out)
        if (uchar(c) < 0x20 || c == '"' || c == 0x7F)
            c = '_';
    return out;
}

} // namespace

QByteArray firmwareBoundary(const QDateTime &localTime)
{
    // 27 hyphens plus 14 digits make a 41-byte boundary; it has one-second resolution, so two
    // calls within the same second give the same boundary.
    return QByteArray(27, '-') + localTime.toString(QStringLiteral("yyyyMMddhhmmss")).toLatin1();
}

QByteArray firmwarePartHead(const QByteArray &boundary, const QString &filePath)
{
    // The trailing empty line ends the part's headers, so the file's raw bytes must follow it
    // directly.
    return "--" + boundary + "\r\n" + "Content-Disposition: form-data; name=\"file\"; filename=\""
        + partFileName(filePath) + "\"\r\n" + "Content-Type: application/octet-stream\r\n" + "\r\n";
}

QByteArray firmwareClosingDelimiter(const QByteArray &boundary)
{
    // The leading CRLF ends the file's bytes before the delimiter and is counted in the body
    // length.
    return "\r\n--" + boundary + "--\r\n";
}

qint64 firmwareBodyLength(const QByteArray &boundary, const QString &filePath, qint64 fileSize)
{
    // The part head is rebuilt here rather than passed in, so the sum matches only when the caller
    // passes the boundary and path it gave firmwarePartHead.
    return firmwarePartHead(boundary, filePath).size() + fileSize + firmwareClosingDelimiter(boundary).size();
}

QByteArray firmwareRequestHead(const QString &ip, quint16 port, const QString &user, const QString &password,
                               const QByteArray &boundary, qint64 bodyLength)
{
    QByteArray h;
    h += "POST /upgrade_firmware.cgi?user=" + cgiQueryValue(user).toLatin1() + "&pwd="
        + cgiQueryValue(password).toLatin1() + " HTTP/1.1\r\n";
    h += "Host:" + cgiQueryValue(ip).toLatin1() + ":" + QByteArray::number(port) + "\r\n";
    h += "Accept:image/gif, image/jpeg, image/pjpeg, image/pjpeg,"
         "application/x-shockwave-flash,application/vnd.ms-xpsdocument,application/vnd.ms-excel, "
         "application/vnd.ms-powerpoint, application/msword, application/x-ms-application, application/x-ms-xbap, "
         "application/xaml+xml, */*\r\n";
    h += "Accept-Language:zh-cn\r\n";
    h += "User-Agent:image/gif, image/jpeg, image/pjpeg,"
         "image/pjpeg, application/x-shockwave-flash, application/vnd.ms-xpsdocument, application/vnd.ms-excel, "
         "application/vnd.ms-powerpoint, application/msword, application/x-ms-application, application/x-ms-xbap, "
         "application/xaml+xml, */*\r\n";
    h += "Content-Type: multipart/form-data; boundary=" + boundary + "\r\n";
    h += "Accept-Encoding: gzip,deflate\r\n";
    // Only the body is counted here, not this head: it must equal the bytes sent after the empty
    // line.
    h += "Content-Length:" + QByteArray::number(bodyLength) + "\r\n";
    h += "Connection: Keep-Alive\r\n";
    h += "Cache-Control: no-cache \r\n";
    h += "Authorization: Basic " + basicCredentials(user, password) + "\r\n";
    h += "\r\n";
    return h;
}

HttpStatusLine readHttpStatusLine(const QByteArray &line)
{
    HttpStatusLine out;
    QByteArray l = line;
    // Strips any trailing run of CR and LF, so a CRLF line and a bare-LF line read alike.
    while (l.endsWith('\n') || l.endsWith('\r'))
        l.chop(1);
    out.text = QString::fromLatin1(l);
    // "HTTP/1.x NNN reason"
    if (!l.startsWith("HTTP/1.") || l.size() < 12 || l.at(8) != ' ')
        return out;
    bool ok = false;
    // Bytes 9 to 11 hold the code: in "HTTP/1.1 404 Not Found" index 8 is the space and mid(9, 3)
    // gives "404".
    const int code = l.mid(9, 3).toInt(&ok);
    // The code must end the line or be followed by a space, so "HTTP/1.1 2000" (size 13, '0' at
    // index 12) yields no code rather than 200.
    const bool endsThere = l.size() == 12 || l.at(12) == ' ';
    // The range check rejects what toInt still parses, such as "-12".
    if (ok && code >= 100 && code <= 999 && endsThere)
        out.code = code;
    return out;
}
