#include "ui/advanced/DeviceSortProxy.h"

#include "camera/ExportList.h"
#include "ui/advanced/AddressMarks.h"

DeviceSortProxy::DeviceSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
    // Rows move only when their caption changes; equal captions keep the
    // order in which they came.
    setDynamicSortFilter(true);
    setSortCaseSensitivity(Qt::CaseInsensitive);
}

bool DeviceSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    const QModelIndex l = left.siblingAtColumn(0);
    const QModelIndex r = right.siblingAtColumn(0);
    return ListViewCompare(l.data().toString(), r.data().toString()) < 0;
}

void DeviceSortProxy::setMarks(AddressMarks *marks)
{
    m_marks = marks;
    connect(marks, &AddressMarks::marksChanged, this, [this]() {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DecorationRole, Qt::ToolTipRole});
    });
}

QVariant DeviceSortProxy::data(const QModelIndex &index, int role) const
{
    if (m_marks && index.isValid() && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
        const QVariant mark = m_marks->data(mapToSource(index).row(), index.column(), role);
        if (mark.isValid())
            return mark;
    }
    return QSortFilterProxyModel::data(index, role);
}
