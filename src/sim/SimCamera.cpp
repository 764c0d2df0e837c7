/*
 * Gives each simulated camera a reply socket, bound at construction on a port the system picks,
 * and lets cameras listen on shared camera ports. Cameras on one endpoint share one
 * SimPortListeners, found through a static registry keyed by the endpoint's address and kept alive
 * only by the cameras' shared pointers. The listener drops the simulator's own echoed replies and
 * hands every other datagram to each still-living camera's handler, in the order the cameras
 * called listen. createSimCamera picks the family's factory and attaches simulated Wi-Fi only to a
 * camera it actually made.
 */
#include "sim/SimCamera.h"

#include "platform/UdpEndpoint.h"
#include "sim/SimWifi.h"

#include <QHash>
#include <QList>
#include <QPointer>

// The cameras listening on one endpoint, in the order they started to.
class SimPortListeners final : public QObject {
public:
    // The registry holds weak pointers, so an entry whose listener has died yields null and a
    // fresh listener is made; reply is used only when one is made, so later callers' reply
    // endpoints are not stored.
    static std::shared_ptr<SimPortListeners> of(const std::shared_ptr<UdpEndpoint> &udp,
                                                const std::shared_ptr<UdpEndpoint> &reply)
    {
        auto &all = registry();
        if (auto existing = all.value(udp.get()).lock())
            return existing;
        // The constructor is private, so std::make_shared cannot reach it; plain new is used
        // instead.
        std::shared_ptr<SimPortListeners> made(new SimPortListeners(udp, reply));
        all.insert(udp.get(), made);
        return made;
    }

    // Removing the key keeps the registry from holding expired entries.
    ~SimPortListeners() override { registry().remove(m_udp.get()); }

    void add(SimCamera *camera, SimCamera::DatagramHandler handler)
    {
        m_handlers.append({camera, std::move(handler)});
    }
    void remove(const SimCamera *camera)
    {
        // Also prunes entries whose camera was already destroyed, since their QPointer reads null.
        m_handlers.removeIf([camera](const Entry &e) { return !e.camera || e.camera == camera; });
    }

private:
    struct Entry {
        QPointer<SimCamera> camera;
        SimCamera::DatagramHandler handler;
    };

    SimPortListeners(std::shared_ptr<UdpEndpoint> udp, std::shared_ptr<UdpEndpoint> reply)
        : m_udp(std::move(udp)), m_reply(std::move(reply))
    {
        connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
                [this](const QByteArray &data, const QHostAddress &, quint16 senderPort) {
                    // The sender port matches the reply socket of the camera that created this
                    // listener, so one check drops that echo for all cameras here.
                    if (senderPort == m_reply->boundPort())
                        return;
                    // A handler may stop a camera; the copy keeps this pass
                    // over the cameras that were listening when it began.
                    const QList<Entry> handlers = m_handlers;
                    for (const Entry &e : handlers)
                        if (e.camera)
                            e.handler(data, senderPort);
                });
    }

    static QHash<const UdpEndpoint *, std::weak_ptr<SimPortListeners>> &registry()
    {
        static QHash<const UdpEndpoint *, std::weak_ptr<SimPortListeners>> listeners;
        return listeners;
    }

    std::shared_ptr<UdpEndpoint> m_udp;
    std::shared_ptr<UdpEndpoint> m_reply;
    QList<Entry> m_handlers;
};

SimCamera::SimCamera(SimCameraConfig config, SimLog log, QObject *parent)
    : QObject(parent), m_config(std::move(config)), m_log(std::move(log)), m_reply(UdpEndpoint::acquire(0))
{
    m_reply->bind();
}

void SimCamera::sendReply(const QByteArray &bytes, quint16 destPort)
{
    if (!m_reply->broadcast(bytes, destPort))
        log(QStringLiteral("reply not sent: %1").arg(m_reply->errorString()));
}

SimCamera::~SimCamera()
{
    // Null when listen was never called.
    if (m_listeners)
        m_listeners->remove(this);
}

void SimCamera::listen(const std::shared_ptr<UdpEndpoint> &udp, DatagramHandler handler)
{
    udp->bind();
    m_listeners = SimPortListeners::of(udp, m_reply);
    m_listeners->add(this, std::move(handler));
}

void SimCamera::log(const QString &text) const
{
    // A line reads, for example, "[<MAC> <IP>] reply not sent: ...".
    if (m_log)
        m_log(QStringLiteral("[%1 %2] %3").arg(m_config.info.szMac, m_config.info.szIP, text));
}

namespace {

SimCamera *createFamilySim(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    switch (config.family) {
    case FamilyDask: return createDaskSim(config, std::move(log), parent);
    case FamilyDaskom: return createDaskomSim(config, std::move(log), parent);
    case FamilyDaskir: return createDaskirSim(config, std::move(log), parent);
    case FamilyVornir: return createVornirSim(config, std::move(log), parent);
    case FamilyVornap: return createVornapSim(config, std::move(log), parent);
    case FamilyVornut: return createVornutSim(config, std::move(log), parent);
    case FamilyOnvif: return createOnvifSim(config, std::move(log), parent);
    // Families not listed give nullptr, so createSimCamera attaches no Wi-Fi.
    default: return nullptr;
    }
}

} // namespace

SimCamera *createSimCamera(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    // log is passed as a copy, not moved, because attachSimWifi needs it afterwards.
    SimCamera *camera = createFamilySim(config, log, parent);
    if (camera)
        attachSimWifi(camera, log);
    return camera;
}
