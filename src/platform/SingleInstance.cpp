#include "platform/SingleInstance.h"

#include <QDir>
#include <QLockFile>
#include <QStandardPaths>

SingleInstance::SingleInstance(const QString &name) : m_path(lockPathFor(name)) {}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::lockPathFor(const QString &name)
{
    const QString dir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (dir.isEmpty())
        return {};
    return QDir(dir).filePath(name);
}

SingleInstance::Outcome SingleInstance::acquire()
{
    if (m_lock && m_lock->isLocked())
        return Outcome::First;
    if (m_path.isEmpty())
        return Outcome::Unchecked;
    m_lock = std::make_unique<QLockFile>(m_path);
    // Stale only when the owning process is gone: a copy that has been
    // running for hours still holds its lock.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0))
        return Outcome::First;
    return m_lock->error() == QLockFile::LockFailedError ? Outcome::AlreadyRunning : Outcome::Unchecked;
}
