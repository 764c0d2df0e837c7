// The named controls below a widget, found in one walk: a window that sets
// a table of texts by control name looks each up here instead of searching
// its whole tree once per text. A window's control names are unique.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>

inline QHash<QString, QWidget *> controlsByName(const QWidget *root)
{
    QHash<QString, QWidget *> byName;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->objectName().isEmpty())
            byName.insert(w->objectName(), w);
    }
    return byName;
}
