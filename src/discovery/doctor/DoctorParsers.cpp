/*
 * Reads text that system tools print (ss socket lists, interface facts, and firewall rules from
 * nft, iptables -S and ufw) into plain values. Each firewall parser rebuilds the rules as Chain
 * and Rule values from FirewallChains, marking the chains a datagram enters through (inputHook)
 * and their policy. It then hands them with the camera ports to judge(), whose lists become the
 * result. A Rule records what a line tests: its protocol, its ports, extra conditions, an unknown
 * match, and either a verdict or a jump or goto target.
 */
#include "discovery/doctor/DoctorParsers.h"

#include "discovery/doctor/FirewallChains.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

using namespace firewall;

// iptables targets that let the datagram go on to the next rule.
const QStringList kNoVerdictTargets{
    QStringLiteral("LOG"),  QStringLiteral("NFLOG"),   QStringLiteral("ULOG"),  QStringLiteral("MARK"),
    QStringLiteral("CONNMARK"), QStringLiteral("TRACE"), QStringLiteral("CT"), QStringLiteral("NOTRACK"),
    QStringLiteral("DSCP"), QStringLiteral("TOS"),     QStringLiteral("TCPMSS"), QStringLiteral("CLASSIFY"),
    QStringLiteral("SET"),  QStringLiteral("AUDIT"),   QStringLiteral("CHECKSUM"), QStringLiteral("TEE"),
};

// Reads one nft rule line into a Rule by pattern matching rather than a grammar, so the first port
// clause and the first verdict word decide.
Rule nftRule(const QString &line)
{
    Rule r;
    static const QRegularExpression dport(QStringLiteral("\\b(udp|th)\\s+dport\\s+(\\{[^}]*\\}|\\S+)"));
    static const QRegularExpression tcpOnly(QStringLiteral("\\b(tcp|sctp|icmp|icmpv6)\\b|l4proto\\s+(tcp|icmp|ipv6-icmp)"));
    static const QRegularExpression udpProto(QStringLiteral("l4proto\\s+udp|ip\\s+protocol\\s+udp"));
    static const QRegularExpression verdict(QStringLiteral("\\b(accept|drop|reject)\\b"));
    // Any of these limits the rule to some datagrams; "meta l4proto" is excluded because it tests
    // the protocol, which udpProto and tcpOnly already read.
    static const QRegularExpression conditions(
        QStringLiteral("\\b(iif|iifname|oif|oifname|saddr|daddr|ct|mark|meta\\s+(?!l4proto)|sport|limit|fib|@)"));
    static const QRegularExpression jump(QStringLiteral("\\b(jump|goto)\\s+(\\S+)"));
    const auto m = dport.match(line);
    // A udp or th port clause sets udpOnly; only without one does a tcp, sctp or icmp word mark
    // another protocol, so "tcp dport 22" gets otherProtocol and "udp dport 9999" does not.
    if (m.hasMatch()) {
        r.udpOnly = true;
        // A named set ("@cameras") may hold any port: not ours to judge.
        r.unknownMatch = m.captured(2).startsWith(u'@');
        r.hasPorts = !r.unknownMatch;
        if (r.hasPorts)
            r.ports = parsePortSet(m.captured(2));
    } else if (tcpOnly.match(line).hasMatch()) {
        r.otherProtocol = true;
    }
    r.udpOnly = r.udpOnly || udpProto.match(line).hasMatch();
    // The port clause is taken out before conditions are looked for, so the "@" of "udp dport
    // @cameras" marks an unknown match only, not a condition as well.
    QString rest = line;
    rest.remove(dport);
    r.conditional = conditions.match(rest).hasMatch();
    // reject counts as Drop; a bare return is recognised only at the line's end.
    const auto v = verdict.match(line);
    if (v.hasMatch())
        r.verdict = v.captured(1) == QLatin1String("accept") ? Verdict::Accept : Verdict::Drop;
    else if (line.endsWith(QLatin1String("return")))
        r.verdict = Verdict::Return;
    // A jump or goto clears any verdict read above, so "udp dport 9999 jump cams" is a
    // port-limited Rule with a target and Verdict::None.
    if (const auto j = jump.match(line); j.hasMatch()) {
        r.jump = j.captured(2);
        r.isGoto = j.captured(1) == QLatin1String("goto");
        r.verdict = Verdict::None;
    }
    return r;
}

} // namespace

