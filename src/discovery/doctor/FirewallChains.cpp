// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/doctor/FirewallChains.h"

#include <QRegularExpression>
#include <QSet>

namespace firewall {

namespace {

// Deeper than any ruleset the kernel takes; a jump this deep, or back into
// a chain already entered, is unsure.
constexpr int kMaxDepth = 16;

enum class Flow { Continue, Accept, Drop, Unsure };

struct Outcome {
    Flow flow;
    bool maybeAccepted;
};

struct Walk {
    const QHash<QString, const Chain *> &byName;
    quint16 port;
    bool maybeAccepted = false; // a rule we could not judge may have let it in
    // A chain's outcome for the port does not depend on where it is
    // reached from (the kernel takes no loop of jumps), so each chain is
    // walked once: many jumps to the same chains would otherwise multiply
    // the work with every level.
    QHash<const Chain *, Outcome> walked;
    QSet<const Chain *> entered;
};

Flow run(Walk &w, const Chain &chain, int depth);

Flow enter(Walk &w, const Chain *target, int depth)
{
    if (!target || depth >= kMaxDepth || w.entered.contains(target))
        return Flow::Unsure;
    if (const auto it = w.walked.constFind(target); it != w.walked.cend()) {
        w.maybeAccepted = w.maybeAccepted || it->maybeAccepted;
        return it->flow;
    }
    const bool before = w.maybeAccepted;
    w.maybeAccepted = false;
    w.entered.insert(target);
    const Flow f = run(w, *target, depth + 1);
    w.entered.remove(target);
    w.walked.insert(target, {f, w.maybeAccepted});
    w.maybeAccepted = w.maybeAccepted || before;
    return f;
}

Flow run(Walk &w, const Chain &chain, int depth)
{
    for (const Rule &r : chain.rules) {
        if (r.otherProtocol)
            continue;
        if (r.hasPorts && !r.ports.contains(w.port))
            continue;
        const bool decides = r.verdict == Verdict::Accept || r.verdict == Verdict::Drop || !r.jump.isEmpty();
        if (r.unknownMatch) {
            // It may match this port or not: an accept (or a jump) it may
            // take leaves the outcome open.
            if (decides && r.verdict != Verdict::Drop)
                w.maybeAccepted = true;
            continue;
        }
        if (!r.jump.isEmpty()) {
            const Flow sub = enter(w, w.byName.value(r.jump), depth);
            if (r.conditional) {
                // Taken or not, we cannot tell; an accept behind it on the
                // port itself counts as a conditional accept does.
                if (sub == Flow::Accept && r.hasPorts)
                    return Flow::Accept;
                if (sub == Flow::Accept || sub == Flow::Unsure)
                    w.maybeAccepted = true;
                continue;
            }
            if (sub != Flow::Continue)
                return sub;
            if (r.isGoto)
                return Flow::Continue;
            continue;
        }
        if (r.verdict == Verdict::Return) {
            if (!r.conditional)
                return Flow::Continue;
            continue;
        }
        if (r.verdict == Verdict::None)
            continue;
        // A condition we cannot judge: only an accept on the port itself is
        // taken as letting cameras in (a rule for the camera ports, limited
        // to a LAN); other conditional rules are about other traffic.
        if (r.conditional && !(r.hasPorts && r.verdict == Verdict::Accept))
            continue;
        return r.verdict == Verdict::Accept ? Flow::Accept : Flow::Drop;
    }
    return Flow::Continue;
}

} // namespace

bool PortSet::contains(quint16 p) const
{
    for (const auto &[lo, hi] : ranges)
        if (p >= lo && p <= hi)
            return true;
    return false;
}

PortSet parsePortSet(QString text)
{
    PortSet set;
    text.remove(u'{').remove(u'}');
    static const QRegularExpression sep(QStringLiteral("[,\\s]+"));
    static const QRegularExpression dash(QStringLiteral("[-:]"));
    for (const QString &item : text.split(sep, Qt::SkipEmptyParts)) {
        const QStringList ends = item.split(dash);
        bool ok1 = false, ok2 = false;
        const int lo = ends.value(0).toInt(&ok1);
        const int hi = ends.size() > 1 ? ends.value(1).toInt(&ok2) : lo;
        if (ok1 && (ends.size() == 1 || ok2))
            set.ranges.append({lo, hi});
    }
    return set;
}

PortVerdicts judge(const QList<Chain> &chains, const QList<quint16> &ports)
{
    QHash<QString, const Chain *> byName;
    for (const Chain &c : chains)
        byName.insert(c.name, &c);
    PortVerdicts out;
    for (quint16 port : ports) {
        bool dropped = false, unsure = false;
        for (const Chain &c : chains) {
            if (!c.inputHook)
                continue;
            Walk w{byName, port};
            w.entered.insert(&c);
            Flow f = run(w, c, 0);
            if (f == Flow::Continue)
                f = c.policy == Verdict::Drop ? Flow::Drop : Flow::Accept;
            if (f == Flow::Drop && w.maybeAccepted)
                f = Flow::Unsure;
            dropped = dropped || f == Flow::Drop;
            unsure = unsure || f == Flow::Unsure;
        }
        if (dropped)
            out.dropped.append(port);
        else if (unsure)
            out.unsure.append(port);
    }
    return out;
}

} // namespace firewall
