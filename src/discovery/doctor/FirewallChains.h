// SPDX-License-Identifier: GPL-3.0-or-later
// Firewall rules reduced to what decides a UDP datagram to a camera port,
// and the walk a datagram takes through them: the base input chains, the
// user chains they jump or go to, each chain's policy. The doctor's readers
// of nft (text and JSON) and iptables build these; the walk is shared.
#pragma once

#include <QHash>
#include <QList>
#include <QString>

namespace firewall {

// A port list as the firewall tools write it: "10000", "10000,9999",
// "8000-8700" (nft), "10000:10112" (iptables, ufw), blanks and braces
// ignored.
struct PortSet {
    QList<std::pair<int, int>> ranges;
    bool contains(quint16 p) const;
};
PortSet parsePortSet(QString text);

enum class Verdict { None, Accept, Drop, Return };

struct Rule {
    bool udpOnly = false;       // matches UDP only
    bool hasPorts = false;      // a destination-port match
    PortSet ports;
    bool conditional = false;   // other matches (interface, source, state) we cannot judge
    bool unknownMatch = false;  // a match we cannot read (a named set): it may hold any port
    Verdict verdict = Verdict::None;
    bool otherProtocol = false; // matches only TCP or another protocol
    QString jump;               // the chain it jumps or goes to, if any
    bool isGoto = false;        // goto: the target's end ends this chain too
};

struct Chain {
    QString name;               // unique within the ruleset (table and chain)
    bool inputHook = false;     // a base chain on the input hook
    Verdict policy = Verdict::Accept;
    QList<Rule> rules;
};

struct PortVerdicts {
    QList<quint16> dropped; // every base chain's walk surely ends in a drop for these
    QList<quint16> unsure;  // the walk may end either way: could not tell
};

// Walks each port through every input base chain (a datagram must pass
// them all) and the chains they jump or go to. A jump to a chain that is
// not there, too deep, or a rule that may or may not let the datagram in
// makes the port's verdict unsure rather than dropped.
PortVerdicts judge(const QList<Chain> &chains, const QList<quint16> &ports);

} // namespace firewall
