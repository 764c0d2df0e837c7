#include "discovery/doctor/DoctorReport.h"

#include <QJsonArray>

namespace {

QString portList(const QList<quint16> &ports)
{
    QStringList t;
    for (quint16 p : ports)
        t.append(QString::number(p));
    return t.join(QStringLiteral(", "));
}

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
    return "";
}

} // namespace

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

QString interfaceUseText(InterfaceUse use)
{
    switch (use) {
    case InterfaceUse::Used: return QStringLiteral("broadcast leaves here");
    case InterfaceUse::Down: return QStringLiteral("skipped: down");
    case InterfaceUse::Loopback: return QStringLiteral("skipped: loopback");
    case InterfaceUse::NoIPv4: return QStringLiteral("skipped: no IPv4 address");
    case InterfaceUse::NoBroadcast: return QStringLiteral("skipped: cannot broadcast");
    case InterfaceUse::NotChosen: return QStringLiteral("skipped: the BroadcastInterface setting names another interface");
    }
    return {};
}

QString doctorText(const DoctorReport &report)
{
    QString out;
    out += QStringLiteral("Discovery ports (UDP, where camera answers arrive):\n");
    for (const PortCheck &p : report.ports) {
        out += QStringLiteral("  %1  %2  %3").arg(QString::number(p.port).leftJustified(5), p.bound ? QStringLiteral("ok      ") : QStringLiteral("IN USE  "), p.purpose);
        if (!p.bound) {
            out += QStringLiteral(" — could not be opened");
            if (!p.error.isEmpty())
                out += QStringLiteral(" (%1)").arg(p.error);
            if (!p.holders.isEmpty())
                out += QStringLiteral("; held by %1").arg(p.holders.join(QStringLiteral(", ")));
            out += QStringLiteral("; close that program or run only one camera tool at a time");
        }
        out += u'\n';
    }

    out += QStringLiteral("\nBroadcast to %1:\n").arg(report.broadcastAddress);
    bool anyUsed = false;
    for (const InterfaceCheck &i : report.interfaces) {
        anyUsed = anyUsed || i.use == InterfaceUse::Used;
        out += QStringLiteral("  %1  %2").arg(i.name.leftJustified(12), interfaceUseText(i.use));
        if (!i.addresses.isEmpty())
            out += QStringLiteral(" (%1)").arg(i.addresses.join(QStringLiteral(", ")));
        out += u'\n';
    }
    if (!anyUsed)
        out += QStringLiteral("  No interface can carry the search: connect a network cable or bring an interface up.\n");

    out += QStringLiteral("\nFirewall:\n");
    if (report.firewalls.isEmpty())
        out += QStringLiteral("  no host firewall found\n");
    for (const FirewallCheck &f : report.firewalls) {
        out += QStringLiteral("  %1: ").arg(f.source);
        if (!f.readable)
            out += QStringLiteral("rules not readable (%1)").arg(f.note);
        else if (!f.active)
            out += QStringLiteral("inactive");
        else if (f.dropped.isEmpty())
            out += QStringLiteral("lets the camera ports in");
        else
            out += QStringLiteral("DROPS UDP ports %1 — allow them in, or cameras cannot answer").arg(portList(f.dropped));
        out += u'\n';
    }

    if (report.camerasListed >= 0) {
        out += QStringLiteral("\nLast scan: %1 camera(s) listed\n").arg(report.camerasListed);
        for (const ReplyCount &r : report.replies) {
            out += QStringLiteral("  %1  %2 replies read").arg(r.family.leftJustified(8)).arg(r.parsed);
            if (r.unparsed > 0)
                out += QStringLiteral(", %1 not understood (a camera speaking another version, or another device on the port)").arg(r.unparsed);
            out += u'\n';
        }
    }
    out += report.hasProblems() ? QStringLiteral("\nProblems found: see the lines above.\n")
                                : QStringLiteral("\nNo problem found on this computer. Check the camera's power and cable, "
                                                 "and that it is on the same network segment.\n");
    return out;
}

QJsonObject doctorJson(const DoctorReport &report)
{
    QJsonArray ports;
    for (const PortCheck &p : report.ports)
        ports.append(QJsonObject{{"port", p.port}, {"purpose", p.purpose}, {"bound", p.bound},
                                 {"error", p.error}, {"holders", QJsonArray::fromStringList(p.holders)}});
    QJsonArray interfaces;
    for (const InterfaceCheck &i : report.interfaces)
        interfaces.append(QJsonObject{{"name", i.name}, {"use", QString::fromLatin1(useKey(i.use))},
                                      {"used", i.use == InterfaceUse::Used},
                                      {"addresses", QJsonArray::fromStringList(i.addresses)}});
    QJsonArray firewalls;
    for (const FirewallCheck &f : report.firewalls) {
        QJsonArray dropped;
        for (quint16 p : f.dropped)
            dropped.append(p);
        firewalls.append(QJsonObject{{"source", f.source}, {"readable", f.readable}, {"active", f.active},
                                     {"dropped_ports", dropped}, {"note", f.note}});
    }
    QJsonObject out{{"ports", ports}, {"broadcast", report.broadcastAddress}, {"interfaces", interfaces},
                    {"firewalls", firewalls}, {"problems", report.hasProblems()}};
    if (report.camerasListed >= 0) {
        QJsonArray replies;
        for (const ReplyCount &r : report.replies)
            replies.append(QJsonObject{{"family", r.family}, {"parsed", r.parsed}, {"unparsed", r.unparsed}});
        out.insert("scan", QJsonObject{{"cameras", report.camerasListed}, {"replies", replies}});
    }
    return out;
}
