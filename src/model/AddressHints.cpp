#include "model/AddressHints.h"

#include "model/Addresses.h"
#include "model/MacText.h"

#include <QHostAddress>
#include <algorithm>

namespace {

quint32 toNumber(const IPv4Bytes &b)
{
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
}

std::optional<quint32> usableAddress(const QString &text)
{
    const auto bytes = IPToBytes(text.trimmed());
    if (!bytes)
        return std::nullopt;
    const quint32 v = toNumber(*bytes);
    if (v == 0 || v == 0xffffffffu)
        return std::nullopt;
    return v;
}

quint32 maskOf(int prefixLength)
{
    return prefixLength <= 0 ? 0 : prefixLength >= 32 ? 0xffffffffu : ~((1u << (32 - prefixLength)) - 1);
}

bool inSubnet(quint32 ip, const LocalAddress &local)
{
    const quint32 mask = maskOf(local.prefixLength);
    return (ip & mask) == (local.ip & mask);
}

// Two rows of one device (a camera that answers two protocols) share their
// address without a conflict.
bool sameDevice(const HintRow &a, const HintRow &b)
{
    const QString ma = NormalizeMac(a.mac);
    return !ma.isEmpty() && ma == NormalizeMac(b.mac);
}

QList<AddressConflict> conflictsOf(quint32 ip, const HintRow *self, int selfRow, const QList<HintRow> &rows,
                                   const QList<LocalAddress> &local)
{
    QList<AddressConflict> out;
    for (int r = 0; r < rows.size(); ++r) {
        if (r == selfRow || (self && sameDevice(*self, rows[r])))
            continue;
        if (usableAddress(rows[r].ip) == ip)
            out.append({ConflictKind::OtherCamera, r, {}});
    }
    for (const LocalAddress &l : local)
        if (!l.loopback && l.ip == ip)
            out.append({ConflictKind::Computer, -1, l.interfaceName});
    return out;
}

} // namespace

QString subnetText(quint32 ip, int prefixLength)
{
    return QStringLiteral("%1/%2").arg(QHostAddress(ip & maskOf(prefixLength)).toString()).arg(prefixLength);
}

std::optional<int> prefixLengthOfMask(const QString &mask)
{
    const auto bytes = IPToBytes(mask.trimmed());
    if (!bytes)
        return std::nullopt;
    const quint32 v = toNumber(*bytes);
    int ones = 0;
    while (ones < 32 && (v & (0x80000000u >> ones)))
        ++ones;
    if (maskOf(ones) != v)
        return std::nullopt;
    return ones;
}

QList<AddressHint> addressHints(const QList<HintRow> &rows, const QList<LocalAddress> &local)
{
    QList<LocalAddress> judged; // every address the computer has outside loopback
    for (const LocalAddress &l : local)
        if (!l.loopback)
            judged.append(l);

    QList<AddressHint> hints;
    for (int r = 0; r < rows.size(); ++r) {
        AddressHint hint;
        const std::optional<quint32> ip = usableAddress(rows[r].ip);
        // The addresses of the interface it answered through, when known and
        // not the loopback; otherwise all of the computer's.
        QList<LocalAddress> subnets;
        bool overLoopback = false;
        if (rows[r].interfaceIndex != 0) {
            for (const LocalAddress &l : local) {
                if (l.interfaceIndex != rows[r].interfaceIndex)
                    continue;
                if (l.loopback)
                    overLoopback = true;
                else
                    subnets.append(l);
            }
        }
        if (subnets.isEmpty() && !overLoopback)
            subnets = judged;
        for (const LocalAddress &l : subnets)
            if (!hint.subnets.contains(subnetText(l.ip, l.prefixLength)))
                hint.subnets.append(subnetText(l.ip, l.prefixLength));

        if (!ip) {
            hint.reachability = Reachability::NoAddress;
        } else if (overLoopback || subnets.isEmpty()) {
            hint.reachability = Reachability::Unknown;
        } else {
            const bool inside = std::any_of(subnets.begin(), subnets.end(),
                                            [&](const LocalAddress &l) { return inSubnet(*ip, l); });
            hint.reachability = inside ? Reachability::Reachable : Reachability::OutsideSubnet;
        }
        if (ip)
            hint.conflicts = conflictsOf(*ip, &rows[r], r, rows, local);
        hints.append(hint);
    }
    return hints;
}

QList<AddressConflict> conflictsForAddress(const QString &ip, const QString &mac, int changingRow,
                                           const QList<HintRow> &rows, const QList<LocalAddress> &local)
{
    const std::optional<quint32> v = usableAddress(ip);
    if (!v)
        return {};
    const HintRow self{ip, mac, 0, 0};
    return conflictsOf(*v, &self, changingRow, rows, local);
}

QString reachabilityReason(const AddressHint &hint)
{
    switch (hint.reachability) {
    case Reachability::Reachable:
    case Reachability::Unknown:
        return {};
    case Reachability::NoAddress:
        return QStringLiteral("the camera reports no usable IPv4 address — set its address");
    case Reachability::OutsideSubnet:
        return QStringLiteral("not in this computer's subnet %1 — use One-key set or set its address")
            .arg(hint.subnets.join(QStringLiteral(", ")));
    }
    return {};
}

QString conflictText(const AddressConflict &conflict, const QList<HintRow> &rows)
{
    if (conflict.kind == ConflictKind::Computer)
        return QStringLiteral("this computer's own address (%1)").arg(conflict.interfaceName);
    if (conflict.row >= 0 && conflict.row < rows.size())
        return QStringLiteral("also used by the camera %1").arg(rows[conflict.row].mac);
    return QStringLiteral("also used by another camera");
}
