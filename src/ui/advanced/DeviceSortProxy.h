// The advanced window's list order: rows in descending order of their
// family caption (ListViewCompare), kept sorted as rows come and change
// without sorting the whole list again for each reply. Rows show their
// address marks.
#pragma once

#include "ui/advanced/MarkedSortProxy.h"

class DeviceSortProxy final : public MarkedSortProxy {
    Q_OBJECT
public:
    explicit DeviceSortProxy(QObject *parent = nullptr);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
