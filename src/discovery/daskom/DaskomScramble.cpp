/*
 * Turns the 16-hex-digit key setting into 8 bytes, falls back to the setting's default when the
 * text is malformed, and scrambles data by XOR with the key repeated over its length.
 */
#include "discovery/daskom/DaskomScramble.h"

#include "platform/Settings.h"

namespace daskom {

namespace {

int hexValue(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

} // namespace

std::optional<ScrambleKey> parseScrambleKey(const QString &hex)
{
    const QString digits = hex.trimmed();
    ScrambleKey key{};
    // After trimming, the text must be exactly 16 characters long; 15 or 17 characters give
    // nothing.
    if (digits.size() != qsizetype(2 * key.size()))
        return std::nullopt;
    for (size_t i = 0; i < key.size(); ++i) {
        const int high = hexValue(digits[qsizetype(2 * i)]);
        const int low = hexValue(digits[qsizetype(2 * i + 1)]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // Each pair of digits is one byte, high digit first: "A5" gives 0xA5, which is 165.
        key[i] = quint8(high << 4 | low);
    }
    return key;
}

ScrambleKey scrambleKeyOrDefault(const QString &hex)
{
    if (auto key = parseScrambleKey(hex))
        return *key;
    // The default is 16 hex digits by construction; an all-zero key would
    // only be reached if someone broke it, and then it scrambles nothing.
    return parseScrambleKey(settings::DaskomScrambleKey.defaultValue()).value_or(ScrambleKey{});
}

ScrambleKey currentScrambleKey()
{
    return scrambleKeyOrDefault(settings::DaskomScrambleKey.get());
}

QByteArray scramble(QByteArrayView data, const ScrambleKey &key)
{
    QByteArray out(data.size(), '\0');
    // The key repeats every 8 bytes, so byte 8 uses key[0] again. The output is as long as the
    // input.
    for (qsizetype i = 0; i < data.size(); ++i)
        out[i] = char(quint8(data[i]) ^ key[size_t(i) % key.size()]);
    return out;
}

} // namespace daskom
