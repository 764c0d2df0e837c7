// The camera extras and the firmware upload against simulated Vornir and
// Daskir cameras on loopback: what each action sends arrives, what the
// camera answers reaches the result, and failures are reported as such.
#include "camera/BurnInTest.h"
#include "camera/CameraExtras.h"
#include "camera/FirmwareUpload.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimExtrasPages.h"
#include "sim/SimHost.h"

#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>
#include <optional>

Q_DECLARE_METATYPE(FirmwareOutcome)

namespace {

// Builds a loopback sim camera whose login is admin/pw, so kLogin passes and kWrong fails. The
// fixed version, device ID and Wi-Fi MAC are the values daskirInformation expects to read back.
// The extra object carries per-camera overrides such as p2p_uid or p2p_legacy for the sim.
SimCameraConfig camera(qint32 family, const QString &mac, quint16 port, const QJsonObject &extra = {})
{
    SimCameraConfig c;
    c.family = family;
    c.loopback = true;
    c.info.nDevType = family;
    c.info.szMac = mac;
    c.info.szName = QStringLiteral("cam");
    c.info.szIP = QStringLiteral("127.0.0.1");
    c.info.szSubMask = QStringLiteral("255.0.0.0");
    c.info.Port = port;
    c.info.szVersion = QStringLiteral("V5.2.1.18");
    c.info.DeviceID = QStringLiteral("DEV-77");
    c.info.szWifiMac = QStringLiteral("00:11:22:33:44:55");
    c.user = QStringLiteral("admin");
    c.password = QStringLiteral("pw");
    c.extra = extra;
    return c;
}

// Starts the action with a callback that stores its result, then turns the event loop in 10 ms
// steps until the result arrives or limitMs passes. A missing result aborts the whole run through
// qFatal instead of returning a default, so a hung action cannot pass as an empty result.
template <typename T, typename Start>
T await(Start start, int limitMs = 60000)
{
    std::optional<T> out;
    start([&out](const T &r) { out = r; });
    QElapsedTimer clock;
    clock.start();
    while (!out && clock.elapsed() < limitMs)
        QTest::qWait(10);
    if (!out)
        qFatal("no result within %d ms", limitMs);
    return *out;
}

// Matches the user and password that camera() gives every sim camera; kWrong differs only in the
// password, so its refusals come from the password check alone.
const Credentials kLogin{QStringLiteral("admin"), QStringLiteral("pw")};
const Credentials kWrong{QStringLiteral("admin"), QStringLiteral("nope")};

} // namespace

// Each test function gets a fresh SimHost with five cameras and a fresh CameraExtras from init,
// and both are torn down in cleanup, so no test sees another's settings or upload counts.
class TstCameraExtrasSim : public QObject {
    Q_OBJECT
    std::unique_ptr<SimHost> m_host;
    // Every line the sim host reports is appended here; it is printed when a test fails, and its
    // size shows whether any request reached a camera.
    QStringList m_log;
    // Created in init with this object as parent and deleted explicitly in cleanup, so it never
    // outlives the test function that uses it.
    CameraExtras *m_extras = nullptr;

    // The index follows the order of the add calls in init: 0 to 2 are Vornir, 3 is Daskir and 4
    // is Dask.
    TDevInfo info(int index) const { return m_host->cameras().at(index)->config().info; }
    // The SimExtrasPages child records what the camera received (UID, servers, infrared, play
    // mode, PTZ log, upload size), which lets a test check the effect as well as the reported
    // result.
    SimExtrasPages *pages(int index) const { return m_host->cameras().at(index)->findChild<SimExtrasPages *>(); }

private slots:
    void initTestCase()
    {
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        BroadcastTarget target;
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(target);
    }

