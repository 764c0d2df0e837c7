// SPDX-License-Identifier: GPL-3.0-or-later
// camscout-cli refuses a value a camera cannot take before anything goes
// out, naming the option, with exit 2: bad Wi-Fi input for every family
// with Wi-Fi, a UID or model number a camera would misread, a firmware
// file with nothing in it, a DDNS server that is no host. Simulated
// cameras on loopback log every request they get; none may appear.
#include "support/LoopbackCli.h"
#include "support/P2pServersSetting.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <unistd.h>

namespace {

const char kCameras[] = R"({"cameras":[
 {"family":"dask","mac":"005A00000102","name":"Dask","ip":"127.0.0.1","mask":"255.0.0.0","port":18702,
  "version":"1.0.0.0:2.0.0.0","password":"pw-1234"},
 {"family":"vornap","mac":"00:5A:00:00:01:07","name":"Vornap","ip":"127.0.0.1","mask":"255.0.0.0","port":18707,
  "version":"V3.2.1.18","password":"pw-1234"},
 {"family":"vornir","mac":"00:5A:00:00:01:06","name":"Vornir","ip":"127.0.0.1","mask":"255.0.0.0","port":18706,
  "version":"V5.2.1.18","password":"pw-1234"},
 {"family":"daskom","mac":"00:5A:00:00:01:08","name":"Daskom","ip":"127.0.0.1","mask":"255.0.0.0","port":18708,
  "version":"V3.2.1.7","password":"pw-1234"},
 {"family":"vornut","mac":"00:5A:00:00:01:03","name":"Vornut","ip":"127.0.0.1","mask":"255.0.0.0","port":18703,
  "version":"V2.4.1","password":"pw-1234"}
]})";

// The Vornir camera's MAC as written in kCameras; the UID, model and firmware cases all aim at
// this one camera.
const QString kVornirMac = QStringLiteral("00:5A:00:00:01:06");

using loopbackcli::program;
using loopbackcli::Run;

} // namespace

// Each case runs the CLI against the one simulator started in initTestCase. It checks both what
// the CLI prints and that the simulator logged no request for that run.
class TestInputRefusals : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One simulator process serves every case. heard() drains its log, so each case calls heard()
    // before running to drop what earlier cases left.
    loopbackcli::SimProcess m_sim;

    // A null wifiKey leaves CAMSCOUT_WIFI_KEY unset, while an empty non-null one would set it
    // empty. An empty configHome falls back to the config directory where initTestCase wrote the
    // P2P servers.
    Run run(const QStringList &args, const QString &wifiKey = QString(), const QString &configHome = QString())
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CAMSCOUT_PASSWORD"), QStringLiteral("pw-1234"));
        // Dropping an inherited CAMSCOUT_WIFI_KEY keeps a value from the surrounding shell out of
        // cases that give no key.
        env.remove(QStringLiteral("CAMSCOUT_WIFI_KEY"));
        if (!wifiKey.isNull())
            env.insert(QStringLiteral("CAMSCOUT_WIFI_KEY"), wifiKey);
        // Pointing XDG_CONFIG_HOME into the temporary directory keeps the user's own settings out
        // of every run.
        env.insert(QStringLiteral("XDG_CONFIG_HOME"),
                   configHome.isEmpty() ? m_dir.filePath(QStringLiteral("config")) : configHome);
        return loopbackcli::run(args, env);
    }

    // What the simulated cameras logged since the last call.
    QByteArray heard() { return m_sim.heard(); }

    // A refusal means exit code 2, stderr naming the option, and stderr saying nothing was sent in
    // either case or using "takes", as "--wep-slot takes 1 to 4" does. The simulator must also
    // have logged no Wi-Fi, web or settings request.
    void expectRefused(const Run &r, const char *needle)
    {
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.contains(needle), r.err.constData());
        QVERIFY2(r.err.contains("Nothing was sent") || r.err.contains("nothing was sent") || r.err.contains("takes"),
                 r.err.constData());
        // Only this run's traffic is in the log, because every caller drained it with heard() just
        // before running.
        const QByteArray log = heard();
        QVERIFY2(!log.contains(" wifi: ") && !log.contains("web request") && !log.contains("settings written"),
                 log.constData());
    }

