/*
 * Decodes and encodes the cameras' 8-bit texts in a charset chosen by the CameraTextEncoding
 * setting. The charset is read once into a file-level cache, which tests may override.
 * fitCameraText encodes one character at a time, so a field is cut only between whole characters.
 */
#include "model/CameraText.h"

#include "platform/Settings.h"

#include <QStringDecoder>
#include <optional>

namespace {
// Stays empty until the first cameraCharset call or a test sets it. After that the setting is not
// read again.
std::optional<CameraCharset> g_charset;
}

CameraCharset cameraCharset()
{
    if (!g_charset) {
        // The name is trimmed and lowercased, so " Latin-1 " also selects Latin-1. Any other name
        // selects UTF-8 with the Latin-1 fallback.
        const QString name = settings::CameraTextEncoding.get().trimmed().toLower();
        const bool latin1 = name == QLatin1String("latin-1") || name == QLatin1String("latin1")
            || name == QLatin1String("iso-8859-1");
        g_charset = latin1 ? CameraCharset::Latin1 : CameraCharset::Utf8WithLatin1Fallback;
    }
    return *g_charset;
}

void setCameraCharsetForTesting(CameraCharset charset)
{
    g_charset = charset;
}

QString decodeCameraText(QByteArrayView bytes)
{
    return decodeCameraText(bytes, cameraCharset());
}

QByteArray encodeCameraText(const QString &text)
{
    return encodeCameraText(text, cameraCharset());
}

QString decodeCameraText(QByteArrayView bytes, CameraCharset charset)
{
    if (charset == CameraCharset::Latin1)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString out = utf8.decode(bytes);
    // Any invalid UTF-8 sequence makes the whole text decode as Latin-1 instead. For example, a
    // lone 0xE9 byte reads as "é".
    if (utf8.hasError())
        return QString::fromLatin1(bytes);
    return out;
}

QByteArray encodeCameraText(const QString &text, CameraCharset charset)
{
    if (charset == CameraCharset::Latin1)
        return text.toLatin1();
    return text.toUtf8();
}

QByteArray fitCameraText(const QString &text, qsizetype size)
{
    QByteArray out;
    for (qsizetype i = 0; i < text.size();) {
        // A surrogate pair counts as one character so that it is never split between two
        // encodings.
        const qsizetype n = text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate() ? 2 : 1;
        const QByteArray piece = encodeCameraText(text.mid(i, n));
        // The loop stops at the first character that does not fit, so no later, shorter character
        // is added after a gap. For example, UTF-8 "aé€" with size 4 gives "aé": 1 + 2 bytes fit,
        // and 3 more would make 6.
        if (out.size() + piece.size() > size)
            break;
        out += piece;
        i += n;
    }
    return out;
}

QByteArray encodeAscii(const QString &text)
{
    // One "?" per character outside ASCII, also for those outside the BMP.
    QByteArray out;
    out.reserve(text.size());
    // toUcs4 joins each surrogate pair into one code point, which is why a character outside the
    // BMP yields a single "?".
    for (char32_t c : text.toUcs4())
        out.append(c < 0x80 ? char(c) : '?');
    return out;
}