QMap<quint16, QStringList> parseSsHolders(const QString &ssOutput)
{
    QMap<quint16, QStringList> out;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression user(QStringLiteral("\\(\"([^\"]*)\",pid=(\\d+)"));
    for (const QString &line : ssOutput.split(u'\n')) {
        const QStringList f = line.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (f.size() < 5 || f[0] == QLatin1String("State"))
            continue;
        const QString local = f[3];
        bool ok = false;
        // The port follows the last colon, so "[::]:9999" also gives 9999; a "*" or an
        // out-of-range value fails and the line is skipped.
        const int port = local.mid(local.lastIndexOf(u':') + 1).toInt(&ok);
        if (!ok || port <= 0 || port > 65535)
            continue;
        QStringList &holders = out[quint16(port)];
        auto it = user.globalMatch(line);
        // ss names the processes only where it may (its own user's, or all as root).
        if (!it.hasNext())
            holders.append(QStringLiteral("another program"));
        while (it.hasNext()) {
            const auto m = it.next();
            const QString who = QStringLiteral("%1 (pid %2)").arg(m.captured(1), m.captured(2));
            if (!holders.contains(who))
                holders.append(who);
        }
    }
    return out;
}

// The tests run in order and the first that fails names the use, so a loopback that is down counts
// as Loopback; the addresses are kept whatever the use.
QList<InterfaceCheck> judgeInterfaces(const QList<DoctorInterfaceFacts> &facts, const QString &chosen)
{
    QList<InterfaceCheck> out;
    for (const DoctorInterfaceFacts &f : facts) {
        InterfaceCheck c{f.name, InterfaceUse::Used, f.ipv4};
        if (f.loopback)
            c.use = InterfaceUse::Loopback;
        else if (!f.up)
            c.use = InterfaceUse::Down;
        else if (f.ipv4.isEmpty())
            c.use = InterfaceUse::NoIPv4;
        else if (!f.canBroadcast)
            c.use = InterfaceUse::NoBroadcast;
        else if (!chosen.isEmpty() && chosen != f.name)
            c.use = InterfaceUse::NotChosen;
        out.append(c);
    }
    return out;
}

// Reads the ruleset line by line: a "chain" line opens a chain and a line that is only "}" closes
// it, so the table's own closing brace, met outside a chain, is ignored. A chain whose closing
// brace never comes is not kept.
FirewallVerdicts nftVerdicts(const QString &ruleset, const QList<quint16> &ports)
{
    // Every chain, named within its table, so that jumps find their
    // target; the base chains hooked to input are where a datagram starts.
    QList<Chain> chains;
    Chain current;
    QString table;
    bool inChain = false;
    static const QRegularExpression policy(QStringLiteral("policy\\s+(accept|drop)"));
    static const QRegularExpression tableLine(QStringLiteral("^table\\s+(?:\\S+\\s+)?(\\S+)\\s*\\{"));
    static const QRegularExpression chainLine(QStringLiteral("^chain\\s+(\\S+)"));
    for (const QString &raw : ruleset.split(u'\n')) {
        QString line = raw.trimmed();
        // Text after "#" is dropped before any pattern is tried.
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0)
            line.truncate(hash);
        line = line.trimmed();
        if (!inChain) {
            // Table names are read only outside a chain; "table inet filter {" gives "filter",
            // with the family skipped.
            if (const auto t = tableLine.match(line); t.hasMatch())
                table = t.captured(1);
        }
        if (const auto c = chainLine.match(line); c.hasMatch()) {
            inChain = true;
            current = Chain{};
            // Chains and jump targets are both named "table/chain", e.g. "filter/input", so jumps
            // find chains within their own table.
            current.name = table + u'/' + c.captured(1);
            continue;
        }
        if (!inChain)
            continue;
        if (line == QLatin1String("}")) {
            chains.append(current);
            inChain = false;
            continue;
        }
        // A base chain line such as "type filter hook input priority 0; policy drop;" sets whether
        // datagrams enter here and the default verdict; it is not a rule. Without a policy word,
        // the default from Chain{} stays.
        if (line.contains(QLatin1String("hook "))) {
            current.inputHook = line.contains(QLatin1String("hook input"));
            const auto m = policy.match(line);
            if (m.hasMatch())
                current.policy = m.captured(1) == QLatin1String("drop") ? Verdict::Drop : Verdict::Accept;
            continue;
        }
        if (!line.isEmpty()) {
            Rule r = nftRule(line);
            if (!r.jump.isEmpty())
                r.jump = table + u'/' + r.jump;
            current.rules.append(r);
        }
    }
    const PortVerdicts v = judge(chains, ports);
    return {v.dropped, v.unsure};
}

