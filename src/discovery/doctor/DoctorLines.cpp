/*
 * Turns a DoctorReport into lines of phrase codes with their arguments, in a fixed section order:
 * ports, broadcast address and interfaces, firewalls, the last scan when one ran, then a closing
 * verdict. An empty DoctorLine separates sections. Each helper builds one line from one check,
 * picking phrases by the check's flags, and doctorLines only orders those lines and adds headings.
 * The closing phrase comes from DoctorReport::hasProblems, the same test the JSON report gives as
 * "problems".
 */
#include "discovery/doctor/DoctorLines.h"

namespace {

// Joins ports in list order, as "9999, 10000"; an empty list gives an empty string.
QString portList(const QList<quint16> &ports)
{
    QStringList t;
    for (quint16 p : ports)
        t.append(QString::number(p));
    return t.join(QStringLiteral(", "));
}

DoctorPhrase purposePhrase(PortRole role)
{
    switch (role) {
    case PortRole::Replies: return DoctorPhrase::PurposeReplies;
    case PortRole::Requests: return DoctorPhrase::PurposeRequests;
    case PortRole::Multicast: return DoctorPhrase::PurposeMulticast;
    }
    // Reached only for a value outside the enumerators, since each case returns.
    return DoctorPhrase::PurposeReplies;
}

DoctorPhrase usePhrase(InterfaceUse use)
{
    switch (use) {
    case InterfaceUse::Used: return DoctorPhrase::InterfaceUsed;
    case InterfaceUse::Down: return DoctorPhrase::InterfaceDown;
    case InterfaceUse::Loopback: return DoctorPhrase::InterfaceLoopback;
    case InterfaceUse::NoIPv4: return DoctorPhrase::InterfaceNoIPv4;
    case InterfaceUse::NoBroadcast: return DoctorPhrase::InterfaceNoBroadcast;
    case InterfaceUse::NotChosen: return DoctorPhrase::InterfaceNotChosen;
    }
    return DoctorPhrase::InterfaceUsed;
}

// A line of one phrase.
DoctorLine say(DoctorPhrase phrase, const QStringList &args = {})
{
    return DoctorLine{DoctorWords{phrase, args}};
}

DoctorLine portLine(const PortCheck &p)
{
    // Every port line opens with the number padded to five characters (9999 becomes "9999 "), then
    // whether it opened, then its purpose with the family as argument.
    DoctorLine line{{DoctorPhrase::PortNumber, {QString::number(p.port).leftJustified(5)}},
                    {p.bound ? DoctorPhrase::PortOk : DoctorPhrase::PortInUse, {}},
                    {purposePhrase(p.role), {p.family}}};
    // An opened port says no more; one in use goes on with why, who holds it, and advice.
    if (p.bound)
        return line;
    line.append({DoctorPhrase::PortNotOpened, {}});
    // A shared port says so instead of giving the system's error text, even when that text is set.
    if (p.shared)
        line.append({DoctorPhrase::PortShared, {}});
    else if (!p.error.isEmpty())
        line.append({DoctorPhrase::PortError, {p.error}});
    if (!p.holders.isEmpty())
        line.append({DoctorPhrase::PortHeldBy, {p.holders.join(QStringLiteral(", "))}});
    line.append({DoctorPhrase::PortAdvice, {}});
    return line;
}

DoctorLine firewallLine(const FirewallCheck &f)
{
    DoctorLine line{{DoctorPhrase::FirewallSource, {f.source}}};
    // The first state that holds picks the second phrase: unreadable, then inactive, then open,
    // then drops. Unsure ports are named here only when nothing is dropped.
    if (!f.readable)
        line.append({f.unread == FirewallUnread::NoAnswer ? DoctorPhrase::FirewallNoAnswer : DoctorPhrase::FirewallNeedsRoot,
                     {f.command}});
    else if (!f.active)
        line.append({DoctorPhrase::FirewallInactive, {}});
    else if (f.dropped.isEmpty() && f.unsure.isEmpty())
        line.append({DoctorPhrase::FirewallOpen, {}});
    else if (!f.dropped.isEmpty())
        line.append({DoctorPhrase::FirewallDrops, {portList(f.dropped)}});
    else
        line.append({DoctorPhrase::FirewallUnsure, {portList(f.unsure)}});
    return line;
}

} // namespace

QList<DoctorLine> doctorLines(const DoctorReport &report)
{
    QList<DoctorLine> out;
    out.append(say(DoctorPhrase::PortsHeading));
    for (const PortCheck &p : report.ports)
        out.append(portLine(p));

    out.append(DoctorLine{});
    out.append(say(DoctorPhrase::BroadcastHeading, {report.broadcastAddress}));
    // Stays false when the list is empty, so a report with no interfaces also gets the NoInterface
    // line.
    bool anyUsed = false;
    for (const InterfaceCheck &i : report.interfaces) {
        anyUsed = anyUsed || i.use == InterfaceUse::Used;
        // Names are padded to twelve characters so the use phrases line up.
        DoctorLine line{{DoctorPhrase::InterfaceName, {i.name.leftJustified(12)}}, {usePhrase(i.use), {}}};
        if (!i.addresses.isEmpty())
            line.append({DoctorPhrase::InterfaceAddresses, {i.addresses.join(QStringLiteral(", "))}});
        out.append(line);
    }
    if (!anyUsed)
        out.append(say(DoctorPhrase::NoInterface));

    out.append(DoctorLine{});
    out.append(say(DoctorPhrase::FirewallHeading));
    if (report.firewalls.isEmpty())
        out.append(say(DoctorPhrase::NoFirewall));
    for (const FirewallCheck &f : report.firewalls) {
        // When some ports are dropped, firewallLine names only those, so any unsure ones get a
        // second line under the same source.
        out.append(firewallLine(f));
        // What doctor could not judge is said apart from what it is sure of.
        if (f.readable && f.active && !f.unsure.isEmpty() && !f.dropped.isEmpty())
            out.append(DoctorLine{{DoctorPhrase::FirewallSource, {f.source}},
                                  {DoctorPhrase::FirewallUnsure, {portList(f.unsure)}}});
    }

    // camerasListed is -1 when no scan ran, and then the whole section, its blank line included,
    // is left out; a scan that listed zero cameras still shows.
    if (report.camerasListed >= 0) {
        out.append(DoctorLine{});
        out.append(say(DoctorPhrase::ScanHeading, {QString::number(report.camerasListed)}));
        for (const ReplyCount &r : report.replies) {
            DoctorLine line{{DoctorPhrase::RepliesRead, {r.family.leftJustified(8), QString::number(r.parsed)}}};
            // Unread datagrams are mentioned only when there are some.
            if (r.unparsed > 0)
                line.append({DoctorPhrase::RepliesUnread, {QString::number(r.unparsed)}});
            out.append(line);
        }
        if (report.otherDevices > 0)
            out.append(say(DoctorPhrase::OtherDevices, {QString::number(report.otherDevices)}));
    }
    out.append(DoctorLine{});
    out.append(say(report.hasProblems() ? DoctorPhrase::ProblemsFound : DoctorPhrase::NoProblem));
    return out;
}
