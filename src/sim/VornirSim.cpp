// A Vornir camera: answers "SEARCH * HDS/1.0" on port 12222 with its
// "Key=value" lines under the asker's Client-ID, takes the four "CMD"
// commands addressed to its Device-ID when their Authorization line holds
// its login (the DDNS command: its DDNS account), and answers a command with
// its new values. Its web server takes the device-name request.
#include "sim/SimCamera.h"

#include "discovery/vornir/VornirCodec.h"
#include "model/MacText.h"
#include "platform/Settings.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimExtrasPages.h"
#include "sim/VornirHttp.h"

#include <memory>

namespace {

class VornirSim final : public SimCamera {
public:
    VornirSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(vornir::kPort))
    {
        // An empty configured password is replaced by the default value of the family's
        // default-password setting. The login check below and every non-DDNS command compare
        // against this value.
        if (m_config.password.isEmpty())
            m_config.password = settings::FamilyDefaultPassword.defaultValue();
        // Must run before the web server is set up, because the web server's default device ID is
        // read from szAcc, and takeExtras writes szAcc.
        takeExtras();
        // Every datagram on the Vornir port goes to onDatagram, and the sender's port is dropped.
        // Replies are always sent to vornir::kPort.
        listen(m_udp, [this](const QByteArray &data, quint16) { onDatagram(data); });

        // Setting "web": false in extra leaves m_http null. Code that uses m_http (the httpport
        // command) then skips the web server.
        if (m_config.extra.value("web").toBool(true)) {
            const QHostAddress address = m_config.webAddress();
            m_http = new VornirHttp(
                address,
                [this](const QString &user, const QString &password) {
                    // The web login uses the same user and password as the UDP commands. It does
                    // not use the DDNS account.
                    return user == m_config.user && password == m_config.password;
                },
                [this](const QString &text) { this->log(text); }, this);
            // "web_devid" in extra overrides the device ID; otherwise it is szAcc, the model text
            // stored by takeExtras, for example "VR-2040".
            m_http->setDevId(m_config.extra.value("web_devid").toString(info().szAcc));
            // The web server listens on the camera's configured port, for example 8091 for the
            // hall demo camera. An httpport command moves it later.
            m_http->listen(info().Port);
            m_http->setExtraPages(SimExtrasPages::forCamera(this, [this](const QString &t) { this->log(t); }));
        }
    }

    bool addWebHandler(const SimHttpHandler &handler) override
    {
        if (!m_http)
            return false;
        m_http->addFallback(handler);
        return true;
    }

private:
    // Family settings that the common JSON keys do not carry.
    void takeExtras()
    {
        // Each key falls back to a default when it is absent. This lets a config with only
        // "device_id", like the shop demo camera, still get a model, a DHCP flag and a DDNS state.
        const QJsonObject &x = m_config.extra;
        TDevInfo &i = info();
        // The Device-ID that commands must match. Without "device_id" it is "VR" followed by the
        // NormalizeMac text of the camera's MAC.
        i.szMultiIP = x.value("device_id").toString(QStringLiteral("VR") + NormalizeMac(i.szMac));
        i.szAcc = x.value("model").toString(QStringLiteral("VR-2040"));
        // The DHCP flag is kept twice. nCHCount holds the "dhcp" value, defaulting to the current
        // IpAss, and IpAss is then cut to 0 or 1. For example "dhcp": 5 gives nCHCount 5 and IpAss
        // 1.
        i.nCHCount = x.value("dhcp").toInt(i.IpAss);
        i.IpAss = i.nCHCount != 0 ? 1 : 0;
        i.nLoginDDNSInterval = x.value("dns_status").toInt(0);
        // szPPPoeUser carries the DDNS enable text ("on"/"off") rather than a PPPoE user. The
        // ddnsset command writes the same field.
        i.szPPPoeUser = x.value("ddns_enable").toString(QStringLiteral("off"));
        i.nDDNSPort = x.value("ddns_port").toInt(0);
    }

    void onDatagram(const QByteArray &data)
    {
        const auto request = vornir::parseRequest(data);
        if (!request)
            return;
        // A search is answered whatever its Device-ID is. It uses the asker's Client-ID and CSeq,
        // so the tool can match the reply to its request.
        if (request->kind == vornir::Request::Kind::Search) {
            sendReply(vornir::buildAnswer(info(), request->clientId, request->cseq), vornir::kPort);
            return;
        }
        // Commands for other cameras on the shared port are dropped silently. Only a Device-ID
        // equal to szMultiIP (for example "VR1A000041") gets through.
        if (request->deviceId != info().szMultiIP)
            return;
        onCommand(*request);
    }

