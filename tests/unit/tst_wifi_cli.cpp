// camscout-cli wifi, wifi-scan and wifi-set, run as a user would, against
// simulated cameras of every family with Wi-Fi (camscout-sim on loopback):
// read, scan, set, read back; a wrong login; a family without Wi-Fi; an
// option the family cannot carry; the key never in the camera's log.
#include "support/LoopbackCli.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using loopbackcli::program;
using loopbackcli::Run;

// Starts from a copy of the system environment. The Wi-Fi key is set only when it is not null, so
// the default QString() leaves CAMSCOUT_WIFI_KEY unset, while an empty string would still set it.
Run run(const QStringList &args, const QString &password, const QString &wifiKey = QString())
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CAMSCOUT_PASSWORD"), password);
    if (!wifiKey.isNull())
        env.insert(QStringLiteral("CAMSCOUT_WIFI_KEY"), wifiKey);
    return loopbackcli::run(args, env);
}

const char kCameras[] = R"({"cameras":[
 {"family":"dask","mac":"005A00000002","name":"Dask","ip":"127.0.0.1","mask":"255.0.0.0","port":18602,
  "version":"1.0.0.0:2.0.0.0","password":"pw-1234"},
 {"family":"vornap","mac":"00:5A:00:00:00:07","name":"Vornap","ip":"127.0.0.1","mask":"255.0.0.0","port":18607,
  "version":"V3.2.1.18","password":"pw-1234"},
 {"family":"vornir","mac":"00:5A:00:00:00:06","name":"Vornir","ip":"127.0.0.1","mask":"255.0.0.0","port":18606,
  "version":"V5.2.1.18","password":"pw-1234"},
 {"family":"daskom","mac":"00:5A:00:00:00:08","name":"Daskom","ip":"127.0.0.1","mask":"255.0.0.0","port":18608,
  "version":"V3.2.1.7","password":"pw-1234"},
 {"family":"vornut","mac":"00:5A:00:00:00:03","name":"Vornut","ip":"127.0.0.1","mask":"255.0.0.0","port":18603,
  "version":"V2.4.1","password":"pw-1234"},
 {"family":"daskir","mac":"00:5A:00:00:00:09","name":"Daskir","ip":"127.0.0.1","mask":"255.0.0.0","port":18609,
  "password":"pw-1234"}
]})";

} // namespace

class TestWifiCli : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // m_sim is shared by every test: it is started once from a config written into m_dir, and
    // stopped after the last test.
    loopbackcli::SimProcess m_sim;

