// Runs a set of simulated cameras in this process.
#pragma once

#include "sim/SimCamera.h"

#include <QList>
#include <QObject>
#include <optional>

class SimHost final : public QObject {
    Q_OBJECT
public:
    explicit SimHost(SimLog log, QObject *parent = nullptr);

    // Cameras from a JSON file {"cameras": [ {...}, ... ]}; error text on
    // failure, empty on success.
    QString loadFile(const QString &path, bool loopback);
    // The built-in demo: several cameras of every simulated family.
    // The demo cameras. With ownAddresses (and loopback) each reports and
    // serves its own 127.0.x.y, the x.y of its demo address, so that its
    // pages answer at the address the list shows.
    enum class DemoAddresses { Shared, Own };
    void loadDemo(bool loopback, DemoAddresses addresses = DemoAddresses::Shared);
    void add(const SimCameraConfig &config);

    const QList<SimCamera *> &cameras() const { return m_cameras; }

    static QList<SimCameraConfig> demoConfigs(bool loopback);
    static std::optional<SimCameraConfig> configFromJson(const QJsonObject &json, bool loopback);

private:
    SimLog m_log;
    QList<SimCamera *> m_cameras;
};
