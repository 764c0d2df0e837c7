// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every camscout-cli command that talks to a camera or the DDNS service,
// against hostile peers, as a user would run it: a camscout-sim on loopback
// announces one camera of each family per peer, each pointing its web port
// at the peer (the service is reached through http_proxy). The table is
// hostile answers × commands; each run must end within the action limit
// plus the search, with the exit code and outcome text the row names, never
// a success built on an answer that was cut, dripped, not HTTP or refused.
// All runs of the table go at once, so the whole table takes one limit.
#include "platform/ActionLimits.h"
#include "support/HostilePeer.h"
#include "support/P2pServersSetting.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using Mode = HostilePeer::Mode;

namespace {

QString program(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") + QLatin1String(name);
}

// The command line under test; CAMSCOUT_CLI_UNDER_TEST names another build
// of it, for measuring one build against another with the same table.
QString cliUnderTest()
{
    const QString other = qEnvironmentVariable("CAMSCOUT_CLI_UNDER_TEST");
    return other.isEmpty() ? program("camscout-cli") : other;
}

constexpr int kWaitSeconds = 2; // the search before each action
// What a run may take beyond the search and the action limit on a loaded
// machine: all runs start at once, and starting a hundred processes on two
// cores takes a while. The sequential measurement (see below) shows the
// action's own time.
constexpr int kSlackMs = 30000;

// The body every answering peer sends: values of every Wi-Fi command set,
// so that a decoded answer is seen in the output.
const QByteArray kBody = "var wifi_enable=\"1\";\r\nvar ssid=\"Chunked Net\";\r\nvar wifistatus=\"4\";\r\n"
                         "var wepid=\"1\";\r\nvar wkd1=\"secret-key-1\";\r\nvar wpatype=\"AES\";\r\n"
                         "var wifi_ssid=\"Chunked Net\";\r\nvar wifi_encrypt=4;\r\nvar p2p_uid=\"CHUNKED0123456789ABC\";\r\n"
                         "var devid=\"CH-77\";\r\n";

struct Peer {
    QString name;
    Mode mode;
    std::unique_ptr<HostilePeer> peer;
};

struct Command {
    QString name;
    QString family; // the camera the command runs on; empty for the service
    QStringList args;
};

struct Run {
    QString peer, command;
    std::unique_ptr<QProcess> process;
    QElapsedTimer clock;
    qint64 elapsedMs = -1;
    int code = -1;
    QString out, err;
    QStringList args;
    bool retried = false;
};

QString macFor(int peer, int family)
{
    return QStringLiteral("00:4E:56:3%1:00:0%2").arg(peer).arg(family);
}

const QStringList kFamilies{QStringLiteral("vornir"), QStringLiteral("daskir"), QStringLiteral("dask"),
                            QStringLiteral("daskom"), QStringLiteral("vornut")};

} // namespace