    // Cameras 1 and 2 differ from camera 0 only in their extras: one answers only the legacy P2P
    // command, the other has an empty P2P UID and an object UID. Port 18099 is left out on purpose
    // for deadCameraFailsInTime.
    void init()
    {
        m_log.clear();
        m_host = std::make_unique<SimHost>([this](const QString &line) { m_log.append(line); });
        m_host->add(camera(FamilyVornir, QStringLiteral("00:4E:56:20:00:01"), 18081));
        m_host->add(camera(FamilyVornir, QStringLiteral("00:4E:56:20:00:02"), 18082,
                           {{"p2p_legacy", true}, {"p2p_uid", "LEGACY0123456789ABCD"}}));
        m_host->add(camera(FamilyVornir, QStringLiteral("00:4E:56:20:00:03"), 18083,
                           {{"p2p_uid", ""}, {"obj_uid", "OBJUID0123456789ABCD"}}));
        m_host->add(camera(FamilyDaskir, QStringLiteral("00:5A:00:00:00:01"), 18084, {{"p2p_uid", "DKIR0123456789ABCDEF"}}));
        m_host->add(camera(FamilyDask, QStringLiteral("00:1A:2B:3C:4D:09"), 18085, {{"p2p_uid", "DASK0123456789ABCDEF"}}));
        // Stops here if any add did not produce a camera, before tests index into the list.
        QCOMPARE(m_host->cameras().size(), 5);
        m_extras = new CameraExtras(this);
        m_extras->setTimeoutMs(5000);
    }
    void cleanup()
    {
        // Prints the sim log only on failure, to keep passing runs quiet.
        if (QTest::currentTestFailed())
            qInfo().noquote() << m_log.join(QLatin1Char('\n'));
        delete m_extras;
        m_host.reset();
    }

