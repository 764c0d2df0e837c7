/*
 * Lists one entry per IPv4 address on each interface that is up. Each entry carries the interface
 * name and index, the address as a 32-bit number, the prefix length and whether the interface is
 * loopback.
 */
#include "platform/LocalAddresses.h"

#include <QNetworkInterface>

QList<LocalAddress> systemLocalAddresses()
{
    QList<LocalAddress> out;
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        if (!itf.flags().testFlag(QNetworkInterface::IsUp))
            continue;
        for (const QNetworkAddressEntry &e : itf.addressEntries()) {
            if (e.ip().protocol() != QAbstractSocket::IPv4Protocol)
                continue;
            out.append({itf.name(), uint(itf.index()), e.ip().toIPv4Address(), e.prefixLength(),
                        itf.flags().testFlag(QNetworkInterface::IsLoopBack)});
        }
    }
    return out;
}
