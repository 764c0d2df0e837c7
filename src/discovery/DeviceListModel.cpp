/*
 * Holds the device list as a vector of rows, each owning its texts and device record. A hash from
 * (family code, rowKeyOf text) to row numbers lets merge() find a reply's rows without scanning
 * the list. Appends keep that hash current, while removals and notifyRecordChanged() only mark it
 * stale, and rowsOf() rebuilds it on the next lookup. merge() refreshes matched rows or appends
 * one, ageRows() counts lifetimes down and drops rows, and every change goes out through the usual
 * model signals plus rowUpdated().
 */
#include "discovery/DeviceListModel.h"

DeviceListModel::DeviceListModel(RowForm form, QObject *parent) : QAbstractTableModel(parent), m_form(form) {}

DeviceListModel::~DeviceListModel() = default;

int DeviceListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int DeviceListModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : columnsOf(m_form);
}

QVariant DeviceListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= int(m_rows.size()))
        return {};
    const Row &row = m_rows[size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Columns past a row's texts read as an empty string through QStringList::value.
        return row.texts.value(index.column());
    case RecordRole:
        // The record is handed out as a pointer number that the receiver does not own; a row
        // without a record gives 0.
        return QVariant::fromValue(quintptr(row.record.get()));
    case DevTypeRole:
        return row.record ? QVariant(row.record->nDevType) : QVariant();
    case MacRole:
        return row.record ? QVariant(row.record->szMac) : QVariant();
    default:
        return {};
    }
}

QVariant DeviceListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections with no header text fall back to the base class's default header.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DeviceListModel::setHeaderTexts(const QStringList &texts)
{
    // Views measure their headers anew on every change: setting the same
    // texts again (a language applied twice) is not one.
    if (texts == m_headers)
        return;
    m_headers = texts;
    emit headerDataChanged(Qt::Horizontal, 0, columnsOf(m_form) - 1);
}

QStringList DeviceListModel::subItemsFor(const TDevInfo &info, RowForm form)
{
    if (form == RowForm::Short)
        return {info.szName, info.szIP};
    return {info.szName, info.szIP, QString::number(info.Port), info.szDDnsUser, info.szVersion,
            info.szSubMask, info.szGateway, info.szDnsServer, info.szMac};
}

void DeviceListModel::merge(const RowRules &rules, const TDevInfo &reply)
{
    // A reply matching several rows updates each of them.
    const QList<int> matches = rowsOf(rules.devType, rowKeyOf(reply));
    // Each match first gets the lifeMatched count, so a camera that answered lives on even when
    // nothing shown changed. Only a difference in the family's change-test fields replaces the
    // whole record and sets the count to lifeReplaced.
    for (int i : matches) {
        Row &row = m_rows[size_t(i)];
        row.record->nCnt = rules.lifeMatched;
        // Commands for the camera follow the interface it was last heard on.
        if (reply.interfaceIndex != 0)
            row.record->interfaceIndex = reply.interfaceIndex;
        if (sameFields(*row.record, reply, rules.changeTest(m_form)))
            continue;
        *row.record = reply;
        row.record->nCnt = rules.lifeReplaced;

        QStringList fresh = QStringList{rules.caption(m_form)} + subItemsFor(reply, m_form);
        const QList<int> &columns = rules.rewritten(m_form);
        // With no column list every text is replaced; otherwise only the listed columns are, and
        // indexes outside the fresh texts are skipped.
        if (columns.isEmpty()) {
            row.texts = fresh;
        } else {
            for (int c : columns)
                if (c >= 0 && c < fresh.size())
                    row.texts[c] = fresh[c];
        }
        emit dataChanged(index(i, 0), index(i, columnsOf(m_form) - 1));
        emit rowUpdated(i);
    }
    // A reply that matched at least one row never adds a new one.
    if (!matches.isEmpty())
        return;

    auto record = std::make_unique<TDevInfo>(reply);
    record->nCnt = rules.lifeNew;
    appendRow(rules.caption(m_form), subItemsFor(reply, m_form), std::move(record));
}

void DeviceListModel::rebuildIndex() const
{
    m_index.clear();
    // Rows without a record are not indexed, so no lookup ever finds them.
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (const auto &rec = m_rows[i].record)
            m_index[RowKey(rec->nDevType, rowKeyOf(*rec))].append(int(i));
    m_indexStale = false;
}

QList<int> DeviceListModel::rowsOf(qint32 devType, const QString &mac) const
{
    if (m_indexStale)
        rebuildIndex();
    const auto it = m_index.constFind(RowKey(devType, mac));
    if (it == m_index.constEnd())
        return {};
    // Records are handed out by pointer: one changed in place without
    // notifyRecordChanged() makes the index rebuild itself.
    for (int r : *it) {
        const auto &rec = m_rows[size_t(r)].record;
        if (!rec || rec->nDevType != devType || rowKeyOf(*rec) != mac) {
            rebuildIndex();
            return m_index.value(RowKey(devType, mac));
        }
    }
    return *it;
}

PTDevInfo DeviceListModel::record(int row) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].record.get() : nullptr;
}

QString DeviceListModel::text(int row, int column) const
{
    return row >= 0 && row < int(m_rows.size()) ? m_rows[size_t(row)].texts.value(column) : QString();
}

void DeviceListModel::setText(int row, int column, const QString &text)
{
    if (row < 0 || row >= int(m_rows.size()) || column < 0 || column >= columnsOf(m_form))
        return;
    m_rows[size_t(row)].texts[column] = text;
    emit dataChanged(index(row, column), index(row, column));
    emit rowUpdated(row);
}

void DeviceListModel::notifyRecordChanged(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    m_indexStale = true;
    emit dataChanged(index(row, 0), index(row, columnsOf(m_form) - 1), {RecordRole});
    emit rowUpdated(row);
}

void DeviceListModel::ageRows()
{
    // Walks backwards so that removing row i does not shift the rows still to be visited. A row
    // with count 2 survives this tick with count 1 and goes on the next; rows without a record
    // never age.
    for (int i = int(m_rows.size()) - 1; i >= 0; --i) {
        TDevInfo *rec = m_rows[size_t(i)].record.get();
        if (!rec)
            continue;
        const int before = rec->nCnt--;
        if (before == 1)
            removeRowAt(i);
    }
}

void DeviceListModel::removeRowAt(int row)
{
    if (row < 0 || row >= int(m_rows.size()))
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    // Row numbers after the removed row drop by one, so the index is marked stale rather than
    // patched.
    m_indexStale = true;
    endRemoveRows();
}

void DeviceListModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    // The index is emptied here directly, so it stays current rather than stale.
    m_index.clear();
    m_indexStale = false;
    endResetModel();
}

int DeviceListModel::appendRow(const QString &caption, const QStringList &subItems, std::unique_ptr<TDevInfo> record)
{
    QStringList texts = QStringList{caption} + subItems;
    // Texts are padded with empty strings or cut to the form's column count: a Short row always
    // holds exactly three texts, whatever the caller passed.
    while (texts.size() < columnsOf(m_form))
        texts.append(QString());
    texts = texts.mid(0, columnsOf(m_form));
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    // While the index is stale the new row is left out of it; the next rebuild takes it in.
    if (record && !m_indexStale)
        m_index[RowKey(record->nDevType, rowKeyOf(*record))].append(r);
    m_rows.push_back(Row{texts, std::move(record)});
    endInsertRows();
    return r;
}
