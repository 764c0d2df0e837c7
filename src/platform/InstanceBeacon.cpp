/*
 * The running copy listens on a local socket whose path is its SingleInstance lock path plus
 * ".sock", and a second start connects and writes one "raise" line. When a peer's first bytes
 * start with "raise", the listener emits raiseRequested. Each peer is disconnected after its first
 * read and deleted once it disconnects. An empty path makes both sides give up.
 */
#include "platform/InstanceBeacon.h"

#include "platform/SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalServer>
#include <QLocalSocket>

namespace {

// The listener compares against the trimmed form, so a peer may send the word with or without the
// line end.
constexpr char kRaise[] = "raise\n";

QString socketPath(const QString &name)
{
    const QString lock = SingleInstance::lockPathFor(name);
    // An empty lock path gives an empty socket path, which listen and askRunningCopy both treat as
    // failure.
    return lock.isEmpty() ? QString() : lock + QStringLiteral(".sock");
}

} // namespace

InstanceBeacon::InstanceBeacon(const QString &name, QObject *parent) : QObject(parent), m_path(socketPath(name)) {}

bool InstanceBeacon::listen()
{
    if (m_path.isEmpty())
        return false;
    m_server = new QLocalServer(this);
    // Only this user may knock.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // Clears a socket file left behind, so that the listen below can take the path.
    QLocalServer::removeServer(m_path);
    if (!m_server->listen(m_path))
        return false;
    connect(m_server, &QLocalServer::newConnection, this, [this]() {
        while (QLocalSocket *peer = m_server->nextPendingConnection()) {
            connect(peer, &QLocalSocket::disconnected, peer, &QObject::deleteLater);
            connect(peer, &QLocalSocket::readyRead, this, [this, peer]() {
                // One short line is all a peer may say.
                const QByteArray line = peer->read(16);
                if (line.startsWith(QByteArray(kRaise).trimmed()))
                    emit raiseRequested();
                peer->disconnectFromServer();
            });
        }
    });
    return true;
}

bool InstanceBeacon::askRunningCopy(const QString &name, int timeoutMs)
{
    const QString path = socketPath(name);
    if (path.isEmpty())
        return false;
    // The second copy has no window yet: a short bounded wait is fine here.
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    socket.connectToServer(path);
    // One deadline covers both waits, so connecting and writing together stay within timeoutMs.
    if (!socket.waitForConnected(int(deadline.remainingTime())))
        return false;
    socket.write(kRaise);
    // At least 1 ms, so a deadline spent while connecting still gives the write a moment instead
    // of no wait at all.
    return socket.waitForBytesWritten(int(qMax<qint64>(deadline.remainingTime(), 1)));
}
