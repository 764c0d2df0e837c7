// The doctor's report as lines of phrases: which sentences the report says,
// in what order, and with which values, but not their wording. Each phrase
// is a code and its arguments; a language table turns the codes into text
// (i18n/DoctorTexts), so the command line and the window say the same
// things, each in its own language.
#pragma once

#include "discovery/doctor/DoctorReport.h"

#include <QList>
#include <QStringList>

// Every phrase the report can say. The arguments each takes are listed
// beside it; texts that start a line carry their own indent.
enum class DoctorPhrase {
    PortsHeading,       // the heading of the port section
    PortNumber,         // %1 the port, padded
    PortOk,             // the port could be opened
    PortInUse,          // it could not
    PurposeReplies,     // %1 family: where its replies arrive
    PurposeRequests,    // %1 family: where its requests leave from
    PurposeMulticast,   // %1 family: its multicast group
    PortNotOpened,      // follows the purpose of a port in use
    PortError,          // %1 the system's reason
    PortShared,         // another program holds the port as well
    PortHeldBy,         // %1 the programs holding it
    PortAdvice,         // what to do about a port in use
    BroadcastHeading,   // %1 the broadcast address
    InterfaceName,      // %1 the interface, padded
    InterfaceUsed,
    InterfaceDown,
    InterfaceLoopback,
    InterfaceNoIPv4,
    InterfaceNoBroadcast,
    InterfaceNotChosen,
    InterfaceAddresses, // %1 its IPv4 addresses
    NoInterface,        // no interface can carry the search
    FirewallHeading,
    NoFirewall,
    FirewallSource,     // %1 "nftables", "iptables", "ufw"
    FirewallNeedsRoot,  // %1 the command that reads the rules as root
    FirewallNoAnswer,   // %1 the tool that did not answer
    FirewallInactive,
    FirewallOpen,
    FirewallDrops,      // %1 the dropped ports
    FirewallUnsure,     // %1 the ports whose fate doctor could not tell
    ScanHeading,        // %1 the number of cameras listed
    RepliesRead,        // %1 family, padded; %2 replies read
    RepliesUnread,      // %1 datagrams not understood
    OtherDevices,       // %1 WS-Discovery devices that are no camera (computers, printers)
    ProblemsFound,
    NoProblem,
    Count
};

struct DoctorWords {
    DoctorPhrase phrase;
    QStringList args;
};

// One line of the report; an empty line separates sections.
using DoctorLine = QList<DoctorWords>;

QList<DoctorLine> doctorLines(const DoctorReport &report);
