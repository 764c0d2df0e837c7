// A TCP server on loopback that behaves the way a broken or hostile camera
// (or web service) does, for testing that every HTTP and TCP exchange ends
// within its limits and keeps its memory bounded:
//
//   Silent        accepts the connection, reads, never answers
//   Drip          sends a 200 header, then one body byte per drip interval, forever
//   Flood         sends a 200 header, then a body of floodBytes (100 MB by default)
//   CloseAtOnce   closes every connection as soon as it is accepted
//   GarbageStatus answers with a status line that is no HTTP, then closes
//   Answer        answers with a normal 200 and the body set by setBody()
//   Chunked       answers with a 200 whose body (setBody) comes in chunked
//                 coding, a chunk at a time, and keeps the connection open
//   DripHead      sends a 200 status line, then one header line per drip
//                 interval, forever: the head never ends
//   Status        answers with the status line set by setStatusLine() and an
//                 empty body, then closes
//   NotHttp       answers with the body alone (no status line), then closes
//
// The answer starts when the request's empty line has arrived (or, with
// setStartOnConnect(true), as soon as the connection is up). It runs on the
// test's own event loop: the code under test must never block, or the peer
// cannot talk to it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

class HostilePeer final : public QObject {
public:
    enum class Mode { Silent, Drip, Flood, CloseAtOnce, GarbageStatus, Answer, Chunked, DripHead, Status, NotHttp };

    explicit HostilePeer(Mode mode, QObject *parent = nullptr) : QObject(parent), m_mode(mode)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                accept(s);
        });
    }

    // Listens on 127.0.0.1 (a free port when 0); false when that failed.
    bool listen(quint16 port = 0) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    QString url(const QString &path = QStringLiteral("/")) const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path);
    }

    void setBody(const QByteArray &body) { m_body = body; }
    void setStatusLine(const QByteArray &line) { m_statusLine = line; }
    void setDripIntervalMs(int ms) { m_dripMs = ms; }
    void setFloodBytes(qint64 bytes) { m_floodBytes = bytes; }
    // Body bytes the drip and the flood repeat; "ok" by default, so that a
    // reader that judges by a substring would be fooled by them.
    void setFiller(const QByteArray &filler) { m_filler = filler; }
    // Without the HTTP header: for line-oriented exchanges.
    void setRawBody(bool raw) { m_raw = raw; }
    void setStartOnConnect(bool atOnce) { m_startOnConnect = atOnce; }

    static QByteArray garbageStatusLine() { return "SPAM 99 \x01\x02\xff nonsense\r\n\r\n"; }

    int connections() const { return m_connections; }
    // The request texts read so far, one per connection.
    const QList<QByteArray> &requests() const { return m_requests; }
    qint64 bytesSent() const { return m_bytesSent; }
    // Connections that are still open from the peer's side.
    int openConnections() const
    {
        int n = 0;
        for (const auto &s : m_sockets)
            if (s && s->state() == QAbstractSocket::ConnectedState)
                ++n;
        return n;
    }

