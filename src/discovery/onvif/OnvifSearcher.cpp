// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/onvif/OnvifSearcher.h"

#include "discovery/Families.h"
#include "discovery/onvif/OnvifDiscoveryCodec.h"
#include "onvif/OnvifActions.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"

#include <QTimer>

namespace {

// Two probes a cycle; answers may come a few cycles late.
constexpr int kRememberedProbes = 8;
// Other devices counted, at most: a flood of fake endpoints costs no memory.
constexpr qsizetype kMaxCounted = 4096;

// Built once on first use; the constructor, every probe and the destructor all name this same
// group address, so the group left is the group joined.
const QHostAddress &group()
{
    static const QHostAddress g{QLatin1String(onvif::kDiscoveryGroup)};
    return g;
}

} // namespace

// Turns a device-service outcome into what the set path reports: a log text, a code and the code's
// arguments. calls lists the calls accepted so far, joined by ", ", or "nothing" when none were; a
// done list of A and B gives "accepted: A, B".
ApplyResult onvifApplyResult(const onvif::OnvifOutcome &o, int waitMs)
{
    const QString calls = o.done.isEmpty() ? QStringLiteral("nothing") : o.done.join(QStringLiteral(", "));
    ApplyResult r;
    switch (o.outcome) {
    case onvif::CallOutcome::Accepted:
        r = {ApplyOutcome::Accepted, QStringLiteral("accepted: %1").arg(calls)};
        // An accepted set that rebooted the device is told apart only by its code; the text stays
        // the same.
        r.code = o.rebooted ? ApplyCode::AcceptedRestarting : ApplyCode::Accepted;
        return r;
    case onvif::CallOutcome::Refused:
        r = {ApplyOutcome::Refused, QStringLiteral("login refused at %1").arg(o.failedCall)};
        r.code = ApplyCode::WrongPassword;
        return r;
    case onvif::CallOutcome::Fault:
        r = {ApplyOutcome::Refused, QStringLiteral("%1 refused (\"%2\"); accepted before: %3")
                                        .arg(o.failedCall, o.reason, calls)};
        r.code = ApplyCode::DeviceFault;
        r.args = {o.failedCall, o.reason};
        return r;
    case onvif::CallOutcome::TimedOut:
        r = {ApplyOutcome::NotConfirmed, QStringLiteral("%1 timed out; accepted before: %2").arg(o.failedCall, calls)};
        r.code = ApplyCode::NotConfirmed;
        // The argument is the wait in seconds: waitMs 2500 gives "2.5".
        r.args = {QString::number(double(waitMs) / 1000.0)};
        return r;
    // Failed leaves the switch for the shared tail below, as would any value the switch does not
    // name, so every path returns a result.
    case onvif::CallOutcome::Failed:
        break;
    }
    r = {ApplyOutcome::Failed, QStringLiteral("%1 failed: %2; accepted before: %3").arg(o.failedCall, o.reason, calls)};
    r.code = ApplyCode::SendFailed;
    r.args = {o.reason};
    // Only this failure path passes o.why on as the result's reason.
    r.reason = o.why;
    return r;
}

ApplyResult onvifReadResult(const onvif::OnvifOutcome &o)
{
    // waitMs 0 does no harm: the only case that uses it, the timeout, is rewritten below.
    ApplyResult r = onvifApplyResult(o, 0);
    // A read that timed out changed nothing: it failed, nothing waits for
    // a confirmation.
    if (r.outcome == ApplyOutcome::NotConfirmed) {
        r.outcome = ApplyOutcome::Failed;
        r.code = ApplyCode::SendFailed;
        // The single argument takes the form "call: reason" and replaces the seconds value set
        // above.
        r.args = {QStringLiteral("%1: %2").arg(o.failedCall, o.reason)};
        r.reason = o.why;
    }
    return r;
}

const RowRules &OnvifSearcher::rules()
{
    // An immediately invoked lambda fills the rules on the first call, and every searcher shares
    // that one object. IP, name and port make up both the long and the short change test.
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyOnvif;
        r.captionLong = r.captionShort = QStringLiteral("ONVIF");
        r.lifeMatched = 8;
        r.lifeReplaced = 5;
        r.lifeNew = 8;
        r.changeTestLong = {DevField::szIP, DevField::szName, DevField::Port};
        r.changeTestShort = r.changeTestLong;
        return r;
    }();
    return r;
}

// m_probe takes port 0, an ephemeral port, where ProbeMatches come straight back; m_announcements
// takes 3702, where Hello and Bye arrive. Both lambdas drop the sender address and port and pass
// on only the payload and the interface index.
OnvifSearcher::OnvifSearcher(DeviceListModel *list, QObject *parent)
    : Searcher(FamilyOnvif, list, parent), m_probe(UdpEndpoint::acquire(0)),
      m_announcements(UdpEndpoint::acquire(onvif::kDiscoveryPort))
{
    connect(m_probe.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onAnswer(data, itf); });
    connect(m_announcements.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onAnnouncement(data, itf); });
    m_probe->bind();
    // Hello and Bye reach a member of the group; with a loopback target
    // (demo, tests) no membership report may leave, so none is joined.
    if (BroadcastTarget::current().isLimitedBroadcast())
        m_joined = m_announcements->joinMulticast(group());
    else
        m_announcements->bind();
}

