// The advanced window's list order: rows in descending order of their
// family caption (ListViewCompare), kept sorted as rows come and change
// without sorting the whole list again for each reply.
#pragma once

#include <QSortFilterProxyModel>

class DeviceSortProxy final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DeviceSortProxy(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
