// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/NeighbourCheck.h"

#include "commission/Ipv4Range.h"
#include "commission/NeighbourTable.h"

#include <QFile>
#include <QHostAddress>
#include <QNetworkDatagram>
#include <QTimer>
#include <QUdpSocket>

namespace {

// Finds which addresses a host already answers at. Each address is sent one small datagram through
// the interface whose subnet holds it. After the wait, the neighbour table file is read, and each
// address is reported as in use, free or not checked. The findings table is shared between the
// sending step and the delayed read.
constexpr quint16 kDiscardPort = 9;
// The table of a busy network is a few hundred lines; anything far larger
// is not read.
constexpr qint64 kTableCap = 1 << 20;

} // namespace

const LocalAddress *facingInterface(quint32 ip, const QList<LocalAddress> &local)
{
    for (const LocalAddress &a : local) {
        // Loopback and /31 or /32 interfaces are passed over, as is an interface whose own address
        // is the one asked about. The pointer returned points into the caller's list.
        if (a.loopback || a.prefixLength <= 0 || a.prefixLength > 30 || a.ip == ip)
            continue;
        if (subnetOf(a.ip, a.prefixLength).contains(ip))
            return &a;
    }
    return nullptr;
}

NeighbourCheck::NeighbourCheck(QObject *parent) : QObject(parent) {}

void NeighbourCheck::check(const QList<quint32> &addresses, const QList<LocalAddress> &local, int waitMs,
                           std::function<void(const NeighbourFindings &)> done)
{
    // Shared so that both the early NotChecked entries and the delayed read fill the same table.
    auto findings = std::make_shared<NeighbourFindings>();
    QList<quint32> asked;
    auto *socket = new QUdpSocket(this);
    // Bound first: the interface choice of each datagram needs a socket
    // that is open.
    socket->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    for (quint32 ip : addresses) {
        const LocalAddress *facing = facingInterface(ip, local);
        if (!facing) {
            findings->insert(ip, {NeighbourState::NotChecked, {}});
            continue;
        }
        QNetworkDatagram d(QByteArray(1, '\0'), QHostAddress(ip), kDiscardPort);
        d.setInterfaceIndex(facing->interfaceIndex);
        // A datagram that cannot leave leaves the address unchecked.
        if (socket->writeDatagram(d) < 0) {
            findings->insert(ip, {NeighbourState::NotChecked, {}});
            continue;
        }
        asked.append(ip);
    }
    // With nothing sent there is nothing to wait for, but done is still called from the event loop
    // rather than inside check.
    if (asked.isEmpty()) {
        socket->deleteLater();
        QTimer::singleShot(0, this, [findings, done = std::move(done)]() { done(*findings); });
        return;
    }
    QTimer::singleShot(qMax(0, waitMs), this, [this, socket, asked, findings, done = std::move(done)]() {
        socket->deleteLater();
        QFile f(m_tablePath);
        const bool read = f.open(QIODevice::ReadOnly);
        // At most kTableCap bytes are read as Latin-1. A table that cannot be opened turns every
        // asked address into NotChecked, never Free.
        const QString text = read ? QString::fromLatin1(f.read(kTableCap)) : QString();
        QHash<quint32, NeighbourEntry> answered;
        for (const NeighbourEntry &e : parseNeighbourTable(text))
            if (e.answered)
                answered.insert(e.ip, e);
        for (quint32 ip : asked) {
            // Only addresses that were actually sent to are judged here; the rest already hold
            // NotChecked.
            if (!read)
                findings->insert(ip, {NeighbourState::NotChecked, {}});
            else if (answered.contains(ip))
                findings->insert(ip, {NeighbourState::InUse, answered.value(ip).mac});
            else
                findings->insert(ip, {NeighbourState::Free, {}});
        }
        done(*findings);
    });
}
