// The built-in demo: every family's demo cameras, including the awkward
// cases real cameras show.
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonDocument>

QList<SimCameraConfig> SimHost::demoConfigs(bool loopback)
{
    const char *const perFamily[] = {daskDemoCameras(),   daskomDemoCameras(), daskirDemoCameras(),
                                     vornirDemoCameras(), vornapDemoCameras(), vornutDemoCameras(),
                                     onvifDemoCameras()};
    QList<SimCameraConfig> out;
    for (const char *json : perFamily)
        for (const QJsonValue &v : QJsonDocument::fromJson(json).array())
            if (auto c = configFromJson(v.toObject(), loopback))
                out.append(*c);
    return out;
}
