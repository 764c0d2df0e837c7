// A Vornut camera: answers "SEARCH * CTP/1.0" on port 7999 with its "-key
// value" reply and takes "setip" commands that carry its own serial number,
// applying them when the password matches.
//
// Settings under "extra": "mac_case": "alternate" writes the MAC text in
// lower and upper case by turns; "omit": [keys] leaves parameters out of the
// reply; "indent": n puts n blanks before each parameter line.
#include "sim/SimCamera.h"

#include "discovery/vornut/VornutCodec.h"
#include "platform/UdpEndpoint.h"

#include <QJsonArray>
#include <memory>

namespace {

class VornutSim final : public SimCamera {
public:
    VornutSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(vornut::kPort))
    {
        for (const QJsonValue &key : m_config.extra.value("omit").toArray())
            m_style.omittedKeys.append(key.toString());
        m_style.indent = qBound(0, m_config.extra.value("indent").toInt(), 64);
        m_alternateMacCase = m_config.extra.value("mac_case").toString() == QLatin1String("alternate");

        listen(m_udp, [this](const QByteArray &data, quint16 port) { onDatagram(data, port); });
    }

private:
    void onDatagram(const QByteArray &data, quint16 senderPort)
    {
        if (vornut::isSearchRequest(data)) {
            sendReply(vornut::buildReply(replyInfo(), m_style), senderPort);
            return;
        }
        const auto set = vornut::parseSetCommand(data);
        if (!set || set->sn != info().szSN)
            return;
        // One arg() call, so that a "%" in a received value stays text.
        log(QStringLiteral("setip: interface %1, dhcp %2, ip %3, mask %4, gateway %5, name \"%6\", dns %7 / %8, "
                           "mac %9, port %10")
                .arg(set->interfaceIP, QString::number(set->dhcp), set->ip, set->netmask, set->gateway, set->name,
                     set->dns1, set->dns2, set->mac,
                     set->port ? QString::number(*set->port) : QStringLiteral("(none)")));
        const bool accepted = set->password == m_config.password;
        log(accepted ? QStringLiteral("setip applied") : QStringLiteral("setip refused: wrong password"));
        if (accepted)
            apply(*set);
        sendReply(vornut::buildConfirmation(accepted), senderPort);
    }

    void apply(const vornut::SetRequest &set)
    {
        info().IpAss = set.dhcp;
        info().szIP = set.ip;
        info().szSubMask = set.netmask;
        info().szGateway = set.gateway;
        info().szName = set.name;
        info().szDnsServer = set.dns1;
        info().szDnsServer2 = set.dns2;
        if (set.port)
            info().Port = *set.port;
    }

    // What this reply reports: a camera with an unsteady MAC text changes
    // its letter case from one reply to the next.
    TDevInfo replyInfo()
    {
        TDevInfo out = info();
        if (m_alternateMacCase)
            out.szMac = (m_replies % 2 == 0) ? out.szMac.toLower() : out.szMac.toUpper();
        ++m_replies;
        return out;
    }

    std::shared_ptr<UdpEndpoint> m_udp;
    vornut::ReplyStyle m_style;
    bool m_alternateMacCase = false;
    quint64 m_replies = 0;
};

} // namespace

SimCamera *createVornutSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new VornutSim(config, std::move(log), parent);
}

const char *vornutDemoCameras()
{
    // The second camera writes its MAC text in lower case; the third leaves
    // out its port and DHCP lines (port 8001, DHCP off) and indents its
    // parameter lines. (A camera that changes its letter case between
    // replies shows as two rows; the tests show that, not the demo.)
    return R"json([
 {"family":"vornut","mac":"00:1F:54:A0:10:01","sn":"VN2401001","name":"Vornut Hall","ip":"192.168.1.31",
  "mask":"255.255.255.0","gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"8.8.8.8","port":80,
  "version":"V2.4.1 build 230511","dhcp":0,"ddns_user":"hall31","ddns_password":"h4ll-ddns",
  "ddns_server":"ddns.example.net","password":"admin"},
 {"family":"vornut","mac":"00:1f:54:a0:10:02","sn":"VN2401002","name":"Vornut Café","ip":"192.168.1.32",
  "mask":"255.255.255.0","gateway":"192.168.1.1","dns1":"192.168.1.1","port":8080,"version":"V2.4.1",
  "dhcp":1,"password":""},
 {"family":"vornut","mac":"00:1F:54:A0:10:03","sn":"VN2207003","name":"Vornut Yard","ip":"192.168.1.33",
  "mask":"255.255.0.0","gateway":"192.168.1.254","version":"V2.2.7","password":"yard-pass",
  "extra":{"omit":["portctp","dhcpen"],"indent":2}}
])json";
}
