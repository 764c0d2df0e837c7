// Each Wi-Fi session against a simulated camera of its family on loopback:
// read, scan, write, read back; a wrong login; a camera that never answers
// the scan; and no key in the camera's log.
#include "sim/SimHost.h"
#include "wifi/WifiDispatch.h"
#include "wifi/WifiSession.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>

using namespace wifi;

namespace {

// Builds the simulated camera of one family on a loopback port, with the Wi-Fi state the sessions
// start from held in the extra JSON; silentScan only flips the "silent_scan" key in that JSON.
SimCameraConfig camera(int family, quint16 port, bool silentScan = false)
{
    SimCameraConfig c;
    c.family = family;
    c.info.nDevType = family;
    // The last MAC octet is the family number, zero-padded to two decimal digits: family 3 gives
    // "00:AA:BB:00:00:03", so each family's camera has its own MAC.
    c.info.szMac = QStringLiteral("00:AA:BB:00:00:%1").arg(family, 2, 10, QLatin1Char('0'));
    c.info.szName = QStringLiteral("wifi cam");
    c.info.szIP = QStringLiteral("127.0.0.1");
    c.info.Port = port;
    // Every test logs in with this password except wrongLogin; readScanWriteReadBack also checks
    // that it never shows up in the host log.
    c.password = QStringLiteral("cam-pass-9");
    c.loopback = true;
    // %1 is filled in before the text is parsed. The first read must find "Old Net" with wpa, and
    // the scan must list both access points in this order; the ampersand in "Guest & Co" has to
    // survive the family's encoding.
    c.extra = QJsonDocument::fromJson(QStringLiteral(R"({"wifi":{"ssid":"Old Net","security":"wpa","cipher":"tkip",
        "key":"old-key","enabled":true,"dhcp":true,"silent_scan":%1,
        "access_points":[{"ssid":"Office","security":"wpa2","cipher":"aes","signal":80,"channel":6},
                         {"ssid":"Guest & Co","security":"none","signal":30,"channel":11}]}})")
                                          .arg(silentScan ? QStringLiteral("true") : QStringLiteral("false"))
                                          .toUtf8())
                  .object();
    return c;
}

// Runs one operation to its single report.
template <typename Start>
void await(Start start)
{
    // done ends the wait, while reports counts every call, so a callback that fires twice fails
    // the QCOMPARE below.
    bool done = false;
    int reports = 0;
    start([&]() {
        done = true;
        ++reports;
    });
    QTRY_VERIFY_WITH_TIMEOUT(done, 20000);
    // The short wait lets queued events run after the first report, so a late second report is
    // still counted.
    QTest::qWait(50);
    QCOMPARE(reports, 1);
}

} // namespace

