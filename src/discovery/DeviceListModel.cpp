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
        return row.texts.value(index.column());
    case RecordRole:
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
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section < m_headers.size())
        return m_headers[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

void DeviceListModel::setHeaderTexts(const QStringList &texts)
{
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
    bool found = false;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        Row &row = m_rows[i];
        if (!row.record || row.record->nDevType != rules.devType || row.record->szMac != reply.szMac)
            continue;
        found = true;
        row.record->nCnt = rules.lifeMatched;
        if (sameFields(*row.record, reply, rules.changeTest(m_form)))
            continue;
        *row.record = reply;
        row.record->nCnt = rules.lifeReplaced;

        QStringList fresh = QStringList{rules.caption(m_form)} + subItemsFor(reply, m_form);
        const QList<int> &columns = rules.rewritten(m_form);
        if (columns.isEmpty()) {
            row.texts = fresh;
        } else {
            for (int c : columns)
                if (c >= 0 && c < fresh.size())
                    row.texts[c] = fresh[c];
        }
        const int r = int(i);
        emit dataChanged(index(r, 0), index(r, columnsOf(m_form) - 1));
        emit rowUpdated(r);
    }
    if (found)
        return;

    auto record = std::make_unique<TDevInfo>(reply);
    record->nCnt = rules.lifeNew;
    appendRow(rules.caption(m_form), subItemsFor(reply, m_form), std::move(record));
}

QList<int> DeviceListModel::rowsOf(qint32 devType, const QString &mac) const
{
    QList<int> out;
    for (size_t i = 0; i < m_rows.size(); ++i) {
        const auto &rec = m_rows[i].record;
        if (rec && rec->nDevType == devType && rec->szMac == mac)
            out.append(int(i));
    }
    return out;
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
    emit dataChanged(index(row, 0), index(row, columnsOf(m_form) - 1), {RecordRole});
    emit rowUpdated(row);
}

void DeviceListModel::ageRows()
{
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
    endRemoveRows();
}

void DeviceListModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int DeviceListModel::appendRow(const QString &caption, const QStringList &subItems, std::unique_ptr<TDevInfo> record)
{
    QStringList texts = QStringList{caption} + subItems;
    while (texts.size() < columnsOf(m_form))
        texts.append(QString());
    texts = texts.mid(0, columnsOf(m_form));
    const int r = int(m_rows.size());
    beginInsertRows({}, r, r);
    m_rows.push_back(Row{texts, std::move(record)});
    endInsertRows();
    return r;
}
