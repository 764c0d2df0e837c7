/*
 * Builds simulated cameras from JSON configs and keeps each one it creates in m_cameras. The
 * configs come from a file or from the built-in demo list. loadFile and loadDemo both turn entries
 * into SimCameraConfig values and pass them to add. add creates the camera as a child of the host
 * and logs any family it cannot create.
 */
#include "sim/SimHost.h"

#include "model/DevInfoJson.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

SimHost::SimHost(SimLog log, QObject *parent) : QObject(parent), m_log(std::move(log)) {}

std::optional<SimCameraConfig> SimHost::configFromJson(const QJsonObject &json, bool loopback)
{
    SimCameraConfig c;
    c.info = devInfoFromJson(json);
    c.family = c.info.nDevType;
    // A zero device type after devInfoFromJson rejects the entry, which loadFile reports as an
    // unknown family.
    if (c.family == 0)
        return std::nullopt;
    // When the entry has no "user", the user is "admin"; when it has no "password", the password
    // is empty.
    c.user = json.value("user").toString(QStringLiteral("admin"));
    c.password = json.value("password").toString();
    c.shortReply = json.value("short_reply").toBool();
    c.extra = json.value("extra").toObject();
    c.loopback = loopback;
    return c;
}

QString SimHost::loadFile(const QString &path, bool loopback)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot read %1: %2").arg(path, f.errorString());
    QJsonParseError err;
    const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &err);
    if (doc.isNull())
        return QStringLiteral("%1: %2").arg(path, err.errorString());
    // A bare array and an object with "cameras" both work. Any other document gives an empty list,
    // so the load succeeds with no cameras.
    const QJsonArray list = doc.isArray() ? doc.array() : doc.object().value("cameras").toArray();
    for (const QJsonValue &v : list) {
        const auto config = configFromJson(v.toObject(), loopback);
        // Loading stops at the first bad entry, but the cameras added before it stay, so a failed
        // load can leave a partial set.
        if (!config)
            return QStringLiteral("%1: a camera without a known family").arg(path);
        add(*config);
    }
    return {};
}

void SimHost::loadDemo(bool loopback, DemoAddresses addresses)
{
    for (SimCameraConfig c : demoConfigs(loopback)) {
        if (loopback && addresses == DemoAddresses::Own) {
            const QStringList octets = c.info.szIP.split(u'.');
            if (octets.size() == 4) {
                c.info.szIP = QStringLiteral("127.0.%1.%2").arg(octets[2], octets[3]);
                c.ownLoopbackAddress = true;
            }
        }
        add(c);
    }
}

void SimHost::add(const SimCameraConfig &config)
{
    if (SimCamera *cam = createSimCamera(config, m_log, this))
        m_cameras.append(cam);
    else if (m_log)
        m_log(QStringLiteral("family %1 is not simulated; camera %2 skipped").arg(config.family).arg(config.info.szMac));
}
