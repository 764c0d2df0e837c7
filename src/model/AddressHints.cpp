#include "model/AddressHints.h"

#include "model/AddressIndex.h"
#include "model/Addresses.h"

#include <QHostAddress>

namespace {

quint32 toNumber(const IPv4Bytes &b)
{
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
}

// A prefix of 32 or more has its own branch because shifting 1u by 32 is undefined. For 24 the
// result is ~0xFF, which is 0xFFFFFF00. A prefix of 0 or less gives 0, which puts every address in
// the subnet.
quint32 maskOf(int prefixLength)
{
    return prefixLength <= 0 ? 0 : prefixLength >= 32 ? 0xffffffffu : ~((1u << (32 - prefixLength)) - 1);
}

} // namespace

// Surrounding whitespace is trimmed first because IPToBytes rejects any character other than
// digits and dots.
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

// Only the network bits are compared. With prefix length 0 the mask is 0, so any ip counts as
// inside.
bool inSubnetOf(quint32 ip, const LocalAddress &local)
{
    const quint32 mask = maskOf(local.prefixLength);
    return (ip & mask) == (local.ip & mask);
}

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

// The index is built once, so each row's conflicts come from a hash lookup of its address rather
// than a pass over all rows.
QList<AddressHint> addressHints(const QList<HintRow> &rows, const QList<LocalAddress> &local)
{
    const AddressIndex index(rows, local);
    QList<AddressHint> hints;
    hints.reserve(rows.size());
    for (int r = 0; r < rows.size(); ++r)
        hints.append(index.hintOf(r));
    return hints;
}

// A new index is built on every call, so each call costs work in proportion to the rows.
QList<AddressConflict> conflictsForAddress(const QString &ip, const QString &mac, int changingRow,
                                           const QList<HintRow> &rows, const QList<LocalAddress> &local)
{
    return AddressIndex(rows, local).conflictsFor(ip, mac, changingRow);
}

QString reachabilityReason(const AddressHint &hint)
{
    switch (hint.reachability) {
    case Reachability::Reachable:
    // Unknown gives no reason, just like Reachable, because there is nothing to judge the address
    // by.
    case Reachability::Unknown:
        return {};
    case Reachability::NoAddress:
        return QStringLiteral("the camera reports no usable IPv4 address — set its address");
    case Reachability::OutsideSubnet:
        return QStringLiteral("not in this computer's subnet %1 — use One-key set or set its address")
            .arg(hint.subnets.join(QStringLiteral(", ")));
    }
    // Only an enum value outside the named ones reaches this point.
    return {};
}

QString conflictText(const AddressConflict &conflict, const QList<HintRow> &rows)
{
    // A row index outside the list gives an empty MAC.
    const bool known = conflict.row >= 0 && conflict.row < rows.size();
    return conflictTextWithMac(conflict, known ? rows[conflict.row].mac : QString());
}

QString conflictTextWithMac(const AddressConflict &conflict, const QString &otherMac)
{
    // Computer conflicts are checked first because their row is -1.
    if (conflict.kind == ConflictKind::Computer)
        return QStringLiteral("this computer's own address (%1)").arg(conflict.interfaceName);
    if (conflict.row >= 0)
        return QStringLiteral("also used by the camera %1").arg(otherMac);
    return QStringLiteral("also used by another camera");
}
