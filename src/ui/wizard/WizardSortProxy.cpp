/*
 * Orders the wizard's device rows by comparing the display texts of the column being sorted, as
 * case-insensitive text for columns 0 and 1 and through CompareDotted for column 2.
 */
#include "ui/wizard/WizardSortProxy.h"

#include "model/TextHelpers.h"

WizardSortProxy::WizardSortProxy(QObject *parent) : MarkedSortProxy(parent)
{
    // With dynamic sorting on, rows are sorted again whenever the source model changes.
    setDynamicSortFilter(true);
}

int WizardSortProxy::compareColumn(int column, const QString &a, const QString &b)
{
    switch (column) {
    case 0:
    case 1: return a.compare(b, Qt::CaseInsensitive);
    case 2: return CompareDotted(a, b);
    default: return 0;
    }
}

bool WizardSortProxy::lessThan(const QModelIndex &left, const QModelIndex &right) const
{
    return compareColumn(left.column(), left.data().toString(), right.data().toString()) < 0;
}