    // Camera 0 has no p2p_uid override, so the UID read here is the one the sim supplies by
    // default.
    void vornirInformation()
    {
        const auto plain = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(0), kLogin, d); });
        QCOMPARE(plain.outcome, ExtrasOutcome::Done);
        QCOMPARE(plain.uid.value_or(QString()), QStringLiteral("SIM004E56200001ABCDE"));
        QCOMPARE(plain.temperature.value_or(QString()), QStringLiteral("23.5"));
        QCOMPARE(plain.humidity.value_or(QString()), QStringLiteral("41"));
        // Older firmware: the second command name gives the UID.
        const auto legacy = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(1), kLogin, d); });
        QCOMPARE(legacy.uid.value_or(QString()), QStringLiteral("LEGACY0123456789ABCD"));
        // No P2P UID: the object UID.
        const auto object = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(2), kLogin, d); });
        QCOMPARE(object.uid.value_or(QString()), QStringLiteral("OBJUID0123456789ABCD"));
        // A wrong login is refused, with the camera's status line.
        const auto wrong = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(0), kWrong, d); });
        QCOMPARE(wrong.outcome, ExtrasOutcome::Refused);
        QVERIFY(!wrong.uid);
        QVERIFY2(wrong.detail.contains(QLatin1String("401")), qPrintable(wrong.detail));
    }

    // Camera 3 is read with a login, without one and with a wrong one; the UID comes back without
    // a login too.
    void daskirInformation()
    {
        const auto withLogin = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(3), kLogin, d); });
        QCOMPARE(withLogin.outcome, ExtrasOutcome::Done);
        QCOMPARE(withLogin.uid.value_or(QString()), QStringLiteral("DKIR0123456789ABCDEF"));
        QCOMPARE(withLogin.version.value_or(QString()), QStringLiteral("V5.2.1.18"));
        QCOMPARE(withLogin.deviceId.value_or(QString()), QStringLiteral("DEV-77"));
        QCOMPARE(withLogin.wifiMac.value_or(QString()), QStringLiteral("00:11:22:33:44:55"));
        const auto without = await<CameraInformation>(
            [&](auto d) { m_extras->getInformation(info(3), std::nullopt, d); });
        QCOMPARE(without.uid.value_or(QString()), QStringLiteral("DKIR0123456789ABCDEF"));
        // A status page that says "Failed" leaves the versions alone.
        const auto wrong = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(3), kWrong, d); });
        QCOMPARE(wrong.outcome, ExtrasOutcome::Refused);
        QVERIFY(!wrong.version);
        // A Dask camera tells its UID without a login, and with a confirmed
        // one reads the same page.
        const auto dask = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(4), std::nullopt, d); });
        QCOMPARE(dask.outcome, ExtrasOutcome::Done);
        QCOMPARE(dask.uid.value_or(QString()), QStringLiteral("DASK0123456789ABCDEF"));
        const auto daskLogin = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(4), kLogin, d); });
        QCOMPARE(daskLogin.outcome, ExtrasOutcome::Done);
        QCOMPARE(daskLogin.uid.value_or(QString()), QStringLiteral("DASK0123456789ABCDEF"));
        // A Vornir camera has no page to read without a login: nothing is sent.
        const int before = m_log.size();
        const auto none = await<CameraInformation>([&](auto d) { m_extras->getInformation(info(0), std::nullopt, d); });
        QCOMPARE(none.outcome, ExtrasOutcome::NotSupported);
        QCOMPARE(m_log.size(), before);
    }

    void settings()
    {
        // Two address literals and two host names, compared as a whole list after the call, so
        // order and count must survive the round trip.
        const QStringList servers{QStringLiteral("192.0.2.10"), QStringLiteral("198.51.100.10"),
                                  QStringLiteral("p2p1.example.net"), QStringLiteral("p2p2.example.net")};
        auto r = await<ExtrasResult>(
            [&](auto d) { m_extras->setUid(info(0), kLogin, QStringLiteral("NEWUID0123456789ABCD"), servers, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Done);
        QCOMPARE(pages(0)->p2pUid, QStringLiteral("NEWUID0123456789ABCD"));
        QCOMPARE(pages(0)->p2pServers, servers);
        r = await<ExtrasResult>(
            [&](auto d) { m_extras->setUid(info(0), kWrong, QStringLiteral("XXXXXX0123456789ABCD"), servers, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Refused);
        // The wrong login must leave the UID set by the previous call unchanged, not merely report
        // Refused.
        QCOMPARE(pages(0)->p2pUid, QStringLiteral("NEWUID0123456789ABCD"));
        // Daskir cameras take no Set UID: refused before sending.
        r = await<ExtrasResult>([&](auto d) { m_extras->setUid(info(3), kLogin, QString(20, u'A'), servers, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::NotSupported);

        // The model contains a space and quotes; reading it back checks that the value survives
        // the encoding both ways.
        r = await<ExtrasResult>([&](auto d) { m_extras->setModel(info(0), kLogin, QStringLiteral("VR-9 \"x\""), d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Done);
        r = await<ExtrasResult>([&](auto d) { m_extras->getModel(info(0), kLogin, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Done);
        QCOMPARE(r.value, QStringLiteral("VR-9 \"x\""));

        r = await<ExtrasResult>([&](auto d) { m_extras->setInfrared(info(0), kLogin, InfraredMode::Off, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Done);
        // InfraredMode::Off arrives on the camera as the word close.
        QCOMPARE(pages(0)->infrared, QStringLiteral("close"));
        r = await<ExtrasResult>([&](auto d) { m_extras->setInfrared(info(0), kWrong, InfraredMode::On, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Refused);
        QCOMPARE(pages(0)->infrared, QStringLiteral("close"));

        r = await<ExtrasResult>([&](auto d) { m_extras->play(info(3), kLogin, 2, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Done);
        // QTRY polls, because the page may record the play mode only after the result callback has
        // run.
        QTRY_COMPARE(pages(3)->playMode, QStringLiteral("1/2"));
        r = await<ExtrasResult>([&](auto d) { m_extras->playList(info(0), kLogin, d); });
        QTRY_COMPARE(pages(0)->playMode, QStringLiteral("2/"));
    }

    // Directions cycle left, right, up, down starting from BurnInTest::nextStep(). For example,
    // with first = 2 the log must read up, down, left, and so on. The 300 ms wait after stop lets
    // requests already sent land before counting.
    void burnIn()
    {
        std::optional<TDevInfo> target = info(0);
        BurnInTest test(m_extras, [&target]() { return target; });
        test.setCredentials(kLogin);
        test.setIntervalMs(50);
        const int first = BurnInTest::nextStep();
        QSignalSpy sent(&test, &BurnInTest::stepSent);
        test.start();
        QTRY_VERIFY_WITH_TIMEOUT(sent.size() >= 3, 20000);
        test.stop();
        QTest::qWait(300);
        const int afterStop = pages(0)->ptzLog.size();
        QVERIFY(afterStop >= 3);
        const QStringList names{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("up"), QStringLiteral("down")};
        for (int i = 0; i < afterStop; ++i)
            QCOMPARE(pages(0)->ptzLog.at(i), names.at((first + i) % 4));
        // A restart goes on with the next direction.
        test.start();
        QTRY_VERIFY_WITH_TIMEOUT(pages(0)->ptzLog.size() > afterStop, 20000);
        test.stop();
        QCOMPARE(pages(0)->ptzLog.at(afterStop), names.at((first + afterStop) % 4));
    }

    void firmware_data()
    {
        QTest::addColumn<int>("bytes");
        QTest::addColumn<bool>("right");
        QTest::addColumn<FirmwareOutcome>("outcome");
        QTest::newRow("small") << 1112 << true << FirmwareOutcome::Accepted;
        // Three megabytes plus 7 bytes, so the file size is not a round multiple.
        QTest::newRow("3 MB, streamed") << 3 * 1024 * 1024 + 7 << true << FirmwareOutcome::Accepted;
        QTest::newRow("wrong login") << 5000 << false << FirmwareOutcome::Refused;
    }
    void firmware()
    {
        QFETCH(int, bytes);
        QFETCH(bool, right);
        QFETCH(FirmwareOutcome, outcome);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("cam fw.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray data(bytes, 'x');
        // Every 97th byte gets its own index value, so the upload is not a uniform run of x.
        for (int i = 0; i < bytes; i += 97)
            data[i] = char(i);
        f.write(data);
        f.close();
        // Each row is run against a Vornir camera (0) and a Daskir camera (3).
        for (int cam : {0, 3}) {
            FirmwareUpload upload;
            QSignalSpy progress(&upload, &FirmwareUpload::progress);
            QSignalSpy done(&upload, &FirmwareUpload::finished);
            const Credentials &l = right ? kLogin : kWrong;
            upload.start({info(cam).szIP, info(cam).Port, l.user, l.password}, path);
            QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, 60000);
            const auto r = done.at(0).at(0).value<FirmwareResult>();
            QCOMPARE(r.outcome, outcome);
            if (outcome == FirmwareOutcome::Accepted) {
                QCOMPARE(r.httpStatus, 200);
                // The camera counts 204 bytes (155 + 49) beyond the file on every upload, whatever
                // the file size; the small row therefore expects 1112 + 204 = 1316.
                QCOMPARE(pages(cam)->lastUploadBytes, qint64(bytes) + 155 + 49);
                QCOMPARE(r.bytesSent, r.totalBytes);
                QVERIFY(!progress.isEmpty());
                // The last progress report must reach the full total, not stop at the final chunk
                // boundary.
                QCOMPARE(progress.last().at(0).toLongLong(), r.totalBytes);
            } else {
                QCOMPARE(r.httpStatus, 401);
            }
        }
    }

    // Three inputs must each end as Invalid without an upload: a file one byte over
    // kFirmwareMaxBytes, a path that does not exist, and an empty path.
    void firmwareRefusedBeforeSending()
    {
        QTemporaryDir dir;
        const QString big = dir.filePath(QStringLiteral("big.bin"));
        QFile f(big);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(kFirmwareMaxBytes + 1));
        f.close();
        for (const QString &path : {big, dir.filePath(QStringLiteral("missing.bin")), QString()}) {
            FirmwareUpload upload;
            QSignalSpy done(&upload, &FirmwareUpload::finished);
            upload.start({info(0).szIP, info(0).Port, kLogin.user, kLogin.password}, path);
            QTRY_COMPARE(done.size(), 1);
            QCOMPARE(done.at(0).at(0).value<FirmwareResult>().outcome, FirmwareOutcome::Invalid);
        }
        // Camera 0 records no upload at all: its upload size is still negative after all three
        // attempts.
        QVERIFY(pages(0)->lastUploadBytes < 0);
    }

    void deadCameraFailsInTime()
    {
        TDevInfo dead = info(0);
        // A closed port gives a refused connection, which both actions must report as Failed
        // within await's limit rather than hang.
        dead.Port = 18099; // nothing listens
        const auto r = await<ExtrasResult>([&](auto d) { m_extras->setInfrared(dead, kLogin, InfraredMode::Auto, d); });
        QCOMPARE(r.outcome, ExtrasOutcome::Failed);
        const auto i = await<CameraInformation>([&](auto d) { m_extras->getInformation(dead, kLogin, d); });
        QCOMPARE(i.outcome, ExtrasOutcome::Failed);
    }
};

QTEST_GUILESS_MAIN(TstCameraExtrasSim)
#include "tst_camera_extras_sim.moc"
