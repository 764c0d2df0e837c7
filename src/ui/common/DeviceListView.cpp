// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/DeviceListView.h"

#include <QItemSelectionModel>

DeviceListView::DeviceListView(QWidget *parent) : QTreeView(parent) {}

void DeviceListView::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    QItemSelectionModel *selection = selectionModel();
    if (selection && !parent.isValid()) {
        const QModelIndex current = selection->currentIndex();
        for (const QModelIndex &row : selection->selectedRows())
            if (row.row() >= start && row.row() <= end)
                emit selectedRowLeaving(row);
        // Without a current row in the removed range, neither the view nor
        // the selection model picks a neighbour to make current and select.
        if (current.isValid() && current.row() >= start && current.row() <= end)
            selection->clearCurrentIndex();
    }
    QTreeView::rowsAboutToBeRemoved(parent, start, end);
}
