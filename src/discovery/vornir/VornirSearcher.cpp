/*
 * Finds cameras of the Vornir family by UDP broadcast and writes their settings back, as UDP
 * commands and, optionally, one HTTP device-name request over TCP. The search and every command
 * carry the searcher's Client-ID, which is also handed to the answer parser. Ports are opened
 * through shared UdpEndpoint objects. A file-level counter makes the shared multicast socket join
 * the group once and leave it with the last holder. applySettings is the write path: it stores the
 * login, sends all commands through SetVornirParams, and then either reports on the event loop or
 * races the name request against a wait timer through ApplyReport.
 */
#include "discovery/vornir/VornirSearcher.h"

#include "camera/CgiRequest.h"
#include "discovery/Families.h"
#include "discovery/vornir/VornirCodec.h"
#include "model/Addresses.h"
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "platform/TcpExchange.h"
#include "platform/UdpEndpoint.h"

#include <QUuid>

namespace {

// The group membership is one per socket and the port 8002 socket is shared,
// so it is joined by the first searcher that wants it and left by the last.
int g_multicastHolders = 0;

// A function-local static, so the group address is parsed once, on first use.
const QHostAddress &multicastGroup()
{
    static const QHostAddress group{QLatin1String(vornir::kMulticastGroup)};
    return group;
}

bool targetIsLoopback()
{
    return BroadcastTarget::current().address.isLoopback();
}

// Labels for the success message of SetVornirParams; a value outside the enum gives an empty
// label.
QString commandName(vornir::Command c)
{
    switch (c) {
    case vornir::Command::NetConf: return QStringLiteral("network");
    case vornir::Command::HttpPort: return QStringLiteral("HTTP port");
    case vornir::Command::DevName: return QStringLiteral("name");
    case vornir::Command::Ddns: return QStringLiteral("DDNS");
    }
    return {};
}

} // namespace

const RowRules &TNewSearchVornir::rules()
{
    // Built once on first call. The short change test reuses the long list unchanged.
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyVornir;
        r.captionLong = r.captionShort = QStringLiteral("Vornir");
        r.lifeMatched = 8;
        r.lifeReplaced = 5;
        r.lifeNew = 8;
        r.changeTestLong = {DevField::szIP, DevField::szName, DevField::Port, DevField::nDevType,
                            DevField::szSubMask, DevField::szGateway, DevField::szDnsServer,
                            DevField::szDnsServer2, DevField::szAcc, DevField::szVersion,
                            DevField::szDDnsUser, DevField::szDDnsPwd, DevField::nCHCount,
                            DevField::nLoginDDNSInterval, DevField::szPPPoeUser, DevField::szDDnsServer,
                            DevField::nDDNSPort};
        r.changeTestShort = r.changeTestLong;
        return r;
    }();
    return r;
}

QString TNewSearchVornir::newClientID()
{
    return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
}

TNewSearchVornir::TNewSearchVornir(DeviceListModel *list, QObject *parent)
    : Searcher(FamilyVornir, list, parent), m_clientId(newClientID()), m_udp(UdpEndpoint::acquire(vornir::kPort)),
      m_multicast(UdpEndpoint::acquire(vornir::kMulticastPort))
{
    // The sender's address and port are dropped; only the payload and the interface it arrived on
    // reach onDatagram.
    connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onDatagram(data, itf); });
    m_udp->bind();
    // Datagrams reaching the multicast socket are not read. With a loopback
    // target (demo, tests) no membership report may leave the machine, so
    // the group is not joined; a failed join is no error either.
    if (!targetIsLoopback()) {
        // Set on every non-loopback construction, so the destructor's decrement always matches
        // this increment.
        m_joined = true;
        // Post-increment: only the searcher that finds the counter at 0 joins; later ones only
        // count.
        if (g_multicastHolders++ == 0)
            m_multicast->joinMulticast(multicastGroup());
    } else {
        m_multicast->bind();
    }
}

TNewSearchVornir::~TNewSearchVornir()
{
    // Only searchers that counted decrement; the one that brings the counter back to 0 leaves the
    // group.
    if (m_joined && --g_multicastHolders == 0)
        m_multicast->leaveMulticast(multicastGroup());
}

const RowRules &TNewSearchVornir::rowRules() const
{
    return rules();
}

void TNewSearchVornir::ScanDev()
{
    // A failed broadcast is reported through sendFailed with the socket's error text; nothing is
    // retried.
    if (!m_udp->broadcast(vornir::buildSearchRequest(m_clientId), vornir::kPort))
        emit sendFailed(m_udp->errorString());
}

bool TNewSearchVornir::sendAll(const QList<QByteArray> &datagrams, uint interfaceIndex, QString *error)
{
    // Stops at the first failed send, so datagrams before it have already gone out. With three
    // datagrams and a failing second one, the first is sent and the error is returned.
    for (const QByteArray &d : datagrams) {
        if (!m_udp->sendToCamera(d, vornir::kPort, interfaceIndex)) {
            *error = m_udp->errorString();
            return false;
        }
    }
    return true;
}