private slots:
    void initTestCase()
    {
        // Both the CLI and the simulator binary are needed, so the whole test is skipped if either
        // is missing.
        if (!loopbackcli::programsBuilt())
            QSKIP("camscout-cli or camscout-sim is not built");
        // This is the config home run() uses by default; uidNeedsP2pServers passes an empty one to
        // test the missing setting.
        writeP2pServers(m_dir.filePath(QStringLiteral("config")));
        QVERIFY(m_sim.start(m_dir.filePath(QStringLiteral("cameras.json")), kCameras));
    }

    void cleanupTestCase() { m_sim.stop(); }

    // Seven rows for each of the five families gives 35 rows, each named "family: what".
    void wifiInput_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("needle");
        const QList<std::pair<const char *, const char *>> families = {
            {"dask", "005A00000102"},       {"vornap", "00:5A:00:00:01:07"}, {"vornir", "00:5A:00:00:01:06"},
            {"daskom", "00:5A:00:00:01:08"}, {"vornut", "00:5A:00:00:01:03"},
        };
        // U+D55C takes three bytes in UTF-8, so 11 of them make 33 bytes from only 11 characters;
        // a check that counted characters would let this SSID through.
        const QString hangul11(11, QChar(0xD55C));
        for (const auto &[family, mac] : families) {
            const auto row = [&](const char *what, const QStringList &options, const QString &key, const char *needle) {
                QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(QLatin1String(family), QLatin1String(what))))
                    << QString::fromLatin1(family) << QString::fromLatin1(mac) << options << key << QString::fromLatin1(needle);
            };
            row("SSID of 33 bytes", {"--ssid", hangul11, "--security", "wpa2"}, "good-key-123", "--ssid: It is 33 bytes");
            row("SSID with a tab", {"--ssid", "Lab\tNet", "--security", "wpa2"}, "good-key-123", "--ssid: It holds");
            // "short" has five characters, and the needle expects a refusal of a WPA key that
            // short.
            row("WPA key of 5", {"--ssid", "Lab", "--security", "wpa2"}, "short", "CAMSCOUT_WIFI_KEY: A WPA key");
            row("WPA key with a line end", {"--ssid", "Lab", "--security", "wpa"}, "good\nkey-123",
                "CAMSCOUT_WIFI_KEY: A WPA key");
            row("WEP key of 6", {"--ssid", "Lab", "--security", "wep"}, "abcdef", "CAMSCOUT_WIFI_KEY: A WEP key");
            // The blank before 1 is refused rather than trimmed.
            row("WEP slot with a blank", {"--ssid", "Lab", "--security", "wep", "--wep-slot", " 1"}, "abcde",
                "--wep-slot takes 1 to 4");
            // With no --security given, the key sent in CAMSCOUT_WIFI_KEY has no network to take
            // it, and the message only has to name the variable.
            row("key no network takes", {"--ssid", "Lab"}, "abc", "CAMSCOUT_WIFI_KEY");
        }
    }

    void wifiInput()
    {
        QFETCH(QString, family);
        QFETCH(QString, mac);
        QFETCH(QStringList, options);
        QFETCH(QString, key);
        QFETCH(QString, needle);
        heard();
        // The key travels in the environment, never as an argument.
        const Run r = run(QStringList{"wifi-set", mac, "--family", family} + options, key);
        expectRefused(r, needle.toUtf8().constData());
    }

    void cameraExtrasInput_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("needle");
        const QString mac = kVornirMac;
        // Each UID here has exactly 20 characters: 10 letters, 9 digits and "&". Only the
        // character set makes it wrong. The CR LF row counts 10 + 7 + 2 + 1 = 20, and the É row is
        // 20 characters but 21 bytes in UTF-8.
        QTest::newRow("UID with &") << QStringList{"uid", mac, "ABCDEFGHIJ012345678&"} << "UID: A UID is exactly 20";
        QTest::newRow("UID with a blank") << QStringList{"uid", mac, "ABCDEFGHIJ 012345678"} << "UID: A UID is exactly 20";
        QTest::newRow("UID with CR LF") << QStringList{"uid", mac, "ABCDEFGHIJ0123456\r\nX"} << "UID: A UID is exactly 20";
        QTest::newRow("UID not ASCII") << QStringList{"uid", mac, QString::fromUtf8("ABCDEFGHIJ012345678É")}
                                       << "UID: A UID is exactly 20";
        // "&", "=" and CR LF are refused inside a model number, and so is a length of 65.
        QTest::newRow("model with &") << QStringList{"model", mac, "--set", "VR&-p2p_uid=X"} << "--set: A model number";
        QTest::newRow("model with =") << QStringList{"model", mac, "--set", "a=b"} << "--set: A model number";
        QTest::newRow("model of 65") << QStringList{"model", mac, "--set", QString(65, u'M')} << "--set: A model number";
        QTest::newRow("model with CR LF") << QStringList{"model", mac, "--set", "VR\r\nHost: x"} << "--set: A model number";
        // "-x" looks like an option, "127.1" is a short dotted form and "12" is a bare number;
        // none of them counts as a host name.
        QTest::newRow("DDNS server -x") << QStringList{"ddns", "register", "--server", "-x", "--id", "X"}
                                        << "--server: Give a host name";
        QTest::newRow("DDNS server 127.1") << QStringList{"ddns", "register", "--server", "127.1", "--id", "X"}
                                           << "--server: Give a host name";
        QTest::newRow("DDNS server 12") << QStringList{"ddns", "register", "--server", "12", "--id", "X"}
                                        << "--server: Give a host name";
    }

    void cameraExtrasInput()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, needle);
        heard();
        expectRefused(run(args), needle.toUtf8().constData());
    }

    // Until the P2P servers are set, no UID goes to a camera: the made-up
    // defaults of old would have cut it off from its P2P service.
    void uidNeedsP2pServers()
    {
        // An empty config home has no P2pServers setting. The UID is a valid 20 characters, so
        // that missing setting is the only reason left to refuse.
        QTemporaryDir empty;
        heard();
        const Run r = run({"uid", kVornirMac, "ABCDEFGHIJ0123456789"}, QString(), empty.path());
        expectRefused(r, "P2pServers");
    }

    void emptyFirmwareFile()
    {
        // A zero-length file that exists, so the refusal is for emptiness and not for a missing
        // file.
        const QString path = m_dir.filePath(QStringLiteral("empty.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        heard();
        expectRefused(run({"firmware", kVornirMac, path}), "It is empty");
    }

    // A file name that is not UTF-8 is found by its bytes: the empty file
    // is refused as empty, not as missing.
    void firmwareNameNotUtf8()
    {
        const QByteArray dir = QFile::encodeName(m_dir.path());
        // Byte 0xE9 on its own is not valid UTF-8.
        const QByteArray name = dir + "/fw\xE9.bin";
        // POSIX open takes the name's bytes as they are, with no encoding from a QString.
        const int fd = ::open(name.constData(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        ::close(fd);
        // The command goes through the shell so the path reaches the CLI as raw bytes. printf's
        // octal 351 is 233, byte 0xE9, the same byte the file was created with.
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("CAMSCOUT_PASSWORD"), QStringLiteral("pw-1234"));
        env.insert(QStringLiteral("CLI"), program("camscout-cli"));
        env.insert(QStringLiteral("DIR"), m_dir.path());
        // A UTF-8 locale makes the CLI decode its arguments as UTF-8, and the 0xE9 byte then fails
        // to decode.
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
        p.setProcessEnvironment(env);
        heard();
        p.start(QStringLiteral("/bin/sh"),
                {QStringLiteral("-c"), QStringLiteral("exec \"$CLI\" firmware %1 \"$DIR/$(printf 'fw\\351.bin')\" "
                                                      "--broadcast 127.255.255.255 --wait 1.5")
                                           .arg(kVornirMac)});
        QVERIFY(p.waitForFinished(30000));
        // The Run is built from the exit code and the two captured streams, so expectRefused
        // checks it the same way as in other cases.
        const Run r{p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
        expectRefused(r, "It is empty");
    }
};

QTEST_GUILESS_MAIN(TestInputRefusals)
#include "tst_input_refusals.moc"
