#include "LanFixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QThread>
#include <unistd.h>

// Names get a per-process prefix: for pid 4242, they are cs4242br, cs4242pc and cs4242cam5, so
// fixtures in parallel runs do not collide.
LanFixture::LanFixture() : m_prefix(QStringLiteral("cs%1").arg(QCoreApplication::applicationPid()))
{
    // Without root, m_unavailable is set and no namespace is created.
    if (geteuid() != 0) {
        m_unavailable = QStringLiteral("building network namespaces needs root (run the suite as root)");
        return;
    }
    const QString bridgeNs = m_prefix + QStringLiteral("br");
    QString out;
    if (!run({"ip", "netns", "add", bridgeNs}, &out)) {
        m_unavailable = QStringLiteral("ip netns add failed: ") + out.trimmed();
        return;
    }
    // The bridge namespace is recorded as soon as it exists, so the destructor removes it even if
    // a later step fails.
    m_namespaces << bridgeNs;
    if (!run({"ip", "-n", bridgeNs, "link", "add", "br0", "type", "bridge"}, &out)
        || !run({"ip", "-n", bridgeNs, "link", "set", "br0", "up"}, &out)
        || !addHost(m_prefix + QStringLiteral("pc"), QStringLiteral("10.77.0.1/24"))) {
        // out holds only the output of the last ip command run here, and m_error adds addHost's
        // own failing step, if any.
        m_unavailable = QStringLiteral("could not build the bridge: ") + out.trimmed() + m_error;
    }
}

LanFixture::~LanFixture()
{
    // Simulators still running are killed without waiting for a clean stop, then their namespaces
    // are deleted.
    for (auto &[number, proc] : m_sims) {
        proc->kill();
        proc->waitForFinished(2000);
        delete proc;
    }
    for (const QString &ns : m_namespaces)
        run({"ip", "netns", "delete", ns});
}

