#include "platform/TcpReach.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

void probeTcpReach(const QString &host, quint16 port, int timeoutMs, QObject *context, TcpReachDone done)
{
    auto *socket = new QTcpSocket(context);
    // The question is whether this computer reaches the address itself; a
    // proxy would answer for its own side of the network instead.
    socket->setProxy(QNetworkProxy::NoProxy);
    auto *timer = new QTimer(socket);
    timer->setSingleShot(true);
    // Shared by the three ways the attempt can end; the first one wins.
    auto finish = [socket, done](const TcpReachResult &result) {
        if (socket->property("finished").toBool())
            return;
        socket->setProperty("finished", true);
        socket->abort();
        socket->deleteLater();
        done(result);
    };
    QObject::connect(socket, &QTcpSocket::connected, socket, [finish]() { finish({true, {}}); });
    QObject::connect(socket, &QTcpSocket::errorOccurred, socket,
                     [finish, socket](QAbstractSocket::SocketError) { finish({false, socket->errorString()}); });
    QObject::connect(timer, &QTimer::timeout, socket, [finish, timeoutMs]() {
        finish({false, QStringLiteral("no connection within %1 ms").arg(timeoutMs)});
    });
    timer->start(timeoutMs);
    socket->connectToHost(host, port);
}

bool hostAndPortOfWebAddress(const QString &address, QString &host, quint16 &port)
{
    const QUrl url(address.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    host = url.host();
    port = quint16(url.port(scheme == QLatin1String("https") ? 443 : 80));
    return true;
}
