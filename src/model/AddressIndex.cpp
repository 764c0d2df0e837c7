// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/AddressIndex.h"

#include "model/MacText.h"

#include <algorithm>

// setLocal runs first and the rows are appended in order, so every address's row list starts in
// ascending row order.
AddressIndex::AddressIndex(const QList<HintRow> &rows, const QList<LocalAddress> &local)
{
    setLocal(local);
    m_rows.reserve(rows.size());
    for (const HintRow &row : rows)
        append(row);
}

// Rebuilds both lookups from nothing. The rows' entries do not depend on the local addresses, so
// they are kept as they are.
void AddressIndex::setLocal(const QList<LocalAddress> &local)
{
    m_local = local;
    m_all = {};
    m_byInterface.clear();
    for (const LocalAddress &l : local) {
        if (l.loopback)
            continue;
        m_all.subnets.append(l);
        const QString text = subnetText(l.ip, l.prefixLength);
        if (!m_all.texts.contains(text))
            m_all.texts.append(text);
    }
    // The addresses of the interface a row answered through, when known and
    // not the loopback; otherwise all of the computer's.
    for (const LocalAddress &l : local) {
        // Interface index 0 means the interface is unknown, so it gets no entry of its own.
        if (l.interfaceIndex == 0)
            continue;
        // operator[] creates the entry, so an interface that has only loopback still gets an
        // entry, with only overLoopback set.
        Judged &j = m_byInterface[l.interfaceIndex];
        if (l.loopback) {
            j.overLoopback = true;
            continue;
        }
        j.subnets.append(l);
        const QString text = subnetText(l.ip, l.prefixLength);
        if (!j.texts.contains(text))
            j.texts.append(text);
    }
}

// The new row's index is the size before appending. A row without a usable address is not put in
// m_byIp, so it never appears in anyone's conflicts.
void AddressIndex::append(const HintRow &row)
{
    Entry e{row, usableAddress(row.ip), NormalizeMac(row.mac)};
    if (e.ip)
        m_byIp[*e.ip].append(int(m_rows.size()));
    m_rows.append(std::move(e));
}

void AddressIndex::replace(int r, const HintRow &row)
{
    // An index outside the list is ignored.
    if (r < 0 || r >= m_rows.size())
        return;
    Entry &e = m_rows[r];
    if (e.ip) {
        QList<int> &at = m_byIp[*e.ip];
        at.removeOne(r);
        // An address list that becomes empty is removed, so m_byIp keeps no key without rows.
        if (at.isEmpty())
            m_byIp.remove(*e.ip);
    }
    e = Entry{row, usableAddress(row.ip), NormalizeMac(row.mac)};
    if (e.ip) {
        QList<int> &at = m_byIp[*e.ip];
        // Inserting at the sorted position keeps the list ascending. For example, list [2, 7] with
        // r = 5 becomes [2, 5, 7].
        at.insert(std::lower_bound(at.begin(), at.end(), r), r); // conflicts stay in row order
    }
}

QList<HintRow> AddressIndex::rows() const
{
    QList<HintRow> out;
    out.reserve(m_rows.size());
    for (const Entry &e : m_rows)
        out.append(e.row);
    return out;
}

// Gives the interface's own entry when it has a loopback mark or subnets to judge by. Otherwise,
// including for index 0 or an index not in the hash, it gives all non-loopback addresses.
const AddressIndex::Judged &AddressIndex::judgedFor(uint interfaceIndex) const
{
    if (interfaceIndex != 0) {
        const auto it = m_byInterface.constFind(interfaceIndex);
        if (it != m_byInterface.constEnd() && (it->overLoopback || !it->subnets.isEmpty()))
            return *it;
    }
    return m_all;
}

AddressHint AddressIndex::hintOf(int r) const
{
    AddressHint hint;
    // An index outside the list gives the default hint: Unknown, with no subnets and no conflicts.
    if (r < 0 || r >= m_rows.size())
        return hint;
    const Entry &e = m_rows[r];
    const Judged &judged = judgedFor(e.row.interfaceIndex);
    const bool overLoopback = judged.overLoopback;
    // The subnets judged by are reported whatever the outcome, including NoAddress and Unknown.
    hint.subnets = judged.texts;
    // NoAddress is tested first, so an unparsable address is NoAddress even when the reply came
    // over loopback.
    if (!e.ip) {
        hint.reachability = Reachability::NoAddress;
    } else if (overLoopback || judged.subnets.isEmpty()) {
        hint.reachability = Reachability::Unknown;
    } else {
        const quint32 ip = *e.ip;
        const bool inside = std::any_of(judged.subnets.begin(), judged.subnets.end(),
                                        [ip](const LocalAddress &l) { return inSubnetOf(ip, l); });
        hint.reachability = inside ? Reachability::Reachable : Reachability::OutsideSubnet;
    }
    if (e.ip)
        hint.conflicts = conflictsOf(*e.ip, e.normalizedMac, r);
    return hint;
}

// Returns other rows first, in ascending row order, then this computer's addresses in the order of
// m_local.
QList<AddressConflict> AddressIndex::conflictsOf(quint32 ip, const QString &normalizedMac, int selfRow) const
{
    QList<AddressConflict> out;
    // Two rows of one device (a camera that answers two protocols) share
    // their address without a conflict.
    for (int r : m_byIp.value(ip)) {
        // The same-device skip needs a non-empty MAC. Two rows with empty MACs at one address
        // still conflict with each other.
        if (r == selfRow || (!normalizedMac.isEmpty() && m_rows[r].normalizedMac == normalizedMac))
            continue;
        out.append({ConflictKind::OtherCamera, r, {}});
    }
    // Loopback addresses are skipped, so only the computer's non-loopback addresses can be
    // reported as a Computer conflict.
    for (const LocalAddress &l : m_local)
        if (!l.loopback && l.ip == ip)
            out.append({ConflictKind::Computer, -1, l.interfaceName});
    return out;
}

// A changingRow that names no row, such as -1, excludes no row.
QList<AddressConflict> AddressIndex::conflictsFor(const QString &ip, const QString &mac, int changingRow) const
{
    const std::optional<quint32> v = usableAddress(ip);
    if (!v)
        return {};
    return conflictsOf(*v, NormalizeMac(mac), changingRow);
}

// Rows of the same device are all included here. Text that is not a usable address gives an empty
// list.
QList<int> AddressIndex::rowsAt(const QString &ip) const
{
    const std::optional<quint32> v = usableAddress(ip);
    return v ? m_byIp.value(*v) : QList<int>{};
}
