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
    void loadDemo(bool loopback);
    void add(const SimCameraConfig &config);

    const QList<SimCamera *> &cameras() const { return m_cameras; }

    static QList<SimCameraConfig> demoConfigs(bool loopback);
    static std::optional<SimCameraConfig> configFromJson(const QJsonObject &json, bool loopback);

private:
    SimLog m_log;
    QList<SimCamera *> m_cameras;
};
