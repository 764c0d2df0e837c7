// SPDX-License-Identifier: GPL-3.0-or-later
// The nftables ruleset as `nft -j list ruleset` prints it: a list of
// objects, each a table, a chain (with its hook and policy when it is a
// base chain) or a rule (its expressions: matches, then a verdict, a jump
// or a goto). Read into the shared chain form and walked from there.
#include "discovery/doctor/DoctorParsers.h"

#include "discovery/doctor/FirewallChains.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

using namespace firewall;

// A chain is identified by family/table/name, for example "inet/filter/input", so same-named
// chains in different tables stay apart. nftJsonVerdicts prefixes rule jump targets the same way,
// so that judge can find them by name.
QString chainKey(const QJsonObject &o, const QString &nameKey)
{
    return o.value(QStringLiteral("family")).toString() + u'/' + o.value(QStringLiteral("table")).toString() + u'/'
        + o.value(nameKey).toString();
}

// The ports of a match's right side: a number, a range, or an anonymous
// set of both. False for what we cannot read (a named set "@x", a
// variable).
bool readPorts(const QJsonValue &v, PortSet &out)
{
    // A single port number. toInt(-1) yields -1 for a number that is not a whole value, and the
    // false result then makes the whole match unreadable.
    if (v.isDouble()) {
        const int p = v.toInt(-1);
        out.ranges.append({p, p});
        return p >= 0;
    }
    if (v.isObject()) {
        const QJsonObject o = v.toObject();
        // A range must be exactly two numbers, [lo, hi]. Any other shape makes the match
        // unreadable.
        if (o.contains(QStringLiteral("range"))) {
            const QJsonArray r = o.value(QStringLiteral("range")).toArray();
            if (r.size() != 2 || !r[0].isDouble() || !r[1].isDouble())
                return false;
            out.ranges.append({r[0].toInt(), r[1].toInt()});
            return true;
        }
        // An anonymous set wraps its elements. The recursion reads them through the array branch
        // below.
        if (o.contains(QStringLiteral("set")))
            return readPorts(o.value(QStringLiteral("set")), out);
        return false;
    }
    if (v.isArray()) {
        // Every element must be readable. One item that is not, such as a named set, makes the
        // whole right side unreadable.
        for (const QJsonValue &item : v.toArray())
            if (!readPorts(item, out))
                return false;
        return true;
    }
    return false;
}

void readMatch(const QJsonObject &match, Rule &r)
{
    // op defaults to "==" when absent, and "in" (set membership) also counts as equality. Any
    // other operator, such as "!=" or "<", is treated as a negated or unknown match.
    const QString op = match.value(QStringLiteral("op")).toString(QStringLiteral("=="));
    const QJsonObject left = match.value(QStringLiteral("left")).toObject();
    const QJsonValue right = match.value(QStringLiteral("right"));
    const bool equal = op == QLatin1String("==") || op == QLatin1String("in");
    if (left.contains(QStringLiteral("payload"))) {
        const QJsonObject p = left.value(QStringLiteral("payload")).toObject();
        const QString protocol = p.value(QStringLiteral("protocol")).toString();
        const QString field = p.value(QStringLiteral("field")).toString();
        // th is the transport header of any protocol, so udpOnly is set only for udp. A
        // non-equality or an unreadable port list makes the rule an unknownMatch, which the walk
        // treats as possibly matching this port.
        if (field == QLatin1String("dport") && (protocol == QLatin1String("udp") || protocol == QLatin1String("th"))) {
            r.udpOnly = protocol == QLatin1String("udp");
            if (!equal || !readPorts(right, r.ports))
                r.unknownMatch = true;
            else
                r.hasPorts = true;
            return;
        }
        // An equality on a protocol name, for example udp, marks the rule as UDP-only, while tcp
        // marks it as another protocol. A negated protocol match becomes a condition the walk
        // cannot judge.
        if (field == QLatin1String("protocol") && right.isString()) {
            if (!equal)
                r.conditional = true;
            else if (right.toString() == QLatin1String("udp"))
                r.udpOnly = true;
            else
                r.otherProtocol = true;
            return;
        }
        // A port or type field of another protocol, for example tcp dport 22, means the rule never
        // sees UDP, so the walk skips it.
        if (field == QLatin1String("dport") || field == QLatin1String("sport") || field == QLatin1String("type")) {
            if (protocol != QLatin1String("udp") && protocol != QLatin1String("th")) {
                r.otherProtocol = true;
                return;
            }
        }
        r.conditional = true; // addresses, source ports, anything else
        return;
    }
    if (left.contains(QStringLiteral("meta"))) {
        const QString key = left.value(QStringLiteral("meta")).toObject().value(QStringLiteral("key")).toString();
        // nfproto, the protocol meta key and a non-string l4proto set no flag at all, so the rule
        // stays unconditional.
        if (key == QLatin1String("l4proto") || key == QLatin1String("nfproto") || key == QLatin1String("protocol")) {
            if (key == QLatin1String("l4proto") && right.isString()) {
                if (!equal)
                    r.conditional = true;
                else if (right.toString() == QLatin1String("udp"))
                    r.udpOnly = true;
                else
                    r.otherProtocol = true;
            }
            return;
        }
    }
    // Reached for any other left side, including meta keys other than the three above.
    r.conditional = true; // ct state, interfaces, marks, limits ...
}

