#include "sim/SimCamera.h"

#include "platform/UdpEndpoint.h"
#include "sim/SimWifi.h"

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

bool SimCamera::isOwnReply(quint16 senderPort) const
{
    return senderPort == m_reply->boundPort();
}

void SimCamera::log(const QString &text) const
{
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
    default: return nullptr;
    }
}

} // namespace

SimCamera *createSimCamera(const SimCameraConfig &config, SimLog log, QObject *parent)
{
    SimCamera *camera = createFamilySim(config, log, parent);
    if (camera)
        attachSimWifi(camera, log);
    return camera;
}