class TstWifiSessions : public QObject {
    Q_OBJECT
private slots:
    void readScanWriteReadBack_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("dask") << int(FamilyDask);
        QTest::newRow("vornap") << int(FamilyVornap);
        QTest::newRow("vornir") << int(FamilyVornir);
        QTest::newRow("daskom") << int(FamilyDaskom);
        QTest::newRow("vornut") << int(FamilyVornut);
    }
    void readScanWriteReadBack()
    {
        QFETCH(int, family);
        QStringList log;
        SimHost host([&log](const QString &line) { log.append(line); });
        // Each family gets its own port above 18400; the other tests use 18420 and 18440 as their
        // bases, so their cameras never share a port.
        const quint16 port = quint16(18400 + family);
        host.add(camera(family, port));
        std::unique_ptr<WifiSession> s(
            createSession(family, Target{QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"), QStringLiteral("cam-pass-9")}, nullptr));
        QVERIFY(s);

        Outcome outcome;
        Settings read;
        // finished is captured by value, so the callback still holds it when it runs after the
        // lambda passed to await has returned.
        await([&](auto finished) {
            s->readSettings([&, finished](const Outcome &o, const Settings &st) {
                outcome = o;
                read = st;
                finished();
            });
        });
        QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
        QCOMPARE(read.ssid, QStringLiteral("Old Net"));
        QCOMPARE(read.security, Security::Wpa);

        QList<AccessPoint> aps;
        await([&](auto finished) {
            s->scan([&, finished](const Outcome &o, const QList<AccessPoint> &list) {
                outcome = o;
                aps = list;
                finished();
            });
        });
        QVERIFY2(outcome.ok(), qPrintable(outcome.detail));
        QCOMPARE(aps.size(), 2);
        QCOMPARE(aps[0].ssid, QStringLiteral("Office"));
        QCOMPARE(aps[0].security, Security::Wpa2);
        QCOMPARE(aps[1].ssid, QStringLiteral("Guest & Co"));

        // The new key holds &, =, #, ; and spaces, characters a form or query encoding must
        // escape; the read-back comparison proves it arrived unchanged. Only Vornut also switches
        // to static addressing, which its settings carry.
        Change change;
        change.ssid = QStringLiteral("Office");
        change.security = Security::Wpa2;
        change.cipher = Cipher::Aes;
        change.key = QStringLiteral("new k&y=#; ok");
        if (family == FamilyVornut) {
            change.dhcp = false;
            change.ip = QStringLiteral("192.168.7.20");
            change.mask = QStringLiteral("255.255.255.0");
            change.gateway = QStringLiteral("192.168.7.1");
        }
        // The test writes only after refusal() has returned an empty result for this change under
        // the session's capabilities.
        QVERIFY(refusal(s->capabilities(), change).isEmpty());
        await([&](auto finished) {
            s->writeSettings(applied(read, change), [&, finished](const Outcome &o) {
                outcome = o;
                finished();
            });
        });
        QVERIFY2(outcome.ok(), qPrintable(outcome.detail));

        await([&](auto finished) {
            s->readSettings([&, finished](const Outcome &o, const Settings &st) {
                outcome = o;
                read = st;
                finished();
            });
        });
        QVERIFY(outcome.ok());
        QCOMPARE(read.ssid, QStringLiteral("Office"));
        QCOMPARE(read.security, Security::Wpa2);
        QCOMPARE(read.cipher, Cipher::Aes);
        QCOMPARE(read.key, QStringLiteral("new k&y=#; ok")); // arrived whole
        if (family == FamilyVornut) {
            QVERIFY(!read.dhcp);
            QCOMPARE(read.ip, QStringLiteral("192.168.7.20"));
        }

        // Restart is exercised only for sessions that report needsRestart(); the camera then has
        // up to 5 s to log a reboot or restart line.
        if (s->needsRestart()) {
            await([&](auto finished) {
                s->restart([&, finished](const Outcome &o) {
                    outcome = o;
                    finished();
                });
            });
            QVERIFY(outcome.ok());
            QTRY_VERIFY_WITH_TIMEOUT(log.join('\n').contains(QLatin1String("reboot"))
                                         || log.join('\n').contains(QLatin1String("restart")),
                                     5000);
        }
        // The log must record the write but hold no secret: not the new key (matched by its prefix
        // "new k"), not the old key, not the camera password.
        const QString all = log.join(QLatin1Char('\n'));
        QVERIFY(all.contains(QLatin1String("settings written")));
        QVERIFY2(!all.contains(QLatin1String("new k")) && !all.contains(QLatin1String("old-key"))
                     && !all.contains(QLatin1String("cam-pass-9")),
                 qPrintable(all));
    }

    // Runs against the same five families as the read-and-write test.
    void wrongLogin_data() { readScanWriteReadBack_data(); }
    void wrongLogin()
    {
        QFETCH(int, family);
        SimHost host([](const QString &) {});
        const quint16 port = quint16(18420 + family);
        host.add(camera(family, port));
        std::unique_ptr<WifiSession> s(
            createSession(family, Target{QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"), QStringLiteral("wrong")}, nullptr));
        Outcome read, login;
        // With the wrong password, both readSettings and the login check through the dispatch must
        // end in LoginRefused rather than in a generic refusal.
        await([&](auto finished) {
            s->readSettings([&, finished](const Outcome &o, const Settings &) {
                read = o;
                finished();
            });
        });
        QCOMPARE(read.status, Status::LoginRefused);
        TDevInfo record;
        record.nDevType = family;
        record.szName = QStringLiteral("wifi cam");
        await([&](auto finished) {
            checkLogin(s.get(), record, [&, finished](const Outcome &o) {
                login = o;
                finished();
            });
        });
        QCOMPARE(login.status, Status::LoginRefused);
    }

    void scanThatNeverAnswersEndsAtTheDeadline_data() { readScanWriteReadBack_data(); }
    void scanThatNeverAnswersEndsAtTheDeadline()
    {
        QFETCH(int, family);
        SimHost host([](const QString &) {});
        const quint16 port = quint16(18440 + family);
        host.add(camera(family, port, true));
        std::unique_ptr<WifiSession> s(
            createSession(family, Target{QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"), QStringLiteral("cam-pass-9")}, nullptr));
        // Sets a 1500 ms deadline and a 64 KiB cap, so the 9000 ms bound below leaves room for
        // slow machines while still catching a scan that waits without limit.
        s->setLimits(Limits{1500, 64 * 1024});
        Outcome outcome;
        QElapsedTimer clock;
        clock.start();
        await([&](auto finished) {
            s->scan([&, finished](const Outcome &o, const QList<AccessPoint> &) {
                outcome = o;
                finished();
            });
        });
        // It accepted the connection, then said nothing.
        QCOMPARE(outcome.status, Status::StoppedAnswering);
        QVERIFY(clock.elapsed() < 9000);
    }

    void nothingListening()
    {
        // Port 1 on loopback has no listener, so the connection is refused at once and the read
        // must end in NotConnected rather than waiting for a deadline.
        std::unique_ptr<WifiSession> s(
            createSession(FamilyDaskom, Target{QStringLiteral("127.0.0.1"), 1, QStringLiteral("admin"), QString()}, nullptr));
        Outcome outcome;
        await([&](auto finished) {
            s->readSettings([&, finished](const Outcome &o, const Settings &) {
                outcome = o;
                finished();
            });
        });
        QCOMPARE(outcome.status, Status::NotConnected);
        // FamilyDaskir has no Wi-Fi command set: createSession returns null and no dialog kind is
        // offered.
        QVERIFY(!createSession(FamilyDaskir, Target{}, nullptr));
        QCOMPARE(dialogFor(FamilyDaskir), DialogKind::None);
    }
};

// The test needs no GUI, and the moc include is needed because the Q_OBJECT class is declared in
// this .cpp.
QTEST_GUILESS_MAIN(TstWifiSessions)
#include "tst_wifi_sessions.moc"