private slots:
    void initTestCase()
    {
        // When the programs are not built, the whole class is skipped rather than failed.
        if (!loopbackcli::programsBuilt())
            QSKIP("camscout-cli or camscout-sim is not built");
        QVERIFY(m_sim.start(m_dir.filePath(QStringLiteral("cameras.json")), kCameras));
    }

    void cleanupTestCase() { m_sim.stop(); }

    void readScanSetReadBack_data()
    {
        QTest::addColumn<QString>("family");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("dask") << "dask" << "005A00000002" << QStringList{};
        QTest::newRow("vornap") << "vornap" << "00:5A:00:00:00:07" << QStringList{};
        QTest::newRow("vornir") << "vornir" << "00:5A:00:00:00:06" << QStringList{};
        QTest::newRow("daskom") << "daskom" << "00:5A:00:00:00:08" << QStringList{};
        // Only the vornut row also sets a static address, and the read back checks that address.
        QTest::newRow("vornut") << "vornut" << "00:5A:00:00:00:03"
                                << QStringList{"--dhcp", "off", "--ip", "192.168.4.40", "--mask", "255.255.255.0",
                                               "--gateway", "192.168.4.1"};
    }
    void readScanSetReadBack()
    {
        QFETCH(QString, family);
        QFETCH(QString, mac);
        QFETCH(QStringList, extra);
        const QStringList camera{mac, "--family", family};

        const Run scan = run(QStringList{"wifi-scan"} + camera + QStringList{"--json"}, "pw-1234");
        QVERIFY2(scan.code == 0, scan.err.constData());
        const QJsonArray aps = QJsonDocument::fromJson(scan.out).array();
        // The simulated cameras report three access points, and the first is Office with wpa2.
        QCOMPARE(aps.size(), 3);
        QCOMPARE(aps[0].toObject().value("ssid").toString(), QStringLiteral("Office"));
        QCOMPARE(aps[0].toObject().value("security").toString(), QStringLiteral("wpa2"));

        // The key holds a blank, &, =, # and ;. It reaches the CLI only through the environment,
        // and it must not show up in the set command's stdout or stderr.
        const QString key = QStringLiteral("s3cret &key=#;");
        const Run set = run(QStringList{"wifi-set"} + camera + QStringList{"--ssid", "Office", "--security", "wpa2", "--cipher", "aes"} + extra,
                            "pw-1234", key);
        QVERIFY2(set.code == 0, set.err.constData());
        QVERIFY(set.out.contains("Wi-Fi settings accepted"));
        QVERIFY(!set.out.contains(key.toUtf8()) && !set.err.contains(key.toUtf8()));

        const Run masked = run(QStringList{"wifi"} + camera + QStringList{"--json"}, "pw-1234");
        QVERIFY2(masked.code == 0, masked.err.constData());
        QJsonObject now = QJsonDocument::fromJson(masked.out).object();
        QCOMPARE(now.value("ssid").toString(), QStringLiteral("Office"));
        QCOMPARE(now.value("security").toString(), QStringLiteral("wpa2"));
        // Without --show-keys the key is masked as eight asterisks; with it, the real key comes
        // back.
        QCOMPARE(now.value("key").toString(), QStringLiteral("********"));

        const Run shown = run(QStringList{"wifi"} + camera + QStringList{"--json", "--show-keys"}, "pw-1234");
        now = QJsonDocument::fromJson(shown.out).object();
        QCOMPARE(now.value("key").toString(), key);
        QCOMPARE(now.value("cipher").toString(), QStringLiteral("aes"));
        if (family == QLatin1String("vornut")) {
            // The default of true means a missing dhcp field fails the check instead of passing as
            // false.
            QCOMPARE(now.value("dhcp").toBool(true), false);
            QCOMPARE(now.value("ip").toString(), QStringLiteral("192.168.4.40"));
        }
    }

    void failuresAndRefusals()
    {
        const Run wrong = run({"wifi", "00:5A:00:00:00:08", "--family", "daskom"}, "not-the-password");
        // A refused login exits with 1; the refusals of options and arguments below exit with 2.
        QCOMPARE(wrong.code, 1);
        QVERIFY2(wrong.err.startsWith("camscout-cli wifi: ") && wrong.err.contains("refused the user name or password"),
                 wrong.err.constData());

        const Run daskir = run({"wifi-scan", "00:5A:00:00:00:09", "--family", "daskir"}, "pw-1234");
        QCOMPARE(daskir.code, 2);
        QVERIFY2(daskir.err.contains("has no Wi-Fi settings"), daskir.err.constData());

        // The vornir family cannot carry --wep-slot, and the error names that option.
        const Run slot = run({"wifi-set", "00:5A:00:00:00:06", "--family", "vornir", "--ssid", "Lab", "--security", "wep",
                              "--wep-slot", "2"},
                             "pw-1234", QStringLiteral("abcde"));
        QCOMPARE(slot.code, 2);
        QVERIFY2(slot.err.contains("--wep-slot"), slot.err.constData());

        // The dask family refuses --dhcp. This row needs no Wi-Fi key.
        const Run dhcp = run({"wifi-set", "005A00000002", "--family", "dask", "--ssid", "Lab", "--dhcp", "on"}, "pw-1234");
        QCOMPARE(dhcp.code, 2);
        QVERIFY2(dhcp.err.contains("--dhcp"), dhcp.err.constData());

        // "short" is refused as a wpa key, and the error names the variable the key came from.
        const Run shortKey = run({"wifi-set", "00:5A:00:00:00:07", "--family", "vornap", "--ssid", "Lab", "--security", "wpa"},
                                 "pw-1234", QStringLiteral("short"));
        QCOMPARE(shortKey.code, 2);
        QVERIFY2(shortKey.err.contains("CAMSCOUT_WIFI_KEY"), shortKey.err.constData());

        const Run noSsid = run({"wifi-set", "00:5A:00:00:00:07", "--family", "vornap"}, "pw-1234");
        QCOMPARE(noSsid.code, 2);

        // QtTest runs the slots in declaration order, so the write from readScanSetReadBack has
        // already happened. The wait lets the simulator's log catch up. "s3cret" starts the Wi-Fi
        // key used there, so neither the key nor the password may appear in the log.
        QTest::qWait(200);
        const QByteArray log = m_sim.log();
        QVERIFY(log.contains("settings written"));
        QVERIFY(!log.contains("s3cret") && !log.contains("pw-1234"));
    }
};

QTEST_GUILESS_MAIN(TestWifiCli)
#include "tst_wifi_cli.moc"
