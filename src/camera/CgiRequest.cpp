/*
 * Builds the raw camera CGI request text. safePath escapes the request line and safeHeaderValue
 * trims the Host value. cgiQueryValue encodes values before they join a path, and such a value
 * passes safePath unchanged because "%" and hex digits are plain bytes.
 */
#include "camera/CgiRequest.h"

#include "model/CameraText.h"
#include "model/TextHelpers.h"

namespace {

// Bytes that may stand in a request line as they are.
bool plainPathByte(uchar b)
{
    // The range 0x21..0x7E leaves out the blank (0x20), DEL and every control or non-ASCII byte.
    return b > 0x20 && b < 0x7F;
}

QByteArray safePath(const QString &pathAndQuery)
{
    static const char hex[] = "0123456789ABCDEF";
    QByteArray out;
    for (char c : encodeCameraText(pathAndQuery)) {
        const uchar b = uchar(c);
        if (plainPathByte(b)) {
            out.append(c);
        } else {
            // Each other byte becomes "%" and two upper-case hex digits: 0xE9 gives "%E9", a blank
            // gives "%20".
            out.append('%');
            out.append(hex[b >> 4]);
            out.append(hex[b & 0x0F]);
        }
    }
    return out;
}

// A header value keeps printable ASCII only, so it stays one line.
QByteArray safeHeaderValue(const QString &value)
{
    QByteArray out;
    for (QChar c : value)
        if (c.unicode() > 0x20 && c.unicode() < 0x7F)
            out.append(char(c.unicode()));
    return out;
}

} // namespace

QByteArray buildCameraCgiRequest(const QString &host, const QString &pathAndQuery, const QString &user,
                                 const QString &password, CgiHeadEnd end)
{
    QByteArray text;
    text += "GET " + safePath(pathAndQuery) + " HTTP/1.1\r\n";
    text += "Accept: */*\r\n";
    text += "Accept-Language: zh-cn\r\n";
    text += "Accept-Encoding: gzip, deflate\r\n";
    text += "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)\r\n";
    text += "Host: " + safeHeaderValue(host) + "\r\n";
    text += "Connection: Keep-Alive\r\n";
    text += "Authorization: Basic " + basicCredentials(user, password) + "\r\n";
    text += "\r\n";
    if (end == CgiHeadEnd::ExtraEmptyLine)
        text += "\r\n";
    return text;
}

QString cgiQueryValue(const QString &value)
{
    return QString::fromLatin1(encodeCameraText(value).toPercentEncoding());
}

QString setSysInfoDevIdPath(const QString &deviceName)
{
    return QLatin1String(kCameraParamCgi) + QStringLiteral("?cmd=setsysinfo&-devid=") + cgiQueryValue(deviceName);
}
