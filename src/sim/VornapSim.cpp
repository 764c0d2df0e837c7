// A Vornap camera: listens on port 6801, answers the search and the three
// queries addressed to its MAC, and takes the write command whose current
// block carries its MAC. Replies are broadcast to the asking port, so that
// several programs sharing a port on one machine all hear them.
#include "sim/SimCamera.h"

#include "discovery/vornap/VornapCodec.h"
#include "model/MacText.h"
#include "platform/UdpEndpoint.h"

#include <memory>

namespace {

// Family-specific settings under "extra": data_port, multi_port, ddns_port,
// web_version, search_status (a camera that answers the search with this
// status), and the other parameters acc, ddns_host, multi_ip, resolution,
// login_interval, pppoe_password, fmt_mac.
class VornapSim final : public SimCamera {
public:
    VornapSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(vornap::kCameraPort))
    {
        const QJsonObject &x = m_config.extra;
        info().nDevType = FamilyVornap;
        info().DataPort = quint16(x.value("data_port").toInt(info().DataPort));
        info().MultiPort = quint16(x.value("multi_port").toInt(info().MultiPort));
        info().nDDNSPort = x.value("ddns_port").toInt(info().nDDNSPort);
        m_searchStatus = quint16(x.value("search_status").toInt(0));
        m_webVersion = x.value("web_version").toString();
        m_other.acc = x.value("acc").toString();
        m_other.ddnsServer = info().szDDnsServer;
        m_other.multiIP = x.value("multi_ip").toString();
        m_other.resolution = quint16(x.value("resolution").toInt());
        m_other.loginInterval = quint16(x.value("login_interval").toInt());
        m_other.ddnsHost = x.value("ddns_host").toString();
        m_other.ddnsUser = info().szDDnsUser;
        m_other.ddnsPwd = info().szDDnsPwd;
        m_other.pppoePwd = x.value("pppoe_password").toString();
        m_other.fmtMac = x.value("fmt_mac").toString();
        m_mac = hexDigitsToBytes(info().szMac, vornap::kMacSize);

        listen(m_udp, [this](const QByteArray &data, quint16 port) { onDatagram(data, port); });
    }

private:
    void onDatagram(const QByteArray &data, quint16 senderPort)
    {
        const auto req = vornap::parseRequest(data);
        if (!req)
            return;
        switch (req->code) {
        case vornap::kCmdSearch:
            if (m_searchStatus != 0 && !m_statusLogged) {
                log(QStringLiteral("answers every search with status %1").arg(m_searchStatus));
                m_statusLogged = true;
            }
            reply(vornap::buildSearchReply(info(), m_searchStatus), senderPort);
            return;
        case vornap::kCmdOtherParams:
            if (req->macBytes == m_mac)
                reply(vornap::buildOtherParamsReply(info(), m_other), senderPort);
            return;
        case vornap::kCmdSoftVersion:
            if (req->macBytes == m_mac)
                reply(vornap::buildVersionReply(vornap::kReplySoftVersion, info(), info().szVersion), senderPort);
            return;
        case vornap::kCmdWebUIVersion:
            if (req->macBytes == m_mac)
                reply(vornap::buildVersionReply(vornap::kReplyWebUIVersion, info(), m_webVersion), senderPort);
            return;
        case vornap::kCmdModify:
            if (req->macBytes == m_mac)
                applyModify(req->newBlock);
            return;
        case vornap::kCmdUpgrade:
            if (req->macBytes == m_mac)
                log(QStringLiteral("upgrade announced: %1 bytes").arg(req->upgradeSize));
            return;
        default:
            return;
        }
    }

    void applyModify(const TDevInfo &n)
    {
        log(QStringLiteral("write request: name \"%1\", ip %2, mask %3, gateway %4, dns %5 %6, port %7, "
                           "ddns port %8, data port %9, multicast port %10, dhcp %11")
                .arg(n.szName, n.szIP, n.szSubMask, n.szGateway, n.szDnsServer, n.szDnsServer2)
                .arg(n.Port)
                .arg(n.nDDNSPort)
                .arg(n.DataPort)
                .arg(n.MultiPort)
                .arg(n.IpAss));
        // The MAC and serial number are the camera's own and stay.
        TDevInfo &i = info();
        i.szName = n.szName;
        i.szIP = n.szIP;
        i.szSubMask = n.szSubMask;
        i.szGateway = n.szGateway;
        i.szDnsServer = n.szDnsServer;
        i.szDnsServer2 = n.szDnsServer2;
        i.Port = n.Port;
        i.nDDNSPort = n.nDDNSPort;
        i.DataPort = n.DataPort;
        i.MultiPort = n.MultiPort;
        i.IpAss = n.IpAss;
        log(QStringLiteral("write applied"));
    }

    void reply(const QByteArray &bytes, quint16 port) { sendReply(bytes, port); }

    std::shared_ptr<UdpEndpoint> m_udp;
    QByteArray m_mac;
    quint16 m_searchStatus = 0;
    bool m_statusLogged = false;
    QString m_webVersion;
    vornap::OtherParams m_other;
};

} // namespace

SimCamera *createVornapSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new VornapSim(config, std::move(log), parent);
}

const char *vornapDemoCameras()
{
    // A camera with a DDNS account; one whose name fills its 24-byte field
    // and that takes its address by DHCP on non-default ports; one that
    // answers the search with status 1 and so never shows up.
    return R"json([
 {"family":"vornap","mac":"00:1A:2B:3C:4D:71","sn":"0123456789ABCD","name":"Sorap Hall",
  "ip":"192.168.1.71","mask":"255.255.255.0","gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"8.8.8.8",
  "port":80,"version":"V3.2.1.18","dhcp":0,"ddns_user":"hall71","ddns_server":"ddns.example.net",
  "ddns_password":"hallpass",
  "extra":{"data_port":9000,"multi_port":9100,"ddns_port":8080,"web_version":"W1.0.7",
           "acc":"ACC001","ddns_host":"hall71.ddns.example.net","multi_ip":"239.1.1.71",
           "resolution":2,"login_interval":60,"fmt_mac":"001A2B3C4D71"}},
 {"family":"vornap","mac":"00:1A:2B:3C:4D:7E","sn":"00FF00FF00FF0E","name":"Warehouse North Door Cam",
  "ip":"192.168.1.72","mask":"255.255.255.0","gateway":"192.168.1.1","dns1":"192.168.1.1",
  "port":8080,"version":"V3.2.1.20","dhcp":1,
  "extra":{"data_port":9001,"multi_port":9101,"web_version":"W1.1.0"}},
 {"family":"vornap","mac":"00:1A:2B:3C:4D:7F","sn":"00000000000001","name":"Sorap Busy",
  "ip":"192.168.1.73","mask":"255.255.255.0","gateway":"192.168.1.1","port":80,
  "extra":{"search_status":1}}
])json";
}
