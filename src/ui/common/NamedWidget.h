// A new widget under its object name: every control carries the name the
// window's code, its text tables and the tests find it by.
#pragma once

#include <QLatin1String>
#include <QWidget>

namespace ui {

template <class W>
W *make(const char *objectName, QWidget *parent)
{
    auto *w = new W(parent);
    w->setObjectName(QLatin1String(objectName));
    return w;
}

} // namespace ui
