// A Dask camera: answers "MO_I" search requests on port 10000 with its short
// or long reply and takes set requests addressed to its identifier.
#include "sim/SimCamera.h"

#include "discovery/dask/DaskCodec.h"
#include "model/Bytes.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimExtrasPages.h"

#include <memory>

namespace {

// A simulated Dask camera. It takes its datagrams from the shared endpoint of dask::kPort, and it
// has web pages only when the extras server could listen.
class DaskSim final : public SimCamera {
public:
    DaskSim(const SimCameraConfig &config, SimLog log, QObject *parent)
        : SimCamera(config, std::move(log), parent), m_udp(UdpEndpoint::acquire(dask::kPort))
    {
        // The sender port is passed on so that sendReply() can answer the port the request came
        // from.
        listen(m_udp, [this](const QByteArray &data, quint16 port) { onDatagram(data, port); });
        // Dask cameras have no other web pages here: the extras' own server.
        m_pages = SimExtrasPages::forCamera(this, [this](const QString &t) { this->log(t); });
        // When listening fails, m_pages is cleared so that addWebHandler() reports false instead
        // of adding handlers nobody serves.
        if (!m_pages->listen(m_config.webAddress(), info().Port))
            m_pages = nullptr;
    }

    bool addWebHandler(const SimHttpHandler &handler) override
    {
        if (!m_pages)
            return false;
        m_pages->addFallback(handler);
        return true;
    }

private:
    void onDatagram(const QByteArray &data, quint16 senderPort)
    {
        const ByteKind kind = classify(data);
        if (kind == ByteKind::Search) {
            // The config names the short reply, so the long one is asked for when shortReply is
            // false.
            sendReply(dask::buildReply(info(), !m_config.shortReply), senderPort);
        } else if (kind == ByteKind::Set) {
            const auto set = dask::parseSetCommand(data);
            // Set commands that do not parse, or that name another identifier, are dropped without
            // a log line, so several simulated cameras can share the port.
            if (!set || set->mac != info().szMac)
                return;
            // Every field but the password is logged, and this happens before the login check, so
            // refused requests show up too.
            log(QStringLiteral("set request: user %1, ip %2, mask %3, gateway %4, dns %5, port %6")
                    .arg(set->user, set->ip, set->mask, set->gateway, set->dns)
                    .arg(set->port));
            // On a wrong login nothing in info() changes.
            if (set->user != m_config.user || set->password != m_config.password) {
                log(QStringLiteral("set refused: wrong login"));
                return;
            }
            // The new values land in info(), so the next search reply reports them.
            info().szIP = set->ip;
            info().szSubMask = set->mask;
            info().szGateway = set->gateway;
            info().szDnsServer = set->dns;
            info().Port = set->port;
            log(QStringLiteral("set applied"));
        }
    }

    enum class ByteKind { Other, Search, Set };
    static ByteKind classify(const QByteArray &data)
    {
        const ByteReader r(data);
        // The "MO_I" prefix is checked before the op field is read, so other traffic on the port
        // is sorted out early.
        if (!data.startsWith("MO_I"))
            return ByteKind::Other;
        const quint16 op = r.u16le(dask::kOffOp);
        if (op == dask::kOpSearch)
            return ByteKind::Search;
        return op == dask::kOpSet ? ByteKind::Set : ByteKind::Other;
    }

    SimExtrasPages *m_pages = nullptr;
    std::shared_ptr<UdpEndpoint> m_udp;
};

} // namespace

SimCamera *createDaskSim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    return new DaskSim(config, std::move(log), parent);
}

const char *daskDemoCameras()
{
    // One camera answers with the long reply, one with the short reply.
    return R"json([
 {"family":"dask","mac":"001A2B3C4D01","name":"Dask Lobby","ip":"192.168.1.21","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","port":80,"version":"1.2.3.4:5.6.7.8","dhcp":1,
  "ddns_user":"lobby01","ddns_server":"ddns.example.net","password":"admin"},
 {"family":"dask","mac":"001a2b3c4d02","name":"Dask Gate","ip":"192.168.1.22","mask":"255.255.255.0",
  "gateway":"192.168.1.1","dns1":"192.168.1.1","port":8080,"version":"1.2.3.5:5.6.7.9","short_reply":true,
  "password":"admin"}
])json";
}
