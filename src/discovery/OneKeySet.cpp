/*
 * Chooses the local adapter that faces a camera and proposes the camera's new address for a
 * one-key move, comparing addresses as numbers built from their four bytes.
 */
#include "discovery/OneKeySet.h"

#include "model/Addresses.h"

#include <QNetworkInterface>

namespace {

quint32 toNumber(const IPv4Bytes &b)
{
    return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | quint32(b[3]);
}

} // namespace

bool sameSubnet(const QString &a, const QString &b, const QString &mask)
{
    const auto x = IPToBytes(a.trimmed());
    const auto y = IPToBytes(b.trimmed());
    const auto m = IPToBytes(mask.trimmed());
    // Any unparsable address or mask makes the two addresses count as being in different subnets.
    if (!x || !y || !m)
        return false;
    return (toNumber(*x) & toNumber(*m)) == (toNumber(*y) & toNumber(*m));
}

std::optional<AdapterRecord> adapterTowardsCamera(const QList<AdapterRecord> &adapters, const QString &cameraIp,
                                                  const QString &interfaceName)
{
    if (adapters.isEmpty())
        return std::nullopt;
    if (!interfaceName.isEmpty()) {
        for (const AdapterRecord &a : adapters)
            if (a.description == interfaceName)
                return a;
    }
    for (const AdapterRecord &a : adapters)
        if (sameSubnet(a.ip, cameraIp, a.mask))
            return a;
    return adapters.first();
}

std::optional<AdapterRecord> adapterTowardsCamera(const QList<AdapterRecord> &adapters, const TDevInfo &camera)
{
    // Interface index 0 gives no name, so the adapter is then chosen by subnet or falls back to
    // the first one.
    const QString name = camera.interfaceIndex
        ? QNetworkInterface::interfaceNameFromIndex(int(camera.interfaceIndex))
        : QString();
    return adapterTowardsCamera(adapters, camera.szIP, name);
}

OneKeyProposal proposeOneKey(const QString &cameraIp, const QString &computerIp, const QString &computerMask)
{
    const QString camera = cameraIp.trimmed();
    if (!isDottedIPv4(camera) || !isDottedIPv4(computerIp.trimmed()))
        return {OneKeyProposal::Kind::Invalid, {}};
    // Compared as numbers, so "010" and "10" count as the same third number.
    const IPv4Bytes cam = *IPToBytes(camera);
    const IPv4Bytes pc = *IPToBytes(computerIp.trimmed());
    const bool maskKnown = isDottedIPv4(computerMask.trimmed());
    if (maskKnown && sameSubnet(camera, computerIp, computerMask))
        return {OneKeyProposal::Kind::AlreadyThere, camera};
    // When the third numbers already agree, changing the third number cannot help: with a known
    // mask this is CannotMove, and without one it counts as already there.
    if (cam[2] == pc[2])
        return {maskKnown ? OneKeyProposal::Kind::CannotMove : OneKeyProposal::Kind::AlreadyThere, camera};
    IPv4Bytes moved = cam;
    moved[2] = pc[2];
    return {OneKeyProposal::Kind::Move, BytesToIP(moved)};
}