class TstCliHostile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QProcess m_sim;
    std::vector<Peer> m_peers;
    std::vector<std::unique_ptr<Run>> m_runs;

    Run *find(const QString &peer, const QString &command)
    {
        for (auto &r : m_runs)
            if (r->peer == peer && r->command == command)
                return r.get();
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        if (!QFile::exists(program("camscout-cli")) || !QFile::exists(program("camscout-sim")))
            QSKIP("camscout-cli or camscout-sim is not built");
        const QList<std::pair<QString, Mode>> modes{
            {QStringLiteral("silent"), Mode::Silent},        {QStringLiteral("drip head"), Mode::DripHead},
            {QStringLiteral("drip body"), Mode::Drip},       {QStringLiteral("cut at cap"), Mode::Flood},
            {QStringLiteral("chunked"), Mode::Chunked},      {QStringLiteral("not HTTP"), Mode::NotHttp},
            {QStringLiteral("status 500"), Mode::Status},
        };
        QJsonArray cameras;
        for (const auto &[name, mode] : modes) {
            auto peer = std::make_unique<HostilePeer>(mode);
            peer->setDripIntervalMs(300);
            peer->setBody(kBody);
            if (mode == Mode::NotHttp)
                peer->setBody("ok\r\n[Succeed]\r\nok\r\n");
            QVERIFY(peer->listen());
            const int index = int(m_peers.size());
            for (int f = 0; f < kFamilies.size(); ++f) {
                QJsonObject cam{{"family", kFamilies[f]}, {"mac", macFor(index, f)}, {"name", name},
                                {"ip", "127.0.0.1"}, {"mask", "255.0.0.0"}, {"port", int(peer->port())}};
                if (kFamilies[f] == QLatin1String("vornir")) {
                    cam.insert("ddns_user", "hostile1");
                    cam.insert("ddns_password", "pw");
                    cam.insert("ddns_server", "vornirddns");
                }
                cameras.append(cam);
            }
            m_peers.push_back({name, mode, std::move(peer)});
        }
        const QString config = m_dir.filePath(QStringLiteral("cameras.json"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"cameras", cameras}}).toJson());
        f.close();
        QFile fw(m_dir.filePath(QStringLiteral("fw.bin")));
        QVERIFY(fw.open(QIODevice::WriteOnly));
        fw.write(QByteArray(200000, 'f'));
        fw.close();

        // Set UID needs the P2P servers it writes.
        writeP2pServers(m_dir.filePath(QStringLiteral("config")));

        // The sim cannot take the peers' web ports (the peers hold them):
        // it only announces the cameras.
        m_sim.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        m_sim.start(program("camscout-sim"), {QStringLiteral("--config"), config, QStringLiteral("--loopback")});
        QVERIFY(m_sim.waitForStarted());
        QTest::qWait(800);

        const QStringList wait{QStringLiteral("--broadcast"), QStringLiteral("127.255.255.255"), QStringLiteral("--wait"),
                               QString::number(kWaitSeconds)};
        const QList<Command> commands{
            {QStringLiteral("info vornir"), QStringLiteral("vornir"), {QStringLiteral("info")}},
            {QStringLiteral("info daskir"), QStringLiteral("daskir"), {QStringLiteral("info")}},
            {QStringLiteral("model"), QStringLiteral("vornir"), {QStringLiteral("model")}},
            {QStringLiteral("uid"), QStringLiteral("vornir"), {QStringLiteral("uid"), QStringLiteral("ABCDEFGHIJ0123456789")}},
            {QStringLiteral("infrared"), QStringLiteral("vornir"), {QStringLiteral("infrared"), QStringLiteral("auto")}},
            {QStringLiteral("firmware"), QStringLiteral("vornir"), {QStringLiteral("firmware"), m_dir.filePath(QStringLiteral("fw.bin"))}},
            {QStringLiteral("wifi vornir"), QStringLiteral("vornir"), {QStringLiteral("wifi")}},
            {QStringLiteral("wifi daskom"), QStringLiteral("daskom"), {QStringLiteral("wifi")}},
            {QStringLiteral("wifi vornut"), QStringLiteral("vornut"), {QStringLiteral("wifi")}},
            {QStringLiteral("wifi-scan"), QStringLiteral("vornir"), {QStringLiteral("wifi-scan")}},
            {QStringLiteral("outside"), QStringLiteral("vornir"), {QStringLiteral("outside")}},
            {QStringLiteral("ddns register"), QString(), {QStringLiteral("ddns"), QStringLiteral("register"),
                                                          QStringLiteral("--server"), QStringLiteral("ddns.example.net"),
                                                          QStringLiteral("--id"), QStringLiteral("LBL0001")}},
        };
        // CAMSCOUT_HOSTILE_FILTER picks rows ("peer × command") by a pattern.
        const QString filter = qEnvironmentVariable("CAMSCOUT_HOSTILE_FILTER");
        for (size_t p = 0; p < m_peers.size(); ++p) {
            for (const Command &c : commands) {
                auto run = std::make_unique<Run>();
                run->peer = m_peers[p].name;
                run->command = c.name;
                QStringList args = c.args;
                if (!c.family.isEmpty()) {
                    args.insert(1, macFor(int(p), int(kFamilies.indexOf(c.family))));
                    args += wait;
                }
                run->process = std::make_unique<QProcess>();
                QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
                env.insert(QStringLiteral("CAMSCOUT_PASSWORD"), QStringLiteral("pw"));
                env.insert(QStringLiteral("http_proxy"), QStringLiteral("http://127.0.0.1:%1").arg(m_peers[p].peer->port()));
                env.remove(QStringLiteral("no_proxy"));
                env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
                run->process->setProcessEnvironment(env);
                run->args = args;
                if (!filter.isEmpty() && !QRegularExpression(filter).match(run->peer + QStringLiteral(" × ") + run->command).hasMatch())
                    continue;
                m_runs.push_back(std::move(run));
            }
        }
        const auto start = [](Run &r) {
            r.clock.start();
            r.process->start(cliUnderTest(), r.args);
            r.process->closeWriteChannel();
        };
        // CAMSCOUT_HOSTILE_SEQUENTIAL runs one command at a time, for
        // measuring each action's own time.
        const bool sequential = qEnvironmentVariableIsSet("CAMSCOUT_HOSTILE_SEQUENTIAL");
        if (!sequential)
            for (auto &r : m_runs)
                start(*r);
        size_t next = 0;
        // The peers answer from this event loop: wait without blocking it.
        QElapsedTimer all;
        all.start();
        const qint64 limit = (kWaitSeconds * 1000 + kActionDeadlineMs + kSlackMs) * (sequential ? qint64(m_runs.size()) : 1);
        for (;;) {
            if (sequential && next < m_runs.size()
                && (next == 0 || m_runs[next - 1]->elapsedMs >= 0))
                start(*m_runs[next++]);
            bool running = sequential && next < m_runs.size();
            for (auto &r : m_runs) {
                if (!r->clock.isValid())
                    continue;
                if (r->elapsedMs < 0 && r->process->state() == QProcess::NotRunning) {
                    r->code = r->process->exitStatus() == QProcess::NormalExit ? r->process->exitCode() : -1;
                    r->out = QString::fromUtf8(r->process->readAllStandardOutput());
                    r->err = QString::fromUtf8(r->process->readAllStandardError());
                    // With a hundred searches at once a reply can be missed;
                    // the table is about the action, so a missed search runs
                    // again (once).
                    if (r->code == 2 && r->err.contains(QLatin1String("answered")) && !r->retried) {
                        r->retried = true;
                        start(*r);
                        running = true;
                        continue;
                    }
                    r->elapsedMs = r->clock.elapsed();
                }
                running = running || r->elapsedMs < 0;
            }
            if (!running || all.elapsed() > limit + 20000)
                break;
            QTest::qWait(50);
        }
        for (auto &r : m_runs) {
            if (r->elapsedMs < 0 && r->clock.isValid()) {
                r->process->kill();
                r->process->waitForFinished(2000);
            }
            qInfo("%-11s %-14s exit %2d  %6lld ms  %s", qPrintable(r->peer), qPrintable(r->command), r->code,
                  r->elapsedMs, qPrintable((r->out + r->err).simplified().left(150)));
        }
    }

    void cleanupTestCase()
    {
        m_sim.terminate();
        m_sim.waitForFinished(5000);
    }

    void table_data()
    {
        QTest::addColumn<QString>("peer");
        QTest::addColumn<QString>("command");
        for (const auto &r : m_runs)
            QTest::newRow(qPrintable(r->peer + QStringLiteral(" × ") + r->command)) << r->peer << r->command;
    }

    void table()
    {
        QFETCH(QString, peer);
        QFETCH(QString, command);
        const Run *r = find(peer, command);
        QVERIFY(r);
        const QString all = r->out + r->err;
        QVERIFY2(r->elapsedMs >= 0, "the command never ended");
        // No action on a silent or dripping peer takes longer than the
        // action limit (firmware's wait for its answer excepted).
        const qint64 search = command.startsWith(QLatin1String("ddns")) ? 0 : kWaitSeconds * 1000;
        const qint64 limit = search + kActionDeadlineMs + kSlackMs;
        if (command != QLatin1String("firmware"))
            QVERIFY2(r->elapsedMs < limit, qPrintable(QStringLiteral("%1 ms: %2").arg(r->elapsedMs).arg(all)));
        QVERIFY2(!r->err.contains(QLatin1String("device not open")), qPrintable(r->err));

        if (peer == QLatin1String("chunked")) {
            // A chunked answer is decoded: what it says is read, or the
            // command fails; never a success with empty values.
            if (command == QLatin1String("wifi vornir")) {
                QCOMPARE(r->code, 0);
                QVERIFY2(r->out.contains(QLatin1String("Chunked Net")), qPrintable(all));
            } else if (command == QLatin1String("model")) {
                QCOMPARE(r->code, 0);
                QVERIFY2(r->out.contains(QLatin1String("CH-77")), qPrintable(all));
            } else if (command == QLatin1String("info vornir")) {
                QCOMPARE(r->code, 0);
                QVERIFY2(r->out.contains(QLatin1String("CHUNKED0123456789ABC")), qPrintable(all));
            }
            return;
        }
        // Firmware reads only the status line: a 200 that came while the
        // file went out counts once every byte is out, whatever follows it.
        if (command == QLatin1String("firmware")
            && (peer == QLatin1String("drip head") || peer == QLatin1String("drip body")
                || peer == QLatin1String("cut at cap"))) {
            QVERIFY2(r->code == 0 || r->code == 1, qPrintable(all));
            return;
        }
        // Every other peer: a failure, said as what happened.
        QVERIFY2(r->code == 1, qPrintable(QStringLiteral("exit %1: %2").arg(r->code).arg(all)));
        QVERIFY2(!r->out.contains(QLatin1String("UID set")) && !r->out.contains(QLatin1String("accepted")),
                 qPrintable(all));
        const bool wifi = command.startsWith(QLatin1String("wifi"));
        const bool cgi = command == QLatin1String("info vornir") || command == QLatin1String("model")
            || command == QLatin1String("uid") || command == QLatin1String("infrared");
        if (peer == QLatin1String("silent") || peer == QLatin1String("drip head") || peer == QLatin1String("drip body")) {
            if (cgi)
                QVERIFY2(all.contains(QLatin1String("stopped answering")), qPrintable(all));
            if (wifi) // said by the exchange, or by the operation's own clock on a slow machine
                QVERIFY2(all.contains(QLatin1String("stopped answering")) || all.contains(QLatin1String("did not answer in time")),
                         qPrintable(all));
        } else if (peer == QLatin1String("cut at cap")) {
            if (wifi)
                QVERIFY2(all.contains(QLatin1String("cut at the byte limit")), qPrintable(all));
        } else if (peer == QLatin1String("status 500")) {
            // Firmware too: the status is read even when a write failed on
            // the closed connection before the answer was taken.
            if (wifi || cgi || command == QLatin1String("firmware"))
                QVERIFY2(all.contains(QLatin1String("500")), qPrintable(all));
        }
    }
};

QTEST_GUILESS_MAIN(TstCliHostile)
#include "tst_cli_hostile.moc"
