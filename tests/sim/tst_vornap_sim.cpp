// Vornap searcher and simulated cameras in one process on loopback: the
// search fills the list, the three queries fill a selected camera's record
// without holding up the event loop, and a write shows in the next search.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornap/VornapCodec.h"
#include "discovery/vornap/VornapSearcher.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimHost.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTemporaryFile>
#include <QTest>

using namespace vornap;

namespace {

// Parses the JSON text and hands the object to SimHost::configFromJson, then dereferences the
// result without a check, so the text must be a config that configFromJson accepts.
SimCameraConfig cameraConfig(const char *json)
{
    return *SimHost::configFromJson(QJsonDocument::fromJson(json).object(), true);
}

const char *kHall = R"({"family":"vornap","mac":"00:1A:2B:3C:4D:5E","sn":"0123456789ABCD","name":"Sorap Hall",
  "ip":"192.168.1.71","mask":"255.255.255.0","gateway":"192.168.1.1","dns1":"192.168.1.1","port":80,
  "version":"V3.2.1.18","ddns_user":"hall71","ddns_server":"ddns.example.net","ddns_password":"hallpass",
  "extra":{"data_port":9000,"multi_port":9100,"ddns_port":8080,"web_version":"W1.0.7","acc":"ACC001"}})";
// A minimal second camera with DHCP on and port 8080; writeShowsInNextSearch uses it to show that
// a write to the other camera leaves this one at 192.168.1.72.
const char *kGate = R"({"family":"vornap","mac":"00:1A:2B:3C:4D:5F","name":"Sorap Gate","ip":"192.168.1.72",
  "mask":"255.255.255.0","gateway":"192.168.1.1","port":8080,"dhcp":1})";

// Cameras and a Vornap-only session on loopback.
struct Bench {
    // Members are built in declaration order, so log already exists when host's logging lambda
    // starts appending to it, and the session starts only after the host is built; the session
    // searches the Vornap family alone.
    explicit Bench(RowForm form = RowForm::Short)
        : host([this](const QString &line) { log << line; }), session(form, {FamilyVornap})
    {
    }
    // qobject_cast gives null if the session's Vornap searcher is of another type, and callers
    // dereference it directly.
    TMYSearchVornap *searcher() const { return qobject_cast<TMYSearchVornap *>(session.searcher(FamilyVornap)); }
    // Runs one search and waits until rows rows are listed.
    bool searchUntil(int rows)
    {
        // One cycle sends one search; the wait asks for an exact row count, so a surplus row keeps
        // it waiting until the 3000 ms timeout and then it returns false.
        session.cycle();
        return QTest::qWaitFor([&] { return session.model()->rowCount() == rows; }, 3000);
    }
    // Takes the first row listed for the MAC, and -1 when there is none.
    int rowOf(const QString &mac) const { return session.model()->rowsOf(FamilyVornap, mac).value(0, -1); }
    // With an unknown MAC this passes -1 to record(); tests that may hit that case check the
    // result with QVERIFY before using it.
    PTDevInfo recordOf(const QString &mac) const { return session.model()->record(rowOf(mac)); }

    QStringList log;
    SimHost host;
    DiscoverySession session;
};

} // namespace

