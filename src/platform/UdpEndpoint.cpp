#include "platform/UdpEndpoint.h"

#include "platform/BroadcastTarget.h"

#include <QHash>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QPointer>
#include <QUdpSocket>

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

UdpEndpoint::UdpEndpoint(quint16 port) : m_port(port), m_socket(new QUdpSocket(this))
{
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
    return m_socket->bind(QHostAddress::AnyIPv4, m_port,
                          QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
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
        any |= m_socket->writeDatagram(dgram) == data.size();
    }
    // With no broadcast-capable interface (or a named one that is gone) the
    // system routes the datagram itself.
    if (!any && target.interfaceName.isEmpty())
        any = sendTo(data, QHostAddress(QHostAddress::Broadcast), destPort);
    return any;
}

bool UdpEndpoint::sendTo(const QByteArray &data, const QHostAddress &to, quint16 destPort)
{
    rememberSent(data);
    if (!bind())
        return false;
    return m_socket->writeDatagram(data, to, destPort) == data.size();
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
    // A handler may drop the last reference to this endpoint.
    QPointer<UdpEndpoint> self(this);
    while (self && m_socket->hasPendingDatagrams()) {
        const QNetworkDatagram d = m_socket->receiveDatagram();
        if (!d.isValid())
            continue;
        emit datagramReceived(d.data(), d.senderAddress(), quint16(d.senderPort()));
    }
}
