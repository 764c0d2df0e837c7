// The controls of a window by object name. A window builds its controls
// through add() and finds them by name without searching its children, so
// that a child window with controls of the same names (the embedded advanced
// window) never answers for it.
#pragma once

#include <QHash>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <utility>

class NamedControls {
public:
    template <class W, class... Args>
    W *add(const char *name, Args &&...args)
    {
        auto *w = new W(std::forward<Args>(args)...);
        w->setObjectName(QLatin1String(name));
        m_controls.insert(QLatin1String(name), w);
        return w;
    }

    QWidget *find(const QString &name) const { return m_controls.value(name); }

    template <class W>
    W *get(const QString &name) const
    {
        return qobject_cast<W *>(find(name));
    }

private:
    QHash<QString, QPointer<QWidget>> m_controls;
};
