// camscout-cli's camera actions and DDNS commands, run as a user would,
// against simulated cameras and a simulated DDNS service in one
// camscout-sim on loopback. The service host names reach the service
// through http_proxy, so no name server is needed; cameras are always
// reached directly. Everything stays inside the test's namespace.
#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "support/P2pServersSetting.h"

namespace {

// The path of a built program in ../src, relative to the directory of this test binary;
// initTestCase skips every test function when either camscout-cli or camscout-sim is missing
// there.
QString program(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") + QLatin1String(name);
}

// One finished camscout-cli run. Across these tests, exit code 0 is success, 1 is a refusal by a
// camera or the DDNS service, and 2 is input the tool turns down itself, such as a short UID, an
// unknown lamp mode or a missing firmware file.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// The yard camera's login; the hall camera keeps the factory password.
const QByteArray kYardPassword = "yard-secret";
// Appended to every camera command: searching by broadcast on the loopback network and waiting 2
// seconds lets camscout-cli find the simulator's cameras. The ddns register runs name no camera
// and go without it.
const QStringList kDemo{QStringLiteral("--broadcast"), QStringLiteral("127.255.255.255"), QStringLiteral("--wait"),
                        QStringLiteral("2")};
// Commands name a camera by its MAC; each of these must match a camera in kCameras.
const QString kHall = QStringLiteral("00:4E:56:10:00:01");
const QString kYard = QStringLiteral("00:4E:56:10:00:02");
const QString kDaskir = QStringLiteral("00:3E:0B:12:34:01");
// A camera whose DDNS server is an address: registration goes to the
// service directly, never through a proxy.
const QString kPorch = QStringLiteral("00:4E:56:10:00:03");

const char kCameras[] = R"({"cameras": [
 {"family":"vornir","mac":"00:4E:56:10:00:01","name":"Hall","ip":"127.0.0.1","mask":"255.0.0.0","port":18091},
 {"family":"vornir","mac":"00:4E:56:10:00:02","name":"Yard","ip":"127.0.0.1","mask":"255.0.0.0","port":18092,
  "password":"yard-secret","ddns_user":"yard042","ddns_password":"d42pass","ddns_server":"vornirddns",
  "extra":{"ddns_online":false}},
 {"family":"vornir","mac":"00:4E:56:10:00:03","name":"Porch","ip":"127.0.0.1","mask":"255.0.0.0","port":18094,
  "ddns_user":"porch07","ddns_password":"p07pass","ddns_server":"127.0.0.1"},
 {"family":"daskir","mac":"00:3E:0B:12:34:01","name":"Gate","ip":"127.0.0.1","mask":"255.0.0.0","port":18093,
  "password":"gate-pw","version":"V9.1"}],
 "ddns_accounts": [{"id": "LBL0001", "password": "label-pw", "online": true}]})";

// Whether run() sets http_proxy for this run.
enum class Service { Direct, ThroughProxy };

// Starts from the system environment, but drops any inherited CAMSCOUT_PASSWORD, http_proxy and
// no_proxy, so the result depends only on the arguments given here; an empty password leaves
// CAMSCOUT_PASSWORD unset.
Run run(QStringList args, const QByteArray &password = {}, const QByteArray &stdinText = {},
        Service service = Service::Direct)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("CAMSCOUT_PASSWORD"));
    if (!password.isEmpty())
        env.insert(QStringLiteral("CAMSCOUT_PASSWORD"), QString::fromUtf8(password));
    env.remove(QStringLiteral("http_proxy"));
    env.remove(QStringLiteral("no_proxy"));
    if (service == Service::ThroughProxy)
        env.insert(QStringLiteral("http_proxy"), QStringLiteral("http://127.0.0.1:808"));
    // A fixed settings directory under the temporary path, shared by every run;
    // uidWithPasswordFromStdin writes the P2P servers into this same directory.
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir::tempPath() + QStringLiteral("/camscout-actions-cli"));
    p.setProcessEnvironment(env);
    p.start(program("camscout-cli"), args);
    // Any stdin text is written before the write channel is closed. The close means a
    // --password-stdin read sees the end of input instead of waiting for more until the 60 second
    // limit.
    if (!stdinText.isEmpty())
        p.write(stdinText);
    p.closeWriteChannel();
    // A run still going after 60 seconds is killed, and its output is read as far as it got.
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