ApplyResult TNewSearchVornir::SetVornirParams(const TDevInfo &newdevinfo, const TDevInfo &olddevinfo)
{
    const vornir::Login login{credentials().user, credentials().password};
    QList<QByteArray> datagrams;
    QStringList names;
    // Every command is built before any is sent. The first encoder error returns encoderRefusal,
    // and no datagram leaves.
    for (vornir::Command c : vornir::commandsFor(newdevinfo, olddevinfo)) {
        const vornir::CommandText cmd = vornir::buildCommand(c, newdevinfo, m_clientId, login);
        if (!cmd.error.isEmpty())
            return encoderRefusal(cmd.error);
        datagrams.append(cmd.bytes);
        names.append(commandName(c));
    }
    QString error;
    // Sent on the interface of the old record, where the camera was last heard.
    if (!sendAll(datagrams, olddevinfo.interfaceIndex, &error))
        return sendFailure(error);
    // With no differing groups the list is empty and sendAll succeeds at once.
    if (names.isEmpty())
        return {ApplyOutcome::Sent, QStringLiteral("no setting changed")};
    // For example, NetConf and DevName give "sent network, name settings".
    return {ApplyOutcome::Sent, QStringLiteral("sent %1 settings").arg(names.join(QStringLiteral(", ")))};
}

ApplyResult TNewSearchVornir::SetDevName(const QString &devname, const QString &name, uint interfaceIndex)
{
    const vornir::CommandText cmd = vornir::buildNameCommand(
        devname, name, m_clientId, {credentials().user, credentials().password});
    if (!cmd.error.isEmpty())
        return encoderRefusal(cmd.error);
    QString error;
    if (!sendAll({cmd.bytes}, interfaceIndex, &error))
        return sendFailure(error);
    return {ApplyOutcome::Sent, QStringLiteral("sent name setting")};
}

void TNewSearchVornir::sendDeviceNameRequest(const TDevInfo &current, const QString &name, const Credentials &login,
                                             int timeoutMs, std::function<void(const TcpExchangeResult &)> done)
{
    // Only a dotted address is connected to: a camera's answer must not be
    // able to send the request to a name the resolver looks up.
    if (!isDottedIPv4(current.szIP) || current.Port == 0) {
        // A non-dotted address or port 0 calls done synchronously with an error; no connection is
        // tried.
        TcpExchangeResult r;
        r.error = QStringLiteral("no usable address \"%1:%2\"").arg(current.szIP).arg(current.Port);
        done(r);
        return;
    }
    // Cameras that answer a loopback broadcast run on this machine, whatever
    // address they report.
    const QString host = targetIsLoopback() ? QStringLiteral("127.0.0.1") : current.szIP;
    // The request is built from the camera's reported address even when the connection goes to
    // 127.0.0.1.
    const QByteArray request =
        buildCameraCgiRequest(current.szIP, setSysInfoDevIdPath(name), login.user, login.password);
    tcpExchangeDetailed(host, current.Port, request, 0, {timeoutMs, timeoutMs}, this, std::move(done));
}

void TNewSearchVornir::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                                     int waitMs, ApplyDone done)
{
    // Must come first: SetVornirParams reads the login from credentials().
    setCredentials(login);
    const ApplyResult set = SetVornirParams(changed, current);
    // An Invalid result is reported at once, and no name request follows.
    if (set.outcome == ApplyOutcome::Invalid) {
        done(set);
        return;
    }
    if (m_nameRequest == NameRequest::NotSent) {
        // Reported from the event loop, as when the request goes out.
        QMetaObject::invokeMethod(this, [done = std::move(done), set]() { done(set); }, Qt::QueuedConnection);
        return;
    }

    // The report goes out once: when the request is through, or when the
    // wait runs out first.
    const ApplyReport report(std::move(done));
    // A wait of 0 or less becomes 1 ms.
    const int wait = qMax(1, waitMs);
    report.endAfter(wait, this, [set]() {
        return ApplyResult{set.outcome, set.message + QStringLiteral("; device-name request still under way")};
    });
    // The TCP time-out never exceeds the wait. With a 5000 ms wait and a 3000 ms setting it is
    // 3000; with a 2000 ms wait it is 2000; a setting of 0 gives 1.
    const int limit = qMin(wait, qMax(1, settings::CameraHttpTimeoutMs.get()));
    // Each copy of report shares one report, so whichever of this callback and the timer comes
    // first decides the message.
    sendDeviceNameRequest(current, changed.szName, login, limit, [report, set](const TcpExchangeResult &r) {
        const QString tail = r.sent ? QStringLiteral("; device-name request sent")
                                    : QStringLiteral("; device-name request not delivered (%1)").arg(r.error);
        ApplyResult out = set;
        out.message += tail;
        report(out);
    });
}

void TNewSearchVornir::onDatagram(const QByteArray &data, uint interfaceIndex)
{
    // Oversized datagrams are dropped before any decoding.
    if (data.size() > vornir::kReceiveBuffer)
        return;
    // An answer under this Client-ID is merged. Other protocol messages, such as echoes of
    // requests, are passed over silently; anything else is noted as unreadable.
    if (auto info = vornir::parseAnswer(data, m_clientId, cameraCharset()))
        mergeReply(*info, interfaceIndex);
    else if (!vornir::isProtocolMessage(data, cameraCharset()))
        noteUnreadable(data);
}

Searcher *createVornirSearcher(DeviceListModel *list, QObject *parent)
{
    return new TNewSearchVornir(list, parent);
}
