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
    connect(marks, &AddressMarks::marksChanged, this, [this](const QList<int> &rows) {
        if (rowCount() == 0)
            return;
        const QList<int> roles{Qt::DecorationRole, Qt::ToolTipRole};
        // A few rows are told one by one; a list marked anew all at once.
        if (rows.isEmpty() || rows.size() > 32) {
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), roles);
            return;
        }
        for (int sourceRow : rows) {
            const QModelIndex at = mapFromSource(sourceModel()->index(sourceRow, 0));
            if (at.isValid())
                emit dataChanged(at, at.siblingAtColumn(columnCount() - 1), roles);
        }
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
