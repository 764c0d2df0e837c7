// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/advanced/MarkedSortProxy.h"

#include "ui/advanced/AddressMarks.h"

MarkedSortProxy::MarkedSortProxy(QObject *parent) : QSortFilterProxyModel(parent)
{
}

void MarkedSortProxy::setMarks(AddressMarks *marks)
{
    m_marks = marks;
    // Each call connects once more. Rows arrive as source rows and are mapped to the view's rows.
    connect(marks, &AddressMarks::marksChanged, this, [this](const QList<int> &rows) {
        // An empty view has nothing to update, and index(rowCount() - 1, …) would not be valid.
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

QVariant MarkedSortProxy::data(const QModelIndex &index, int role) const
{
    if (m_marks && index.isValid() && (role == Qt::DecorationRole || role == Qt::ToolTipRole)) {
        // The marks are asked by source row. When they give no value, the row shows the source
        // model's own data.
        const QVariant mark = m_marks->data(mapToSource(index).row(), index.column(), role);
        if (mark.isValid())
            return mark;
    }
    return QSortFilterProxyModel::data(index, role);
}
