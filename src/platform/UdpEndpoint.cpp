#include "platform/UdpEndpoint.h"

#include "platform/WireLog.h"

#include "platform/BroadcastTarget.h"
#include "platform/DatagramBatch.h"

#include <QHash>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QPointer>
#include <QUdpSocket>

#include <sys/socket.h>

namespace {

QHash<quint16, std::weak_ptr<UdpEndpoint>> &registry()
{
    static QHash<quint16, std::weak_ptr<UdpEndpoint>> endpoints;
    return endpoints;
}

bool hasIPv4(const QNetworkInterface &itf)
{
    for (const QNetworkAddressEntry &e : itf.addressEntries())
        if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
            return true;
    return false;
}

// The interfaces a limited broadcast leaves through.
QList<QNetworkInterface> broadcastInterfaces(const QString &onlyName)
{
    QList<QNetworkInterface> out;
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        const auto flags = itf.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanBroadcast) || !hasIPv4(itf))
            continue;
        if (!onlyName.isEmpty() && itf.name() != onlyName)
            continue;
        out.append(itf);
    }
    return out;
}

} // namespace

std::shared_ptr<UdpEndpoint> UdpEndpoint::acquire(quint16 localPort)
{
    auto &reg = registry();
    if (auto existing = reg.value(localPort).lock())
        return existing;
    std::shared_ptr<UdpEndpoint> endpoint(new UdpEndpoint(localPort));
    reg.insert(localPort, endpoint);
    return endpoint;
}

UdpEndpoint::UdpEndpoint(quint16 port)
    : m_port(port), m_socket(new QUdpSocket(this)), m_batch(std::make_unique<DatagramBatchReader>())
{
    // Discovery broadcasts on the LAN: a SOCKS proxy set for the
    // application would carry neither them nor the cameras' replies.
    m_socket->setProxy(QNetworkProxy::NoProxy);
    connect(m_socket, &QUdpSocket::readyRead, this, &UdpEndpoint::readPending);
}

UdpEndpoint::~UdpEndpoint()
{
    auto &reg = registry();
    auto it = reg.find(m_port);
    if (it != reg.end() && it->expired())
        reg.erase(it);
}

bool UdpEndpoint::bind()
{
    if (isBound())
        return true;
    m_socket->abort();
    if (!m_socket->bind(QHostAddress::AnyIPv4, m_port, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint))
        return false;
    growReceiveBuffer();
    DatagramBatchReader::enableInterfaceInfo(m_socket->socketDescriptor());
    return true;
}

void UdpEndpoint::growReceiveBuffer()
{
    const int fd = int(m_socket->socketDescriptor());
    if (fd < 0)
        return;
    // Beyond the system's limit (net.core.rmem_max) only with the right to
    // force it; otherwise the kernel grants what it allows.
    int wanted = kWantedReceiveBuffer;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &wanted, sizeof wanted) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &wanted, sizeof wanted);
    int granted = 0;
    socklen_t len = sizeof granted;
    if (getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &granted, &len) == 0)
        m_receiveBuffer = granted;
}

quint16 UdpEndpoint::boundPort() const
{
    return m_socket->localPort();
}

bool UdpEndpoint::isBound() const
{
    return m_socket->state() == QAbstractSocket::BoundState;
}

QString UdpEndpoint::errorString() const
{
    return m_socket->errorString();
}

namespace {

// The last distinct datagrams this process sent, so that their echoes are
// not taken for unreadable replies. Requests are few and fixed; the cap
// keeps set commands from piling up.
constexpr int kRememberedSends = 64;

QList<QByteArray> &recentlySent()
{
    static QList<QByteArray> sent;
    return sent;
}

void rememberSent(const QByteArray &data)
{
    QList<QByteArray> &sent = recentlySent();
    if (sent.contains(data))
        return;
    if (sent.size() >= kRememberedSends)
        sent.removeFirst();
    sent.append(data);
}

} // namespace

bool UdpEndpoint::canBroadcast(const QString &onlyInterface)
{
    return !broadcastInterfaces(onlyInterface).isEmpty();
}

bool UdpEndpoint::sentHere(const QByteArray &data)
{
    return recentlySent().contains(data);
}

bool UdpEndpoint::broadcast(const QByteArray &data, quint16 destPort)
{
    rememberSent(data);
    if (!bind())
        return false;
    const BroadcastTarget target = BroadcastTarget::current();
    if (!target.isLimitedBroadcast())
        return sendTo(data, target.address, destPort);

    bool any = false;
    for (const QNetworkInterface &itf : broadcastInterfaces(target.interfaceName)) {
        QNetworkDatagram dgram(data, QHostAddress(QHostAddress::Broadcast), destPort);
        dgram.setInterfaceIndex(uint(itf.index()));
        qCDebug(lcWire).noquote() << QStringLiteral("udp %1 -> broadcast on %2:%3 (%4 bytes)")
                                         .arg(m_port)
                                         .arg(itf.name())
                                         .arg(destPort)
                                         .arg(data.size());
        any |= m_socket->writeDatagram(dgram) == data.size();
    }
    // With no broadcast-capable interface (or a named one that is gone) the
    // system routes the datagram itself.
    if (!any && target.interfaceName.isEmpty())
        any = sendTo(data, QHostAddress(QHostAddress::Broadcast), destPort);
    return any;
}

