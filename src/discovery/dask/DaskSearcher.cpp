/*
 * Searches for Dask cameras and sends them their set command. Discovery broadcasts the search
 * request on the shared UDP endpoint; each datagram arriving there becomes a list row or an
 * unreadable count. The set command is a single datagram whose result is reported before
 * applySettings returns.
 */
#include "discovery/dask/DaskSearcher.h"

#include "discovery/Families.h"
#include "discovery/dask/DaskCodec.h"
#include "platform/UdpEndpoint.h"

const RowRules &TSearchDask::rules()
{
    // Built once, on the first call. The lifetimes of 5 match the nCnt that dask::parseReply gives
    // each record.
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyDask;
        r.captionLong = r.captionShort = QStringLiteral("Dask");
        r.lifeMatched = r.lifeReplaced = r.lifeNew = 5;
        r.changeTestLong = {DevField::szIP, DevField::szName, DevField::Port, DevField::nDevType,
                            DevField::szSubMask, DevField::szGateway, DevField::szDnsServer,
                            DevField::szDnsServer2, DevField::DataPort, DevField::IpAss,
                            DevField::szDDnsUser, DevField::szDDnsPwd, DevField::szDDnsServer};
        r.changeTestShort = r.changeTestLong;
        return r;
    }();
    return r;
}

TSearchDask::TSearchDask(DeviceListModel *list, quint16 port, QObject *parent)
    : Searcher(FamilyDask, list, parent), m_port(port), m_udp(UdpEndpoint::acquire(port))
{
    // The sender's address and port are dropped; only the payload and the interface index go on to
    // onDatagram.
    connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onDatagram(data, itf); });
}

const RowRules &TSearchDask::rowRules() const
{
    return rules();
}

void TSearchDask::ScanDev()
{
    // Broadcasts to the port given to the constructor, while SendSetCmd always targets
    // dask::kPort. createDaskSearcher passes kPort, so on that path both agree.
    if (!m_udp->broadcast(dask::buildSearchRequest(), m_port))
        emit sendFailed(m_udp->errorString());
}

ApplyResult TSearchDask::SendSetCmd(const QString &szUser, const QString &szPwd, const TDevInfo &info,
                                    const TDevInfo &OldInfo)
{
    const dask::SetCommand cmd = dask::buildSetCommand(info, szUser, szPwd);
    if (!cmd.error.isEmpty())
        return encoderRefusal(cmd.error);
    // The datagram leaves on the interface where the camera's current row was heard. Sent only
    // means it left; no answer from the camera is awaited.
    if (!m_udp->sendToCamera(cmd.bytes, dask::kPort, OldInfo.interfaceIndex))
        return sendFailure(m_udp->errorString());
    return {ApplyOutcome::Sent, QStringLiteral("sent")};
}

void TSearchDask::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int,
                                ApplyDone done)
{
    // The exchange is one datagram, so done is called once, before this returns.
    done(SendSetCmd(login.user, login.password, changed, current));
}

void TSearchDask::onDatagram(const QByteArray &data, uint interfaceIndex)
{
    // Oversized datagrams are dropped without being counted as unreadable.
    if (data.size() > dask::kReceiveBuffer)
        return;
    if (auto info = dask::parseReply(data))
        mergeReply(*info, interfaceIndex);
    else
        noteUnreadable(data);
}

Searcher *createDaskSearcher(DeviceListModel *list, QObject *parent)
{
    return new TSearchDask(list, dask::kPort, parent);
}
