// The camera actions on a namespace LAN: a Vornir, a Daskir and a Dask
// camera on hosts of their own, the simulated DDNS service on another, and
// camscout-cli and the window on the computer. Every action is checked at
// both ends: what the program printed or showed, and what the camera or the
// service logged as received. The camera actions run with a proxy in the
// environment that nothing may use: a camera is always reached directly.
#include "LanFixture.h"
#include "../support/P2pServersSetting.h"

#include <QFile>
#include <QJsonDocument>
#include <QtTest>

namespace {

constexpr int kVornirHost = 41, kDaskirHost = 42, kDaskHost = 43, kDdnsHost = 50;

const QString kVornirMac = QStringLiteral("00:4E:56:10:00:41");
const QString kDaskirMac = QStringLiteral("00:3E:0B:12:34:42");
const QString kDaskMac = QStringLiteral("0A0B0C0D0E43");
const QString kVornirPassword = QStringLiteral("pw41");
const QString kDaskirPassword = QStringLiteral("pw42");
// The simulated cameras' UIDs: "SIM", the MAC's digits, "ABCDE".
const QString kVornirUid = QStringLiteral("SIM004E56100041ABCDE");
const QString kDaskirUid = QStringLiteral("SIM003E0B123442ABCDE");
const QString kDaskUid = QStringLiteral("SIM0A0B0C0D0E43ABCDE");
const QString kDaskirVersion = QStringLiteral("V9.1.42");
// The DDNS service's names, both served by the service host.
const QString kDdnsServer = QStringLiteral("ddns.camlan.test");
const QString kDdnsQueryHost = QStringLiteral("user.camlan.test");

// No proxy listens here; an exchange sent through it fails.
const QStringList kProxyEnv{QStringLiteral("http_proxy=http://10.77.0.1:3128"),
                            QStringLiteral("https_proxy=http://10.77.0.1:3128"),
                            QStringLiteral("all_proxy=http://10.77.0.1:3128")};

QJsonObject camera(const char *family, const QString &mac, int host, const QString &password)
{
    const QString ip = QStringLiteral("10.77.0.%1").arg(host);
    return QJsonObject{{"family", family},  {"mac", mac},           {"name", QStringLiteral("act %1").arg(host)},
                       {"ip", ip},          {"mask", "255.255.255.0"}, {"gateway", "10.77.0.1"},
                       {"dns1", "10.77.0.1"}, {"port", 80},         {"password", password}};
}

} // namespace

class LanActionsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        writeP2pServers(m_lan->tempPath(QStringLiteral("config")));
        QJsonObject vornir = camera("vornir", kVornirMac, kVornirHost, kVornirPassword);
        vornir["version"] = "V5.2.1.18";
        vornir["ddns_user"] = "vr41";
        vornir["ddns_password"] = "vr41-ddns";
        vornir["ddns_server"] = kDdnsServer;
        vornir["extra"] = QJsonObject{{"device_id", "VR1A000041"}, {"model", "VR-2040"}};
        QJsonObject daskir = camera("daskir", kDaskirMac, kDaskirHost, kDaskirPassword);
        daskir["version"] = kDaskirVersion;
        const QJsonObject dask = camera("dask", kDaskMac, kDaskHost, QStringLiteral("pw43"));
        QVERIFY2(m_lan->addCameraHost(kVornirHost, {vornir}), qPrintable(m_lan->error()));
        QVERIFY2(m_lan->addCameraHost(kDaskirHost, {daskir}), qPrintable(m_lan->error()));
        QVERIFY2(m_lan->addCameraHost(kDaskHost, {dask}), qPrintable(m_lan->error()));
        // The service knows the Vornir camera's account (online) and an
        // account of a camera's label.
        const QJsonObject service{
            {"cameras", QJsonArray{}},
            {"ddns_accounts", QJsonArray{QJsonObject{{"id", "vr41"}, {"password", "vr41-ddns"}, {"online", true}},
                                         QJsonObject{{"id", "LBL0050"}, {"password", "label-pw"}}}}};
        QVERIFY2(m_lan->addSimHost(kDdnsHost, service, {QStringLiteral("--ddns")}), qPrintable(m_lan->error()));
        QVERIFY(m_lan->simLog(kDdnsHost).contains(QLatin1String("DDNS service on port 808")));
        const QString serviceIp = QStringLiteral("10.77.0.%1").arg(kDdnsHost);
        QVERIFY2(m_lan->setPcHostNames({{kDdnsServer, serviceIp}, {kDdnsQueryHost, serviceIp}}), qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    // Get Information of each family: the values printed are the camera's,
    // read from the pages the family serves them on.
    void info_data()
    {
        QTest::addColumn<int>("host");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QStringList>("printed");
        QTest::addColumn<QStringList>("received");
        QTest::newRow("vornir") << kVornirHost << kVornirMac << kVornirPassword
                                << QStringList{"uid: " + kVornirUid, "temperature: 23.5", "humidity: 41"}
                                << QStringList{"web request cmd=getp2pattr", "web request cmd=getsensorattr"};
        QTest::newRow("daskir") << kDaskirHost << kDaskirMac << kDaskirPassword
                                << QStringList{"uid: " + kDaskirUid, "version: " + kDaskirVersion}
                                << QStringList{"web request gettutkinfo.cgi (user \"admin\")",
                                               "web request get_status.cgi (user \"admin\")"};
        // Dask cameras tell their UID without a login.
        QTest::newRow("dask") << kDaskHost << kDaskMac << QString() << QStringList{"uid: " + kDaskUid}
                              << QStringList{"web request get_p2p.cgi"};
    }
    void info()
    {
        QFETCH(int, host);
        QFETCH(QString, mac);
        QFETCH(QString, password);
        QFETCH(QStringList, printed);
        QFETCH(QStringList, received);
        const qsizetype before = m_lan->simLog(host).size();
        const CommandResult r = cameraCli({"info", mac}, password);
        QVERIFY2(r.exitCode == 0, r.err.constData());
        for (const QString &line : printed)
            QVERIFY2(r.out.contains(line.toUtf8()), r.out.constData());
        expectReceived(host, before, received);
    }

    // A camera named by its address is found as well as by its MAC, and
    // the search stops once it answered: with a minute to wait, the
    // command is done long before (the run is killed after 20 s).
    void infoByAddressStopsEarly_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("extra");
        QTest::newRow("address") << QStringLiteral("10.77.0.%1").arg(kVornirHost) << QStringList{};
        QTest::newRow("MAC") << kVornirMac << QStringList{};
        QTest::newRow("address, one family") << QStringLiteral("10.77.0.%1").arg(kVornirHost)
                                             << QStringList{"--family", "vornir"};
    }
    void infoByAddressStopsEarly()
    {
        QFETCH(QString, target);
        QFETCH(QStringList, extra);
        const CommandResult r = m_lan->runOnPc(QStringLiteral(CAMSCOUT_CLI),
                                               QStringList{"info", target, "--wait", "60", "--json"} + extra, {},
                                               kProxyEnv + QStringList{"CAMSCOUT_PASSWORD=" + kVornirPassword}, 20000);
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o["mac"].toString(), kVornirMac);
        QCOMPARE(o["uid"].toString(), kVornirUid);
    }

    // An address no camera answers with is "not found" (exit 2), told once.
    void unknownAddressIsNotFound()
    {
        const CommandResult r = cameraCli({"info", "10.77.0.99"}, kVornirPassword);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err == "camscout-cli info: no camera with address 10.77.0.99 answered\n", r.err.constData());
    }

    // The Vornir camera's extras, in this order: each row names what the
    // command prints and what the camera logs as received.
    void vornirActions_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("printed");
        QTest::addColumn<QStringList>("received");
        QTest::newRow("uid") << QStringList{"uid", kVornirMac, "LANUID0123456789ABCD"} << "UID set"
                             << QStringList{"setp2pattr: uid \"LANUID0123456789ABCD\", servers "};
        QTest::newRow("model set") << QStringList{"model", kVornirMac, "--set", "VR-LAN41"} << "model set"
                                   << QStringList{"web request setsysinfo: devid \"VR-LAN41\""};
        QTest::newRow("model get") << QStringList{"model", kVornirMac} << "VR-LAN41"
                                   << QStringList{"web request getsysinfo"};
        QTest::newRow("infrared") << QStringList{"infrared", kVornirMac, "on"} << "infrared lamp set to on"
                                  << QStringList{"web request cmd=setinfrared&-infraredstat=open"};
        QTest::newRow("play") << QStringList{"play", kVornirMac, "2"} << ": sent"
                              << QStringList{"web request cmd=setplaymode&-mode=1&-loop=1&-fileindex=2"};
        QTest::newRow("ptz-test") << QStringList{"ptz-test", kVornirMac, "--steps", "2"} << "step 2: right done"
                                  << QStringList{"web request ptzctrl: left", "web request ptzctrl: right"};
    }
    void vornirActions()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, printed);
        QFETCH(QStringList, received);
        const qsizetype before = m_lan->simLog(kVornirHost).size();
        const CommandResult r = cameraCli(args, kVornirPassword);
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        QVERIFY2(r.out.contains(printed.toUtf8()), r.out.constData());
        expectReceived(kVornirHost, before, received);
    }

    // A UID one character short is refused before anything is searched
    // for or sent: the camera hears nothing at all.
    void shortUidSendsNothing()
    {
        const qsizetype before = m_lan->simLog(kVornirHost).size();
        const CommandResult r = cameraCli({"uid", kVornirMac, QString(19, u'U')}, kVornirPassword);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.startsWith("camscout-cli uid: ") && r.err.contains("Nothing was sent"), r.err.constData());
        QTest::qWait(300);
        QCOMPARE(m_lan->simLog(kVornirHost).mid(before), QString());
    }

    void firmwareUpload()
    {
        const QString path = m_lan->tempPath(QStringLiteral("small.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(40000, 'f'));
        f.close();
        const qsizetype before = m_lan->simLog(kDaskirHost).size();
        const CommandResult r = cameraCli({"firmware", kDaskirMac, path}, kDaskirPassword);
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        QVERIFY2(r.out.contains("accepted (HTTP/1.1 200 OK)"), r.out.constData());
        // The whole body arrived, closing delimiter included.
        const QRegularExpression upload(QStringLiteral(
            R"(firmware upload \(user "admin"\): (\d+) of (\d+) bytes, closing delimiter seen: HTTP/1.1 200 OK)"));
        QTRY_VERIFY2(upload.match(m_lan->simLog(kDaskirHost).mid(before)).hasMatch(),
                     qPrintable(m_lan->simLog(kDaskirHost).mid(before)));
        const QRegularExpressionMatch m = upload.match(m_lan->simLog(kDaskirHost).mid(before));
        QCOMPARE(m.captured(1), m.captured(2));
        QVERIFY(m.captured(1).toLongLong() > 40000);
    }

    // The outer-access check and the DDNS commands reach the service host
    // by the names the camera's account gives.
    void ddnsService()
    {
        qsizetype before = m_lan->simLog(kDdnsHost).size();
        const CommandResult outside = m_lan->cli({"outside", kVornirMac, "--wait", "1"});
        QVERIFY2(outside.exitCode == 0, (outside.out + outside.err).constData());
        QVERIFY2(outside.out.contains("Check successfully."), outside.out.constData());
        expectReceived(kDdnsHost, before, {"ddns: online check of \"vr41\": 1"});

        before = m_lan->simLog(kDdnsHost).size();
        const CommandResult reg = m_lan->cli({"ddns", "register", "--server", kDdnsServer, "--id", "LBL0050"}, {},
                                             {"CAMSCOUT_PASSWORD=label-pw"});
        QVERIFY2(reg.exitCode == 0, (reg.out + reg.err).constData());
        QCOMPARE(reg.out.trimmed(), QByteArray("registered"));
        expectReceived(kDdnsHost, before, {"ddns: registration of \"LBL0050\" from 192.168.1.126: Update-OK"});

        before = m_lan->simLog(kDdnsHost).size();
        const CommandResult check = m_lan->cli({"ddns", "check", kVornirMac, "--wait", "1"});
        QVERIFY2(check.exitCode == 0, (check.out + check.err).constData());
        QVERIFY2(check.out.contains("checked successfully"), check.out.constData());
        expectReceived(kDdnsHost, before, {"ddns: registration of \"vr41\" from 192.168.1.126: Update-OK"});
    }

    // The window program on the same LAN, driven by lan_actions_window_check,
    // with the same proxy for everything but the DDNS service's names.
    void windowActions()
    {
#ifndef CAMSCOUT_LAN_ACTIONS_WINDOW_CHECK
        QSKIP("built without the window program");
#else
        const QString firmware = m_lan->tempPath(QStringLiteral("window.bin"));
        QFile f(firmware);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(300000, 'w'));
        f.close();
        const qsizetype vornirBefore = m_lan->simLog(kVornirHost).size();
        const qsizetype daskirBefore = m_lan->simLog(kDaskirHost).size();
        const qsizetype ddnsBefore = m_lan->simLog(kDdnsHost).size();
        const CommandResult r = m_lan->runOnPc(
            QStringLiteral(CAMSCOUT_LAN_ACTIONS_WINDOW_CHECK),
            {QStringLiteral(CAMSCOUT_SCREENSHOT_DIR), firmware, kVornirMac, kVornirPassword, kDaskirMac, kDaskirPassword,
             kDaskirUid, kDaskirVersion},
            {}, QStringList{"QT_QPA_PLATFORM=offscreen", "no_proxy=.camlan.test"} + kProxyEnv, 90000);
        for (const QByteArray &line : r.out.trimmed().split('\n'))
            qInfo("%s", line.constData());
        if (r.exitCode != 0)
            for (const QByteArray &line : r.err.trimmed().split('\n'))
                if (!line.contains("propagateSizeHints") && !line.contains("XDG_RUNTIME_DIR"))
                    qWarning("%s", line.constData());
        QVERIFY2(r.exitCode == 0, qPrintable(QStringLiteral("lan_actions_window_check ended with %1").arg(r.exitCode)));
        expectReceived(kDaskirHost, daskirBefore, {"web request get_status.cgi (user \"admin\")"});
        expectReceived(kVornirHost, vornirBefore,
                       {"web request cmd=setinfrared&-infraredstat=close",
                        "firmware upload (user \"admin\"): 300", "closing delimiter seen: HTTP/1.1 200 OK"});
        expectReceived(kDdnsHost, ddnsBefore, {"ddns: online check of \"vr41\": 1"});
#endif
    }

private:
    // camscout-cli on the pc for one camera action, with the login from the
    // environment and a proxy that must not be used.
    CommandResult cameraCli(const QStringList &args, const QString &password) const
    {
        QStringList env = kProxyEnv;
        if (!password.isEmpty())
            env << QStringLiteral("CAMSCOUT_PASSWORD=") + password;
        return m_lan->cli(args + QStringList{"--wait", "1"}, {}, env);
    }

    // Each line appears in what the host logged since before.
    void expectReceived(int host, qsizetype before, const QStringList &lines)
    {
        for (const QString &line : lines)
            QTRY_VERIFY2_WITH_TIMEOUT(m_lan->simLog(host).mid(before).contains(line),
                                      qPrintable(QStringLiteral("host %1 did not log \"%2\"; it logged:\n%3")
                                                     .arg(host)
                                                     .arg(line, m_lan->simLog(host).mid(before))),
                                      3000);
    }

    std::unique_ptr<LanFixture> m_lan;
};

QTEST_GUILESS_MAIN(LanActionsTest)
#include "tst_lan_actions.moc"
