// Hints that make the device list explain itself: whether this computer can
// reach a camera at the address it reports (the camera must sit in the
// subnet of the interface it answered through, which a camera at its factory
// address usually does not), and which addresses are used twice (two
// cameras, or a camera and this computer). Pure functions over the rows'
// addresses and the computer's own addresses.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

// One IPv4 address of this computer.
struct LocalAddress {
    QString interfaceName;
    uint interfaceIndex = 0;
    quint32 ip = 0; // host order
    int prefixLength = 0;
    bool loopback = false;

    bool operator==(const LocalAddress &) const = default;
};

// What the hints need of one list row.
struct HintRow {
    QString ip;
    QString mac;
    qint32 family = 0;
    uint interfaceIndex = 0; // the interface the reply came in on; 0 unknown

    bool operator==(const HintRow &) const = default;
};

enum class Reachability {
    Reachable,      // in the subnet of the interface it answered through
    OutsideSubnet,  // not in that subnet (nor, when that is unknown, any other)
    NoAddress,      // no usable address (empty, malformed, 0.0.0.0)
    Unknown,        // nothing to judge by: no IPv4 address but loopback, or it answered over loopback
};

enum class ConflictKind {
    OtherCamera, // another row reports the same address
    Computer,    // one of this computer's own addresses
};

struct AddressConflict {
    ConflictKind kind = ConflictKind::OtherCamera;
    int row = -1;          // OtherCamera: that row
    QString interfaceName; // Computer: the interface that holds the address

    bool operator==(const AddressConflict &) const = default;
};

struct AddressHint {
    Reachability reachability = Reachability::Unknown;
    QStringList subnets; // the subnets judged by, as "192.168.1.0/24"
    QList<AddressConflict> conflicts;

    bool operator==(const AddressHint &) const = default;
    bool needsAttention() const
    {
        return reachability == Reachability::OutsideSubnet || reachability == Reachability::NoAddress ||
               !conflicts.isEmpty();
    }
};

// The hint of every row, in row order (work in proportion to the rows).
QList<AddressHint> addressHints(const QList<HintRow> &rows, const QList<LocalAddress> &local);

// Who already uses an address that a camera is about to get: the other rows
// (not the one at changingRow, nor rows of the same device) and this
// computer. Empty when the address is free or not a usable address.
QList<AddressConflict> conflictsForAddress(const QString &ip, const QString &mac, int changingRow,
                                           const QList<HintRow> &rows, const QList<LocalAddress> &local);

// The address of a row as a number (host order); nothing for an empty or
// malformed address, 0.0.0.0 or 255.255.255.255.
std::optional<quint32> usableAddress(const QString &text);
// Whether ip lies in the subnet of a local address.
bool inSubnetOf(quint32 ip, const LocalAddress &local);

// "192.168.1.0/24".
QString subnetText(quint32 ip, int prefixLength);
// The prefix length of a dotted netmask ("255.255.255.0" gives 24); nothing
// for a mask whose ones do not run together.
std::optional<int> prefixLengthOfMask(const QString &mask);

// English texts for the command line's JSON: why a camera is not reachable
// (empty when it is) and what one conflict is.
QString reachabilityReason(const AddressHint &hint);
QString conflictText(const AddressConflict &conflict, const QList<HintRow> &rows);
// The same, given the MAC of the other camera (empty when unknown).
QString conflictTextWithMac(const AddressConflict &conflict, const QString &otherMac);