OnvifSearcher::~OnvifSearcher()
{
    // The group is left only if it was joined and this searcher holds the last reference to the
    // shared endpoint, so any other holder keeps its membership.
    if (m_joined && m_announcements.use_count() == 1)
        m_announcements->leaveMulticast(group());
}

const RowRules &OnvifSearcher::rowRules() const
{
    return rules();
}

// Each cycle sends two probes, one per type, each with a fresh id. Only the newest eight ids are
// kept, oldest dropped first, so an answer to a probe from up to four cycles back still counts. An
// id is remembered even when its send fails, and a failed send does not stop the second probe.
void OnvifSearcher::ScanDev()
{
    for (onvif::ProbeType type : {onvif::ProbeType::NetworkVideoTransmitter, onvif::ProbeType::Device}) {
        const QString id = onvif::newMessageId();
        m_recentProbes.append(id);
        while (m_recentProbes.size() > kRememberedProbes)
            m_recentProbes.removeFirst();
        if (!m_probe->multicast(onvif::buildProbe(id, type), group(), onvif::kDiscoveryPort))
            emit sendFailed(m_probe->errorString());
    }
}

// Oversized datagrams are dropped silently; a datagram that reads as no WS-Discovery message goes
// to noteUnreadable instead.
void OnvifSearcher::onAnswer(const QByteArray &data, uint interfaceIndex)
{
    if (data.size() > onvif::kMaxDatagram)
        return;
    const std::optional<onvif::DiscoveryMessage> msg = onvif::readDiscoveryMessage(data);
    if (!msg) {
        noteUnreadable(data);
        return;
    }
    // Only answers to our own recent probes: a stray match cannot add a row.
    if (msg->kind != onvif::DiscoveryKind::ProbeMatches || !m_recentProbes.contains(msg->relatesTo))
        return;
    // A match that gives no camera row is counted by its endpoint; the set takes an endpoint only
    // once and stops growing at 4096 entries.
    for (const onvif::DiscoveryMatch &m : msg->matches) {
        if (const std::optional<TDevInfo> row = onvif::rowFromMatch(m))
            mergeReply(*row, interfaceIndex);
        else if (m_otherDevices.size() < kMaxCounted)
            m_otherDevices.insert(m.endpoint);
    }
}

// Announcements come unasked, so no probe id is checked, and only the first match is read. Hello
// merges a row just as a probe answer does; Bye removes every ONVIF row keyed by that endpoint.
void OnvifSearcher::onAnnouncement(const QByteArray &data, uint interfaceIndex)
{
    if (data.size() > onvif::kMaxDatagram)
        return;
    const std::optional<onvif::DiscoveryMessage> msg = onvif::readDiscoveryMessage(data);
    if (!msg || msg->matches.isEmpty())
        return;
    const onvif::DiscoveryMatch &m = msg->matches.first();
    if (msg->kind == onvif::DiscoveryKind::Hello) {
        if (const std::optional<TDevInfo> row = onvif::rowFromMatch(m))
            mergeReply(*row, interfaceIndex);
    } else if (msg->kind == onvif::DiscoveryKind::Bye) {
        const QList<int> rows = listModel()->rowsOf(FamilyOnvif, m.endpoint);
        // Walking the indices from the back means a removal never shifts an index still to come,
        // as long as rowsOf lists them in ascending order.
        for (auto it = rows.crbegin(); it != rows.crend(); ++it)
            listModel()->removeRowAt(*it);
    }
}

void OnvifSearcher::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                                  int waitMs, ApplyDone done)
{
    // The name is checked only when it changed, so a name the device already has never blocks a
    // set. An invalid new name is answered at once, before any call is made.
    if (changed.szName != current.szName && !onvif::isValidHostname(changed.szName)) {
        ApplyResult r{ApplyOutcome::Invalid, QStringLiteral("not a host name: \"%1\"").arg(changed.szName)};
        r.code = ApplyCode::NotHostName;
        r.field = SetField::Name;
        done(r);
        return;
    }
    // done moves into the callback, which converts the outcome with the same waitMs.
    onvif::applyNetwork(current, changed, login.user, login.password, waitMs, applyRun(),
                        [waitMs, done = std::move(done)](const onvif::OnvifOutcome &o) { done(onvifApplyResult(o, waitMs)); });
}

Searcher *createOnvifSearcher(DeviceListModel *list, QObject *parent)
{
    return new OnvifSearcher(list, parent);
}
