// The computer's own network adapters: for each interface that is up with
// an IPv4 address, its first address and mask, its default gateway and the
// name servers the resolver uses. The parsing works on texts so that it can
// be checked with fixture files; readAdapters() feeds it from the system.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QSysInfo>
#include <utility>

struct AdapterRecord {
    QString description; // the interface's name
    QString gateway;
    QString ip;
    QString mask;
    QString dns1;
    QString dns2;

    bool operator==(const AdapterRecord &) const = default;
};

// One interface as the system reports it.
struct InterfaceFacts {
    QString name;
    bool up = false;
    bool loopback = false;
    QList<std::pair<QString, QString>> ipv4; // address and mask, in system order
};

// Default gateways by interface name from a kernel route table in the text
// form of /proc/net/route. Of several default routes of one interface the
// one with the lowest metric wins, the first on a tie. The kernel prints each
// address as the 32-bit number it keeps in network order, read in the byte
// order of the machine that wrote the table (byteOrder).
QMap<QString, QString> parseDefaultGateways(const QString &routeTable,
                                             QSysInfo::Endian byteOrder = QSysInfo::ByteOrder);

// The IPv4 name servers of a resolver configuration (resolv.conf text), in
// order; comments and other keywords are skipped.
QStringList parseNameServers(const QString &resolvConf);

// The name servers the computer really asks. When resolv.conf names only the
// local stub of systemd-resolved (127.0.0.53 or 127.0.0.54), the servers
// behind it come from resolved's own list of upstream servers (the text of
// /run/systemd/resolve/resolv.conf), if it has any.
QStringList effectiveNameServers(const QString &resolvConf, const QString &resolvedUpstream);

// Splits a name-server text: the first server runs up to the first comma or
// blank, the second from there up to the next comma or blank; a second
// server shorter than 7 characters counts as none.
std::pair<QString, QString> splitNameServers(const QString &text);

// The adapter records of these interfaces: one per interface that is up,
// is not the loopback and has an IPv4 address other than 0.0.0.0.
// (gateways: by interface name, as parseDefaultGateways gives them.)
QList<AdapterRecord> buildAdapterRecords(const QList<InterfaceFacts> &interfaces,
                                         const QMap<QString, QString> &gateways, const QStringList &nameServers);

// True for an address of 127.0.0.0/8.
bool isLoopbackIPv4(const QString &address);

// The name server to suggest to a camera on this adapter's network. A
// loopback address (a local resolver, systemd-resolved's stub 127.0.0.53)
// means nothing to a camera: the adapter's own servers that are not
// loopback come first; when the adapter names a loopback server, then
// resolved's upstream servers (resolvedUpstream, the text of
// /run/systemd/resolve/resolv.conf) and those of resolvConf; the adapter's
// gateway when none is left. Empty when there is nothing a camera could use.
QString cameraNameServer(const AdapterRecord &adapter, const QString &resolvConf, const QString &resolvedUpstream);
// The same with this computer's resolver files, read now.
QString cameraNameServer(const AdapterRecord &adapter);

// The interfaces of this computer.
QList<InterfaceFacts> systemInterfaces();

// The records of this computer, read from the system now.
QList<AdapterRecord> readAdapters();