bool LanFixture::run(const QStringList &command, QString *output)
{
    QProcess p;
    // Stderr is merged into the output, so on failure *output carries the command's error text.
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(command.first(), command.mid(1));
    // Each command gets up to 20 seconds; on timeout, output names the command and the result is
    // false.
    if (!p.waitForFinished(20000)) {
        if (output)
            *output = QStringLiteral("timed out: ") + command.join(u' ');
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    // Success needs a normal exit with code 0.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

bool LanFixture::addPcInterface(const QString &address)
{
    // A second pc interface, eth1, is added to the existing pc namespace, so the "netns add" step
    // is skipped.
    return addHost(m_prefix + QStringLiteral("pc"), address, QStringLiteral("eth1"), false);
}

bool LanFixture::addHost(const QString &ns, const QString &address, const QString &device, bool newNamespace)
{
    const QString bridgeNs = m_prefix + QStringLiteral("br");
    // veth names come from m_vethCount: the first host gets v0a inside its namespace and v0b on
    // the bridge. The count rises even when a step fails, so names are never reused.
    const QString inner = QStringLiteral("v%1a").arg(m_vethCount);
    const QString outer = QStringLiteral("v%1b").arg(m_vethCount);
    ++m_vethCount;
    QString out;
    QList<QStringList> steps = {
        {"ip", "netns", "add", ns},
        {"ip", "-n", bridgeNs, "link", "add", outer, "type", "veth", "peer", "name", inner, "netns", ns},
        {"ip", "-n", bridgeNs, "link", "set", outer, "master", "br0"},
        {"ip", "-n", bridgeNs, "link", "set", outer, "up"},
        {"ip", "-n", ns, "link", "set", "lo", "up"},
        {"ip", "-n", ns, "link", "set", inner, "name", device},
        {"ip", "-n", ns, "addr", "add", address, "broadcast", "+", "dev", device},
        {"ip", "-n", ns, "link", "set", device, "up"},
    };
    if (!newNamespace)
        steps.removeFirst();
    for (const QStringList &step : steps) {
        if (!run(step, &out)) {
            m_error = step.join(u' ') + QStringLiteral(": ") + out.trimmed();
            return false;
        }
        // Only "ip netns add ns" has four parts with "netns" second, so the namespace is recorded
        // right after it is created and before any later step can fail.
        if (step.size() == 4 && step[1] == QLatin1String("netns"))
            m_namespaces << ns;
    }
    return true;
}

bool LanFixture::addCameraHost(int hostNumber, const QJsonArray &cameras)
{
    return addSimHost(hostNumber, QJsonObject{{"cameras", cameras}});
}

bool LanFixture::addSimHost(int hostNumber, const QJsonObject &simConfig, const QStringList &simArguments)
{
    // Host n gets namespace cs<pid>cam<n> and address 10.77.0.n/24; host 5, for example, gets
    // 10.77.0.5. .1 is already the pc's.
    const QString ns = m_prefix + QStringLiteral("cam%1").arg(hostNumber);
    if (!addHost(ns, QStringLiteral("10.77.0.%1/24").arg(hostNumber)))
        return false;
    const QString config = m_dir.filePath(QStringLiteral("cameras%1.json").arg(hostNumber));
    QFile f(config);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = f.errorString();
        return false;
    }
    f.write(QJsonDocument(simConfig).toJson());
    f.close();

    auto *proc = new QProcess;
    // The simulator's stderr goes to sim<n>.log, which simLog reads to detect readiness and to
    // report a failed start.
    proc->setStandardErrorFile(m_dir.filePath(QStringLiteral("sim%1.log").arg(hostNumber)));
    proc->setStandardOutputFile(QProcess::nullDevice());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The simulator's settings go under the fixture's folder rather than the user's configuration.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    proc->setProcessEnvironment(env);
    proc->start(QStringLiteral("ip"), QStringList{"netns", "exec", ns, CAMSCOUT_SIM, "--config", config} + simArguments);
    m_sims.append({hostNumber, proc});
    // Polls up to 100 times, about five seconds, for "cameras ready" in the log. It stops early if
    // the process has already exited.
    for (int i = 0; i < 100; ++i) {
        if (simLog(hostNumber).contains(QLatin1String("cameras ready")))
            return true;
        if (proc->state() == QProcess::NotRunning)
            break;
        // Used as a 50 ms pause that returns sooner if the process ends.
        proc->waitForFinished(50);
    }
    m_error = QStringLiteral("camscout-sim did not start: ") + simLog(hostNumber);
    return false;
}

int LanFixture::stopSimHost(int hostNumber)
{
    for (auto it = m_sims.begin(); it != m_sims.end(); ++it) {
        if (it->first != hostNumber)
            continue;
        QProcess *proc = it->second;
        // Removed from m_sims before stopping, so the destructor never handles this process again.
        m_sims.erase(it);
        proc->terminate();
        const bool ended = proc->waitForFinished(5000);
        if (!ended) {
            proc->kill();
            proc->waitForFinished(2000);
        }
        // The exit code counts only when the process stopped within 5 s on terminate and exited
        // normally; otherwise the result is -1, as it is for an unknown host number.
        const int code = ended && proc->exitStatus() == QProcess::NormalExit ? proc->exitCode() : -1;
        delete proc;
        return code;
    }
    return -1;
}

std::unique_ptr<QProcess> LanFixture::startOnPc(const QString &program, const QStringList &args,
                                                const QStringList &extraEnv) const
{
    auto p = std::make_unique<QProcess>();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    // CAMSCOUT_PASSWORD is never inherited. Each extraEnv entry is split at its first '=', so
    // "A=b=c" sets A to "b=c".
    env.remove(QStringLiteral("CAMSCOUT_PASSWORD"));
    for (const QString &kv : extraEnv)
        env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p->setProcessEnvironment(env);
    // "ip netns exec" runs the program in its own place: signals reach it.
    p->start(QStringLiteral("ip"), QStringList{"netns", "exec", m_prefix + QStringLiteral("pc"), program} + args);
    // The caller owns the started process and decides when it ends.
    p->waitForStarted();
    return p;
}

CommandResult LanFixture::cli(const QStringList &args, const QByteArray &stdinText, const QStringList &extraEnv) const
{
    return runOnPc(QStringLiteral(CAMSCOUT_CLI), args, stdinText, extraEnv);
}

CommandResult LanFixture::runOnPc(const QString &program, const QStringList &args, const QByteArray &stdinText,
                                  const QStringList &extraEnv, int timeoutMs) const
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
    env.remove(QStringLiteral("CAMSCOUT_PASSWORD"));
    for (const QString &kv : extraEnv)
        env.insert(kv.section(u'=', 0, 0), kv.section(u'=', 1));
    p.setProcessEnvironment(env);
    QStringList command{"netns", "exec", m_prefix + QStringLiteral("pc")};
    // "ip netns exec" gives the program a mount namespace of its own: the
    // pc's hosts file is laid over /etc/hosts there only.
    if (!m_pcHosts.isEmpty())
        command << QStringLiteral("sh") << QStringLiteral("-c")
                << QStringLiteral("mount --bind \"$0\" /etc/hosts && exec \"$@\"") << m_pcHosts;
    // With a hosts file set, sh binds it over /etc/hosts and then execs the program with its
    // arguments.
    p.start(QStringLiteral("ip"), command + QStringList{program} + args);
    p.waitForStarted();
    // stdin is written and then closed, so a program reading it sees end of input.
    p.write(stdinText);
    p.closeWriteChannel();
    // On timeout, the process is killed, the exit code is -1, and a note with the limit is added
    // to stderr.
    if (!p.waitForFinished(timeoutMs)) {
        p.kill();
        p.waitForFinished(2000);
        return {-1, p.readAllStandardOutput(),
                p.readAllStandardError() + QByteArrayLiteral("\n(killed: still running after ")
                    + QByteArray::number(timeoutMs) + QByteArrayLiteral(" ms)")};
    }
    // A crash also gives -1, so any non-negative code is a real exit code.
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
            p.readAllStandardError()};
}

bool LanFixture::setPcHostNames(const QList<std::pair<QString, QString>> &names)
{
    const QString path = m_dir.filePath(QStringLiteral("pc-hosts"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly)) {
        m_error = f.errorString();
        return false;
    }
    f.write("127.0.0.1 localhost\n");
    for (const auto &[name, address] : names)
        f.write(address.toLatin1() + ' ' + name.toLatin1() + '\n');
    f.close();
    // From now on runOnPc, and so cli, lays this file over /etc/hosts. startOnPc does not use it.
    m_pcHosts = path;
    return true;
}

QString LanFixture::simLog(int hostNumber) const
{
    QFile f(m_dir.filePath(QStringLiteral("sim%1.log").arg(hostNumber)));
    // Empty when the log does not exist yet or cannot be opened.
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
