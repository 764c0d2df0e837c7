// SPDX-License-Identifier: GPL-3.0-or-later
// A simulated ONVIF camera: answers WS-Discovery probes on port 3702 (as a
// member of 239.255.255.250, or on loopback), announces itself with Hello
// and serves the device service at http://<ip>:<port>/onvif/device_service
// with WS-Security digest checks against a clock that runs hours off. A
// new address is taken on at SystemReboot and announced from then on.
//
// Settings under "extra":
//   "endpoint"            endpoint reference (default: from the MAC)
//   "hardware", "manufacturer", "model", "firmware"   device information
//   "clock_offset_hours"  the camera clock minus UTC (default 5)
//   "reboot_needed"       false: a new address applies at once
//   "move_interface"      give this interface the new address too, so the
//                         camera answers there (LAN tests; needs the right
//                         to change addresses in its namespace)
#include "sim/SimCamera.h"

#include "discovery/onvif/OnvifDiscoveryCodec.h"
#include "model/AddressHints.h"
#include "model/Addresses.h"
#include "model/MacText.h"
#include "onvif/OnvifNamespaces.h"
#include "platform/UdpEndpoint.h"
#include "sim/OnvifSimService.h"

#include <QProcess>
#include <QTimer>
#include <QUrl>

namespace {

// Both the only path the web handler serves and the path advertised in discovery xaddrs and
// GetCapabilities; requests for other paths fall through to other handlers.
const QByteArray kServicePath = "/onvif/device_service";

// The camera's identity lives in two places: info() and m_state.info. SOAP calls change
// m_state.info, discovery advertises m_state.info, and moved() copies it back into info().
class OnvifSim final : public SimCamera {
public:
    OnvifSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(onvif::kDiscoveryPort)),
          m_web(new SimWebServer([this](const QString &t) { this->log(t); }, this))
    {
        const QJsonObject &x = m_config.extra;
        if (m_config.loopback && !m_config.ownLoopbackAddress)
            info().szIP = QStringLiteral("127.0.0.1");
        if (info().Port == 0)
            info().Port = 80;
        // The default endpoint is derived from the MAC, so it stays the same for a given camera
        // from run to run; Hello, ProbeMatches and Bye all carry it.
        m_endpoint = x.value("endpoint").toString(
            QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-%1").arg(NormalizeMac(info().szMac).toLower()));
        m_moveInterface = x.value("move_interface").toString();
        m_state.user = m_config.user;
        m_state.password = m_config.password;
        m_state.manufacturer = x.value("manufacturer").toString(QStringLiteral("Camscout Simulated"));
        m_state.model = x.value("model").toString(QStringLiteral("SIM-IPC"));
        m_state.firmware = x.value("firmware").toString(info().szVersion.isEmpty() ? QStringLiteral("1.0.0")
                                                                                   : info().szVersion);
        // The serial falls back to the normalised MAC when no serial number is configured.
        m_state.serial = info().szSN.isEmpty() ? NormalizeMac(info().szMac) : info().szSN;
        m_state.hardware = x.value("hardware").toString(m_state.model);
        // Fractional hours are allowed: -11 gives -39600 s and 5.5 gives 19800 s.
        m_state.clockOffsetSeconds = qint64(x.value("clock_offset_hours").toDouble(5) * 3600);
        m_state.rebootNeeded = x.value("reboot_needed").toBool(true);
        // A copy of the identity; changes made over SOAP reach info() only through moved().
        m_state.info = info();

        m_web->addHandler([this](const SimHttpRequest &r) { return onHttp(r); });
        // Listens on the port after the fallback to 80; the outcome of listen is not checked here.
        m_web->listen(m_config.webAddress(), info().Port);

        connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
                [this](const QByteArray &data, const QHostAddress &from, quint16 port, uint) {
                    onDatagram(data, from, port);
                });
        // On loopback the endpoint only binds; on a LAN it joins the discovery group to receive
        // multicast probes.
        if (m_config.loopback)
            m_udp->bind();
        else
            m_udp->joinMulticast(QHostAddress(QLatin1String(onvif::kDiscoveryGroup)));
        // A single Hello at start, carrying metadata version 1.
        announce();
    }

    ~OnvifSim() override
    {
        // The Bye is multicast only while the UDP endpoint is still held.
        if (m_udp)
            m_udp->multicast(onvif::buildBye(onvif::newMessageId(), m_endpoint),
                             QHostAddress(QLatin1String(onvif::kDiscoveryGroup)), onvif::kDiscoveryPort);
    }

private:
    onvif::DiscoveryMatch match() const
    {
        onvif::DiscoveryMatch m;
        m.endpoint = m_endpoint;
        m.types = {{QLatin1String(ns::kNetworkWsdl), QStringLiteral("NetworkVideoTransmitter")},
                   {QLatin1String(ns::kDeviceWsdl), QStringLiteral("Device")}};
        m.scopes = scopes();
        m.xaddrs = {QStringLiteral("http://%1:%2%3")
                        .arg(m_state.info.szIP)
                        .arg(m_state.info.Port)
                        .arg(QString::fromLatin1(kServicePath))};
        m.metadataVersion = m_metadataVersion;
        return m;
    }