bool UdpEndpoint::sendToCamera(const QByteArray &data, quint16 destPort, uint interfaceIndex)
{
    if (!bind())
        return false;
    const BroadcastTarget target = BroadcastTarget::current();
    if (!target.isLimitedBroadcast())
        return sendTo(data, target.address, destPort);
    uint index = interfaceIndex;
    if (index == 0 && !target.interfaceName.isEmpty()) {
        const QList<QNetworkInterface> named = broadcastInterfaces(target.interfaceName);
        if (named.isEmpty())
            return false;
        index = uint(named.first().index());
    }
    if (index == 0)
        return sendTo(data, QHostAddress(QHostAddress::Broadcast), destPort);
    QNetworkDatagram dgram(data, QHostAddress(QHostAddress::Broadcast), destPort);
    dgram.setInterfaceIndex(index);
    return m_socket->writeDatagram(dgram) == data.size();
}

bool UdpEndpoint::sendTo(const QByteArray &data, const QHostAddress &to, quint16 destPort)
{
    rememberSent(data);
    if (!bind())
        return false;
    qCDebug(lcWire).noquote()
        << QStringLiteral("udp %1 -> %2:%3 (%4 bytes)").arg(m_port).arg(to.toString()).arg(destPort).arg(data.size());
    return m_socket->writeDatagram(data, to, destPort) == data.size();
}

bool UdpEndpoint::multicast(const QByteArray &data, const QHostAddress &group, quint16 destPort)
{
    rememberSent(data);
    if (!bind())
        return false;
    const BroadcastTarget target = BroadcastTarget::current();
    if (!target.isLimitedBroadcast())
        return sendTo(data, target.address, destPort);
    bool any = false;
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        const auto flags = itf.flags();
        if (!(flags & QNetworkInterface::IsUp) || !(flags & QNetworkInterface::CanMulticast) || !hasIPv4(itf))
            continue;
        if (!target.interfaceName.isEmpty() && itf.name() != target.interfaceName)
            continue;
        QNetworkDatagram dgram(data, group, destPort);
        dgram.setInterfaceIndex(uint(itf.index()));
        any |= m_socket->writeDatagram(dgram) == data.size();
    }
    return any;
}

bool UdpEndpoint::joinMulticast(const QHostAddress &group)
{
    if (!bind())
        return false;
    bool any = false;
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        if ((itf.flags() & QNetworkInterface::IsUp) && (itf.flags() & QNetworkInterface::CanMulticast) && hasIPv4(itf))
            any |= m_socket->joinMulticastGroup(group, itf);
    }
    return any;
}

void UdpEndpoint::leaveMulticast(const QHostAddress &group)
{
    if (isBound())
        m_socket->leaveMulticastGroup(group);
}

void UdpEndpoint::readPending()
{
    // A burst is read in slices, so that timers and the window get their
    // turn between them even while datagrams keep coming. The next slice is
    // left to the socket's own read notification. Nothing else may read:
    // the socket reports readiness once per read, and a notification that
    // finds the queue already emptied by another reader leaves it waiting
    // for a read that never comes, with later datagrams stuck in the kernel.
    constexpr int kSlice = 256;
    // A handler may drop the last reference to this endpoint.
    QPointer<UdpEndpoint> self(this);
    int taken = 0;
    bool batches = true;
    while (batches && taken < kSlice) {
        QList<ReceivedDatagram> got;
        const auto status = m_batch->read(m_socket->socketDescriptor(), kSlice - taken, got);
        batches = status == DatagramBatchReader::Status::Read;
        taken += int(got.size());
        for (const ReceivedDatagram &d : got) {
            emit datagramReceived(d.data, d.sender, d.senderPort, d.interfaceIndex);
            if (!self)
                return;
        }
    }
    // The socket re-arms its read notification only on a read of its own
    // that reaches the system, so one is made with a size given (asking
    // the size first would stop at an empty queue without re-arming). It
    // also reads one at a time where the system has no batch read. An
    // empty queue reads as an invalid datagram; a failed read ends the
    // slice too and the next notification goes on.
    for (; taken <= kSlice; ++taken) {
        const QNetworkDatagram d = m_socket->receiveDatagram(DatagramBatchReader::kSlotBytes);
        if (!d.isValid())
            return;
        qCDebug(lcWire).noquote() << QStringLiteral("udp %1 <- %2:%3 (%4 bytes)")
                                         .arg(m_port)
                                         .arg(d.senderAddress().toString())
                                         .arg(d.senderPort())
                                         .arg(d.data().size());
        emit datagramReceived(d.data(), d.senderAddress(), quint16(d.senderPort()), d.interfaceIndex());
        if (!self)
            return;
    }
}
