/*
 * Collects a DoctorReport in two stages. First, synchronously, it binds each discovery port,
 * records the broadcast target, judges the interfaces and copies reply counts from the optional
 * session. Then it launches four bounded system tools (ss, nft, iptables, ufw), whose handlers
 * each fill their own part of the report. Each handler is followed by toolDone, which counts
 * m_pending down from 4 and emits finished with the whole report when the last tool has reported.
 * m_pending must match the number of launched tools, or finished is never emitted or comes before
 * every part is filled.
 */
#include "discovery/doctor/DoctorRun.h"

#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "discovery/dask/DaskCodec.h"
#include "discovery/daskir/DaskirCodec.h"
#include "discovery/daskom/DaskomCodec.h"
#include "discovery/doctor/DoctorParsers.h"
#include "discovery/onvif/OnvifSearcher.h"
#include "discovery/vornap/VornapCodec.h"
#include "discovery/vornir/VornirCodec.h"
#include "discovery/vornut/VornutCodec.h"
#include "platform/BoundedProcess.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"

#include <QCoreApplication>
#include <QFile>
#include <QNetworkInterface>

namespace {

// Upper bound on bytes taken from each tool's output and from each config file. With 512 * 1024,
// anything longer is cut at 524288 bytes before it is parsed, so a rule near the end of a huge
// ruleset is not seen.
constexpr qsizetype kToolByteCap = 512 * 1024;

// Returns an empty string when the file cannot be opened, so callers treat a missing or unreadable
// file the same as an empty one. The content is decoded as UTF-8 and is at most kToolByteCap
// bytes.
QString readSmallFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.read(kToolByteCap));
}

// The camera ports: where answers arrive (the only ones a firewall must let in).
QList<quint16> cameraPorts()
{
    // Unlike discoveryPorts, this list leaves out daskom::kSendPort and vornir::kMulticastPort, so
    // the firewall verdicts are judged only for these six ports.
    return {dask::kPort, daskom::kReplyPort, daskir::kPort, vornir::kPort, vornap::kLocalPort, vornut::kPort};
}

// Judges by wording rather than by exit code: the output is lowercased first, so any of these
// phrases anywhere in it counts, in any letter case.
bool permissionProblem(const ProcessResult &r)
{
    const QByteArray o = r.output.toLower();
    return o.contains("permission denied") || o.contains("operation not permitted") || o.contains("must be root") ||
           o.contains("you need to be root") || o.contains("need to be root");
}

// Rules that could not be read: the tool did not answer in time, or
// reading them needs root (rootCommand reads them then).
void unreadable(FirewallCheck &f, bool timedOut, const QString &tool, const QString &rootCommand)
{
    // command is what the report tells the user to run: the plain tool name after a timeout,
    // otherwise the sudo form given by the caller.
    f.readable = false;
    f.unread = timedOut ? FirewallUnread::NoAnswer : FirewallUnread::NeedsRoot;
    f.command = timedOut ? tool : rootCommand;
}

QList<DoctorInterfaceFacts> systemInterfaceFacts()
{
    QList<DoctorInterfaceFacts> out;
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        DoctorInterfaceFacts f;
        f.name = itf.name();
        f.up = itf.flags().testFlag(QNetworkInterface::IsUp) && itf.flags().testFlag(QNetworkInterface::IsRunning);
        f.loopback = itf.flags().testFlag(QNetworkInterface::IsLoopBack);
        f.canBroadcast = itf.flags().testFlag(QNetworkInterface::CanBroadcast);
        for (const QNetworkAddressEntry &e : itf.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                f.ipv4.append(QStringLiteral("%1/%2").arg(e.ip().toString()).arg(e.prefixLength()));
        out.append(f);
    }
    return out;
}

} // namespace

DoctorRun::DoctorRun(QObject *parent) : QObject(parent) {}

// Daskom and Vornir each contribute two entries with different roles, so the table has eight ports
// but only six families. start binds every one of them.
QList<PortCheck> DoctorRun::discoveryPorts()
{
    const auto port = [](quint16 number, const char *family, PortRole role) {
        PortCheck p;
        p.port = number;
        p.family = QLatin1String(family);
        p.role = role;
        return p;
    };
    return {
        port(dask::kPort, "Dask", PortRole::Replies),
        port(daskom::kReplyPort, "Daskom", PortRole::Replies),
        port(daskom::kSendPort, "Daskom", PortRole::Requests),
        port(daskir::kPort, "Daskir", PortRole::Replies),
        port(vornir::kPort, "Vornir", PortRole::Replies),
        port(vornir::kMulticastPort, "Vornir", PortRole::Multicast),
        port(vornap::kLocalPort, "Vornap", PortRole::Replies),
        port(vornut::kPort, "Vornut", PortRole::Replies),
    };
}

