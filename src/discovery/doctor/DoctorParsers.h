// Pure readers of what the doctor checks get from the system: the socket
// list of ss, the interfaces, and the host firewall's rules as nft, iptables
// and ufw print them. Firewall rules are judged the way a packet meets them:
// the first rule that matches a camera port decides, otherwise the chain's
// policy.
#pragma once

#include "discovery/doctor/DoctorReport.h"

#include <QList>
#include <QMap>
#include <QString>

// Processes by local UDP port, from `ss -H -a -u -n -p` output: "name (pid
// N)" for each, or "another program" for a socket whose owner ss does not
// show.
QMap<quint16, QStringList> parseSsHolders(const QString &ssOutput);

// One interface as the system reports it.
struct DoctorInterfaceFacts {
    QString name;
    bool up = false;
    bool loopback = false;
    bool canBroadcast = false;
    QStringList ipv4; // "192.168.1.20/24"
};

// Which interfaces a limited broadcast leaves through; chosen is the name of
// the only interface to use, empty for all.
QList<InterfaceCheck> judgeInterfaces(const QList<DoctorInterfaceFacts> &facts, const QString &chosen);

// The camera ports the rules drop. A ruleset with no input filter drops none.
QList<quint16> nftDroppedPorts(const QString &ruleset, const QList<quint16> &ports);
QList<quint16> iptablesDroppedPorts(const QString &rules, const QList<quint16> &ports);
// ufw: active is set from the "Status:" line.
QList<quint16> ufwDroppedPorts(const QString &status, const QList<quint16> &ports, bool *active);
