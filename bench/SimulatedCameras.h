// SPDX-License-Identifier: GPL-3.0-or-later
// What every benchmark with simulated cameras needs: the check that only
// loopback is up (nothing may leave the machine), and a simulator started
// on loopback from a list of cameras, ready when it says so.
#pragma once

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

namespace bench {

inline bool onlyLoopbackIsUp()
{
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces())
        if ((itf.flags() & QNetworkInterface::IsUp) && !(itf.flags() & QNetworkInterface::IsLoopBack))
            return false;
    return true;
}

// The simulator process with its cameras; stopped when it goes.
class SimulatedCameras {
public:
    ~SimulatedCameras()
    {
        process.kill();
        process.waitForFinished(2000);
    }

    // Writes the cameras' configuration and waits up to a minute for the
    // simulator to say they are ready; says why on stderr when not.
    bool start(const char *who, const QString &simulator, const QJsonArray &cameras)
    {
        const QString config = m_dir.filePath(QStringLiteral("cameras.json"));
        QFile f(config);
        if (!f.open(QIODevice::WriteOnly))
            return false;
        f.write(QJsonDocument(QJsonObject{{"cameras", cameras}}).toJson());
        f.close();
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(simulator, {QStringLiteral("--loopback"), QStringLiteral("--config"), config});
        QByteArray out;
        for (int i = 0; i < 1200 && !out.contains("cameras ready"); ++i) {
            process.waitForReadyRead(50);
            out += process.readAll();
        }
        if (!out.contains("cameras ready")) {
            std::fprintf(stderr, "%s: %s did not start: %s\n", who, qPrintable(simulator), out.constData());
            return false;
        }
        return true;
    }

    QProcess process;

private:
    QTemporaryDir m_dir;
};

} // namespace bench
