// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/NeighbourTable.h"

#include "commission/Ipv4Range.h"
#include "model/MacText.h"

namespace {

// Parses neighbour table text into entries. Each line is split on spaces, and fields 0, 2, 3 and 5
// are read as address, hex flags, MAC and the last stored value. The header line and malformed
// lines fail these checks and are dropped.
constexpr uint kComplete = 0x2;

} // namespace

QList<NeighbourEntry> parseNeighbourTable(QStringView text)
{
    QList<NeighbourEntry> out;
    for (QStringView line : text.split(u'\n')) {
        const auto fields = line.split(u' ', Qt::SkipEmptyParts);
        if (fields.size() < 6)
            continue;
        const auto ip = ipv4Number(fields[0].toString());
        bool flagsOk = false;
        const uint flags = fields[2].toString().toUInt(&flagsOk, 16);
        const QString mac = fields[3].toString().toLower();
        if (!ip || !flagsOk || !fields[2].startsWith(u"0x") || !isSixByteMac(mac))
            continue;
        // An entry counts as answered only when the flags carry kComplete and its MAC is not all
        // zeros.
        const bool zeros = NormalizeMac(mac) == QLatin1String("000000000000");
        out.append({*ip, mac, fields[5].toString(), (flags & kComplete) != 0 && !zeros});
    }
    return out;
}
