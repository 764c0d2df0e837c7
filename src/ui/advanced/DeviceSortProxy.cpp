#include "ui/advanced/DeviceSortProxy.h"

#include "camera/ExportList.h"

DeviceSortProxy::DeviceSortProxy(QObject *parent) : MarkedSortProxy(parent)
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
