/*
 * Searches for Daskom cameras and applies their settings in two steps. A search request is
 * broadcast from the send port, and replies on the receive port are merged into the device list.
 * applySettings stores the login and calls UpdateParams, which sends command 3 and keeps command 9
 * in m_followUp. A "success" confirmation then sends command 9 through onConfirmation. m_pending
 * holds at most one waiting apply; finishPending, or the deadline set in applySettings, reports it
 * once.
 */
#include "discovery/daskom/DaskomSearcher.h"

#include "discovery/Families.h"
#include "discovery/daskom/DaskomCodec.h"
#include "platform/UdpEndpoint.h"


const RowRules &TDaskomSearch::rules()
{
    // Built once, on the first call, and shared by every searcher of this family.
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyDaskom;
        r.captionLong = r.captionShort = QStringLiteral("Daskom");
        r.lifeMatched = r.lifeReplaced = r.lifeNew = daskom::kLifetime;
        r.changeTestLong = {DevField::nVer,      DevField::nDevType,  DevField::szIP, DevField::Port,
                            DevField::szSubMask, DevField::szGateway, DevField::szName};
        r.changeTestShort = r.changeTestLong;
        return r;
    }();
    return r;
}

TDaskomSearch::TDaskomSearch(DeviceListModel *list, QObject *parent)
    : Searcher(FamilyDaskom, list, parent),
      m_send(UdpEndpoint::acquire(daskom::kSendPort)),
      m_recv(UdpEndpoint::acquire(daskom::kReplyPort))
{
    // The receive port listens from the start so that a confirmation of the
    // command 3 is never missed; the send port binds on its first send.
    m_recv->bind();
    // The sender's address and port are dropped; only the payload and the interface index are
    // used.
    connect(m_recv.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onDatagram(data, itf); });
}

TDaskomSearch::~TDaskomSearch() = default;

const RowRules &TDaskomSearch::rowRules() const
{
    return rules();
}

void TDaskomSearch::ScanDev()
{
    // A failed broadcast is only reported through sendFailed; it is not retried.
    if (!m_send->broadcast(daskom::buildSearchRequest(), daskom::kCameraPort))
        emit sendFailed(m_send->errorString());
}

ApplyResult TDaskomSearch::UpdateParams(const TDevInfo &newinfo, const TDevInfo &oldinfo)
{
    // Uses the credentials that applySettings has just stored.
    const daskom::SetCommands cmds = daskom::buildSetCommands(newinfo, oldinfo, credentials().user,
                                                              credentials().password, daskom::currentScrambleKey(),
                                                              cameraCharset());
    if (!cmds.error.isEmpty())
        return encoderRefusal(cmds.error);
    // Sent on the interface the camera was seen on.
    if (!m_send->sendToCamera(cmds.nameCommand, daskom::kCameraPort, oldinfo.interfaceIndex))
        return sendFailure(m_send->errorString());
    // Command 9 waits here for the camera's "success"; the next UpdateParams replaces it.
    m_followUp = cmds.networkCommand;
    m_followUpInterface = oldinfo.interfaceIndex;
    return {ApplyOutcome::Sent, QStringLiteral("sent")};
}

void TDaskomSearch::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                                  int waitMs, ApplyDone done)
{
    // Any earlier apply ends as NotConfirmed before the new one sends, so only one apply waits at
    // a time.
    finishPending({ApplyOutcome::NotConfirmed,
                   QStringLiteral("A newer set command replaced this one before the camera confirmed it.")});

    setCredentials(login);
    const ApplyResult sent = UpdateParams(changed, current);
    // No pending state is created. Clearing the follow-up means a late "success" sends nothing.
    if (sent.outcome != ApplyOutcome::Sent) {
        m_followUp.clear();
        done(sent);
        return;
    }

    m_pending = std::make_unique<PendingApply>();
    m_pending->waitMs = waitMs;
    // The callback may start another apply, so the pending state and its
    // follow-up are gone before it runs.
    m_pending->report = ApplyReport([this, done = std::move(done)](const ApplyResult &r) {
        m_pending.reset();
        m_followUp.clear();
        done(r);
    });
    // While the report is pending, m_pending is this apply's.
    m_pending->report.endAfter(waitMs, this, [this]() -> ApplyResult {
        // A "failed" answer does not end the apply early. A later "success" can still send command
        // 9 before this deadline fires.
        if (m_pending->refusalSeen)
            return {ApplyOutcome::Refused, QStringLiteral("The camera answered without \"success\" (wrong user name "
                                                          "or password?); the network settings were not sent.")};
        return {ApplyOutcome::NotConfirmed, QStringLiteral("No \"success\" from the camera within %1 ms; "
                                                           "the network settings were not sent.")
                                                .arg(m_pending->waitMs)};
    });
}

void TDaskomSearch::finishPending(const ApplyResult &result)
{
    if (!m_pending)
        return;
    // The report is copied because calling it resets m_pending, which would destroy a report still
    // being run.
    const ApplyReport report = m_pending->report;
    report(result);
}

void TDaskomSearch::onConfirmation(bool success)
{
    if (!success) {
        if (m_pending)
            m_pending->refusalSeen = true;
        return;
    }
    // Only a waiting apply sends its command 9, once; a "success" with no
    // apply waiting sends nothing.
    if (!m_pending || m_followUp.isEmpty())
        return;
    // Sent on the interface recorded with the command 3.
    const bool sent = m_send->sendToCamera(m_followUp, daskom::kCameraPort, m_followUpInterface);
    if (sent)
        emit followUpSent();
    else
        emit sendFailed(m_send->errorString());
    if (sent) {
        finishPending({ApplyOutcome::Accepted,
                       QStringLiteral("The camera confirmed the login; the network settings were sent.")});
    } else {
        // sendFailure supplies the outcome, and the message is replaced to say that the login had
        // already been confirmed.
        ApplyResult failed = sendFailure(m_send->errorString());
        failed.message = QStringLiteral("The camera confirmed the login, but the network settings could not be "
                                        "sent: %1")
                             .arg(m_send->errorString());
        finishPending(failed);
    }
}

void TDaskomSearch::onDatagram(const QByteArray &data, uint interfaceIndex)
{
    // Datagrams larger than kReceiveBuffer (1024 bytes) are dropped without being read.
    if (data.size() > daskom::kReceiveBuffer)
        return;
    const daskom::Reply reply = daskom::parseReply(data, cameraCharset());
    switch (reply.kind) {
    case daskom::ReplyKind::SearchReply: mergeReply(reply.info, interfaceIndex); break;
    case daskom::ReplyKind::SetConfirmation: onConfirmation(reply.success); break;
    // Other covers replies with fewer than 17 fields as well as datagrams that are not replies.
    case daskom::ReplyKind::Other: noteUnreadable(data); break;
    }
}

Searcher *createDaskomSearcher(DeviceListModel *list, QObject *parent)
{
    return new TDaskomSearch(list, parent);
}
