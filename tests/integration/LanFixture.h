// A small LAN made of network namespaces: a bridge, the computer ("pc") at
// 10.77.0.1 and one namespace per simulated camera, each running
// camscout-sim with its own camera list. Everything lives inside the
// namespace the test suite runs in, so nothing reaches a real network.
#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

struct CommandResult {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

class LanFixture {
public:
    LanFixture();
    ~LanFixture();

    // Empty when the LAN can be built here; otherwise why not.
    QString unavailableReason() const { return m_unavailable; }

    // Adds a camera host at 10.77.0.<hostNumber> running camscout-sim with
    // these cameras; waits until it is ready. False on failure (see error()).
    bool addCameraHost(int hostNumber, const QJsonArray &cameras);
    // The same with a whole camscout-sim configuration and further
    // arguments (a host that runs the simulated DDNS service: {"cameras":
    // [], "ddns_accounts": [...]} and --ddns).
    bool addSimHost(int hostNumber, const QJsonObject &config, const QStringList &simArguments = {});
    QString error() const { return m_error; }
    // Stops the camscout-sim of a host (SIGTERM): its cameras stop
    // answering. Its exit code, or -1 when it had to be killed.
    int stopSimHost(int hostNumber);
    // Gives the pc a second interface on the bridge (eth1 with this
    // address), as a computer with two cards on the cameras' segment has.
    bool addPcInterface(const QString &address);

    // Runs camscout-cli in the pc namespace.
    CommandResult cli(const QStringList &args, const QByteArray &stdinText = {},
                      const QStringList &extraEnv = {}) const;
    // Runs any program in the pc namespace, with the fixture's settings
    // folder and extra variables ("NAME=value"); a program still running
    // after timeoutMs is killed and reported with exit code -1.
    CommandResult runOnPc(const QString &program, const QStringList &args, const QByteArray &stdinText = {},
                          const QStringList &extraEnv = {}, int timeoutMs = 60000) const;
    // Starts a program in the pc namespace and leaves it running (stdout
    // and stderr kept apart); the caller owns the process.
    std::unique_ptr<QProcess> startOnPc(const QString &program, const QStringList &args,
                                        const QStringList &extraEnv = {}) const;
    // Names the pc resolves from then on, as from its own hosts file (name,
    // address): programs run on the pc see this file as /etc/hosts.
    bool setPcHostNames(const QList<std::pair<QString, QString>> &names);
    // A path in the fixture's temporary folder.
    QString tempPath(const QString &name) const { return m_dir.filePath(name); }
    // The log (stderr) of the camera host so far.
    QString simLog(int hostNumber) const;

private:
    bool run(const QStringList &command, QString *output = nullptr);
    bool addHost(const QString &ns, const QString &address, const QString &device = QStringLiteral("eth0"),
                 bool newNamespace = true);

    QString m_prefix;
    QString m_unavailable;
    QString m_error;
    QTemporaryDir m_dir;
    QStringList m_namespaces;
    QList<std::pair<int, QProcess *>> m_sims;
    int m_vethCount = 0;
    QString m_pcHosts; // the pc's hosts file; empty: the system's own
};