QList<quint16> nftDroppedPorts(const QString &ruleset, const QList<quint16> &ports)
{
    return nftVerdicts(ruleset, ports).dropped;
}

FirewallVerdicts iptablesVerdicts(const QString &rules, const QList<quint16> &ports)
{
    // iptables -S: "-P INPUT DROP", "-N CAMERAS", "-A CHAIN match... -j TARGET".
    QList<Chain> chains;
    // Finds a chain by name or adds it; only the chain named INPUT is marked as where datagrams
    // enter.
    const auto chainNamed = [&chains](const QString &name) -> Chain & {
        for (Chain &c : chains)
            if (c.name == name)
                return c;
        Chain c;
        c.name = name;
        c.inputHook = name == QLatin1String("INPUT");
        chains.append(c);
        return chains.last();
    };
    // Records whether INPUT appears at all; without it the rules are treated as no input filter
    // and empty verdicts are returned.
    bool seen = false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &raw : rules.split(u'\n')) {
        const QStringList t = raw.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (t.size() >= 3 && t[0] == QLatin1String("-P")) {
            chainNamed(t[1]).policy = t[2] == QLatin1String("DROP") ? Verdict::Drop : Verdict::Accept;
            seen = seen || t[1] == QLatin1String("INPUT");
            continue;
        }
        if (t.size() >= 2 && t[0] == QLatin1String("-N")) {
            chainNamed(t[1]);
            continue;
        }
        if (t.size() < 2 || t[0] != QLatin1String("-A"))
            continue;
        seen = seen || t[1] == QLatin1String("INPUT");
        Rule r;
        // Options are read as key and value pairs: "-A INPUT -p udp --dport 9999 -j DROP" gives
        // udpOnly, port 9999 and Drop. Any policy other than DROP counts as Accept, and an unknown
        // target is taken for a user chain.
        for (int i = 2; i + 1 < t.size(); ++i) {
            const QString &k = t[i];
            const QString &v = t[i + 1];
            if (k == QLatin1String("-p")) {
                r.udpOnly = v == QLatin1String("udp");
                // "-p all" leaves the protocol open; tcp, icmp or any other name marks another
                // protocol.
                r.otherProtocol = v != QLatin1String("udp") && v != QLatin1String("all");
            } else if (k == QLatin1String("--dport") || k == QLatin1String("--dports")) {
                r.hasPorts = true;
                r.ports = parsePortSet(v);
            } else if (k == QLatin1String("-j") || k == QLatin1String("-g")) {
                if (v == QLatin1String("ACCEPT"))
                    r.verdict = Verdict::Accept;
                else if (v == QLatin1String("DROP") || v == QLatin1String("REJECT"))
                    r.verdict = Verdict::Drop;
                else if (v == QLatin1String("RETURN"))
                    r.verdict = Verdict::Return;
                else if (kNoVerdictTargets.contains(v))
                    ; // logs or marks the datagram and goes on
                else {
                    r.jump = v;
                    r.isGoto = k == QLatin1String("-g");
                }
            } else if (k == QLatin1String("-i") || k == QLatin1String("-s") || k == QLatin1String("-d") ||
                       k == QLatin1String("--state") || k == QLatin1String("--ctstate") || k == QLatin1String("--sport")
                       || k == QLatin1String("--match-set")) {
                r.conditional = true;
            }
        }
        chainNamed(t[1]).rules.append(r);
    }
    if (!seen)
        return {};
    // A jump to a chain we never saw stays a jump to nowhere: unsure.
    for (Chain &c : chains)
        for (Rule &r : c.rules)
            if (!r.jump.isEmpty() && std::none_of(chains.cbegin(), chains.cend(),
                                                  [&r](const Chain &x) { return x.name == r.jump; }))
                r.jump = QStringLiteral("?") + r.jump;
    const PortVerdicts v = judge(chains, ports);
    return {v.dropped, v.unsure};
}

