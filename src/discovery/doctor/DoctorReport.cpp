/*
 * Answers whether a DoctorReport shows a problem, and renders the report as JSON with English
 * purpose, error and note texts. doctorJson lists ports, interfaces and firewalls, then adds a
 * "scan" object only when a scan ran. Its "problems" field is hasProblems, the same test that
 * closes the worded report.
 */
#include "discovery/doctor/DoctorReport.h"

#include <QJsonArray>

namespace {

const char *useKey(InterfaceUse use)
{
    switch (use) {
    case InterfaceUse::Used: return "used";
    case InterfaceUse::Down: return "down";
    case InterfaceUse::Loopback: return "loopback";
    case InterfaceUse::NoIPv4: return "no-ipv4";
    case InterfaceUse::NoBroadcast: return "no-broadcast";
    case InterfaceUse::NotChosen: return "not-chosen";
    }
    // Reached only for a value outside the enumerators.
    return "";
}

// The port's error as the JSON report has always given it.
QString jsonPortError(const PortCheck &p)
{
    // A shared port's error is this fixed text, whatever p.error holds.
    if (p.shared)
        return QStringLiteral("shared with another program, which may take the answers");
    return p.error;
}

} // namespace

// A problem is any port not opened, no interface in use (an empty list included), any firewall
// with surely dropped ports, or any reply not understood. Unsure ports, unreadable firewalls and
// zero cameras listed do not count.
bool DoctorReport::hasProblems() const
{
    for (const PortCheck &p : ports)
        if (!p.bound)
            return true;
    bool anyUsed = false;
    for (const InterfaceCheck &i : interfaces)
        anyUsed = anyUsed || i.use == InterfaceUse::Used;
    if (!anyUsed)
        return true;
    for (const FirewallCheck &f : firewalls)
        if (!f.dropped.isEmpty())
            return true;
    for (const ReplyCount &r : replies)
        if (r.unparsed > 0)
            return true;
    return false;
}

QString jsonPortPurpose(const PortCheck &port)
{
    switch (port.role) {
    case PortRole::Replies: return port.family + QStringLiteral(" replies");
    case PortRole::Requests: return port.family + QStringLiteral(" requests");
    case PortRole::Multicast: return port.family + QStringLiteral(" multicast");
    }
    return port.family;
}

QString jsonFirewallNote(const FirewallCheck &f)
{
    // A readable firewall's note is the command or file its rules came from.
    if (f.readable)
        return f.read;
    switch (f.unread) {
    case FirewallUnread::NeedsRoot: return QStringLiteral("needs root: %1").arg(f.command);
    case FirewallUnread::NoAnswer: return QStringLiteral("%1 did not answer in time").arg(f.command);
    }
    return {};
}

QJsonObject doctorJson(const DoctorReport &report)
{
    QJsonArray ports;
    // Every port object carries "error" and "holders", whether they are empty or not.
    for (const PortCheck &p : report.ports)
        ports.append(QJsonObject{{"port", p.port}, {"purpose", jsonPortPurpose(p)}, {"bound", p.bound},
                                 {"error", jsonPortError(p)}, {"holders", QJsonArray::fromStringList(p.holders)}});
    QJsonArray interfaces;
    // Each interface carries both its use code, e.g. "no-ipv4", and "used", which is true only for
    // InterfaceUse::Used.
    for (const InterfaceCheck &i : report.interfaces)
        interfaces.append(QJsonObject{{"name", i.name}, {"use", QString::fromLatin1(useKey(i.use))},
                                      {"used", i.use == InterfaceUse::Used},
                                      {"addresses", QJsonArray::fromStringList(i.addresses)}});
    QJsonArray firewalls;
    for (const FirewallCheck &f : report.firewalls) {
        QJsonArray dropped, unsure;
        for (quint16 p : f.dropped)
            dropped.append(p);
        for (quint16 p : f.unsure)
            unsure.append(p);
        firewalls.append(QJsonObject{{"source", f.source}, {"readable", f.readable}, {"active", f.active},
                                     {"dropped_ports", dropped}, {"unsure_ports", unsure}, {"note", jsonFirewallNote(f)}});
    }
    QJsonObject out{{"ports", ports}, {"broadcast", report.broadcastAddress}, {"interfaces", interfaces},
                    {"firewalls", firewalls}, {"problems", report.hasProblems()}};
    // No scan ran when camerasListed is -1; a scan that listed zero cameras still gets its object.
    if (report.camerasListed >= 0) {
        QJsonArray replies;
        for (const ReplyCount &r : report.replies)
            replies.append(QJsonObject{{"family", r.family}, {"parsed", r.parsed}, {"unparsed", r.unparsed}});
        out.insert("scan", QJsonObject{{"cameras", report.camerasListed},
                                       {"replies", replies},
                                       {"other_devices", report.otherDevices}});
    }
    return out;
}
