/*
 * Finds cameras of the Vornap family and keeps their list rows current. ScanDev broadcasts a
 * search, and every datagram from the UDP endpoint goes through onDatagram to GetVornapInfo. A
 * search reply goes to the shared merge; a query reply is applied to matching rows by addItem2,
 * AddItem3 or AddItem4. Per-camera queries wait in a FIFO queue that sendNext drains one at a
 * time, with a timer pause after each send; m_pausing tells enqueue whether a drain is already
 * running. Writes and upgrade announcements are sent at once and skip the queue.
 */
#include "discovery/vornap/VornapSearcher.h"

#include "discovery/Families.h"
#include "platform/UdpEndpoint.h"

#include <QFile>
#include <QTimer>

namespace {

// Milliseconds the queue waits after sending an other-parameters query before it sends the next
// one.
constexpr int kPauseAfterOtherParams = 10;
// Milliseconds the queue waits after either version query.
constexpr int kPauseAfterVersion = 100;
// Written into a matched record's nCnt when an other-parameters reply arrives; the next line's
// value is used for both version replies.
constexpr int kLifeOtherParams = 10;
constexpr int kLifeVersion = 5;

// The fields an other-parameters reply brings.
const DevFieldList &otherParamFields()
{
    // Built once on first call. addItem2 uses this one list both to compare and to copy, so a
    // field added here is both detected and stored.
    static const DevFieldList fields = {
        DevField::szDDnsServer, DevField::nLoginDDNSInterval, DevField::szDDnsUser, DevField::szDDnsPwd,
        DevField::szDDnsHost,   DevField::szFmtMac,           DevField::szPPPoePwd, DevField::nResolution,
        DevField::szMultiIP,    DevField::szAcc,
    };
    return fields;
}

// Columns of the long row form: column i + 1 shows sub-item i.
constexpr int kColDdnsUser = 4;   // sub-item 3
constexpr int kColVersion = 5;    // sub-item 4
constexpr int kColDdnsServer = 8; // sub-item 7

} // namespace

const RowRules &TMYSearchVornap::rules()
{
    // Built once by the immediately invoked lambda; every instance shares it through rowRules.
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyVornap;
        r.captionLong = r.captionShort = QStringLiteral("Sorap");
        r.lifeMatched = 5;
        r.lifeReplaced = 10;
        r.lifeNew = 10;
        // Twelve fields; changeTestLong is derived from this list without IpAss, which gives
        // eleven fields in the same order.
        r.changeTestShort = {DevField::szIP,       DevField::szSubMask, DevField::szGateway, DevField::szDnsServer,
                             DevField::szDnsServer2, DevField::Port,    DevField::DataPort,  DevField::MultiPort,
                             DevField::nDDNSPort,  DevField::szSN,      DevField::IpAss,     DevField::szName};
        for (DevField f : r.changeTestShort)
            if (f != DevField::IpAss)
                r.changeTestLong.push_back(f);
        // The caption stays; in the long form so do the DDNS user, version
        // and DNS columns, which the query replies keep.
        r.rewrittenShort = {1, 2};
        r.rewrittenLong = {1, 2, 3, 6, 7, 9};
        return r;
    }();
    return r;
}

// The sender's address and port are dropped; onDatagram gets only the bytes and the index of the
// interface they arrived on.
TMYSearchVornap::TMYSearchVornap(DeviceListModel *list, quint16 port, QObject *parent)
    : Searcher(FamilyVornap, list, parent), m_port(port), m_udp(UdpEndpoint::acquire(port))
{
    connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onDatagram(data, itf); });
    m_udp->bind();
}

TMYSearchVornap::~TMYSearchVornap() = default;

const RowRules &TMYSearchVornap::rowRules() const
{
    return rules();
}

void TMYSearchVornap::ScanDev()
{
    // A failed broadcast is reported through sendFailed rather than a return value.
    if (!m_udp->broadcast(vornap::buildSearchRequest(), vornap::kCameraPort))
        emit sendFailed(m_udp->errorString());
}

