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
#include <optional>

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

// What the rules do to datagrams to the camera ports: the ports they
// surely drop, and those they may drop (doctor could not tell: a jump to a
// chain it cannot see, a rule it cannot judge that may let them in). The
// walk follows jump and goto into user chains. A ruleset with no input
// filter drops none.
struct FirewallVerdicts {
    QList<quint16> dropped;
    QList<quint16> unsure;
};
// `nft list ruleset` or a ruleset file.
FirewallVerdicts nftVerdicts(const QString &ruleset, const QList<quint16> &ports);
// `nft -j list ruleset`; nullopt when the text is no nft JSON.
std::optional<FirewallVerdicts> nftJsonVerdicts(const QByteArray &json, const QList<quint16> &ports);
// `iptables -S` (every chain of the filter table).
FirewallVerdicts iptablesVerdicts(const QString &rules, const QList<quint16> &ports);

// The surely dropped ports alone.
QList<quint16> nftDroppedPorts(const QString &ruleset, const QList<quint16> &ports);
QList<quint16> iptablesDroppedPorts(const QString &rules, const QList<quint16> &ports);
// ufw: active is set from the "Status:" line.
QList<quint16> ufwDroppedPorts(const QString &status, const QList<quint16> &ports, bool *active);
