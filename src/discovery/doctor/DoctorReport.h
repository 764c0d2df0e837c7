// What "doctor" finds out about why cameras may be missing: the discovery
// ports this computer could not open (and who holds them), the interfaces
// the broadcast leaves through or skips, the host firewall's rules for the
// ports cameras answer on, and the replies the last scan heard but could not
// read. The checks fill a DoctorReport; the report is printed as text or
// JSON by pure functions.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

struct PortCheck {
    quint16 port = 0;
    QString purpose;      // "Dask and Daskom replies", ...
    bool bound = false;
    QString error;        // why it could not be bound
    QStringList holders;  // processes that hold it, as "name (pid N)", where ss can tell
};

enum class InterfaceUse {
    Used,
    Down,
    Loopback,
    NoIPv4,
    NoBroadcast,
    NotChosen, // a BroadcastInterface setting names another one
};

struct InterfaceCheck {
    QString name;
    InterfaceUse use = InterfaceUse::Used;
    QStringList addresses; // "192.168.1.20/24"
};

struct FirewallCheck {
    QString source;           // "nftables", "iptables", "ufw"
    bool readable = false;    // false: the rules could not be read (no root, tool missing)
    bool active = true;       // ufw: "Status: inactive" is not active
    QList<quint16> dropped;   // camera ports the rules drop
    QString note;             // what was read, or why nothing could be
};

struct ReplyCount {
    QString family;
    int parsed = 0;
    int unparsed = 0;
};

struct DoctorReport {
    QList<PortCheck> ports;
    QString broadcastAddress; // where discovery broadcasts go
    QList<InterfaceCheck> interfaces;
    QList<FirewallCheck> firewalls;
    QList<ReplyCount> replies; // empty when no scan ran
    int camerasListed = -1;    // -1 when no scan ran

    // Something here can keep cameras out of the list.
    bool hasProblems() const;
};

// The report as text for people (English), and as JSON.
QString doctorText(const DoctorReport &report);
QJsonObject doctorJson(const DoctorReport &report);

QString interfaceUseText(InterfaceUse use);
