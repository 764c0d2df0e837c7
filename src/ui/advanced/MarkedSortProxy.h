// SPDX-License-Identifier: GPL-3.0-or-later
// A sorted view of a device list whose rows show the address marks (icon
// and tooltip) on top of their texts. The advanced window's list and the
// wizard's list each sort in their own way on top of it.
#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

class AddressMarks;

class MarkedSortProxy : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit MarkedSortProxy(QObject *parent = nullptr);

    // Rows show these marks (icon and tooltip) on top of their texts.
    void setMarks(AddressMarks *marks);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

private:
    QPointer<AddressMarks> m_marks;
};