// One simulator serves every test function, started once in initTestCase. The cameras' state
// carries over from one function to the next.
class TstActionsCli : public QObject {
    Q_OBJECT
    QProcess m_sim;
    // Holds the camera configuration and the firmware file; both go when the directory object is
    // destroyed.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        if (!QFile::exists(program("camscout-cli")) || !QFile::exists(program("camscout-sim")))
            QSKIP("camscout-cli or camscout-sim is not built");
        // Three Vornir cameras, a Daskir camera, and the DDNS service with
        // the yard camera's account (its camera not logged in) and one more.
        const QString config = m_dir.filePath(QStringLiteral("cameras.json"));
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kCameras);
        f.close();
        // The simulator's standard error goes straight to the test's own output, so its log shows
        // next to a failing check.
        m_sim.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_sim.start(program("camscout-sim"), {QStringLiteral("--config"), config, QStringLiteral("--loopback"),
                                              QStringLiteral("--ddns")});
        QVERIFY(m_sim.waitForStarted());
        // A fixed half-second pause for the simulator to open its ports, since nothing here waits
        // for a readiness line.
        QTest::qWait(500);
    }
    void cleanupTestCase()
    {
        m_sim.terminate();
        m_sim.waitForFinished(5000);
    }

    void info()
    {
        const Run r = run(QStringList{QStringLiteral("info"), kHall} + kDemo + QStringList{QStringLiteral("--json")});
        QCOMPARE(r.code, 0);
        // One indented object, as every JSON object camscout-cli prints.
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // QVERIFY2 prints both streams when the UID differs, so a failed search or login shows
        // why.
        QVERIFY2(o["uid"].toString() == QStringLiteral("SIM004E56100001ABCDE"), qPrintable(r.out + r.err));
        QCOMPARE(o["family"].toString(), QStringLiteral("vornir"));
        QCOMPARE(o["temperature"].toString(), QStringLiteral("23.5"));
        // Checks the layout as well as the content: indented JSON begins with a brace and a
        // newline.
        QVERIFY(r.out.startsWith(QStringLiteral("{\n")));
        // The Daskir camera gets its password through CAMSCOUT_PASSWORD, and plain text output is
        // expected, without --json.
        const Run daskir = run(QStringList{QStringLiteral("info"), kDaskir} + kDemo, "gate-pw");
        QCOMPARE(daskir.code, 0);
        QVERIFY2(daskir.out.contains(QStringLiteral("version: V9.1")), qPrintable(daskir.out + daskir.err));
        // A wrong password counts as a camera refusal, exit 1, with the error prefixed by the
        // program and command name.
        const Run wrong = run(QStringList{QStringLiteral("info"), kYard} + kDemo, "nope");
        QCOMPARE(wrong.code, 1);
        QVERIFY2(wrong.err.startsWith(QStringLiteral("camscout-cli info: ")), qPrintable(wrong.err));
    }

    void uidAndModel()
    {
        // Nine characters, checked before any camera is contacted: exit 2, with the UID rule and a
        // note that nothing was sent.
        const Run shortUid = run(QStringList{QStringLiteral("uid"), kHall, QStringLiteral("TOO-SHORT")} + kDemo);
        QCOMPARE(shortUid.code, 2);
        QVERIFY(shortUid.err.contains(QStringLiteral("UID: A UID is exactly 20 letters and digits")));
        QVERIFY(shortUid.err.contains(QStringLiteral("Nothing was sent")));
    }

    void uidWithPasswordFromStdin()
    {
        // Set UID needs the P2P servers, so they are written into the settings file that every
        // run() finds under its XDG_CONFIG_HOME.
        writeP2pServers(QDir::tempPath() + QStringLiteral("/camscout-actions-cli"));
        // The password comes only on standard input, ending in a newline; the empty password
        // argument keeps CAMSCOUT_PASSWORD unset.
        const Run uid = run(QStringList{QStringLiteral("uid"), kYard, QStringLiteral("ABCDEFGHIJ0123456789"),
                                        QStringLiteral("--password-stdin")} + kDemo,
                            {}, kYardPassword + "\n");
        QCOMPARE(uid.code, 0);
        QVERIFY2(uid.out.contains(QStringLiteral("UID set")), qPrintable(uid.out + uid.err));
        // A model written with --set is read back by a second run, so the hall camera keeps it
        // between commands.
        const Run model = run(QStringList{QStringLiteral("model"), kHall, QStringLiteral("--set"), QStringLiteral("VR-77")} + kDemo);
        QCOMPARE(model.code, 0);
        const Run read = run(QStringList{QStringLiteral("model"), kHall} + kDemo);
        QCOMPARE(read.code, 0);
        QCOMPARE(read.out.trimmed(), QStringLiteral("VR-77"));
        // Reading the model of the Daskir camera ends with exit 2, not a camera refusal.
        const Run daskirModel = run(QStringList{QStringLiteral("model"), kDaskir} + kDemo);
        QCOMPARE(daskirModel.code, 2);
    }

    void lampAudioPtz()
    {
        QCOMPARE(run(QStringList{QStringLiteral("infrared"), kHall, QStringLiteral("off")} + kDemo).code, 0);
        // Off is accepted and dim is rejected with exit 2. For play, 2 and all pass and 4 is out
        // of range.
        QCOMPARE(run(QStringList{QStringLiteral("infrared"), kHall, QStringLiteral("dim")} + kDemo).code, 2);
        QCOMPARE(run(QStringList{QStringLiteral("play"), kHall, QStringLiteral("2")} + kDemo).code, 0);
        QCOMPARE(run(QStringList{QStringLiteral("play"), kHall, QStringLiteral("all")} + kDemo).code, 0);
        QCOMPARE(run(QStringList{QStringLiteral("play"), kHall, QStringLiteral("4")} + kDemo).code, 2);
        const Run ptz = run(QStringList{QStringLiteral("ptz-test"), kHall, QStringLiteral("--steps"), QStringLiteral("3")} + kDemo);
        QCOMPARE(ptz.code, 0);
        // --steps 3 must print exactly three step lines; count() counts every occurrence of the
        // text.
        QCOMPARE(ptz.out.count(QStringLiteral("step ")), 3);
    }

    void firmware()
    {
        const QString path = m_dir.filePath(QStringLiteral("fw.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 300000 bytes of filler are enough for an upload; success is reported with the camera's
        // HTTP status line.
        f.write(QByteArray(300000, 'f'));
        f.close();
        const Run r = run(QStringList{QStringLiteral("firmware"), kHall, path} + kDemo);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.contains(QStringLiteral("accepted (HTTP/1.1 200 OK)")), qPrintable(r.out + r.err));
        // A firmware path that does not exist is rejected with exit 2.
        const Run missing = run(QStringList{QStringLiteral("firmware"), kHall, m_dir.filePath(QStringLiteral("no.bin"))} + kDemo);
        QCOMPARE(missing.code, 2);
    }

    void outsideAndDdns()
    {
        // Yard's DDNS server is a host name, so it is reached through http_proxy. Its account is
        // not logged in, and the service's reply text reaches standard error with exit 1.
        const Run out = run(QStringList{QStringLiteral("outside"), kYard} + kDemo, kYardPassword, {}, Service::ThroughProxy);
        QCOMPARE(out.code, 1);
        QVERIFY2(out.err.contains(QStringLiteral("have not log in DNS server")), qPrintable(out.err));
        // The hall camera has no DDNS account in kCameras, so outside fails with exit 1 and names
        // that cause.
        const Run none = run(QStringList{QStringLiteral("outside"), kHall} + kDemo, {}, {}, Service::ThroughProxy);
        QCOMPARE(none.code, 1);
        QVERIFY(none.err.contains(QStringLiteral("no DDNS account")));

        // Registers account LBL0001 of ddns_accounts at the loopback service, with its password
        // supplied through CAMSCOUT_PASSWORD.
        const Run reg = run({QStringLiteral("ddns"), QStringLiteral("register"), QStringLiteral("--server"),
                             QStringLiteral("127.0.0.1"), QStringLiteral("--id"), QStringLiteral("LBL0001")},
                            "label-pw", {}, Service::ThroughProxy);
        QCOMPARE(reg.code, 0);
        QCOMPARE(reg.out.trimmed(), QStringLiteral("registered"));
        // The same account with a wrong password is refused by the service with exit 1.
        const Run refused = run({QStringLiteral("ddns"), QStringLiteral("register"), QStringLiteral("--server"),
                                 QStringLiteral("127.0.0.1"), QStringLiteral("--id"), QStringLiteral("LBL0001")},
                                "wrong", {}, Service::ThroughProxy);
        QCOMPARE(refused.code, 1);
        QVERIFY2(refused.err.contains(QStringLiteral("has no auth")), qPrintable(refused.err));
        // A server containing a slash is rejected as an argument, exit 2, so no proxy setting is
        // needed for this run.
        const Run badServer = run({QStringLiteral("ddns"), QStringLiteral("register"), QStringLiteral("--server"),
                                   QStringLiteral("a/b"), QStringLiteral("--id"), QStringLiteral("X")});
        QCOMPARE(badServer.code, 2);

        // http_proxy is set as for the other DDNS runs, and the porch camera's account still
        // checks successfully.
        const Run check = run(QStringList{QStringLiteral("ddns"), QStringLiteral("check"), kPorch} + kDemo, {}, {},
                              Service::ThroughProxy);
        QCOMPARE(check.code, 0);
        QVERIFY2(check.out.contains(QStringLiteral("checked successfully")), qPrintable(check.out + check.err));
    }
};

// Runs with a QCoreApplication and no GUI, since every check talks to processes only.
QTEST_GUILESS_MAIN(TstActionsCli)
#include "tst_actions_cli.moc"