private:
    void accept(QTcpSocket *s)
    {
        ++m_connections;
        m_sockets.append(QPointer<QTcpSocket>(s));
        const int index = int(m_requests.size());
        m_requests.append(QByteArray());
        connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
        if (m_mode == Mode::CloseAtOnce) {
            s->abort();
            s->deleteLater();
            return;
        }
        auto started = std::make_shared<bool>(false);
        connect(s, &QTcpSocket::readyRead, this, [this, s, index, started]() {
            // Read whatever comes, capped, so that a client that floods us
            // does not grow the test's memory.
            const QByteArray in = s->readAll();
            if (m_requests[index].size() < 1024 * 1024)
                m_requests[index] += in;
            const QByteArray &req = m_requests[index];
            if (!*started && (req.contains("\r\n\r\n") || req.contains("\n\n"))) {
                *started = true;
                respond(s);
            }
        });
        if (m_startOnConnect) {
            *started = true;
            respond(s);
        }
    }

    QByteArray header() const
    {
        return m_raw ? QByteArray() : QByteArray("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n");
    }

    void write(QTcpSocket *s, const QByteArray &bytes)
    {
        const qint64 n = s->write(bytes);
        if (n > 0)
            m_bytesSent += n;
    }

    void respond(QTcpSocket *s)
    {
        switch (m_mode) {
        case Mode::Silent:
        case Mode::CloseAtOnce:
            return;
        case Mode::GarbageStatus:
            write(s, garbageStatusLine());
            s->disconnectFromHost();
            return;
        case Mode::Status:
            write(s, m_statusLine + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        case Mode::NotHttp:
            write(s, m_body);
            s->disconnectFromHost();
            return;
        case Mode::Chunked: {
            write(s, "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nTransfer-Encoding: chunked\r\n\r\n");
            // A chunk per drip interval, then the last chunk; the connection stays open.
            auto *timer = new QTimer(s);
            auto pos = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, s, [this, s, pos, timer]() {
                if (s->state() != QAbstractSocket::ConnectedState)
                    return;
                const QByteArray part = m_body.mid(*pos, 23);
                *pos += part.size();
                if (part.isEmpty()) {
                    write(s, "0\r\n\r\n");
                    timer->stop();
                    return;
                }
                write(s, QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
            });
            timer->start(qMin(m_dripMs, 50));
            return;
        }
        case Mode::DripHead: {
            write(s, "HTTP/1.1 200 OK\r\n");
            auto *timer = new QTimer(s);
            auto n = std::make_shared<int>(0);
            connect(timer, &QTimer::timeout, s, [this, s, n]() {
                if (s->state() == QAbstractSocket::ConnectedState)
                    write(s, "X-Line-" + QByteArray::number(++*n) + ": ok\r\n");
            });
            timer->start(m_dripMs);
            return;
        }
        case Mode::Answer:
            write(s, m_raw ? m_body
                           : "HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size())
                                 + "\r\nConnection: close\r\n\r\n" + m_body);
            s->disconnectFromHost();
            return;
        case Mode::Drip: {
            write(s, header());
            auto *timer = new QTimer(s);
            auto pos = std::make_shared<qsizetype>(0);
            connect(timer, &QTimer::timeout, s, [this, s, pos]() {
                if (s->state() != QAbstractSocket::ConnectedState)
                    return;
                write(s, m_filler.mid(*pos % m_filler.size(), 1));
                ++*pos;
            });
            timer->start(m_dripMs);
            return;
        }
        case Mode::Flood: {
            write(s, header());
            // Written as the socket drains, so the peer never holds more
            // than a few chunks itself.
            auto left = std::make_shared<qint64>(m_floodBytes);
            QByteArray chunk;
            while (chunk.size() < 64 * 1024)
                chunk += m_filler;
            const auto refill = [this, s, left, chunk]() {
                while (*left > 0 && s->bytesToWrite() < 256 * 1024
                       && s->state() == QAbstractSocket::ConnectedState) {
                    const QByteArray part = chunk.left(qMin<qint64>(*left, chunk.size()));
                    write(s, part);
                    *left -= part.size();
                }
                if (*left <= 0 && s->bytesToWrite() == 0)
                    s->disconnectFromHost();
            };
            connect(s, &QTcpSocket::bytesWritten, s, refill);
            refill();
            return;
        }
        }
    }

    Mode m_mode;
    QTcpServer m_server;
    QByteArray m_body = "ok";
    QByteArray m_statusLine = "HTTP/1.1 500 Internal Server Error";
    QByteArray m_filler = "ok";
    int m_dripMs = 1000;
    qint64 m_floodBytes = 100LL * 1024 * 1024;
    bool m_raw = false;
    bool m_startOnConnect = false;
    int m_connections = 0;
    qint64 m_bytesSent = 0;
    QList<QByteArray> m_requests;
    QList<QPointer<QTcpSocket>> m_sockets;
};
