// The cameras' 8-bit texts, in the character set of the CameraTextEncoding
// setting.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

enum class CameraCharset { Utf8WithLatin1Fallback, Latin1 };

// Reads the setting once and caches it; tests may force a charset.
CameraCharset cameraCharset();
void setCameraCharsetForTesting(CameraCharset charset);

// In the charset given: what the codecs use, their callers passing the
// setting in.
QString decodeCameraText(QByteArrayView bytes, CameraCharset charset);
QByteArray encodeCameraText(const QString &text, CameraCharset charset);
// In the charset of the setting.
QString decodeCameraText(QByteArrayView bytes);
QByteArray encodeCameraText(const QString &text);

// Camera text that fits size bytes, cut between characters, never inside
// one, so that a cut UTF-8 text still reads back as what was sent.
QByteArray fitCameraText(const QString &text, qsizetype size);

// 7-bit ASCII, one byte per character, "?" for anything outside ASCII.
QByteArray encodeAscii(const QString &text);
