// The Daskom demo cameras simulated in this process on loopback: found by
// the search cycle (the name with a blank shifting its fields) next to a
// Dask camera on the same port, set through the apply path with the
// confirmation, the refusal and the silence of the command 3, and the kept
// command 9 going out once, for the apply that waits, and never again.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/daskom/DaskomSearcher.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>


namespace {

// The demo cameras under MAC texts of this test: 0 "DaskomDoor" (password
// 1234), 1 "Daskom Hall" (blank in the name, password ":P5x"), 2
// "DaskomYard" (never answers a command 3).
QList<SimCameraConfig> demoCameras()
{
    QList<SimCameraConfig> out;
    for (const QJsonValue &v : QJsonDocument::fromJson(daskomDemoCameras()).array()) {
        auto c = SimHost::configFromJson(v.toObject(), true);
        if (c) {
            c->info.szMac = QStringLiteral("0D:00:00:00:00:0%1").arg(out.size());
            out.append(*c);
        }
    }
    return out;
}

SimCameraConfig daskCamera()
{
    SimCameraConfig c;
    c.family = c.info.nDevType = FamilyDask;
    c.info.szMac = QStringLiteral("00DA5C000001");
    c.info.szName = QStringLiteral("Dask beside");
    c.info.szIP = QStringLiteral("192.168.1.60");
    c.info.szSubMask = QStringLiteral("255.255.255.0");
    c.info.Port = 80;
    c.loopback = true;
    return c;
}

QString mac(int i)
{
    return QStringLiteral("0D:00:00:00:00:0%1").arg(i);
}

// One set through the apply path; the result once it is reported.
std::optional<ApplyResult> applyAndWait(DiscoverySession &session, const TDevInfo &current, const TDevInfo &changed,
                                        const Credentials &login, int waitMs)
{
    std::optional<ApplyResult> result;
    int reports = 0;
    applyDeviceSettings(*session.searcher(FamilyDaskom), current, changed, login, waitMs,
                        [&](const ApplyResult &r) {
                            result = r;
                            ++reports;
                        });
    if (!QTest::qWaitFor([&] { return result.has_value(); }, waitMs + 2000))
        qWarning("applySettings never reported");
    QTest::qWait(100); // a second report would show up here
    if (reports > 1)
        qWarning("applySettings reported %d times", reports);
    return reports == 1 ? result : std::nullopt;
}

int countLines(const QStringList &log, const QString &macText, const QString &text)
{
    int n = 0;
    for (const QString &line : log)
        if (line.contains(macText) && line.contains(text))
            ++n;
    return n;
}

} // namespace

class DaskomSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
    }

    void camerasShowInTheLongForm()
    {
        SimHost host{SimLog{}};
        for (const SimCameraConfig &c : demoCameras())
            host.add(c);
        host.add(daskCamera());

        DiscoverySession session(RowForm::Long, {FamilyDask, FamilyDaskom});
        DeviceListModel *list = session.model();
        session.cycle();
        QTRY_COMPARE(list->rowCount(), 4);
        QCOMPARE(list->rowsOf(FamilyDask, QStringLiteral("00DA5C000001")).size(), 1);

        const int door = list->rowsOf(FamilyDaskom, mac(0)).value(0, -1);
        QVERIFY(door >= 0);
        const QStringList expected = {"Daskom",        "DaskomDoor",  "192.168.1.51", "80",
                                      "door01",        "V3.2.1.7",    "255.255.255.0", "192.168.1.1",
                                      "192.168.1.1",   mac(0)};
        for (int col = 0; col < expected.size(); ++col)
            QCOMPARE(list->text(door, col), expected[col]);
        QCOMPARE(list->record(door)->szDDnsPwd, QStringLiteral("door-secret"));
        QCOMPARE(list->record(door)->nCnt, 10);

        // "Daskom Hall" arrives as two fields: the DNS server is the camera's
        // field 8 ("0"), the version its DDNS password field ("NULL").
        const int hall = list->rowsOf(FamilyDaskom, mac(1)).value(0, -1);
        QVERIFY(hall >= 0);
        const TDevInfo &h = *list->record(hall);
        QCOMPARE(h.szName, QStringLiteral("Daskom"));
        QCOMPARE(h.szIP, QStringLiteral("192.168.1.52"));
        QCOMPARE(h.Port, quint16(8081));
        QCOMPARE(h.szDnsServer, QStringLiteral("0"));
        QCOMPARE(h.szDnsServer2, QStringLiteral("192.168.1.1"));
        QCOMPARE(h.szVersion, QStringLiteral("NULL"));

        // Another cycle matches the same rows instead of adding new ones.
        session.cycle();
        QTest::qWait(200);
        QCOMPARE(list->rowCount(), 4);
    }

    void confirmedSetMovesTheCamera()
    {
        QStringList log;
        SimHost host([&log](const QString &line) { log.append(line); });
        for (const SimCameraConfig &c : demoCameras())
            host.add(c);
        DiscoverySession session(RowForm::Short, {FamilyDaskom});
        DeviceListModel *list = session.model();
        session.cycle();
        QTRY_COMPARE(list->rowCount(), 3);

        // The camera with the blank in its name and the password that
        // scrambles to a NUL, a comma and a blank. Its shifted DNS fields
        // are not addresses, so they are given anew.
        const int row = list->rowsOf(FamilyDaskom, mac(1)).value(0, -1);
        const TDevInfo current = *list->record(row);
        TDevInfo changed = current;
        changed.szName = QStringLiteral("HallNew");
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.Port = 8088;
        changed.szSubMask = QStringLiteral("255.255.0.0");
        changed.szGateway = QStringLiteral("10.1.0.1");
        changed.szDnsServer = QStringLiteral("10.1.0.1");
        changed.szDnsServer2 = QStringLiteral(" "); // the window's empty second DNS

        const auto result = applyAndWait(session, current, changed, {"admin", ":P5x"}, 2000);
        QVERIFY(result);
        QCOMPARE(result->outcome, ApplyOutcome::Accepted);
        QTRY_COMPARE(countLines(log, mac(1), "command 9 applied"), 1);

        session.cycle();
        QTRY_COMPARE(list->record(row)->szIP, QStringLiteral("10.1.2.3"));
        const TDevInfo &now = *list->record(row);
        QCOMPARE(now.Port, quint16(8088));
        QCOMPARE(now.szName, QStringLiteral("HallNew"));
        QCOMPARE(now.szGateway, QStringLiteral("10.1.0.1"));
        QCOMPARE(now.szDnsServer, QStringLiteral("10.1.0.1"));
        QCOMPARE(list->text(row, 1), QStringLiteral("HallNew"));
        QCOMPARE(list->rowCount(), 3);
        // No other camera took anything.
        QCOMPARE(countLines(log, mac(0), "command"), 0);
    }

    void refusalAndSilenceSendNoNetworkCommand_data()
    {
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("password");
        QTest::addColumn<ApplyOutcome>("outcome");
        QTest::addColumn<QString>("cameraSays");
        QTest::newRow("wrong password") << 0 << "12345" << ApplyOutcome::Refused << "command 3 refused";
        QTest::newRow("camera never answers") << 2 << "1234" << ApplyOutcome::NotConfirmed << "left unanswered";
    }
    void refusalAndSilenceSendNoNetworkCommand()
    {
        QFETCH(int, camera);
        QFETCH(QString, password);
        QStringList log;
        SimHost host([&log](const QString &line) { log.append(line); });
        for (const SimCameraConfig &c : demoCameras())
            host.add(c);
        DiscoverySession session(RowForm::Short, {FamilyDaskom});
        DeviceListModel *list = session.model();
        session.cycle();
        QTRY_COMPARE(list->rowCount(), 3);
        auto *searcher = qobject_cast<TDaskomSearch *>(session.searcher(FamilyDaskom));
        QVERIFY(searcher);
        QSignalSpy followUps(searcher, &TDaskomSearch::followUpSent);

        const int row = list->rowsOf(FamilyDaskom, mac(camera)).value(0, -1);
        const TDevInfo current = *list->record(row);
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("10.9.9.9");

        const auto result = applyAndWait(session, current, changed, {"admin", password}, 500);
        QVERIFY(result);
        QTEST(result->outcome, "outcome");
        QVERIFY(result->message.contains(QLatin1String("not sent")));
        QFETCH(QString, cameraSays);
        QCOMPARE(countLines(log, mac(camera), cameraSays), 1);
        QCOMPARE(followUps.size(), 0);
        QCOMPARE(countLines(log, mac(camera), "command 9"), 0);

        session.cycle();
        QTest::qWait(300);
        QCOMPARE(list->record(row)->szIP, current.szIP);
    }

    // The command 9 goes out once, for the apply that waits; once that
    // apply has ended, no later "success" (another tool's, another
    // camera's) sends the old settings and password again.
    void aStaleCommandIsNeverSentAgain()
    {
        QStringList log;
        SimHost host([&log](const QString &line) { log.append(line); });
        for (const SimCameraConfig &c : demoCameras())
            host.add(c);
        DiscoverySession session(RowForm::Short, {FamilyDaskom});
        DeviceListModel *list = session.model();
        auto *searcher = qobject_cast<TDaskomSearch *>(session.searcher(FamilyDaskom));
        QVERIFY(searcher);
        QSignalSpy followUps(searcher, &TDaskomSearch::followUpSent);
        auto stranger = UdpEndpoint::acquire(47311);
        const QByteArray confirmation("TORVANREPLY,3,somebody,success");

        // Before any set, a confirmation sends nothing.
        QVERIFY(stranger->broadcast(confirmation, 9999));
        QTest::qWait(300);
        QCOMPARE(followUps.size(), 0);
        QVERIFY(searcher->followUpCommand().isEmpty());

        session.cycle();
        QTRY_COMPARE(list->rowCount(), 3);
        const int row = list->rowsOf(FamilyDaskom, mac(0)).value(0, -1);
        const TDevInfo current = *list->record(row);
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("192.168.1.141");
        const auto result = applyAndWait(session, current, changed, {"admin", "1234"}, 2000);
        QVERIFY(result);
        QCOMPARE(result->outcome, ApplyOutcome::Accepted);
        QTRY_COMPARE(followUps.size(), 1);
        QTRY_COMPARE(countLines(log, mac(0), "command 9 applied"), 1);
        QVERIFY(searcher->followUpCommand().isEmpty());

        // Another camera's "success" long after the apply: nothing goes out.
        QVERIFY(stranger->broadcast(confirmation, 9999));
        QTest::qWait(300);
        QCOMPARE(followUps.size(), 1);
        QCOMPARE(countLines(log, mac(0), "command 9 applied"), 1);

        // Nor after an apply that timed out (camera 2 never confirms).
        const int silentRow = list->rowsOf(FamilyDaskom, mac(2)).value(0, -1);
        const TDevInfo silent = *list->record(silentRow);
        TDevInfo silentChanged = silent;
        silentChanged.szIP = QStringLiteral("192.168.1.142");
        const auto timedOut = applyAndWait(session, silent, silentChanged, {"admin", "whatever"}, 300);
        QVERIFY(timedOut);
        QCOMPARE(timedOut->outcome, ApplyOutcome::NotConfirmed);
        QVERIFY(searcher->followUpCommand().isEmpty());
        QVERIFY(stranger->broadcast(confirmation, 9999));
        QTest::qWait(300);
        QCOMPARE(followUps.size(), 1);
        QCOMPARE(countLines(log, mac(2), "command 9"), 0);
    }

    // While an apply waits, an answer without "success" or one longer than
    // the 1024-byte receive buffer does not confirm it; one that fits does.
    void confirmationsThatDoNotCount()
    {
        SimHost host([](const QString &) {});
        for (const SimCameraConfig &c : demoCameras())
            host.add(c);
        DiscoverySession session(RowForm::Short, {FamilyDaskom});
        DeviceListModel *list = session.model();
        auto *searcher = qobject_cast<TDaskomSearch *>(session.searcher(FamilyDaskom));
        QSignalSpy followUps(searcher, &TDaskomSearch::followUpSent);
        auto stranger = UdpEndpoint::acquire(47311);
        const QByteArray confirmation("TORVANREPLY,3,somebody,success");
        session.cycle();
        QTRY_COMPARE(list->rowCount(), 3);
        // Camera 2 never answers a command 3 itself.
        const TDevInfo current = *list->record(list->rowsOf(FamilyDaskom, mac(2)).value(0, -1));
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("192.168.1.143");
        std::optional<ApplyResult> result;
        applyDeviceSettings(*searcher, current, changed, {"admin", "x"}, 5000,
                            [&](const ApplyResult &r) { result = r; });
        QVERIFY(stranger->broadcast("TORVANREPLY,3,somebody,failed", 9999));
        QVERIFY(stranger->broadcast(confirmation + ',' + QByteArray(1024 - confirmation.size(), 'x'), 9999));
        QTest::qWait(300);
        QVERIFY(!result);
        QCOMPARE(followUps.size(), 0);
        QVERIFY(stranger->broadcast(confirmation + ',' + QByteArray(1023 - confirmation.size(), 'x'), 9999));
        QTRY_VERIFY(result.has_value());
        QCOMPARE(result->outcome, ApplyOutcome::Accepted);
        QCOMPARE(followUps.size(), 1);
    }

    void unsafeNameIsRefusedBeforeSending()
    {
        QStringList log;
        SimHost host([&log](const QString &line) { log.append(line); });
        for (const SimCameraConfig &c : demoCameras())
            host.add(c);
        DiscoverySession session(RowForm::Short, {FamilyDaskom});
        session.cycle();
        QTRY_COMPARE(session.model()->rowCount(), 3);
        const int row = session.model()->rowsOf(FamilyDaskom, mac(0)).value(0, -1);
        const TDevInfo current = *session.model()->record(row);
        TDevInfo changed = current;
        changed.szName = QStringLiteral("Door,10.6.6.6:80");

        const auto result = applyAndWait(session, current, changed, {"admin", "1234"}, 500);
        QVERIFY(result);
        QCOMPARE(result->outcome, ApplyOutcome::Invalid);
        // Refused naming the field; the user's text comes from the code.
        QCOMPARE(result->field, SetField::Name);
        QCOMPARE(result->code, ApplyCode::BreaksCommand);
        QTest::qWait(200);
        QCOMPARE(countLines(log, mac(0), "command"), 0);
    }
};

QTEST_GUILESS_MAIN(DaskomSimTest)
#include "tst_daskom_sim.moc"
