// SPDX-License-Identifier: GPL-3.0-or-later
// Which addresses a host already answers at, found without root: one
// datagram to the discard port of each address, sent through the interface
// whose subnet holds it, makes the kernel ask for the address on the wire;
// after a short wait the neighbour table says who answered. All addresses
// are asked at once, so a whole /24 takes one wait. An address no
// interface faces is reported as not checked, never as free.
#pragma once

#include "commission/AddressPlanner.h"
#include "model/AddressHints.h"

#include <QObject>
#include <functional>

class NeighbourCheck final : public QObject {
    Q_OBJECT
public:
    static constexpr int kDefaultWaitMs = 1500;

    explicit NeighbourCheck(QObject *parent = nullptr);

    // Where the table is read (tests give a file of their own).
    void setTablePath(const QString &path) { m_tablePath = path; }

    // Checks the addresses, then calls done once, after at most waitMs
    // (plus the time to read the table).
    void check(const QList<quint32> &addresses, const QList<LocalAddress> &local, int waitMs,
               std::function<void(const NeighbourFindings &)> done);

private:
    QString m_tablePath = QStringLiteral("/proc/net/arp");
};

// The interface of this computer whose subnet holds the address (not the
// loopback, not the address itself); nothing when none does.
const LocalAddress *facingInterface(quint32 ip, const QList<LocalAddress> &local);