void TMYSearchVornap::GetOtherParams(const TDevInfo &dev, quint16 cmd)
{
    // The request bytes are built now from dev, so later changes to dev do not alter a query that
    // is still waiting.
    enqueue(vornap::buildQuery(cmd, dev), dev.interfaceIndex, kPauseAfterOtherParams);
}

void TMYSearchVornap::GetSoftVersion(const TDevInfo &dev, quint16 cmd)
{
    enqueue(vornap::buildQuery(cmd, dev), dev.interfaceIndex, kPauseAfterVersion);
}

void TMYSearchVornap::GetWebUIVersion(const TDevInfo &dev, quint16 cmd)
{
    enqueue(vornap::buildQuery(cmd, dev), dev.interfaceIndex, kPauseAfterVersion);
}

void TMYSearchVornap::requestDetails(const TDevInfo &dev)
{
    // With an idle queue, the other-parameters query leaves at once, the software-version query
    // about 10 ms later and the web UI query 100 ms after that; the queue then stays paused
    // another 100 ms.
    GetOtherParams(dev, vornap::kCmdOtherParams);
    GetSoftVersion(dev, vornap::kCmdSoftVersion);
    GetWebUIVersion(dev, vornap::kCmdWebUIVersion);
}

void TMYSearchVornap::enqueue(const QByteArray &request, uint interfaceIndex, int pauseAfterMs)
{
    m_queries.push_back({request, interfaceIndex, pauseAfterMs});
    // While a pause runs, the timer chain picks this request up in its turn.
    if (!m_pausing)
        sendNext();
}

void TMYSearchVornap::sendNext()
{
    // An empty queue ends the chain; clearing m_pausing lets the next enqueue send at once instead
    // of waiting for a timer that will not fire.
    if (m_queries.empty()) {
        m_pausing = false;
        return;
    }
    // Copied before pop_front, because a reference to the front would dangle.
    const PendingQuery next = m_queries.front();
    m_queries.pop_front();
    if (!m_udp->sendToCamera(next.request, vornap::kCameraPort, next.interfaceIndex))
        emit sendFailed(m_udp->errorString());
    // The next query, from this or a later selection, waits out the pause.
    m_pausing = true;
    // With this as context, the call is dropped if the searcher is destroyed during the pause. A
    // failed send still starts the pause.
    QTimer::singleShot(next.pauseAfterMs, this, &TMYSearchVornap::sendNext);
}

ApplyResult TMYSearchVornap::ModifyDevParams(const TDevInfo &oldinfo, const TDevInfo &newinfo, quint16 cmd)
{
    // Sent straight away without the query queue; sendFailure turns the socket's error text into
    // the result.
    if (!m_udp->sendToCamera(vornap::buildModify(cmd, oldinfo, newinfo), vornap::kCameraPort, oldinfo.interfaceIndex))
        return sendFailure(m_udp->errorString());
    return {ApplyOutcome::Sent, QStringLiteral("sent")};
}

bool TMYSearchVornap::UpgradeDev(const QString &mac, const QString &filename)
{
    QFile file(filename);
    // Opening only proves the file is readable; the size is read before it is closed.
    if (!file.exists() || !file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    file.close();
    const QByteArray announcement = vornap::buildUpgradeAnnouncement(mac, size);
    // An empty announcement means the codec refused the MAC or size, and nothing is sent.
    if (announcement.isEmpty())
        return false;
    if (!m_udp->broadcast(announcement, vornap::kCameraPort)) {
        emit sendFailed(m_udp->errorString());
        return false;
    }
    return true;
}

// The login and wait time are ignored, and done runs before this method returns.
void TMYSearchVornap::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &, int,
                                    ApplyDone done)
{
    // The write command carries no login.
    done(ModifyDevParams(current, changed, vornap::kCmdModify));
}

