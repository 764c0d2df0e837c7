// The firmware upload request: one HTTP POST of type multipart/form-data to
// the camera's "/upgrade_firmware.cgi", the file as the only part. Pure
// bytes; FirmwareUpload streams them.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Largest firmware file the tool sends.
inline constexpr qint64 kFirmwareMaxBytes = 64LL * 1024 * 1024;

// 27 hyphens and the local time as "yyyyMMddhhmmss".
QByteArray firmwareBoundary(const QDateTime &localTime);

// The part's head: the delimiter line, the Content-Disposition with the
// file's name (no folder), the Content-Type and the empty line.
QByteArray firmwarePartHead(const QByteArray &boundary, const QString &filePath);

// What follows the file's bytes: the closing delimiter "--BOUNDARY--".
QByteArray firmwareClosingDelimiter(const QByteArray &boundary);

// The body's length: part head, file and closing delimiter.
qint64 firmwareBodyLength(const QByteArray &boundary, const QString &filePath, qint64 fileSize);

// The request head up to and including its empty line.
QByteArray firmwareRequestHead(const QString &ip, quint16 port, const QString &user, const QString &password,
                               const QByteArray &boundary, qint64 bodyLength);

// The camera's status line ("HTTP/1.1 200 OK"): code 0 when it is none.
struct HttpStatusLine {
    int code = 0;
    QString text; // the line as it came, without its line end
    bool isSuccess() const { return code >= 200 && code < 300; }
};
HttpStatusLine readHttpStatusLine(const QByteArray &line);
