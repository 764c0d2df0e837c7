/*
 * Formats, normalizes and checks MAC address texts, and packs hex digits into a fixed number of
 * bytes; the functions share no state.
 */
#include "model/MacText.h"

#include <algorithm>
#include <cctype>

QString MacToText(QByteArrayView b)
{
    QString out;
    for (int i = 0; i < 6; ++i) {
        // Bytes past the sixth are ignored, and a short view is padded with 00.
        const quint8 v = i < b.size() ? quint8(b[i]) : 0;
        if (i)
            out += u':';
        out += QStringLiteral("%1").arg(v, 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString NormalizeMac(const QString &mac)
{
    QString out = mac;
    out.remove(u'-');
    out.remove(u':');
    out.replace(u' ', u'0');
    return out.toUpper();
}

QByteArray hexDigitsToBytes(const QString &text, int count)
{
    QByteArray out(count, '\0');
    int nibble = 0;
    // Digits fill each byte high nibble first. For example, "1A:2" with count 2 gives 1A 20, and a
    // digit past count*2 ends the loop.
    for (QChar c : text.toUpper()) {
        int v = -1;
        if (c >= u'0' && c <= u'9')
            v = c.unicode() - u'0';
        else if (c >= u'A' && c <= u'F')
            v = c.unicode() - u'A' + 10;
        if (v < 0)
            continue;
        if (nibble / 2 >= count)
            break;
        out[nibble / 2] = char(quint8(out[nibble / 2]) | (nibble % 2 ? v : v << 4));
        ++nibble;
    }
    return out;
}

bool isSixByteMac(const QString &mac)
{
    const auto isHex = [](QChar c) { return std::isxdigit(static_cast<unsigned char>(c.toLatin1())) && c.unicode() < 128; };
    if (mac.size() == 12)
        return std::all_of(mac.begin(), mac.end(), isHex);
    if (mac.size() != 17)
        return false;
    // The character at index 2 decides the separator, so a text that mixes ":" and "-" is refused.
    const QChar separator = mac[2];
    if (separator != u':' && separator != u'-')
        return false;
    for (int i = 0; i < 17; ++i) {
        if (i % 3 == 2) {
            if (mac[i] != separator)
                return false;
        } else if (!isHex(mac[i])) {
            return false;
        }
    }
    return true;
}
