// The computer's own network adapters: for each interface that is up with
// an IPv4 address, its first address and mask, its default gateway and the
// name servers the resolver uses. The parsing works on texts so that it can
// be checked with fixture files; readAdapters() feeds it from the system.
#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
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
// one with the lowest metric wins, the first on a tie.
QMap<QString, QString> parseDefaultGateways(const QString &routeTable);

// The IPv4 name servers of a resolver configuration (resolv.conf text), in
// order; comments and other keywords are skipped.
QStringList parseNameServers(const QString &resolvConf);

// Splits a name-server text: the first server runs up to the first comma or
// blank, the second from there up to the next comma or blank; a second
// server shorter than 7 characters counts as none.
std::pair<QString, QString> splitNameServers(const QString &text);

// The adapter records of these interfaces: one per interface that is up,
// is not the loopback and has an IPv4 address other than 0.0.0.0.
QList<AdapterRecord> buildAdapterRecords(const QList<InterfaceFacts> &interfaces, const QString &routeTable,
                                         const QString &resolvConf);

// The interfaces of this computer.
QList<InterfaceFacts> systemInterfaces();

// The records of this computer, read from the system now.
QList<AdapterRecord> readAdapters();