Rule readRule(const QJsonArray &expressions)
{
    // Expressions are read in order. Matches add flags cumulatively, while each verdict-like
    // expression overwrites the one before it, so the last one wins.
    Rule r;
    for (const QJsonValue &e : expressions) {
        const QJsonObject x = e.toObject();
        if (x.contains(QStringLiteral("match")))
            readMatch(x.value(QStringLiteral("match")).toObject(), r);
        else if (x.contains(QStringLiteral("accept")))
            r.verdict = Verdict::Accept;
        else if (x.contains(QStringLiteral("drop")) || x.contains(QStringLiteral("reject")))
            r.verdict = Verdict::Drop;
        else if (x.contains(QStringLiteral("return")))
            r.verdict = Verdict::Return;
        else if (x.contains(QStringLiteral("jump")) || x.contains(QStringLiteral("goto"))) {
            // The target is stored bare here. nftJsonVerdicts adds the family and table
            // afterwards.
            r.isGoto = x.contains(QStringLiteral("goto"));
            r.jump = x.value(r.isGoto ? QStringLiteral("goto") : QStringLiteral("jump"))
                         .toObject()
                         .value(QStringLiteral("target"))
                         .toString();
        } else if (x.contains(QStringLiteral("vmap")) || x.contains(QStringLiteral("queue"))) {
            // The outcome is unknown, so the rule is marked unknownMatch with Accept. The walk
            // then counts it as a possible accept (maybeAccepted) rather than as a decision.
            r.unknownMatch = true; // a verdict map or a queue decides elsewhere
            r.verdict = Verdict::Accept;
        }
    }
    return r;
}

} // namespace

// Returns nullopt for invalid JSON or a missing "nftables" array, which lets the caller fall back
// to the text parser. Otherwise it builds the chains in listing order and hands them to judge.
std::optional<FirewallVerdicts> nftJsonVerdicts(const QByteArray &json, const QList<quint16> &ports)
{
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue list = doc.object().value(QStringLiteral("nftables"));
    if (!list.isArray())
        return std::nullopt;
    QList<Chain> chains;
    QHash<QString, qsizetype> index;
    // Creates a chain on its first mention, so a rule seen before its chain object still gets a
    // chain, with an accept policy until the chain object sets it. The returned reference points
    // into chains, so each one is used before chainAt is called again.
    const auto chainAt = [&chains, &index](const QString &key) -> Chain & {
        if (!index.contains(key)) {
            Chain c;
            c.name = key;
            index.insert(key, chains.size());
            chains.append(c);
        }
        return chains[index.value(key)];
    };
    for (const QJsonValue &item : list.toArray()) {
        const QJsonObject o = item.toObject();
        if (o.contains(QStringLiteral("chain"))) {
            const QJsonObject c = o.value(QStringLiteral("chain")).toObject();
            Chain &chain = chainAt(chainKey(c, QStringLiteral("name")));
            // Only an input hook of type filter (the default when type is absent) counts as a base
            // chain that the walk starts from.
            chain.inputHook = c.value(QStringLiteral("hook")).toString() == QLatin1String("input")
                && c.value(QStringLiteral("type")).toString(QStringLiteral("filter")) == QLatin1String("filter");
            // Any policy other than "drop", including none at all as for user chains, becomes
            // Accept.
            chain.policy = c.value(QStringLiteral("policy")).toString() == QLatin1String("drop") ? Verdict::Drop
                                                                                                 : Verdict::Accept;
        } else if (o.contains(QStringLiteral("rule"))) {
            const QJsonObject r = o.value(QStringLiteral("rule")).toObject();
            Rule rule = readRule(r.value(QStringLiteral("expr")).toArray());
            // The jump target gets the rule's own family and table, matching the keys chainKey
            // builds for chains.
            if (!rule.jump.isEmpty())
                rule.jump = r.value(QStringLiteral("family")).toString() + u'/' + r.value(QStringLiteral("table")).toString()
                    + u'/' + rule.jump;
            chainAt(chainKey(r, QStringLiteral("chain"))).rules.append(rule);
        }
    }
    const PortVerdicts v = judge(chains, ports);
    return FirewallVerdicts{v.dropped, v.unsure};
}
