/*
 * Starts a command detached through QProcess unless a replacement starter, kept in a
 * function-local static, has been set.
 */
#include "platform/DetachedProcess.h"

#include <QProcess>

namespace {

DetachedStarter &replacement()
{
    static DetachedStarter starter;
    return starter;
}

} // namespace

void startDetachedCommand(const QString &program, const QStringList &arguments)
{
    // A non-empty replacement takes the call in full, so the real starter never runs.
    if (replacement()) {
        replacement()(program, arguments);
        return;
    }
    QProcess::startDetached(program, arguments);
}

void setDetachedStarter(DetachedStarter starter)
{
    replacement() = std::move(starter);
}
