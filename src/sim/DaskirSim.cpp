// A Daskir camera: answers the 4-byte search request on port 8600 with its
// 279-byte parameter record and serves /set_network.cgi and /reboot.cgi on
// its own HTTP port. In loopback mode it listens on 127.0.0.1 and reports
// that address, so that HTTP requests to the reported address reach it. A
// new address is only reported; a new HTTP port is served as well.
//
// Settings under "extra":
//   "sys_version", "soft_version"  texts of the record's version fields
//   "reply_bytes"                  send only this many bytes of the record
//   "answer_page"                  true: accept with an HTML page instead of "ok"
//   "http_status"                  answer every CGI request with this status
#include "sim/SimCamera.h"

#include "discovery/daskir/DaskirCgi.h"
#include "discovery/daskir/DaskirCodec.h"
#include "platform/UdpEndpoint.h"
#include "sim/DaskirHttp.h"
#include "sim/SimExtrasPages.h"

#include <memory>

namespace {

using daskir::HttpAnswer;

const QByteArray kRefusedBody = "error: wrong user or password\r\n";
const QByteArray kAcceptedPage =
    "<html><head><title>Network</title></head>"
    "<body><p>The new settings took effect. The camera restarts now.</p></body></html>\r\n";

class DaskirSim final : public SimCamera {
public:
    DaskirSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(daskir::kPort)),
          m_http(new DaskirHttpServer([this](const daskir::CgiRequest &r) { return onCgi(r); }, this))
    {
        const QJsonObject &extra = m_config.extra;
        m_extras.sysVersion = extra.value("sys_version").toString();
        m_extras.softVersion = extra.value("soft_version").toString();
        m_replyBytes = extra.value("reply_bytes").toInt(daskir::kRecordSize);
        m_answerPage = extra.value("answer_page").toBool();
        m_forcedStatus = extra.value("http_status").toInt(0);

        if (m_config.loopback && !m_config.ownLoopbackAddress)
            info().szIP = QStringLiteral("127.0.0.1");
        serveHttpPort(info().Port);
        m_http->setExtraPages(SimExtrasPages::forCamera(this, [this](const QString &t) { this->log(t); }));

        listen(m_udp, [this](const QByteArray &data, quint16 port) { onDatagram(data, port); });
    }

private:
    void onDatagram(const QByteArray &data, quint16 senderPort)
    {
        if (!daskir::isSearchRequest(data))
            return;
        sendReply(daskir::buildReply(info(), m_extras).left(m_replyBytes), senderPort);
    }

    // The web server keeps its first socket; a new HTTP port is served in
    // addition, so the camera stays reachable at what it reports.
    void serveHttpPort(quint16 port)
    {
        if (m_http->isListening(port))
            return;
        const QHostAddress on = m_config.webAddress();
        if (!m_http->listen(on, port))
            log(QStringLiteral("cannot serve HTTP on port %1: %2").arg(port).arg(m_http->errorString()));
    }

    bool loginMatches(const QString &user, const QString &password) const
    {
        return user == m_config.user && password == m_config.password;
    }

    HttpAnswer onCgi(const daskir::CgiRequest &request)
    {
        if (m_forcedStatus != 0) {
            log(QStringLiteral("%1: answering HTTP %2").arg(request.path).arg(m_forcedStatus));
            return {m_forcedStatus, "error\r\n"};
        }
        if (request.path == QLatin1String(daskir::kSetNetworkPath))
            return onSetNetwork(request);
        if (request.path == QLatin1String(daskir::kRebootPath))
            return onReboot(request);
        log(QStringLiteral("%1: no such page").arg(request.path));
        return {404, "not found\r\n"};
    }

    HttpAnswer onSetNetwork(const daskir::CgiRequest &request)
    {
        const auto set = daskir::parseSetNetwork(request);
        if (!set) {
            log(QStringLiteral("set request with missing or malformed values"));
            return {200, "error: bad parameters\r\n"};
        }
        // The password is checked, never logged.
        log(QStringLiteral("set request: user %1, ip %2, mask %3, gateway %4, dns %5 %6, dhcp %7, port %8")
                .arg(set->user, set->ip, set->mask, set->gateway, set->dns1, set->dns2)
                .arg(set->dhcp ? 1 : 0)
                .arg(set->port));
        if (!loginMatches(set->user, set->password)) {
            log(QStringLiteral("set refused: wrong login"));
            return {200, kRefusedBody};
        }
        info().szIP = set->ip;
        info().szSubMask = set->mask;
        info().szGateway = set->gateway;
        info().szDnsServer = set->dns1;
        info().szDnsServer2 = set->dns2;
        info().Port = set->port;
        serveHttpPort(set->port);
        log(QStringLiteral("set applied"));
        return {200, m_answerPage ? kAcceptedPage : QByteArray("ok\r\n")};
    }

    HttpAnswer onReboot(const daskir::CgiRequest &request)
    {
        if (!loginMatches(request.value(QStringLiteral("user")).value_or(QString()),
                          request.value(QStringLiteral("pwd")).value_or(QString()))) {
            log(QStringLiteral("restart refused: wrong login"));
            return {200, kRefusedBody};
        }
        log(QStringLiteral("restart requested"));
        return {200, "ok\r\n"};
    }

    std::shared_ptr<UdpEndpoint> m_udp;
    DaskirHttpServer *m_http;
    daskir::ReplyExtras m_extras;
    int m_replyBytes = daskir::kRecordSize;
    bool m_answerPage = false;
    int m_forcedStatus = 0;
};

} // namespace

SimCamera *createDaskirSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new DaskirSim(config, std::move(log), parent);
}

const char *daskirDemoCameras()
{
    // The second camera accepts with a web page that merely contains "ok",
    // and its password holds characters that must be encoded in a URL.
    return R"json([
 {"family":"daskir","mac":"00:3E:0B:12:34:01","name":"Daskir Hall","ip":"192.168.1.31","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","dns2":"8.8.8.8","port":18081,"sn":"DSKR-000101-ABCDE",
  "user":"admin","password":"admin",
  "extra":{"sys_version":"48.2.64.12","soft_version":"20.8.3.55"}},
 {"family":"daskir","mac":"00:3E:0B:12:34:02","name":"Daskir Garten Süd","ip":"192.168.1.32","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","port":18082,"sn":"DSKR-000102-FGHIJ",
  "user":"admin","password":"p&ss=w#rd 1",
  "extra":{"sys_version":"48.2.64.12","soft_version":"20.8.3.61","answer_page":true}}
])json";
}
