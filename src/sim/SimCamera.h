// A simulated camera: a device record it reports, the login it expects, and
// the family's responder that answers discovery and applies set commands so
// that the next search shows them.
#pragma once

#include "model/DevInfo.h"
#include "sim/SimWebServer.h"

#include <QHostAddress>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

class SimPortListeners;
class UdpEndpoint;

using SimLog = std::function<void(const QString &)>;

struct SimCameraConfig {
    qint32 family = 0;
    TDevInfo info;             // what the camera reports
    QString user = QStringLiteral("admin");
    QString password;          // empty: the family's factory default where it has one
    bool shortReply = false;   // Dask: answer with the short reply
    bool loopback = false;     // all cameras share 127.0.0.1
    // With loopback: each camera serves on the loopback address it reports
    // (127.0.0.0/8 is all this computer's), so it is reached at it.
    bool ownLoopbackAddress = false;
    QJsonObject extra;         // family-specific settings from the config file

    // Where the camera's web servers listen.
    QHostAddress webAddress() const
    {
        if (loopback && ownLoopbackAddress)
            return QHostAddress(info.szIP);
        return loopback ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::AnyIPv4);
    }
};

class SimCamera : public QObject {
    Q_OBJECT
public:
    SimCamera(SimCameraConfig config, SimLog log, QObject *parent);
    ~SimCamera() override;

    using DatagramHandler = std::function<void(const QByteArray &data, quint16 senderPort)>;

    const SimCameraConfig &config() const { return m_config; }
    const TDevInfo &info() const { return m_config.info; }
    // Adds pages to the camera's own web server; false when it has none.
    virtual bool addWebHandler(const SimHttpHandler &) { return false; }

protected:
    TDevInfo &info() { return m_config.info; }
    void log(const QString &text) const;

    // Broadcasts a reply as the camera would, from the simulator's reply
    // socket: a port of the system's choice that no simulated camera
    // listens on, so that replies to hundreds of cameras' searches do not
    // crowd the cameras' own receive queues.
    void sendReply(const QByteArray &bytes, quint16 destPort);
    // Binds the endpoint of a camera port and hands each datagram on it to
    // handler, except the simulator's own replies (they come back on the
    // camera ports where the client's port is the camera's). The cameras on
    // one port share one subscription, so that hundreds of them drop each
    // echo of a reply once, not once per camera.
    void listen(const std::shared_ptr<UdpEndpoint> &udp, DatagramHandler handler);

    SimCameraConfig m_config;

private:
    SimLog m_log;
    std::shared_ptr<UdpEndpoint> m_reply;
    std::shared_ptr<SimPortListeners> m_listeners;
};

// The responder of the camera's family; nullptr for a family not simulated.
SimCamera *createSimCamera(const SimCameraConfig &config, SimLog log, QObject *parent);

// Each family defines its own next to its responder.
SimCamera *createDaskSim(const SimCameraConfig &config, SimLog log, QObject *parent);
SimCamera *createDaskomSim(const SimCameraConfig &config, SimLog log, QObject *parent);
SimCamera *createDaskirSim(const SimCameraConfig &config, SimLog log, QObject *parent);
SimCamera *createVornirSim(const SimCameraConfig &config, SimLog log, QObject *parent);
SimCamera *createVornapSim(const SimCameraConfig &config, SimLog log, QObject *parent);
SimCamera *createVornutSim(const SimCameraConfig &config, SimLog log, QObject *parent);
SimCamera *createOnvifSim(const SimCameraConfig &config, SimLog log, QObject *parent);

// Each family's demo cameras as a JSON array of camera objects.
const char *daskDemoCameras();
const char *daskomDemoCameras();
const char *daskirDemoCameras();
const char *vornirDemoCameras();
const char *vornapDemoCameras();
const char *vornutDemoCameras();
const char *onvifDemoCameras();
