// What "doctor" finds out about why cameras may be missing: the discovery
// ports this computer could not open (and who holds them), the interfaces
// the broadcast leaves through or skips, the host firewall's rules for the
// ports cameras answer on, and the replies the last scan heard but could not
// read. The checks fill a DoctorReport with facts and codes, never with
// sentences: the report is worded per language from its lines (DoctorLines)
// and printed as JSON by pure functions.
#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

// What a discovery port carries for its family.
enum class PortRole {
    Replies,
    Requests,
    Multicast,
};

struct PortCheck {
    quint16 port = 0;
    QString family;       // "Dask", ...
    PortRole role = PortRole::Replies;
    bool bound = false;
    bool shared = false;  // opened, but another program holds it too
    QString error;        // the system's reason it could not be opened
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

// Why a firewall's rules could not be read.
enum class FirewallUnread {
    NeedsRoot, // command: what to run as root to read them
    NoAnswer,  // command: the tool that did not answer in time
};

struct FirewallCheck {
    QString source;           // "nftables", "iptables", "ufw"
    bool readable = false;    // false: the rules could not be read (no root, tool missing)
    bool active = true;       // ufw: "Status: inactive" is not active
    QList<quint16> dropped;   // camera ports the rules drop
    QList<quint16> unsure;    // camera ports they may drop: doctor could not tell
    QString read;             // readable: the command or file the rules came from
    FirewallUnread unread = FirewallUnread::NeedsRoot; // not readable: why
    QString command;          // not readable: see FirewallUnread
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
    // Devices that answered the ONVIF search without being cameras (a
    // computer or printer answers every WS-Discovery probe): not listed.
    int otherDevices = 0;

    // Something here can keep cameras out of the list.
    bool hasProblems() const;
};

// The report as JSON. Its "purpose" and "note" texts are English.
QJsonObject doctorJson(const DoctorReport &report);

// "Dask replies", as the JSON report names a port's purpose.
QString jsonPortPurpose(const PortCheck &port);
// "needs root: sudo nft list ruleset", as the JSON report notes what was
// read from a firewall, or why nothing could be.
QString jsonFirewallNote(const FirewallCheck &firewall);
