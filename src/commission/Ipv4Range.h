// SPDX-License-Identifier: GPL-3.0-or-later
// IPv4 addresses as numbers, for walking and checking a subnet.
#pragma once

#include <QString>
#include <optional>

// Host-order number of a canonical dotted address; nothing for anything else.
std::optional<quint32> ipv4Number(const QString &text);
QString ipv4Text(quint32 number);

// The prefix length of a subnet mask with contiguous ones (255.255.255.0 is
// 24); nothing for a mask with a hole or an address that is none.
std::optional<int> maskPrefix(const QString &mask);
quint32 prefixMask(int prefix);

struct Subnet {
    quint32 network = 0;
    int prefix = 0;

    quint32 mask() const { return prefixMask(prefix); }
    quint32 broadcast() const { return network | ~mask(); }
    bool contains(quint32 ip) const { return (ip & mask()) == network; }
    // Neither the network nor the broadcast address (a /31 or /32 has no
    // such pair to avoid).
    bool isHost(quint32 ip) const
    {
        return contains(ip) && (prefix >= 31 || (ip != network && ip != broadcast()));
    }
    QString text() const { return ipv4Text(network) + u'/' + QString::number(prefix); }
    bool operator==(const Subnet &) const = default;
};

Subnet subnetOf(quint32 ip, int prefix);
