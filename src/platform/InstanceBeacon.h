// Lets a second start of the window program bring the running copy to the
// front: the running copy listens on a local socket next to its lock file;
// a second start connects and says "raise".
#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

class InstanceBeacon final : public QObject {
    Q_OBJECT
public:
    // name: the lock name of SingleInstance; the socket lives beside it.
    explicit InstanceBeacon(const QString &name, QObject *parent = nullptr);

    // The running copy: listens (replacing a socket left by a crashed copy).
    bool listen();

    // A second start: asks the running copy to come to the front. Waits at
    // most timeoutMs in all; false when nobody answered.
    static bool askRunningCopy(const QString &name, int timeoutMs = 1000);

signals:
    void raiseRequested();

private:
    QString m_path;
    QLocalServer *m_server = nullptr;
};
