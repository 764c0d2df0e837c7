// SPDX-License-Identifier: GPL-3.0-or-later
// A camera on loopback that takes every connection and then says nothing,
// or drips a byte now and then: what it received, and how many connections
// came, show whether anything reached it after a wait ended.
#pragma once

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class SilentCamera final : public QObject {
public:
    explicit SilentCamera(bool drips, quint16 port = 0)
    {
        if (!m_server.listen(QHostAddress(QStringLiteral("127.0.0.1")), port))
            qFatal("silent camera: cannot listen");
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                m_peers.append(s);
                connect(s, &QTcpSocket::readyRead, this, [this, s]() { m_received += s->readAll().size(); });
            }
        });
        connect(&m_drip, &QTimer::timeout, this, [this, drips]() {
            for (QTcpSocket *s : m_peers)
                if (s && drips && s->state() == QAbstractSocket::ConnectedState)
                    s->write("H");
        });
        m_drip.start(100);
    }

    quint16 port() const { return m_server.serverPort(); }
    qsizetype connections() const { return m_peers.size(); }
    qint64 received() const { return m_received; }
    // True once no connection is open any more.
    bool allClosed() const
    {
        for (const QPointer<QTcpSocket> &s : m_peers)
            if (s && s->state() == QAbstractSocket::ConnectedState)
                return false;
        return true;
    }

private:
    QTcpServer m_server;
    QList<QPointer<QTcpSocket>> m_peers;
    QTimer m_drip;
    qint64 m_received = 0;
};