QList<quint16> iptablesDroppedPorts(const QString &rules, const QList<quint16> &ports)
{
    return iptablesVerdicts(rules, ports).dropped;
}

QList<quint16> ufwDroppedPorts(const QString &status, const QList<quint16> &ports, bool *active)
{
    // Stays false when no "Status:" line appears, and then nothing is reported dropped.
    bool isActive = false;
    Chain chain;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &raw : status.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("Status:"))) {
            // "Status: inactive" also contains "active", hence the second test.
            isActive = line.contains(QLatin1String("active")) && !line.contains(QLatin1String("inactive"));
            continue;
        }
        if (line.startsWith(QLatin1String("Default:"))) {
            // Example: "Default: deny (incoming), allow (outgoing)" makes the chain drop; any
            // other Default line makes it accept.
            const bool denyIn = line.contains(QLatin1String("deny (incoming)")) ||
                                line.contains(QLatin1String("reject (incoming)"));
            chain.policy = denyIn ? Verdict::Drop : Verdict::Accept;
            continue;
        }
        // "10000/udp   ALLOW IN   Anywhere", "9999   DENY   Anywhere", "22/tcp (v6) ..."
        const QStringList t = line.split(blanks, Qt::SkipEmptyParts);
        // IPv6 rules, outgoing rules, and lines of fewer than two fields, such as blank ones, are
        // skipped.
        if (t.size() < 2 || line.contains(QLatin1String("(v6)")) || line.contains(QLatin1String(" OUT")))
            continue;
        const QString action = t[1];
        if (action != QLatin1String("ALLOW") && action != QLatin1String("DENY") && action != QLatin1String("REJECT"))
            continue;
        const QString to = t[0];
        const QString proto = to.section(u'/', 1);
        // "10000/udp" and a bare "9999" (both protocols) are kept; "22/tcp" is skipped.
        if (!proto.isEmpty() && proto != QLatin1String("udp"))
            continue;
        Rule r;
        r.hasPorts = true;
        r.ports = parsePortSet(to.section(u'/', 0, 0));
        if (r.ports.ranges.isEmpty())
            continue; // an application profile name
        r.verdict = action == QLatin1String("ALLOW") ? Verdict::Accept : Verdict::Drop;
        const QString from = t.mid(t.value(2) == QLatin1String("IN") ? 3 : 2).join(u' ');
        r.conditional = !from.startsWith(QLatin1String("Anywhere"));
        chain.rules.append(r);
    }
    // active is written even for an inactive firewall, but only when a pointer is given.
    if (active)
        *active = isActive;
    if (!isActive)
        return {};
    chain.inputHook = true;
    return judge({chain}, ports).dropped;
}
