// A Daskom camera: answers "TORVANQUERY,0" on port 10000 with its search
// reply, takes the command 3 (name and login) addressed to its MAC text and
// answers it with "success" or "failed", and takes the command 9 (network
// settings) when its login is right. Every reply goes to port 9999.
//
// Family settings under "extra":
//   "answers_set": false   never answers a command 3 (the searcher then
//                          reports no confirmation)
#include "sim/SimCamera.h"

#include "discovery/daskom/DaskomCameraCodec.h"
#include "discovery/daskom/DaskomCodec.h"
#include "discovery/daskom/DaskomScramble.h"
#include "model/CameraText.h"
#include "platform/UdpEndpoint.h"

#include <memory>

namespace {

class DaskomSim final : public SimCamera {
public:
    DaskomSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(daskom::kCameraPort))
    {
        listen(m_udp, [this](const QByteArray &data, quint16) { onDatagram(data); });
    }

private:
    void onDatagram(const QByteArray &data)
    {
        switch (daskom::requestKind(data)) {
        case daskom::RequestKind::Search: reply(daskom::buildSearchReply(info())); break;
        case daskom::RequestKind::NameCommand: onNameCommand(data); break;
        case daskom::RequestKind::NetworkCommand: onNetworkCommand(data); break;
        case daskom::RequestKind::Other: break;
        }
    }

    void onNameCommand(const QByteArray &data)
    {
        const auto cmd = daskom::parseNameCommand(data);
        if (!cmd || cmd->mac != info().szMac)
            return;
        log(QStringLiteral("command 3: name \"%1\", user %2, %3 scrambled password bytes")
                .arg(cmd->name, cmd->user)
                .arg(cmd->scrambledPassword.size()));
        if (!m_config.extra.value(QStringLiteral("answers_set")).toBool(true)) {
            log(QStringLiteral("command 3 left unanswered"));
            return;
        }
        const QString password =
            decodeCameraText(daskom::scramble(cmd->scrambledPassword, daskom::currentScrambleKey()));
        const bool ok = loginMatches(cmd->user, password);
        if (ok)
            info().szName = cmd->name;
        log(ok ? QStringLiteral("command 3 accepted") : QStringLiteral("command 3 refused: wrong login"));
        reply(daskom::buildSetConfirmation(info().szMac, ok));
    }

    void onNetworkCommand(const QByteArray &data)
    {
        const auto cmd = daskom::parseNetworkCommand(data);
        if (!cmd || cmd->oldMac != info().szMac)
            return;
        log(QStringLiteral("command 9: ip %1:%2, mask %3, gateway %4, name \"%5\", dns %6 / %7, user %8")
                .arg(cmd->ip)
                .arg(cmd->port)
                .arg(cmd->mask, cmd->gateway, cmd->name, cmd->dns1, cmd->dns2, cmd->user));
        if (!loginMatches(cmd->user, cmd->password)) {
            log(QStringLiteral("command 9 refused: wrong login"));
            return;
        }
        info().szIP = cmd->ip;
        info().Port = cmd->port;
        info().szSubMask = cmd->mask;
        info().szGateway = cmd->gateway;
        info().szName = cmd->name;
        info().szDnsServer = cmd->dns1;
        info().szDnsServer2 = cmd->dns2;
        log(QStringLiteral("command 9 applied"));
    }

    bool loginMatches(const QString &user, const QString &password) const
    {
        return user == m_config.user && password == m_config.password;
    }

    void reply(const QByteArray &datagram) { sendReply(datagram, daskom::kReplyPort); }

    std::shared_ptr<UdpEndpoint> m_udp;
};

} // namespace

SimCamera *createDaskomSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new DaskomSim(config, std::move(log), parent);
}

const char *daskomDemoCameras()
{
    // "Daskom Hall" has a blank in its name, so the searcher reads its name
    // as two fields and every later field one place off; its password
    // scrambles (with the default key) to the bytes 00 2C 20 91: a NUL, a
    // comma and a blank. "DaskomYard" never answers a command 3. Every
    // camera answers a wrong login without "success".
    return R"json([
 {"family":"daskom","mac":"00:2B:3C:4D:5E:01","name":"DaskomDoor","ip":"192.168.1.51","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"8.8.8.8","port":80,"version":"V3.2.1.7",
  "ddns_user":"door01","ddns_server":"ddns.example.net","ddns_password":"door-secret",
  "user":"admin","password":"1234"},
 {"family":"daskom","mac":"00:2B:3C:4D:5E:02","name":"Daskom Hall","ip":"192.168.1.52","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"","port":8081,"version":"V3.2.1.7",
  "ddns_server":"ddns.example.net","user":"admin","password":":P5x"},
 {"family":"daskom","mac":"00:2B:3C:4D:5E:03","name":"DaskomYard","ip":"192.168.1.53","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"192.168.1.2","port":80,"version":"V3.1.0.2",
  "ddns_server":"ddns.example.net","user":"admin","password":"1234","extra":{"answers_set":false}}
])json";
}
