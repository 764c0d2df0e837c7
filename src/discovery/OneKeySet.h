// The one-key set: a camera on a foreign subnet is moved into the
// computer's subnet by giving its address the third number of the
// computer's address, everything else unchanged. The computer's address is
// the one of the adapter the camera answered through.
#pragma once

#include "model/DevInfo.h"
#include "platform/Adapters.h"

#include <QList>
#include <QString>
#include <optional>

// The adapter that stands for "this computer" towards a camera: the one
// named interfaceName (the interface its reply came in on) when it is in
// the list, else the one whose subnet holds the camera's address, else the
// first adapter. The list holds only up, non-loopback IPv4 adapters, so a
// loopback interface is never taken. Nothing when the list is empty.
std::optional<AdapterRecord> adapterTowardsCamera(const QList<AdapterRecord> &adapters,
                                                  const QString &cameraIp, const QString &interfaceName = {});

// The same for a listed camera: the interface is the one its last reply
// came in on, as the list recorded it.
std::optional<AdapterRecord> adapterTowardsCamera(const QList<AdapterRecord> &adapters, const TDevInfo &camera);

struct OneKeyProposal {
    enum class Kind {
        Move,          // newIp differs from the camera's address
        AlreadyThere,  // the camera is in the computer's subnet: nothing to send
        CannotMove,    // the third numbers agree, yet the subnets differ: the
                       // third number alone cannot bring the camera over
        Invalid,       // one of the two addresses is not a dotted IPv4 address
    };
    Kind kind = Kind::Invalid;
    QString newIp;
};

// The camera's address with its third number replaced by the computer's.
// With the computer's subnet mask, "already there" means in that subnet
// (10.0.1.7 is not in 192.168.1.10/24, though the third numbers agree);
// without a valid mask only the third numbers are compared.
OneKeyProposal proposeOneKey(const QString &cameraIp, const QString &computerIp, const QString &computerMask = {});

// True when both addresses lie in the same subnet under mask (all dotted).
bool sameSubnet(const QString &a, const QString &b, const QString &mask);
