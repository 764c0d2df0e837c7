// Where a broadcast goes: the BroadcastAddress setting (or an override from
// the command line) and, for the limited broadcast, which interfaces.
#pragma once

#include <QHostAddress>
#include <QString>
#include <optional>

struct BroadcastTarget {
    QHostAddress address{QHostAddress::Broadcast};
    QString interfaceName; // empty: every up, broadcast-capable IPv4 interface

    bool isLimitedBroadcast() const { return address == QHostAddress(QHostAddress::Broadcast); }

    // The process-wide target: the override when one is set, else settings.
    static BroadcastTarget current();
    static void setOverride(std::optional<BroadcastTarget> target);
    // Parses an address text; nothing for text that is not an IPv4 address.
    static std::optional<QHostAddress> parseAddress(const QString &text);
};