class TestVornapSim : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        BroadcastTarget target;
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(target);
    }

    // Three demo configs belong to this family, but one of them answers with status 1, so the list
    // must settle at two rows.
    void demoCamerasAreListed()
    {
        Bench b;
        for (const SimCameraConfig &c : SimHost::demoConfigs(true))
            if (c.family == FamilyVornap)
                b.host.add(c);
        QCOMPARE(b.host.cameras().size(), 3);
        // The first wait only proves that two rows arrived; the extra pause, second cycle and
        // second pause that follow give the third camera time to show up if it were going to.
        QVERIFY(b.searchUntil(2));
        // The camera answering with status 1 never shows up.
        QTest::qWait(300);
        b.session.cycle();
        QTest::qWait(300);
        QCOMPARE(b.session.model()->rowCount(), 2);
        QCOMPARE(b.rowOf(QStringLiteral("00:1A:2B:3C:4D:7F")), -1);

        // 7E is the demo camera with the full record; its port 8080, data port 9001 and IpAss 1
        // come from the demo config.
        const PTDevInfo full = b.recordOf(QStringLiteral("00:1A:2B:3C:4D:7E"));
        QVERIFY(full);
        QCOMPARE(full->szName, QStringLiteral("Warehouse North Door Cam"));
        QCOMPARE(full->IpAss, quint8(1));
        QCOMPARE(full->Port, quint16(8080));
        QCOMPARE(full->DataPort, quint16(9001));
        QCOMPARE(full->szSN, QStringLiteral("00FF00FF00FF0E"));
        QCOMPARE(b.session.model()->text(b.rowOf(full->szMac), 0), QStringLiteral("Sorap"));
        // The host's log shows that the status-1 answer was really sent, so the missing row is a
        // rejection and not a lost datagram.
        QVERIFY(b.log.join(u'\n').contains(QStringLiteral("status 1")));
    }

    void queriesArriveInOrderWithoutBlocking()
    {
        Bench b;
        b.host.add(cameraConfig(kHall));
        QVERIFY(b.searchUntil(1));
        const QString mac = QStringLiteral("00:1A:2B:3C:4D:5E");

        // What reaches the cameras' port, and when.
        QElapsedTimer clock;
        // Each entry holds a request code and the milliseconds since clock started, so both the
        // order of the queries and the gaps between them can be checked.
        QList<QPair<quint16, qint64>> seen;
        // Listens on the cameras' own port, so it receives the searcher's requests alongside the
        // simulated camera; search requests are skipped and only the three detail queries are
        // recorded.
        auto cameraPort = UdpEndpoint::acquire(kCameraPort);
        connect(cameraPort.get(), &UdpEndpoint::datagramReceived, this, [&](const QByteArray &d) {
            const auto req = parseRequest(d);
            if (req && req->code != kCmdSearch)
                seen.append({req->code, clock.elapsed()});
        });
        QSignalSpy spy(b.searcher(), &TMYSearchVornap::deviceRecordChanged);

        clock.start();
        // The call must return in under 100 ms, which shows that it only starts the query chain.
        b.searcher()->requestDetails(*b.recordOf(mac));
        // The pauses between the queries run on timers, not in this call.
        QVERIFY2(clock.elapsed() < 100, "requestDetails held the event loop");

        QTRY_COMPARE_WITH_TIMEOUT(spy.count(), 3, 3000);
        QCOMPARE(seen.size(), 3);
        QCOMPARE(seen[0].first, kCmdOtherParams);
        QCOMPARE(seen[1].first, kCmdSoftVersion);
        QCOMPARE(seen[2].first, kCmdWebUIVersion);
        // The measured gaps need to be at least 9 ms after the first query and 95 ms after the
        // second.
        QVERIFY2(seen[1].second - seen[0].second >= 9, "no pause after the other-parameters query");
        QVERIFY2(seen[2].second - seen[1].second >= 95, "no pause after the software-version query");

        const PTDevInfo rec = b.recordOf(mac);
        QCOMPARE(rec->szDDnsUser, QStringLiteral("hall71"));
        QCOMPARE(rec->szDDnsServer, QStringLiteral("ddns.example.net"));
        QCOMPARE(rec->szAcc, QStringLiteral("ACC001"));
        QCOMPARE(rec->szVersion, QStringLiteral("V3.2.1.18"));
        QCOMPARE(rec->szPwd, QStringLiteral("W1.0.7"));
        QCOMPARE(rec->szIP, QStringLiteral("192.168.1.71"));

        // Asked again, nothing has changed: no further notice.
        b.searcher()->requestDetails(*rec);
        QTest::qWait(400);
        QCOMPARE(spy.count(), 3);
    }

    void longFormRowShowsQueryAnswers()
    {
        Bench b(RowForm::Long);
        b.host.add(cameraConfig(kHall));
        QVERIFY(b.searchUntil(1));
        QSignalSpy spy(b.searcher(), &TMYSearchVornap::deviceRecordChanged);
        b.searcher()->requestDetails(*b.session.model()->record(0));
        // W1.0.7 comes from the last query, so the wait ends only after all three answers are in;
        // in this form only two notices are expected.
        QTRY_COMPARE_WITH_TIMEOUT(b.session.model()->record(0)->szPwd, QStringLiteral("W1.0.7"), 3000);
        // No notice for the web version in this form.
        QCOMPARE(spy.count(), 2);
        // In the long form, column 4 shows the DDNS user, column 5 the version and column 8 the
        // DDNS server.
        QCOMPARE(b.session.model()->text(0, 4), QStringLiteral("hall71"));
        QCOMPARE(b.session.model()->text(0, 5), QStringLiteral("V3.2.1.18"));
        QCOMPARE(b.session.model()->text(0, 8), QStringLiteral("ddns.example.net"));
    }

    void writeShowsInNextSearch()
    {
        Bench b;
        b.host.add(cameraConfig(kHall));
        b.host.add(cameraConfig(kGate));
        QVERIFY(b.searchUntil(2));
        const QString mac = QStringLiteral("00:1A:2B:3C:4D:5E");
        const int row = b.rowOf(mac);
        const TDevInfo current = *b.recordOf(mac);
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.szSubMask = QStringLiteral("255.0.0.0");
        changed.szName = QStringLiteral("Sorap Moved");
        changed.Port = 8081;
        changed.IpAss = 1;

        QList<ApplyResult> results;
        // Empty credentials and a 2000 ms wait; the result is checked right after the call,
        // because this family reports Sent once, before the call returns, and does not wait for a
        // confirmation.
        applyDeviceSettings(*b.searcher(), current, changed, {}, 2000,
                            [&](const ApplyResult &r) { results.append(r); });
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].outcome, ApplyOutcome::Sent);

        // The write shows up only in the answer to a new search, so the test starts a cycle and
        // waits for the new IP.
        b.session.cycle();
        QTRY_COMPARE_WITH_TIMEOUT(b.recordOf(mac)->szIP, QStringLiteral("10.1.2.3"), 3000);
        // The same row, now with the new values; the other camera untouched.
        QCOMPARE(b.rowOf(mac), row);
        QCOMPARE(b.session.model()->rowCount(), 2);
        const PTDevInfo rec = b.recordOf(mac);
        QCOMPARE(rec->szName, QStringLiteral("Sorap Moved"));
        QCOMPARE(rec->Port, quint16(8081));
        QCOMPARE(rec->IpAss, quint8(1));
        // The serial was not part of the change, so it must survive the row update.
        QCOMPARE(rec->szSN, QStringLiteral("0123456789ABCD"));
        QCOMPARE(b.recordOf(QStringLiteral("00:1A:2B:3C:4D:5F"))->szIP, QStringLiteral("192.168.1.72"));
        // The search after the write adds no second report.
        QCOMPARE(results.size(), 1);
    }

    void refusedInputAndStrangersChangeNothing()
    {
        Bench b;
        b.host.add(cameraConfig(kHall));
        QVERIFY(b.searchUntil(1));
        const TDevInfo current = *b.session.model()->record(0);

        TDevInfo bad = current;
        // An address with only three parts is rejected and reported as Invalid straight away.
        bad.szIP = QStringLiteral("10.1.2");
        QList<ApplyResult> results;
        applyDeviceSettings(*b.searcher(), current, bad, {}, 2000, [&](const ApplyResult &r) { results.append(r); });
        QCOMPARE(results.size(), 1);
        QCOMPARE(results[0].outcome, ApplyOutcome::Invalid);

        // A write whose current block names another camera.
        TDevInfo stranger = current;
        // The current block names a MAC that no simulated camera has; ModifyDevParams still
        // reports Sent, and the camera with the real MAC must neither change its IP nor log a
        // write.
        stranger.szMac = QStringLiteral("00:1A:2B:3C:4D:00");
        TDevInfo moved = stranger;
        moved.szIP = QStringLiteral("10.9.9.9");
        QCOMPARE(b.searcher()->ModifyDevParams(stranger, moved).outcome, ApplyOutcome::Sent);

        QTest::qWait(300);
        // std::as_const makes the call go to the const info(), which reads the camera's state.
        QCOMPARE(std::as_const(*b.host.cameras()[0]).info().szIP, QStringLiteral("192.168.1.71"));
        QVERIFY(!b.log.join(u'\n').contains(QStringLiteral("write")));
    }

    void upgradeAnnouncementReachesCamera()
    {
        Bench b;
        b.host.add(cameraConfig(kHall));
        QTemporaryFile firmware;
        QVERIFY(firmware.open());
        // 70000 bytes are written and flushed, so the file on disk has its full size before
        // UpgradeDev opens it by name.
        firmware.write(QByteArray(70000, 'x'));
        firmware.flush();

        // The MAC is given without separators; the host's log must show an announcement whose byte
        // count equals the file size.
        QVERIFY(b.searcher()->UpgradeDev(QStringLiteral("001A2B3C4D5E"), firmware.fileName()));
        QTRY_VERIFY_WITH_TIMEOUT(b.log.join(u'\n').contains(QStringLiteral("upgrade announced: 70000 bytes")), 3000);

        // A missing file and a MAC written with colons both make UpgradeDev return false.
        QVERIFY(!b.searcher()->UpgradeDev(QStringLiteral("001A2B3C4D5E"), firmware.fileName() + QStringLiteral(".missing")));
        QVERIFY(!b.searcher()->UpgradeDev(QStringLiteral("00:1A:2B:3C:4D:5E"), firmware.fileName()));
    }
};

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication; the .moc include is needed because
// the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestVornapSim)
#include "tst_vornap_sim.moc"
