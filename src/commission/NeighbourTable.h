// SPDX-License-Identifier: GPL-3.0-or-later
// The kernel's IPv4 neighbour table as /proc/net/arp prints it:
//   IP address  HW type  Flags  HW address  Mask  Device
// An entry whose flags hold "complete" (0x2) with a hardware address other
// than all zeros is a host that answered; an incomplete or failed one shows
// flags 0x0 and zeros.
#pragma once

#include <QList>
#include <QString>

struct NeighbourEntry {
    quint32 ip = 0; // host order
    QString mac;    // as printed, lower case
    QString device;
    bool answered = false;

    bool operator==(const NeighbourEntry &) const = default;
};

// The readable lines of the table; the header and malformed lines are
// skipped.
QList<NeighbourEntry> parseNeighbourTable(QStringView text);
