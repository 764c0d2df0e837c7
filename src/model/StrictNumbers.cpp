/*
 * Parses typed decimal numbers and dotted IPv4 addresses, refusing every spelling but the
 * canonical one; the address parser reads each of its parts with the number parser.
 */
#include "model/StrictNumbers.h"

std::optional<quint32> parseCanonicalUInt(QStringView text, quint32 max)
{
    // A cap of ten digits keeps the quint64 sum from overflowing while still allowing every
    // quint32 value.
    if (text.isEmpty() || text.size() > 10 || (text.size() > 1 && text.front() == u'0'))
        return std::nullopt;
    quint64 value = 0;
    for (QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > max)
        return std::nullopt;
    return quint32(value);
}

std::optional<IPv4Bytes> parseCanonicalIPv4(QStringView text)
{
    IPv4Bytes out{};
    int part = 0;
    qsizetype start = 0;
    // Running up to i == size also handles the part after the last dot; an empty part, as in
    // "1..2.3", fails the number parse.
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != u'.')
            continue;
        // A fifth part is refused before it could be written past the four bytes of out.
        if (part > 3)
            return std::nullopt;
        const auto v = parseCanonicalUInt(text.mid(start, i - start), 255);
        if (!v)
            return std::nullopt;
        out[part++] = quint8(*v);
        start = i + 1;
    }
    if (part != 4)
        return std::nullopt;
    return out;
}
