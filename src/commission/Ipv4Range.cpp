// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/Ipv4Range.h"

#include "model/StrictNumbers.h"

std::optional<quint32> ipv4Number(const QString &text)
{
    const auto bytes = parseCanonicalIPv4(text);
    if (!bytes)
        return std::nullopt;
    return quint32((*bytes)[0]) << 24 | quint32((*bytes)[1]) << 16 | quint32((*bytes)[2]) << 8 | quint32((*bytes)[3]);
}

QString ipv4Text(quint32 n)
{
    return QStringLiteral("%1.%2.%3.%4").arg(n >> 24).arg((n >> 16) & 0xFF).arg((n >> 8) & 0xFF).arg(n & 0xFF);
}

quint32 prefixMask(int prefix)
{
    // The two ends are handled apart so no shift by 32 is done; for 24, the shift gives 0x100, and
    // ~0xFF gives 0xFFFFFF00.
    if (prefix <= 0)
        return 0;
    if (prefix >= 32)
        return 0xFFFFFFFFu;
    return ~((quint32(1) << (32 - prefix)) - 1);
}

std::optional<int> maskPrefix(const QString &mask)
{
    const auto n = ipv4Number(mask);
    if (!n)
        return std::nullopt;
    int prefix = 0;
    while (prefix < 32 && (*n & (quint32(1) << (31 - prefix))))
        ++prefix;
    if (*n != prefixMask(prefix))
        return std::nullopt;
    return prefix;
}

Subnet subnetOf(quint32 ip, int prefix)
{
    return Subnet{ip & prefixMask(prefix), prefix};
}
