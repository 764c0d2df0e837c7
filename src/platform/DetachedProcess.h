// Starts a system command without waiting for it and without looking at its
// result. Tests put a recorder in place of the real starter, so that no
// command ever runs on the machine that tests.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

using DetachedStarter = std::function<void(const QString &program, const QStringList &arguments)>;

void startDetachedCommand(const QString &program, const QStringList &arguments);

// Replaces the starter; an empty function restores the real one.
void setDetachedStarter(DetachedStarter starter);
