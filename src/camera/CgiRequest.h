// The camera CGI request: a raw HTTP/1.1 GET that the tool writes line by
// line over a TCP connection to a camera's web server, with Basic
// credentials. Pure text building; platform/TcpExchange carries it.
#pragma once

#include <QByteArray>
#include <QString>

// The CGI script most camera actions talk to.
inline constexpr char kCameraParamCgi[] = "/cgi-bin/hi3510/param.cgi";

enum class CgiHeadEnd {
    Standard,       // the header ends with one empty line
    ExtraEmptyLine, // one more empty line after it (the set-UID request)
};

// The request for pathAndQuery on the camera at host (its IP address, no
// port), eight header lines and the empty line, every line ending in CR LF.
// Bytes of the path that would break the request line (blanks, control
// characters, anything outside ASCII) go out as %XX; "%" itself is kept, so
// callers encode their query values with cgiQueryValue(). The credentials
// are one Base64 line whatever their length.
QByteArray buildCameraCgiRequest(const QString &host, const QString &pathAndQuery, const QString &user,
                                 const QString &password, CgiHeadEnd end = CgiHeadEnd::Standard);

// A value for a CGI query: the camera's 8-bit text with every byte other
// than letters, digits and "-._~" written as %XX, so that no value can add
// a parameter ("&"), end the path (" ", "#") or break the request.
QString cgiQueryValue(const QString &value);

// "/cgi-bin/hi3510/param.cgi?cmd=setsysinfo&-devid=" and the encoded name:
// the device-name request that follows a Vornir apply.
QString setSysInfoDevIdPath(const QString &deviceName);
