// Numbers and addresses typed by a user, read strictly: only the canonical
// decimal spelling is accepted. "01.2.3.4", " 80", "+80" and "8O" are all
// refused, so that what is sent is exactly what was meant.
#pragma once

#include "model/Addresses.h"

#include <QStringView>
#include <optional>

// Decimal digits without sign, blanks or leading zeros ("0" itself is fine),
// at most max.
std::optional<quint32> parseCanonicalUInt(QStringView text, quint32 max);

// Four canonical decimal numbers of at most 255 joined by ".".
std::optional<IPv4Bytes> parseCanonicalIPv4(QStringView text);
inline bool isCanonicalIPv4(QStringView text) { return parseCanonicalIPv4(text).has_value(); }

// A TCP or UDP port typed by a user: 1 to 65535.
inline std::optional<quint16> parsePort(QStringView text)
{
    const auto v = parseCanonicalUInt(text, 65535);
    if (!v || *v == 0)
        return std::nullopt;
    return quint16(*v);
}