bool TMYSearchVornap::GetVornapInfo(const QByteArray &rcvmsg, TDevInfo &dev)
{
    // Only a search reply fills dev; for the three query replies dev is left as it was.
    const auto reply = vornap::parseReply(rcvmsg);
    if (!reply)
        return false;
    switch (reply->kind) {
    case vornap::ReplyKind::SearchReply:
        dev = reply->info;
        return true;
    case vornap::ReplyKind::OtherParams:
        addItem2(reply->info);
        break;
    case vornap::ReplyKind::SoftVersion:
        AddItem3(reply->info);
        break;
    case vornap::ReplyKind::WebUIVersion:
        AddItem4(reply->info);
        break;
    }
    return false;
}

void TMYSearchVornap::onDatagram(const QByteArray &data, uint interfaceIndex)
{
    // Oversized datagrams are dropped before parsing, without noteUnreadable.
    if (data.size() > vornap::kReceiveBuffer)
        return;
    TDevInfo dev;
    // A search reply goes through the shared merge (AddItem in the short
    // row form, addItem1 in the long one: the list knows its form).
    if (GetVornapInfo(data, dev))
        mergeReply(dev, interfaceIndex);
    else
        noteUnreadable(data);
}

// Null when the row is gone or now holds another family or another MAC.
PTDevInfo TMYSearchVornap::matchingRecord(int row, const QString &mac) const
{
    // A slot of deviceRecordChanged may have changed the list meanwhile.
    PTDevInfo rec = listModel()->record(row);
    return rec && rec->nDevType == FamilyVornap && rec->szMac == mac ? rec : nullptr;
}

// Every matching row gets its nCnt refreshed even when nothing differs; the fields, columns and
// notifications change only on a difference.
void TMYSearchVornap::addItem2(const TDevInfo &reply)
{
    for (int row : listModel()->rowsOf(FamilyVornap, reply.szMac)) {
        PTDevInfo rec = matchingRecord(row, reply.szMac);
        if (!rec)
            continue;
        rec->nCnt = kLifeOtherParams;
        if (sameFields(*rec, reply, otherParamFields()))
            continue;
        // Only two columns are shown, and only when Tag() is true; the other eight fields are
        // stored in the record alone.
        if (Tag()) {
            listModel()->setText(row, kColDdnsUser, reply.szDDnsUser);
            listModel()->setText(row, kColDdnsServer, reply.szDDnsServer);
        }
        for (DevField f : otherParamFields())
            copyField(*rec, reply, f);
        listModel()->notifyRecordChanged(row);
        emit deviceRecordChanged(rec);
    }
}

// The same pattern for the software version: one field, column 5.
void TMYSearchVornap::AddItem3(const TDevInfo &reply)
{
    for (int row : listModel()->rowsOf(FamilyVornap, reply.szMac)) {
        PTDevInfo rec = matchingRecord(row, reply.szMac);
        if (!rec)
            continue;
        rec->nCnt = kLifeVersion;
        if (rec->szVersion == reply.szVersion)
            continue;
        if (Tag())
            listModel()->setText(row, kColVersion, reply.szVersion);
        rec->szVersion = reply.szVersion;
        listModel()->notifyRecordChanged(row);
        emit deviceRecordChanged(rec);
    }
}

// The web UI version reply is compared and stored through szPwd; no column is written for it.
void TMYSearchVornap::AddItem4(const TDevInfo &reply)
{
    for (int row : listModel()->rowsOf(FamilyVornap, reply.szMac)) {
        PTDevInfo rec = matchingRecord(row, reply.szMac);
        if (!rec)
            continue;
        rec->nCnt = kLifeVersion;
        if (rec->szPwd == reply.szPwd)
            continue;
        rec->szPwd = reply.szPwd;
        listModel()->notifyRecordChanged(row);
        // The wizard's list (long form) is not told of the web version.
        if (!Tag())
            emit deviceRecordChanged(rec);
    }
}

Searcher *createVornapSearcher(DeviceListModel *list, QObject *parent)
{
    // Every searcher made here listens on vornap::kLocalPort.
    return new TMYSearchVornap(list, vornap::kLocalPort, parent);
}
