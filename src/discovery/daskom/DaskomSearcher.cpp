#include "discovery/daskom/DaskomSearcher.h"

#include "discovery/Families.h"
#include "discovery/daskom/DaskomCodec.h"
#include "platform/UdpEndpoint.h"

#include <QTimer>

const RowRules &TDaskomSearch::rules()
{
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
    connect(m_recv.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data) { onDatagram(data); });
}

TDaskomSearch::~TDaskomSearch() = default;

const RowRules &TDaskomSearch::rowRules() const
{
    return rules();
}

void TDaskomSearch::ScanDev()
{
    if (!m_send->broadcast(daskom::buildSearchRequest(), daskom::kCameraPort))
        emit sendFailed(m_send->errorString());
}

ApplyResult TDaskomSearch::UpdateParams(const TDevInfo &newinfo, const TDevInfo &oldinfo)
{
    const daskom::SetCommands cmds = daskom::buildSetCommands(newinfo, oldinfo, credentials().user,
                                                              credentials().password, daskom::currentScrambleKey());
    if (!cmds.error.isEmpty())
        return {ApplyOutcome::Invalid, cmds.error};
    if (!m_send->broadcast(cmds.nameCommand, daskom::kCameraPort))
        return {ApplyOutcome::Failed, QStringLiteral("Could not send: %1").arg(m_send->errorString())};
    m_followUp = cmds.networkCommand;
    return {ApplyOutcome::Sent, QStringLiteral("sent")};
}

void TDaskomSearch::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                                  int waitMs, ApplyDone done)
{
    if (m_pending)
        finishPending({ApplyOutcome::NotConfirmed,
                       QStringLiteral("A newer set command replaced this one before the camera confirmed it.")});

    setCredentials(login);
    const ApplyResult sent = UpdateParams(changed, current);
    if (sent.outcome != ApplyOutcome::Sent) {
        done(sent);
        return;
    }

    m_pending = std::make_unique<PendingApply>();
    m_pending->done = std::move(done);
    m_pending->id = ++m_lastApplyId;
    m_pending->waitMs = waitMs;
    QTimer::singleShot(qMax(waitMs, 0), this, [this, id = m_pending->id]() {
        if (!m_pending || m_pending->id != id)
            return;
        if (m_pending->refusalSeen)
            finishPending({ApplyOutcome::Refused,
                           QStringLiteral("The camera answered without \"success\" (wrong user name or password?); "
                                          "the network settings were not sent.")});
        else
            finishPending({ApplyOutcome::NotConfirmed,
                           QStringLiteral("No \"success\" from the camera within %1 ms; "
                                          "the network settings were not sent.")
                               .arg(m_pending->waitMs)});
    });
}

void TDaskomSearch::finishPending(const ApplyResult &result)
{
    // The callback may start another apply, so the pending state is gone
    // before it runs.
    ApplyDone done = std::move(m_pending->done);
    m_pending.reset();
    if (done)
        done(result);
}

void TDaskomSearch::onConfirmation(bool success)
{
    if (!success) {
        if (m_pending)
            m_pending->refusalSeen = true;
        return;
    }
    // Every "success" sends the kept command again, whoever confirmed.
    bool sent = false;
    if (!m_followUp.isEmpty()) {
        sent = m_send->broadcast(m_followUp, daskom::kCameraPort);
        if (sent)
            emit followUpSent();
        else
            emit sendFailed(m_send->errorString());
    }
    if (!m_pending)
        return;
    if (sent)
        finishPending({ApplyOutcome::Accepted,
                       QStringLiteral("The camera confirmed the login; the network settings were sent.")});
    else
        finishPending({ApplyOutcome::Failed, QStringLiteral("The camera confirmed the login, but the network "
                                                            "settings could not be sent: %1")
                                                 .arg(m_send->errorString())});
}

void TDaskomSearch::onDatagram(const QByteArray &data)
{
    if (data.size() > daskom::kReceiveBuffer)
        return;
    const daskom::Reply reply = daskom::parseReply(data);
    switch (reply.kind) {
    case daskom::ReplyKind::SearchReply: mergeReply(reply.info); break;
    case daskom::ReplyKind::SetConfirmation: onConfirmation(reply.success); break;
    case daskom::ReplyKind::Other: noteUnreadable(data); break;
    }
}

Searcher *createDaskomSearcher(DeviceListModel *list, QObject *parent)
{
    return new TDaskomSearch(list, parent);
}
