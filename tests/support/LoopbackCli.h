// SPDX-License-Identifier: GPL-3.0-or-later
// What the command-line tests against camscout-sim share: the built
// programs, one camscout-cli run aimed at loopback, and the simulator
// process with its log of what the cameras heard.
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTest>

namespace loopbackcli {

inline QString program(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") + QLatin1String(name);
}

inline bool programsBuilt()
{
    return QFile::exists(program("camscout-cli")) && QFile::exists(program("camscout-sim"));
}

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// camscout-cli with these arguments and environment, searching on
// loopback with a short wait.
inline Run run(const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program("camscout-cli"), args + QStringList{"--broadcast", "127.255.255.255", "--wait", "1.5"});
    if (!p.waitForFinished(30000))
        p.kill();
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// camscout-sim on loopback with the cameras of a JSON configuration.
class SimProcess {
public:
    ~SimProcess() { stop(); }

    // Writes the configuration to configPath and starts the simulator;
    // true once it says its cameras are ready.
    bool start(const QString &configPath, const char *cameras)
    {
        QFile f(configPath);
        if (!f.open(QIODevice::WriteOnly) || f.write(cameras) < 0)
            return false;
        f.close();
        m_process.start(program("camscout-sim"), {"--loopback", "--config", configPath});
        if (!m_process.waitForStarted())
            return false;
        const bool ready = QTest::qWaitFor(
            [this]() { return (m_log += m_process.readAllStandardError()).contains("cameras ready"); }, 10000);
        m_heard = m_log.size(); // heard() starts after the start-up lines
        return ready;
    }

    void stop()
    {
        if (m_process.state() == QProcess::Running) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000))
                m_process.kill();
        }
    }

    // Everything the cameras logged so far.
    const QByteArray &log()
    {
        m_log += m_process.readAllStandardError();
        return m_log;
    }

    // What they logged since the last call (after a moment for the last
    // requests to arrive).
    QByteArray heard()
    {
        QTest::qWait(300);
        const QByteArray now = log();
        const QByteArray fresh = now.mid(m_heard);
        m_heard = now.size();
        return fresh;
    }

private:
    QProcess m_process;
    QByteArray m_log;
    qsizetype m_heard = 0;
};

} // namespace loopbackcli
