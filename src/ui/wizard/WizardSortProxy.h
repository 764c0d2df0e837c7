// The order of the wizard's device list: by family caption or by name (as
// text, ignoring case), or by IP address part by part; every other column
// leaves the rows in the order they came. Rows show their address marks.
#pragma once

#include "ui/advanced/MarkedSortProxy.h"

class WizardSortProxy final : public MarkedSortProxy {
    Q_OBJECT
public:
    explicit WizardSortProxy(QObject *parent = nullptr);

    // The compare of two texts of a column: negative, zero or positive.
    static int compareColumn(int column, const QString &a, const QString &b);

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;
};
