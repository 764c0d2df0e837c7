/*
 * Keeps one address hint per device-list row and tells views which rows' marks changed. Model
 * signals set a dirty flag and start a timer, and recompute then reads the list's hint rows. It
 * extends or rebuilds the AddressIndex, compares each new hint with the previous one, and emits
 * marksChanged for the changed rows. When the list shrank, it emits an empty list instead, meaning
 * every row. Tooltips and conflict warnings are built on request from the stored hints, in the
 * current language.
 */
#include "ui/advanced/AddressMarks.h"

#include "discovery/DeviceListModel.h"
#include "discovery/ListHints.h"
#include "i18n/HintTexts.h"
#include "i18n/Language.h"

#include <QApplication>
#include <QHostAddress>
#include <QIcon>
#include <QStyle>

// Only IPv4 adapters whose mask yields a prefix length are kept; others are dropped silently.
QList<LocalAddress> AddressMarks::addressesOfCards(const QList<AdapterRecord> &cards)
{
    QList<LocalAddress> out;
    for (const AdapterRecord &c : cards) {
        const QHostAddress ip(c.ip);
        const auto prefix = prefixLengthOfMask(c.mask);
        if (ip.protocol() == QAbstractSocket::IPv4Protocol && prefix)
            out.append({c.description, 0, ip.toIPv4Address(), *prefix, ip.isLoopback()});
    }
    return out;
}

AddressMarks::AddressMarks(DeviceListModel *list, LocalSource local, QObject *parent)
    : QObject(parent), m_list(list), m_localSource(std::move(local)), m_language(lang::currentCode())
{
    // The local addresses are read once here, so the first recompute already checks against them.
    m_index.setLocal(m_localSource());
    // Replies come in bursts, read a slice at a time: the marks are worked
    // out once the list has rested, not once per slice.
    m_settle.setSingleShot(true);
    connect(&m_settle, &QTimer::timeout, this, &AddressMarks::recompute);
    connect(list, &QAbstractItemModel::rowsInserted, this, &AddressMarks::scheduleRecompute);
    connect(list, &QAbstractItemModel::dataChanged, this, &AddressMarks::scheduleRecompute);
    // Rows that went shift the rows after them: the marks follow at once
    // (rows aged out in one cycle are marked anew once).
    const auto markNow = [this]() {
        m_dirty = true;
        m_settle.start(0);
    };
    connect(list, &QAbstractItemModel::rowsRemoved, this, markNow);
    connect(list, &QAbstractItemModel::modelReset, this, markNow);
    m_dirty = true;
    // Marks whatever rows the list already holds at construction.
    recompute();
}

void AddressMarks::refreshLocalAddresses()
{
    QList<LocalAddress> local = m_localSource();
    // When the addresses are equal and no list change is pending, nothing is redone.
    if (local == m_index.local() && !m_dirty)
        return;
    m_index.setLocal(local);
    m_dirty = true;
    recompute();
}

void AddressMarks::setLanguage(const QString &code)
{
    m_language = code;
    // An empty list means every row. The hints themselves are unchanged; only the texts built from
    // them differ.
    emit marksChanged({});
}

void AddressMarks::scheduleRecompute()
{
    m_dirty = true;
    // A running timer is not restarted, so a burst is marked kSettleMs after its first change even
    // if replies keep coming.
    if (!m_settle.isActive())
        m_settle.start(kSettleMs);
}

void AddressMarks::recompute()
{
    // Stopped so that a pending timer does not fire again after a direct call from the constructor
    // or refreshLocalAddresses.
    m_settle.stop();
    if (!m_dirty)
        return;
    m_dirty = false;
    const QList<HintRow> rows = hintRowsOf(*m_list);
    // Rows only added since the last marking (a list filling up) are
    // entered as they are; anything else indexes the list anew.
    const int known = m_index.size();
    // For example, if the index holds rows A,B and the list is now A,B,C, the prefix matches and
    // only C is appended. If the list is B,C, the first row differs and the index is rebuilt,
    // keeping the local addresses.
    bool grown = rows.size() >= known;
    for (int r = 0; grown && r < known; ++r)
        grown = rows[r] == m_index.row(r);
    if (!grown) {
        AddressIndex fresh;
        fresh.setLocal(m_index.local());
        m_index = std::move(fresh);
    }
    for (int r = m_index.size(); r < rows.size(); ++r)
        m_index.append(rows[r]);

    QList<AddressHint> hints;
    hints.reserve(rows.size());
    QList<int> changed;
    for (int r = 0; r < rows.size(); ++r) {
        hints.append(m_index.hintOf(r));
        // A row beyond the previous hint count always counts as changed.
        if (r >= m_hints.size() || !(hints[r] == m_hints[r]))
            changed.append(r);
    }
    // Once rows are gone, the old row numbers no longer line up, so all rows are announced rather
    // than the changed ones.
    const bool shrunk = rows.size() < m_hints.size();
    m_hints = std::move(hints);
    if (shrunk)
        emit marksChanged({});
    else if (!changed.isEmpty())
        emit marksChanged(changed);
}

const AddressHint *AddressMarks::hintOf(int row) const
{
    return row >= 0 && row < m_hints.size() ? &m_hints[row] : nullptr;
}

QString AddressMarks::rowTooltip(int row) const
{
    const AddressHint *hint = hintOf(row);
    if (!hint || !hint->needsAttention())
        return {};
    const HintTexts t = hintTextsFor(m_language);
    QStringList lines;
    if (hint->reachability == Reachability::OutsideSubnet)
        lines.append(t.outsideSubnet.arg(hint->subnets.join(QStringLiteral(", "))));
    else if (hint->reachability == Reachability::NoAddress)
        lines.append(t.noAddress);
    for (const AddressConflict &c : hint->conflicts) {
        if (c.kind == ConflictKind::Computer)
            lines.append(t.sameAsComputer.arg(m_index.row(row).ip, c.interfaceName));
        else
            lines.append(t.sameAsCamera.arg(m_index.row(row).ip, m_index.row(c.row).mac));
    }
    return lines.join(u'\n');
}

QString AddressMarks::usersOfAddress(const QString &ip, int row) const
{
    // The list as it is now, not as last marked: rows may have come since.
    const QList<HintRow> rows = hintRowsOf(*m_list);
    // A row outside the current list gives an empty MAC.
    const QString mac = row >= 0 && row < rows.size() ? rows[row].mac : QString();
    const QList<AddressConflict> conflicts = conflictsForAddress(ip, mac, row, rows, m_index.local());
    if (conflicts.isEmpty())
        return {};
    const HintTexts t = hintTextsFor(m_language);
    QStringList who;
    for (const AddressConflict &c : conflicts)
        who.append(c.kind == ConflictKind::Computer ? t.whoComputer.arg(c.interfaceName)
                                                    : t.whoCamera.arg(rows.value(c.row).mac));
    return t.applyConflict.arg(ip.trimmed(), who.join(QStringLiteral(", ")));
}

QVariant AddressMarks::data(int row, int column, int role) const
{
    const AddressHint *hint = hintOf(row);
    // An unmarked row returns an invalid variant for every role.
    if (!hint || !hint->needsAttention())
        return {};
    if (role == Qt::ToolTipRole)
        return rowTooltip(row);
    // The icon shows only in kMarkColumn, while the tooltip is returned for every column of a
    // marked row.
    if (role == Qt::DecorationRole && column == kMarkColumn)
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return {};
}
