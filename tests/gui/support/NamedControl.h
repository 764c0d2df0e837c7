// SPDX-License-Identifier: GPL-3.0-or-later
// A dialog's control found by its object name; a test without it stops.
#pragma once

#include <QWidget>

template <class W>
W *named(QWidget *dialog, const char *name)
{
    W *w = dialog->findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no control %s", name);
    return w;
}