    void onCommand(const vornir::Request &request)
    {
        const auto body = vornir::parseCommandBody(request.body);
        if (!body) {
            // An unparsable body is only logged; the sender gets no reply at all.
            log(QStringLiteral("command CSeq %1 not understood: \"%2\"").arg(request.cseq).arg(request.body));
            return;
        }
        const bool ddns = body->verb == QLatin1String("ddnsset");
        log(QStringLiteral("command %1 (CSeq %2, Content-Length %3) from user %4")
                .arg(body->verb)
                .arg(request.cseq)
                .arg(request.contentLength)
                .arg(request.user));
        // ddnsset is checked against the DDNS account, and every other verb against the camera
        // login. For the yard demo camera, ddnsset needs "yard042"/"d42pass", while netconf needs
        // the login user with "yard-secret".
        const bool loginOk = ddns ? request.user == info().szDDnsUser && request.password == info().szDDnsPwd
                                  : request.user == m_config.user && request.password == m_config.password;
        if (!loginOk) {
            log(QStringLiteral("command %1 refused: wrong %2").arg(body->verb, ddns ? "DDNS account" : "login"));
            // A wrong login gets an explicit refusal, unlike an unparsable or unsimulated command.
            sendReply(vornir::buildRefusal(request.clientId, request.cseq), vornir::kPort);
            return;
        }
        // An unknown verb or a rejected port gives no reply, only a log line.
        if (!apply(*body)) {
            log(QStringLiteral("command %1 not simulated").arg(body->verb));
            return;
        }
        log(QStringLiteral("command %1 applied").arg(body->verb));
        // The answer is built after apply, so it reports the camera's new values.
        sendReply(vornir::buildAnswer(info(), request.clientId, request.cseq), vornir::kPort);
    }

    bool apply(const vornir::CommandBody &body)
    {
        TDevInfo &i = info();
        const auto opt = [&body](const char *name) { return body.options.value(QLatin1String(name)); };
        if (body.verb == QLatin1String("netconf")) {
            i.szIP = opt("-ipaddr");
            i.szSubMask = opt("-netmask");
            i.szGateway = opt("-gateway");
            // Only "-dhcp on" turns DHCP on; any other text, including a missing option, turns it
            // off.
            i.nCHCount = opt("-dhcp") == QLatin1String("on") ? 1 : 0;
            i.IpAss = quint8(i.nCHCount);
            i.szDnsServer = opt("-fdnsip");
            i.szDnsServer2 = opt("-sdnsip");
            i.nLoginDDNSInterval = opt("-dnsstat").toInt();
            // The MAC is never changed. A differing "-hwaddr" is only logged.
            if (opt("-hwaddr") != i.szMac)
                log(QStringLiteral("netconf: MAC \"%1\" ignored, the camera keeps %2").arg(opt("-hwaddr"), i.szMac));
        } else if (body.verb == QLatin1String("httpport")) {
            // toUInt gives 0 for text that is not a number, so a missing or non-numeric port is
            // rejected like 0. "70000" fails the upper bound, so apply returns false and no answer
            // is sent.
            const uint port = opt("-httpport").toUInt();
            if (port == 0 || port > 65535)
                return false;
            i.Port = quint16(port);
            // The web server is moved so that it keeps serving on the port the camera now reports.
            if (m_http)
                m_http->listen(i.Port);
        } else if (body.verb == QLatin1String("dnameset")) {
            i.szName = opt("-name");
        } else if (body.verb == QLatin1String("ddnsset")) {
            // Each DDNS option is copied as given. The new -fuser/-fpasswd become the account that
            // the next ddnsset must present.
            i.szPPPoeUser = opt("-fenable");
            i.nDDNSPort = opt("-fport").toInt();
            i.szDDnsUser = opt("-fuser");
            i.szDDnsPwd = opt("-fpasswd");
            i.szDDnsServer = opt("-fhost");
        } else {
            return false;
        }
        return true;
    }

    std::shared_ptr<UdpEndpoint> m_udp;
    // Owned by this object through the QObject parent; null when the web server is switched off.
    VornirHttp *m_http = nullptr;
};

} // namespace

SimCamera *createVornirSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new VornirSim(config, std::move(log), parent);
}

// Each entry uses the common keys plus an "extra" object read by takeExtras. The hall entry has no
// "dhcp", so its nCHCount falls back to its IpAss.
const char *vornirDemoCameras()
{
    // The hall camera has a name holding an answer key ("Gateway"); the yard
    // camera runs DHCP with automatic DNS, a DDNS account that differs from
    // its login, a DDNS host without a dot and a non-default password; the
    // shop camera's name is not ASCII and it lacks a second DNS server.
    return R"json([
 {"family":"vornir","mac":"00:4E:56:10:00:01","name":"Gateway Hall","ip":"192.168.1.41","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"8.8.4.4","port":8091,"version":"V5.2.1.18",
  "extra":{"device_id":"VR1A000041","model":"VR-2040","dns_status":0,"ddns_enable":"off"}},
 {"family":"vornir","mac":"00:4E:56:10:00:02","name":"Yard","ip":"192.168.1.42","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"192.168.1.2","port":8092,"version":"V5.2.3.02","dhcp":1,
  "ddns_user":"yard042","ddns_password":"d42pass","ddns_server":"vornirddns","password":"yard-secret",
  "extra":{"device_id":"VR1A000042","model":"VR-3120W","dns_status":1,"ddns_enable":"on","ddns_port":80}},
 {"family":"vornir","mac":"00:4E:56:10:00:03","name":"Café Entrée","ip":"192.168.1.43","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","port":8093,"version":"V5.1.0.7",
  "extra":{"device_id":"VR1A000043"}}
])json";
}
