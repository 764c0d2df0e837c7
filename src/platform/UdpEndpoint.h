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
class DatagramBatchReader;

class UdpEndpoint final : public QObject {
    Q_OBJECT
public:
    // The endpoint of this local port, created on first use. Binding happens
    // on the first bind() or send.
    static std::shared_ptr<UdpEndpoint> acquire(quint16 localPort);

    ~UdpEndpoint() override;

    // What every endpoint asks the kernel for as its receive buffer: a burst
    // of replies from hundreds of cameras must not overflow it.
    static constexpr int kWantedReceiveBuffer = 4 * 1024 * 1024;

    // The port asked for; 0 for an endpoint on a port the system picks.
    quint16 localPort() const { return m_port; }
    // The port actually bound (the system's pick for localPort() 0).
    quint16 boundPort() const;
    // Binds if not bound yet; true when bound. A failed bind is retried by
    // the next call.
    bool bind();
    // The receive buffer the kernel granted, in bytes (0 before binding).
    int receiveBufferBytes() const { return m_receiveBuffer; }
    bool isBound() const;
    QString errorString() const;

    // Broadcasts to the current BroadcastTarget on destPort. The limited
    // broadcast leaves once through every up, broadcast-capable IPv4
    // interface. Returns false when no copy could be sent.
    bool broadcast(const QByteArray &data, quint16 destPort);
    // Sends one copy of a command meant for one camera: to the limited
    // broadcast out of the interface the camera's reply came in on (so a
    // camera on a foreign subnet is still reached, but only once), or to the
    // current directed broadcast. Without a known interface (0) the named
    // BroadcastInterface is used, else the system's route.
    bool sendToCamera(const QByteArray &data, quint16 destPort, uint interfaceIndex);
    bool sendTo(const QByteArray &data, const QHostAddress &to, quint16 destPort);
    // Sends to a multicast group once out of every up, multicast-capable
    // IPv4 interface (only the BroadcastInterface when one is named). With
    // a directed or loopback BroadcastTarget (demo, tests) the datagram goes
    // to that address instead, so that nothing leaves the machine.
    bool multicast(const QByteArray &data, const QHostAddress &group, quint16 destPort);

    // True when this process sent these exact bytes from any endpoint lately
    // (a broadcast echoes back to its own port, and other families' requests
    // arrive on shared ports): such a datagram is no camera's reply.
    static bool sentHere(const QByteArray &data);

    // Whether a limited broadcast has an interface to leave through: an up,
    // broadcast-capable IPv4 interface (only the named one when a name is
    // given). Without one a broadcast goes nowhere.
    static bool canBroadcast(const QString &onlyInterface = {});

    // Joins or leaves a multicast group on every multicast-capable interface.
    bool joinMulticast(const QHostAddress &group);
    void leaveMulticast(const QHostAddress &group);

signals:
    // Every datagram received, in arrival order, on the thread of the socket.
    // interfaceIndex is the local interface it came in on (0 when unknown).
    void datagramReceived(const QByteArray &data, const QHostAddress &sender, quint16 senderPort,
                          uint interfaceIndex);

private:
    explicit UdpEndpoint(quint16 port);
    void readPending();
    void growReceiveBuffer();

    quint16 m_port;
    QUdpSocket *m_socket;
    std::unique_ptr<DatagramBatchReader> m_batch;
    int m_receiveBuffer = 0;
};
