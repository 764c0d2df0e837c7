// The resident memory of this process, for tests that check that hostile
// input cannot make it grow.
#pragma once

#include <QFile>
#include <QtGlobal>
#include <unistd.h>

inline qint64 residentBytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().split(' ');
    return parts.size() > 1 ? parts[1].toLongLong() * sysconf(_SC_PAGESIZE) : 0;
}