    QStringList scopes() const
    {
        // Percent-encoding keeps a name containing blanks or slashes as one scope segment, so
        // "Loading Bay" becomes "Loading%20Bay".
        const auto enc = [](const QString &s) { return QString::fromLatin1(QUrl::toPercentEncoding(s)); };
        return {QStringLiteral("onvif://www.onvif.org/type/video_encoder"),
                QStringLiteral("onvif://www.onvif.org/Profile/Streaming"),
                QStringLiteral("onvif://www.onvif.org/name/") + enc(m_state.info.szName),
                QStringLiteral("onvif://www.onvif.org/hardware/") + enc(m_state.hardware)};
    }

    // The Hello carries the current match, including m_metadataVersion, which moved() raises
    // before announcing.
    void announce()
    {
        m_udp->multicast(onvif::buildHello(onvif::newMessageId(), match()),
                         QHostAddress(QLatin1String(onvif::kDiscoveryGroup)), onvif::kDiscoveryPort);
    }

    void onDatagram(const QByteArray &data, const QHostAddress &from, quint16 port)
    {
        // Oversized datagrams are dropped before any parsing.
        if (data.size() > onvif::kMaxDatagram)
            return;
        const auto msg = onvif::readDiscoveryMessage(data);
        // Only probes asking for camera types get an answer; Hello, Bye and other probes are
        // ignored.
        if (!msg || msg->kind != onvif::DiscoveryKind::Probe || !onvif::probeAsksForCamera(msg->probeTypes))
            return;
        // Refreshes the scopes kept in the state, so that GetScopes over HTTP reports the same
        // name this reply announces.
        m_state.scopes = scopes();
        // The reply is unicast to the sender's address and port, quoting the probe's message id.
        m_udp->sendTo(onvif::buildProbeMatches(onvif::newMessageId(), msg->messageId, match()), from, port);
    }

    std::optional<SimHttpAnswer> onHttp(const SimHttpRequest &r)
    {
        if (r.path != kServicePath)
            return std::nullopt;
        // Any method other than POST on the service path gets a 405.
        if (r.method != "POST")
            return SimHttpAnswer{simHttpReply("HTTP/1.1 405 Method Not Allowed", {})};
        m_state.scopes = scopes();
        const OnvifSimAnswer a = answerOnvifRequest(m_state, r.body, [this](const QString &t) { log(t); });
        // The zero-delay timer lets onHttp return the answer first; calling moved() directly would
        // announce the new address before this reply is sent.
        if (a.networkChanged)
            QTimer::singleShot(0, this, [this] { moved(); });
        // Any status other than 200 from the service, authentication faults included, goes out as
        // 400.
        const QByteArray status = a.status == 200 ? "HTTP/1.1 200 OK" : "HTTP/1.1 400 Bad Request";
        // Connection: close, so each HTTP connection carries one SOAP exchange.
        const QByteArray head = status + "\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
            + QByteArray::number(a.body.size()) + "\r\nConnection: close\r\n\r\n";
        return SimHttpAnswer{head + a.body};
    }

    // After the answer went out: the camera now lives at its new address.
    void moved()
    {
        // The version is raised before announce() so that the Hello marks the new address as newer
        // than the old one.
        ++m_metadataVersion;
        // info() also takes any name, gateway or DNS change made by earlier SOAP calls.
        info() = m_state.info;
        log(QStringLiteral("now at %1/%2").arg(m_state.info.szIP, m_state.info.szSubMask));
        if (!m_moveInterface.isEmpty() && !m_config.loopback && isDottedIPv4(m_state.info.szIP)) {
            // A mask that maps to no prefix length falls back to /24.
            const int prefix = prefixLengthOfMask(m_state.info.szSubMask).value_or(24);
            // Arguments, never a shell: the address was checked as dotted IPv4.
            const int rc = QProcess::execute(QStringLiteral("ip"),
                                             {QStringLiteral("addr"), QStringLiteral("add"),
                                              QStringLiteral("%1/%2").arg(m_state.info.szIP).arg(prefix),
                                              QStringLiteral("dev"), m_moveInterface});
            // A failure is only logged; the new address is announced anyway.
            if (rc != 0)
                log(QStringLiteral("could not add %1 to %2").arg(m_state.info.szIP, m_moveInterface));
        }
        announce();
    }

    // Shared ownership of the discovery port; the destructor checks it before sending Bye.
    std::shared_ptr<UdpEndpoint> m_udp;
    // Owned through its QObject parent, this camera.
    SimWebServer *m_web;
    OnvifSimState m_state;
    QString m_endpoint;
    QString m_moveInterface;
    // Starts at 1 and rises by one for each applied network change.
    quint32 m_metadataVersion = 1;
};

} // namespace

SimCamera *createOnvifSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new OnvifSim(config, std::move(log), parent);
}

// The first camera gives no clock_offset_hours, so its clock runs at the default of 5 hours ahead.
const char *onvifDemoCameras()
{
    // Two cameras; the second's clock runs eleven hours behind.
    return R"json([
 {"family":"onvif","mac":"00:4F:56:1F:00:01","name":"Lobby","ip":"192.168.1.61","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","port":18071,"version":"2.8.0","password":"onvif-lobby",
  "extra":{"hardware":"SIM-DOME-2","model":"SIM-DOME-2"}},
 {"family":"onvif","mac":"00:4F:56:1F:00:02","name":"Loading-Bay","ip":"192.168.1.62","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","port":18072,"version":"3.1.4","password":"onvif-bay",
  "extra":{"hardware":"SIM-BULLET-4","model":"SIM-BULLET-4","clock_offset_hours":-11}}
])json";
}
