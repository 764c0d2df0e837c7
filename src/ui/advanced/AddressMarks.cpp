#include "ui/advanced/AddressMarks.h"

#include "discovery/DeviceListModel.h"
#include "discovery/ListHints.h"
#include "i18n/HintTexts.h"
#include "i18n/Language.h"

#include <QApplication>
#include <QHostAddress>
#include <QIcon>
#include <QStyle>
#include <QTimer>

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
    m_local = m_localSource();
    // Replies come in bursts; the marks are worked out once per burst.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(list, signal, this, &AddressMarks::scheduleRecompute);
    connect(list, &QAbstractItemModel::dataChanged, this, &AddressMarks::scheduleRecompute);
    connect(list, &QAbstractItemModel::modelReset, this, &AddressMarks::scheduleRecompute);
    recompute();
}

void AddressMarks::refreshLocalAddresses()
{
    m_local = m_localSource();
    recompute();
}

void AddressMarks::setLanguage(const QString &code)
{
    m_language = code;
    emit marksChanged();
}

void AddressMarks::scheduleRecompute()
{
    if (m_scheduled)
        return;
    m_scheduled = true;
    QTimer::singleShot(0, this, [this]() {
        m_scheduled = false;
        recompute();
    });
}

void AddressMarks::recompute()
{
    const QList<HintRow> rows = hintRowsOf(*m_list);
    QList<AddressHint> hints = addressHints(rows, m_local);
    bool changed = rows.size() != m_rows.size();
    for (int r = 0; !changed && r < rows.size(); ++r)
        changed = hints[r].needsAttention() != m_hints[r].needsAttention() ||
                  hints[r].subnets != m_hints[r].subnets || hints[r].conflicts.size() != m_hints[r].conflicts.size();
    m_rows = rows;
    m_hints = std::move(hints);
    if (changed)
        emit marksChanged();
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
            lines.append(t.sameAsComputer.arg(m_rows[row].ip, c.interfaceName));
        else
            lines.append(t.sameAsCamera.arg(m_rows[row].ip, m_rows.value(c.row).mac));
    }
    return lines.join(u'\n');
}

QString AddressMarks::usersOfAddress(const QString &ip, int row) const
{
    // The list as it is now, not as last marked: rows may have come since.
    const QList<HintRow> rows = hintRowsOf(*m_list);
    const QString mac = row >= 0 && row < rows.size() ? rows[row].mac : QString();
    const QList<AddressConflict> conflicts = conflictsForAddress(ip, mac, row, rows, m_local);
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
    if (!hint || !hint->needsAttention())
        return {};
    if (role == Qt::ToolTipRole)
        return rowTooltip(row);
    if (role == Qt::DecorationRole && column == kMarkColumn)
        return QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return {};
}
