// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advanced/MarkedSortProxy.h"

#include "ui/advanced/AddressMarks.h"

MarkedSortProxy::MarkedSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void MarkedSortProxy::setMarks(AddressMarks *marks)
{
    m_marks = marks;
    connect(marks, &AddressMarks::marksChanged, this, [this]() {
        if (rowCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::DecorationRole, Qt::ToolTipRole});
    });
}

QVariant MarkedSortProxy::data(const QModelIndex &index, int role) const
{
    if (m_marks && index.isValid() && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
        const QVariant mark = m_marks->data(mapToSource(index).row(), index.column(), role);
        if (mark.isValid())
            return mark;
    }
    return QSortFilterProxyModel::data(index, role);
}
