#include "discovery/vornut/VornutSearcher.h"

#include "discovery/Families.h"
#include "discovery/vornut/VornutCodec.h"
#include "platform/UdpEndpoint.h"

#include <utility>

const RowRules &TSearchVornut::rules()
{
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyVornut;
        r.captionLong = r.captionShort = QStringLiteral("Vornut");
        r.lifeMatched = r.lifeReplaced = r.lifeNew = vornut::kLifetime;
        r.changeTestLong = {DevField::nVer, DevField::nDevType, DevField::szIP, DevField::Port,
                            DevField::szSubMask, DevField::szGateway, DevField::szName};
        r.changeTestShort = {DevField::szName, DevField::szVersion, DevField::Port, DevField::szIP,
                             DevField::szSubMask, DevField::szGateway, DevField::szDnsServer,
                             DevField::szDnsServer2, DevField::szDDnsUser, DevField::szDDnsPwd,
                             DevField::szDDnsServer, DevField::IpAss};
        r.rewrittenLong = {}; // every column: caption and sub-items 0 to 8
        r.rewrittenShort = {0, 1, 2};
        return r;
    }();
    return r;
}

TSearchVornut::TSearchVornut(DeviceListModel *list, QObject *parent)
    : Searcher(FamilyVornut, list, parent), m_udp(UdpEndpoint::acquire(vornut::kPort))
{
    connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onDatagram(data, itf); });
}

const RowRules &TSearchVornut::rowRules() const
{
    return rules();
}

void TSearchVornut::ScanDev()
{
    if (!m_udp->broadcast(vornut::buildSearchRequest(), vornut::kPort))
        emit sendFailed(m_udp->errorString());
}

bool TSearchVornut::SetIP(const TDevInfo &newinfo, const QString &oldip)
{
    const bool wasPending = m_sendPending;
    m_sendPending = true;
    if (m_udp->sendToCamera(vornut::buildSetCommand(newinfo, oldip, Pwd()), vornut::kPort, newinfo.interfaceIndex))
        return true;
    // Nothing left, so no answer can belong to this set.
    m_sendPending = wasPending;
    emit sendFailed(m_udp->errorString());
    return false;
}

void TSearchVornut::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                                  int waitMs, ApplyDone done)
{
    // A confirmation answers the newest set only: an earlier one still
    // waiting ends here, as not confirmed.
    m_waiting({ApplyOutcome::NotConfirmed,
               QStringLiteral("A newer set command replaced this one before the camera confirmed it.")});
    setCredentials(login);

    // The first of confirmation, time-out, send failure or a newer apply
    // reports; the waiter and its connections go with it.
    // A cancelled apply (its run ends) takes the waiter with it, with no
    // report and no time-out, and a confirmation that comes later is passed
    // on to no one.
    QObject *run = applyRun();
    if (!run->property("forgetsSet").toBool()) {
        run->setProperty("forgetsSet", true);
        connect(run, &QObject::destroyed, this, [this]() {
            m_waiting = {};
            m_sendPending = false;
        });
    }
    auto *waiter = new QObject(run);
    const ApplyReport report([waiter, done = std::move(done)](const ApplyResult &result) {
        waiter->deleteLater();
        done(result);
    });
    m_waiting = report;
    connect(this, &TSearchVornut::setConfirmation, waiter, [report](const QString &text) {
        report(vornut::confirmationAccepted(text)
                   ? ApplyResult{ApplyOutcome::Accepted, QStringLiteral("accepted")}
                   : ApplyResult{ApplyOutcome::Refused, QStringLiteral("refused: wrong password")});
    });
    report.endAfter(waitMs, waiter, [waitMs]() {
        return ApplyResult{ApplyOutcome::NotConfirmed, QStringLiteral("no confirmation within %1 ms").arg(waitMs)};
    });
    if (!SetIP(changed, current.szIP))
        report(sendFailure(m_udp->errorString()));
}

void TSearchVornut::onDatagram(const QByteArray &data, uint interfaceIndex)
{
    if (data.size() > vornut::kReceiveBuffer)
        return;
    const vornut::Message message = vornut::readMessage(data, cameraCharset());
    switch (message.kind) {
    case vornut::MessageKind::SearchReply:
        mergeReply(vornut::replyFromLines(message.lines), interfaceIndex);
        break;
    case vornut::MessageKind::Confirmation:
        // Cleared first, so that a SetIP made by a receiver stays pending.
        if (m_sendPending) {
            m_sendPending = false;
            emit setConfirmation(message.text);
        }
        break;
    case vornut::MessageKind::Request:
        // Our own search or set command coming back, or another program's:
        // a message of the protocol, only not one for us to read.
        break;
    case vornut::MessageKind::Ignored:
        noteUnreadable(data);
        break;
    }
}

Searcher *createVornutSearcher(DeviceListModel *list, QObject *parent)
{
    return new TSearchVornut(list, parent);
}
