// SPDX-License-Identifier: GPL-3.0-or-later
// A camera list whose selection never moves by itself. A plain item view in
// single-selection mode selects a neighbour when the selected row goes
// (a camera that stopped answering), and an action would then reach a camera
// the user never chose. Here nothing is selected instead, and the owner is
// told first, while the row and its record still exist.
#pragma once

#include <QTreeView>

class DeviceListView final : public QTreeView {
    Q_OBJECT
public:
    explicit DeviceListView(QWidget *parent = nullptr);

signals:
    // A selected row is about to leave the list, still selected; it leaves
    // the selection right after this (a selectionChanged follows). The other
    // selected rows stay selected, and no row is selected in its place.
    void selectedRowLeaving(const QModelIndex &row);

protected slots:
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
};