void DoctorRun::start(const DiscoverySession *session)
{
    m_session = session;
    // The report is reset so that a second start does not carry over ports, firewalls, reply rows
    // or counts from an earlier run.
    m_report = DoctorReport{};

    // Opening a port that a searcher already holds finds it open; in the
    // command line this opens them for the length of the run.
    m_report.ports = discoveryPorts();
    for (PortCheck &p : m_report.ports) {
        const auto endpoint = UdpEndpoint::acquire(p.port);
        // bound records only whether this bind succeeded. The ss handler can later turn it false
        // again, when another program holds the same port.
        p.bound = endpoint->bind();
        if (!p.bound)
            p.error = endpoint->errorString();
    }

    const BroadcastTarget target = BroadcastTarget::current();
    m_report.broadcastAddress = target.address.toString();
    // The interface name goes to judgeInterfaces only for a limited broadcast. For a directed one
    // an empty name is passed, so no interface is picked there and the loop below marks the
    // candidates instead.
    m_report.interfaces = judgeInterfaces(systemInterfaceFacts(), target.isLimitedBroadcast() ? target.interfaceName : QString());
    if (!target.isLimitedBroadcast()) {
        // A directed broadcast is routed by the kernel; no interface is picked.
        // A loopback one (the demo's cameras, tests) leaves through the
        // loopback interface, which a limited broadcast skips.
        const bool loopback = target.address.isLoopback();
        for (InterfaceCheck &i : m_report.interfaces)
            if (i.use == InterfaceUse::NotChosen || (loopback && i.use == InterfaceUse::Loopback))
                i.use = InterfaceUse::Used;
    }

    // Without a session, camerasListed, replies and otherDevices keep the values of the freshly
    // reset report.
    if (session) {
        m_report.camerasListed = session->model()->rowCount();
        for (const Searcher *s : session->searchers()) {
            // One reply row per searcher, holding its parsed and unparsed counts. Only ONVIF
            // searchers add to otherDevices, which is summed across all of them.
            m_report.replies.append({familyName(s->devType()), s->parsedReplies(), s->unparsedReplies()});
            if (const auto *onvifSearch = qobject_cast<const OnvifSearcher *>(s))
                m_report.otherDevices += onvifSearch->otherDevices();
        }
    }

    const QList<quint16> ports = cameraPorts();
    // Set before any tool is launched and equal to the four tool calls below. Adding or removing a
    // tool without changing this number breaks the single finished signal.
    m_pending = 4;
    // Every tool shares the same deadline and byte cap. toolDone runs after handle returns, so a
    // handler that returns early, such as the one for a missing nft, still counts as done.
    const auto tool = [this](const QString &program, const QStringList &args, auto handle) {
        BoundedProcess::run(program, args, kToolDeadlineMs, kToolByteCap,
                            [this, handle](const ProcessResult &r) {
                                handle(r);
                                toolDone();
                            },
                            this);
    };

    // -a lists all sockets, -u only UDP, -n numeric ports, -p the owning process, and -H drops the
    // header line.
    tool(QStringLiteral("ss"), {QStringLiteral("-H"), QStringLiteral("-a"), QStringLiteral("-u"), QStringLiteral("-n"),
                                QStringLiteral("-p")},
         [this](const ProcessResult &r) {
             const QMap<quint16, QStringList> holders = parseSsHolders(QString::fromUtf8(r.output));
             // Sockets owned by this process end in "(pid N)" with its own pid and are skipped.
             // For example, with pid 4321 a holder ending in "(pid 4321)" is not listed, so the
             // doctor's own bind does not count as sharing.
             const QString self = QStringLiteral("(pid %1)").arg(QCoreApplication::applicationPid());
             for (PortCheck &p : m_report.ports) {
                 for (const QString &h : holders.value(p.port))
                     if (!h.endsWith(self))
                         p.holders.append(h);
                 // Bound, but shared with another program: unicast answers
                 // reach only one of the two sockets.
                 if (p.bound && !p.holders.isEmpty()) {
                     // Only a port whose bind succeeded is turned into shared. A failed bind keeps
                     // its error text and simply lists the holders.
                     p.bound = false;
                     p.shared = true;
                 }
             }
         });

    tool(QStringLiteral("nft"), {QStringLiteral("-j"), QStringLiteral("list"), QStringLiteral("ruleset")},
         [this, ports](const ProcessResult &r) {
        FirewallCheck f;
        f.source = QStringLiteral("nftables");
        // nft's output is used only when the process started, did not time out and exited with 0.
        // Otherwise the saved config is read, so a user without root still gets verdicts, though
        // from the saved rules rather than the loaded ones.
        if (r.started && !r.timedOut && r.exitCode == 0) {
            f.readable = true;
            // JSON names every chain and jump exactly; an nft without it
            // prints the text form.
            const FirewallVerdicts v =
                nftJsonVerdicts(r.output, ports).value_or(nftVerdicts(QString::fromUtf8(r.output), ports));
            f.dropped = v.dropped;
            f.unsure = v.unsure;
            f.read = QStringLiteral("nft -j list ruleset");
        } else if (const QString conf = readSmallFile(QStringLiteral("/etc/nftables.conf")); !conf.isEmpty()) {
            f.readable = true;
            const FirewallVerdicts v = nftVerdicts(conf, ports);
            f.dropped = v.dropped;
            f.unsure = v.unsure;
            f.read = QStringLiteral("/etc/nftables.conf (the loaded rules need root)");
        } else if (r.started) {
            unreadable(f, r.timedOut, QStringLiteral("nft"), QStringLiteral("sudo nft -j list ruleset"));
        } else {
            return; // no nftables here
        }
        m_report.firewalls.append(f);
    });

    // Every chain, so that the user chains INPUT jumps to are read too.
    tool(QStringLiteral("iptables"), {QStringLiteral("-S")}, [this, ports](const ProcessResult &r) {
        // A missing iptables adds no firewall entry at all.
        if (!r.started)
            return;
        FirewallCheck f;
        f.source = QStringLiteral("iptables");
        if (!r.timedOut && r.exitCode == 0) {
            f.readable = true;
            const FirewallVerdicts v = iptablesVerdicts(QString::fromUtf8(r.output), ports);
            f.dropped = v.dropped;
            f.unsure = v.unsure;
            f.read = QStringLiteral("iptables -S");
        } else {
            // Traced: any non-zero exit gives needsRoot, and so NeedsRoot, even together with a
            // timeout. A timeout with exit code 0 gives NoAnswer unless the output contains
            // permission wording.
            const bool needsRoot = permissionProblem(r) || r.exitCode != 0;
            unreadable(f, !needsRoot, QStringLiteral("iptables"), QStringLiteral("sudo iptables -S"));
        }
        m_report.firewalls.append(f);
    });

    tool(QStringLiteral("ufw"), {QStringLiteral("status"), QStringLiteral("verbose")}, [this, ports](const ProcessResult &r) {
        if (!r.started)
            return;
        FirewallCheck f;
        f.source = QStringLiteral("ufw");
        if (!r.timedOut && r.exitCode == 0) {
            f.readable = true;
            // ufwDroppedPorts also sets f.active through the pointer, so an inactive ufw is
            // reported as such rather than as dropping nothing.
            f.dropped = ufwDroppedPorts(QString::fromUtf8(r.output), ports, &f.active);
            f.read = QStringLiteral("ufw status verbose");
        } else if (readSmallFile(QStringLiteral("/etc/ufw/ufw.conf")).contains(QLatin1String("ENABLED=no"))) {
            f.readable = true;
            f.active = false;
            f.read = QStringLiteral("/etc/ufw/ufw.conf");
        } else {
            // false is passed as timedOut, so a ufw timeout is also reported as NeedsRoot with the
            // sudo command.
            unreadable(f, false, QStringLiteral("ufw"), QStringLiteral("sudo ufw status verbose"));
        }
        m_report.firewalls.append(f);
    });
}

void DoctorRun::toolDone()
{
    // finished is emitted on the transition to zero, with the report as the handlers left it.
    if (--m_pending == 0)
        emit finished(m_report);
}
