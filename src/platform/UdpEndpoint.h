// A UDP socket bound to a fixed local port on every IPv4 address, shared by
// everything in the process that works on that port. Two sockets on one port
// would silently split the unicast replies between them, so acquire() hands
// out the one endpoint of a port for as long as anyone holds it.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QObject>
#include <memory>

class QUdpSocket;

class UdpEndpoint final : public QObject {
    Q_OBJECT
public:
    // The endpoint of this local port, created on first use. Binding happens
    // on the first bind() or send.
    static std::shared_ptr<UdpEndpoint> acquire(quint16 localPort);

    ~UdpEndpoint() override;

    quint16 localPort() const { return m_port; }
    // Binds if not bound yet; true when bound. A failed bind is retried by
    // the next call.
    bool bind();
    bool isBound() const;
    QString errorString() const;

    // Broadcasts to the current BroadcastTarget on destPort. The limited
    // broadcast leaves once through every up, broadcast-capable IPv4
    // interface. Returns false when no copy could be sent.
    bool broadcast(const QByteArray &data, quint16 destPort);
    bool sendTo(const QByteArray &data, const QHostAddress &to, quint16 destPort);

    // True when this process sent these exact bytes from any endpoint lately
    // (a broadcast echoes back to its own port, and other families' requests
    // arrive on shared ports): such a datagram is no camera's reply.
    static bool sentHere(const QByteArray &data);

    // Joins or leaves a multicast group on every multicast-capable interface.
    bool joinMulticast(const QHostAddress &group);
    void leaveMulticast(const QHostAddress &group);

signals:
    // Every datagram received, in arrival order, on the thread of the socket.
    void datagramReceived(const QByteArray &data, const QHostAddress &sender, quint16 senderPort);

private:
    explicit UdpEndpoint(quint16 port);
    void readPending();

    quint16 m_port;
    QUdpSocket *m_socket;
};
