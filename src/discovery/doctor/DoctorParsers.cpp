#include "discovery/doctor/DoctorParsers.h"

#include <QRegularExpression>

namespace {

// A port list as the firewall tools write it: "10000", "10000,9999",
// "8000-8700" (nft), "10000:10112" (iptables, ufw), blanks and braces ignored.
struct PortSet {
    QList<std::pair<int, int>> ranges;
    bool contains(quint16 p) const
    {
        for (const auto &[lo, hi] : ranges)
            if (p >= lo && p <= hi)
                return true;
        return false;
    }
};

PortSet parsePortSet(QString text)
{
    PortSet set;
    text.remove(u'{').remove(u'}');
    static const QRegularExpression sep(QStringLiteral("[,\\s]+"));
    for (const QString &item : text.split(sep, Qt::SkipEmptyParts)) {
        const QStringList ends = item.split(QRegularExpression(QStringLiteral("[-:]")));
        bool ok1 = false, ok2 = false;
        const int lo = ends.value(0).toInt(&ok1);
        const int hi = ends.size() > 1 ? ends.value(1).toInt(&ok2) : lo;
        if (ok1 && (ends.size() == 1 || ok2))
            set.ranges.append({lo, hi});
    }
    return set;
}

enum class Verdict { None, Accept, Drop };

// One filtering rule reduced to what matters here.
struct Rule {
    bool udpOnly = false;       // matches UDP (or any protocol when false and no ports)
    bool hasPorts = false;      // a destination-port match
    PortSet ports;
    bool conditional = false;   // other matches (interface, source, state) we cannot judge
    Verdict verdict = Verdict::None;
    bool otherProtocol = false; // matches only TCP or another protocol
};

struct Chain {
    Verdict policy = Verdict::Accept;
    QList<Rule> rules;
};

// How a chain treats a UDP datagram to a port: the first rule that surely
// matches decides; conditional rules are skipped (they may or may not let
// it in, and doctor reports only what it is sure of).
bool chainDrops(const Chain &chain, quint16 port)
{
    for (const Rule &r : chain.rules) {
        if (r.verdict == Verdict::None || r.otherProtocol)
            continue;
        if (r.hasPorts && !r.ports.contains(port))
            continue;
        if (r.conditional && !(r.hasPorts && r.verdict == Verdict::Accept))
            continue;
        return r.verdict == Verdict::Drop;
    }
    return chain.policy == Verdict::Drop;
}

QList<quint16> droppedBy(const QList<Chain> &chains, const QList<quint16> &ports)
{
    QList<quint16> out;
    for (quint16 p : ports)
        for (const Chain &c : chains)
            if (chainDrops(c, p)) {
                out.append(p);
                break;
            }
    return out;
}

Rule nftRule(const QString &line)
{
    Rule r;
    static const QRegularExpression dport(QStringLiteral("\\b(udp|th)\\s+dport\\s+(\\{[^}]*\\}|\\S+)"));
    static const QRegularExpression tcpOnly(QStringLiteral("\\b(tcp|sctp|icmp|icmpv6)\\b|l4proto\\s+(tcp|icmp|ipv6-icmp)"));
    static const QRegularExpression udpProto(QStringLiteral("l4proto\\s+udp|ip\\s+protocol\\s+udp"));
    static const QRegularExpression verdict(QStringLiteral("\\b(accept|drop|reject)\\b"));
    static const QRegularExpression conditions(
        QStringLiteral("\\b(iif|iifname|oif|oifname|saddr|daddr|ct|mark|meta\\s+(?!l4proto)|sport|limit|fib|@)"));
    const auto m = dport.match(line);
    if (m.hasMatch()) {
        r.hasPorts = true;
        r.udpOnly = true;
        r.ports = parsePortSet(m.captured(2));
    } else if (tcpOnly.match(line).hasMatch()) {
        r.otherProtocol = true;
    }
    r.udpOnly = r.udpOnly || udpProto.match(line).hasMatch();
    QString rest = line;
    rest.remove(dport);
    r.conditional = conditions.match(rest).hasMatch();
    const auto v = verdict.match(line);
    if (v.hasMatch())
        r.verdict = v.captured(1) == QLatin1String("accept") ? Verdict::Accept : Verdict::Drop;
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

QList<quint16> nftDroppedPorts(const QString &ruleset, const QList<quint16> &ports)
{
    // Base chains hooked to input; a datagram must pass every one of them.
    QList<Chain> chains;
    Chain current;
    bool inChain = false, isInput = false;
    static const QRegularExpression policy(QStringLiteral("policy\\s+(accept|drop)"));
    for (const QString &raw : ruleset.split(u'\n')) {
        QString line = raw.trimmed();
        const qsizetype hash = line.indexOf(u'#');
        if (hash >= 0)
            line.truncate(hash);
        if (line.startsWith(QLatin1String("chain "))) {
            inChain = true;
            isInput = false;
            current = Chain{};
            continue;
        }
        if (!inChain)
            continue;
        if (line == QLatin1String("}")) {
            if (isInput)
                chains.append(current);
            inChain = false;
            continue;
        }
        if (line.contains(QLatin1String("hook input"))) {
            isInput = true;
            const auto m = policy.match(line);
            if (m.hasMatch())
                current.policy = m.captured(1) == QLatin1String("drop") ? Verdict::Drop : Verdict::Accept;
            continue;
        }
        if (!line.isEmpty())
            current.rules.append(nftRule(line));
    }
    return droppedBy(chains, ports);
}

QList<quint16> iptablesDroppedPorts(const QString &rules, const QList<quint16> &ports)
{
    Chain input;
    bool seen = false;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &raw : rules.split(u'\n')) {
        const QStringList t = raw.trimmed().split(blanks, Qt::SkipEmptyParts);
        if (t.size() >= 3 && t[0] == QLatin1String("-P") && t[1] == QLatin1String("INPUT")) {
            input.policy = t[2] == QLatin1String("DROP") ? Verdict::Drop : Verdict::Accept;
            seen = true;
            continue;
        }
        if (t.size() < 2 || t[0] != QLatin1String("-A") || t[1] != QLatin1String("INPUT"))
            continue;
        seen = true;
        Rule r;
        for (int i = 2; i + 1 < t.size(); ++i) {
            const QString &k = t[i];
            const QString &v = t[i + 1];
            if (k == QLatin1String("-p")) {
                r.udpOnly = v == QLatin1String("udp");
                r.otherProtocol = v != QLatin1String("udp") && v != QLatin1String("all");
            } else if (k == QLatin1String("--dport") || k == QLatin1String("--dports")) {
                r.hasPorts = true;
                r.ports = parsePortSet(v);
            } else if (k == QLatin1String("-j")) {
                if (v == QLatin1String("ACCEPT"))
                    r.verdict = Verdict::Accept;
                else if (v == QLatin1String("DROP") || v == QLatin1String("REJECT"))
                    r.verdict = Verdict::Drop;
            } else if (k == QLatin1String("-i") || k == QLatin1String("-s") || k == QLatin1String("-d") ||
                       k == QLatin1String("--state") || k == QLatin1String("--ctstate") || k == QLatin1String("--sport")) {
                r.conditional = true;
            }
        }
        input.rules.append(r);
    }
    if (!seen)
        return {};
    return droppedBy({input}, ports);
}

QList<quint16> ufwDroppedPorts(const QString &status, const QList<quint16> &ports, bool *active)
{
    bool isActive = false;
    Chain chain;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &raw : status.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1String("Status:"))) {
            isActive = line.contains(QLatin1String("active")) && !line.contains(QLatin1String("inactive"));
            continue;
        }
        if (line.startsWith(QLatin1String("Default:"))) {
            const bool denyIn = line.contains(QLatin1String("deny (incoming)")) ||
                                line.contains(QLatin1String("reject (incoming)"));
            chain.policy = denyIn ? Verdict::Drop : Verdict::Accept;
            continue;
        }
        // "10000/udp   ALLOW IN   Anywhere", "9999   DENY   Anywhere", "22/tcp (v6) ..."
        const QStringList t = line.split(blanks, Qt::SkipEmptyParts);
        if (t.size() < 2 || line.contains(QLatin1String("(v6)")) || line.contains(QLatin1String(" OUT")))
            continue;
        const QString action = t[1];
        if (action != QLatin1String("ALLOW") && action != QLatin1String("DENY") && action != QLatin1String("REJECT"))
            continue;
        const QString to = t[0];
        const QString proto = to.section(u'/', 1);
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
    if (active)
        *active = isActive;
    if (!isActive)
        return {};
    return droppedBy({chain}, ports);
}
