// What the device list needs to know of a family to merge its replies: row
// captions, lifetimes, which fields decide that a row changed, and which
// texts a change rewrites. Each family declares one of these; the merge
// itself is written once, in DeviceListModel.
#pragma once

#include "model/DevField.h"

#include <QList>
#include <QString>

enum class RowForm {
    Long,  // caption and nine sub-items: the wizard's list
    Short, // caption, name and address: the advanced window's list
};

struct RowRules {
    qint32 devType = 0;
    QString captionLong;
    QString captionShort;
    int lifeMatched = 0;  // a reply that changed nothing
    int lifeReplaced = 0; // a reply that changed a change-test field
    int lifeNew = 0;      // a reply that added a row

    DevFieldList changeTestLong;
    DevFieldList changeTestShort;

    // Texts rewritten when a reply changed the row. Columns count from 0 for
    // the caption, so sub-item i is column i + 1. Empty means every column.
    QList<int> rewrittenLong;
    QList<int> rewrittenShort;

    const QString &caption(RowForm f) const { return f == RowForm::Long ? captionLong : captionShort; }
    const DevFieldList &changeTest(RowForm f) const { return f == RowForm::Long ? changeTestLong : changeTestShort; }
    const QList<int> &rewritten(RowForm f) const { return f == RowForm::Long ? rewrittenLong : rewrittenShort; }
};
