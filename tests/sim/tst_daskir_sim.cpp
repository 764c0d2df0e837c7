// Daskir searcher and simulated cameras in one process on loopback: rows
// from discovery in both row forms, the receive-buffer limits, the row
// lifetime, and settings written over HTTP: accepted (then restarted),
// refused, failed, or not sent at all.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/daskir/DaskirCodec.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimHost.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QSettings>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTimer>
#include <QJsonObject>
#include <QTcpSocket>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// Upper bound in ms for each polling check that waits on discovery.
constexpr int kWait = 5000;

const QString kHall = QStringLiteral("00:3E:0B:00:00:01");
const QString kYard = QStringLiteral("00:3E:0B:00:00:02");
const QString kPage = QStringLiteral("00:3E:0B:00:00:03");
const QString kBroken = QStringLiteral("00:3E:0B:00:00:04");
const QString kStub = QStringLiteral("00:00:00:00:00:00");
// Yard's password holds &, =, # and a blank, which must survive being placed in an HTTP request;
// it is also searched for in the log to show it is never written there.
const QString kYardPassword = QStringLiteral("p&ss=w#rd 1");

// Five cameras of the family on one simulated LAN, with what they log.
struct Lan {
    // Declared before host so it exists when host's callback first appends, and outlives host on
    // destruction.
    QStringList log;
    SimHost host{[this](const QString &line) { log.append(line); }};

    // The cameras differ in the traits the tests use: Page answers its settings request with a web
    // page, Broken with HTTP status 500, Stub with a truncated record.
    Lan()
    {
        add(R"({"mac":"00:3E:0B:00:00:01","name":"Hall","port":28081,"password":"admin","dns2":"8.8.4.4"})");
        add(R"({"mac":"00:3E:0B:00:00:02","name":"Yard","port":28082,"password":"p&ss=w#rd 1"})");
        add(R"({"mac":"00:3E:0B:00:00:03","name":"Page","port":28083,"password":"admin","extra":{"answer_page":true}})");
        add(R"({"mac":"00:3E:0B:00:00:04","name":"Broken","port":28084,"password":"admin","extra":{"http_status":500}})");
        // Answers with the first 7 bytes of its record only.
        add(R"({"mac":"00:3E:0B:00:00:05","name":"Stub","port":28085,"extra":{"reply_bytes":7}})");
    }

    void add(const char *json)
    {
        QJsonObject o = QJsonDocument::fromJson(json).object();
        o.insert("family", "daskir");
        o.insert("ip", "192.168.1.40");
        o.insert("mask", "255.255.255.0");
        o.insert("gateway", "192.168.1.1");
        o.insert("dns1", "192.168.1.1");
        host.add(*SimHost::configFromJson(o, true));
    }

    QStringList linesOf(const QString &mac) const
    {
        // A camera's log lines are those containing '[' followed by its MAC and a blank, e.g.
        // "[00:3E:0B:00:00:01 ".
        return log.filter(QStringLiteral("[") + mac + u' ');
    }
};

int rowOf(const DeviceListModel &model, const QString &mac)
{
    // -1 both when the camera has no row and when it has more than one, so a duplicate row fails a
    // check as surely as a missing one.
    const QList<int> rows = model.rowsOf(FamilyDaskir, mac);
    return rows.size() == 1 ? rows.first() : -1;
}

// Every camera of the Lan has its row. Other tests may run simulated
// cameras in the same namespace at the same time, so rows are found by MAC
// text, never counted.
bool allListed(const DeviceListModel &model)
{
    // The stub camera is left out: it must get no row.
    for (const QString &mac : {kHall, kYard, kPage, kBroken})
        if (rowOf(model, mac) < 0)
            return false;
    return true;
}

// Stands in for a camera on the LAN: a datagram to everyone on port 8600.
void cameraSays(const QByteArray &datagram)
{
    // Sends from the endpoint bound to the family's port to that same port, the way a camera's
    // reply arrives.
    UdpEndpoint::acquire(daskir::kPort)->broadcast(datagram, daskir::kPort);
}

// Keeps the last report of an apply and counts reports, so a test can check that exactly one
// arrives.
struct Apply {
    std::optional<ApplyResult> result;
    int reports = 0;

    void run(Searcher &searcher, const TDevInfo &current, const TDevInfo &changed, const QString &password)
    {
        // Only the password varies between calls; the user is always admin.
        applyDeviceSettings(searcher, current, changed, {QStringLiteral("admin"), password}, 2000,
                            [this](const ApplyResult &r) {
                                result = r;
                                ++reports;
                            });
    }
};

} // namespace

class DaskirSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Fixes how camera text is decoded for every test in this class.
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
    }

    void discoveryRows_data()
    {
        QTest::addColumn<bool>("longForm");
        QTest::newRow("short form (advanced window)") << false;
        QTest::newRow("long form (wizard)") << true;
    }
    void discoveryRows()
    {
        QFETCH(bool, longForm);
        Lan lan;
        // The row form decides the column text: the long form has extra columns such as port, mask
        // and MAC, and the short form pads the family name with a leading blank.
        DiscoverySession session(longForm ? RowForm::Long : RowForm::Short, {FamilyDaskir});
        const DeviceListModel &model = *session.model();
        session.search();
        QTRY_VERIFY_WITH_TIMEOUT(allListed(model), kWait);

        const int hall = rowOf(model, kHall);
        QVERIFY(hall >= 0);
        QCOMPARE(model.text(hall, 0), longForm ? QStringLiteral("Daskir") : QStringLiteral(" Daskir"));
        QCOMPARE(model.text(hall, 1), QStringLiteral("Hall"));
        QCOMPARE(model.text(hall, 2), QStringLiteral("127.0.0.1"));
        const TDevInfo &rec = *model.record(hall);
        QCOMPARE(rec.Port, quint16(28081));
        QCOMPARE(rec.szDnsServer2, QStringLiteral("8.8.4.4"));
        // A fresh row starts with the full lifetime count.
        QCOMPARE(rec.nCnt, daskir::kRowLifetime);
        if (longForm) {
            QCOMPARE(model.text(hall, 3), QStringLiteral("28081"));
            QCOMPARE(model.text(hall, 6), QStringLiteral("255.255.255.0"));
            QCOMPARE(model.text(hall, 9), kHall);
        }

        // The 7-byte reply reads as an address cut to "127": no camera, no row.
        QCOMPARE(rowOf(model, kStub), -1);

        // Further searches refresh the same rows: still one row per camera.
        session.search();
        // Two more searches and a pause must only refresh: each camera still has exactly one row
        // and Hall keeps its row index.
        session.search();
        QTest::qWait(300);
        QVERIFY(allListed(model));
        QCOMPARE(rowOf(model, kHall), hall);
    }

    void receiveBuffer_data()
    {
        QTest::addColumn<bool>("longForm");
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("listed");
        // The limit depends on the row form, 1024 bytes for the short and 8192 for the long; one
        // byte more and the camera gets no row.
        QTest::newRow("short form, 1024 bytes") << false << 1024 << true;
        QTest::newRow("short form, 1025 bytes") << false << 1025 << false;
        QTest::newRow("long form, 8192 bytes") << true << 8192 << true;
        QTest::newRow("long form, 8193 bytes") << true << 8193 << false;
    }
    void receiveBuffer()
    {
        QFETCH(bool, longForm);
        QFETCH(int, size);
        QFETCH(bool, listed);
        DiscoverySession session(longForm ? RowForm::Long : RowForm::Short, {FamilyDaskir});
        TDevInfo cam;
        cam.szMac = QStringLiteral("00:3E:0B:00:00:99");
        cam.szIP = QStringLiteral("192.168.1.99");
        // The record is padded with zero bytes to exactly size bytes, so size must be at least the
        // record's own length.
        QByteArray datagram = daskir::buildReply(cam);
        datagram.append(QByteArray(size - datagram.size(), '\0'));
        cameraSays(datagram);
        // A record that always fits, sent after, shows the first one had its chance.
        cam.szMac = QStringLiteral("00:3E:0B:00:00:98");
        cameraSays(daskir::buildReply(cam));
        QTRY_COMPARE_WITH_TIMEOUT(rowOf(*session.model(), cam.szMac) >= 0, true, kWait);
        QCOMPARE(rowOf(*session.model(), QStringLiteral("00:3E:0B:00:00:99")) >= 0, listed);
    }

    void rowLifetime()
    {
        // No Lan here: replies are put straight onto the port, and rows are aged by hand with
        // ageRows instead of by search cycles.
        DiscoverySession session(RowForm::Short, {FamilyDaskir});
        DeviceListModel &model = *session.model();
        TDevInfo cam;
        cam.szMac = kHall;
        cam.szIP = QStringLiteral("192.168.1.40");
        cameraSays(daskir::buildReply(cam));
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(model, kHall) >= 0, kWait);
        for (int i = 0; i < 7; ++i)
            model.ageRows();
        QVERIFY(rowOf(model, kHall) >= 0);
        // An unchanged reply sets the count back to 8.
        cameraSays(daskir::buildReply(cam));
        QTRY_COMPARE_WITH_TIMEOUT(model.record(rowOf(model, kHall))->nCnt, 8, kWait);
        for (int i = 0; i < 7; ++i)
            model.ageRows();
        QVERIFY(rowOf(model, kHall) >= 0);
        // The eighth aging since the refresh removes the row, so each reply keeps it alive through
        // exactly seven.
        model.ageRows();
        QCOMPARE(rowOf(model, kHall), -1);
    }

    void apply_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("password");
        // Outcomes travel through the table as ints and are cast back to ApplyOutcome for the
        // comparison.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("restarted");

        const int accepted = int(ApplyOutcome::Accepted);
        const int refused = int(ApplyOutcome::Refused);
        const int failed = int(ApplyOutcome::Failed);
        const int invalid = int(ApplyOutcome::Invalid);
        // restarted tells whether the camera must log a restart request; every accepted row
        // expects one and no other row does.
        QTest::newRow("new address") << kHall << "ip" << "admin" << accepted << true;
        QTest::newRow("new HTTP port") << kHall << "port" << "admin" << accepted << true;
        // The request carries no name: refused before anything is sent.
        QTest::newRow("name only: refused") << kHall << "name" << "admin" << invalid << false;
        QTest::newRow("wrong password") << kHall << "ip" << "nimda" << refused << false;
        QTest::newRow("password with & = # blank") << kYard << "ip" << kYardPassword << accepted << true;
        // The password cut at its first special character must be refused, which shows the full
        // password reaches the camera intact.
        QTest::newRow("first part of that password") << kYard << "ip" << "p" << refused << false;
        QTest::newRow("web page containing ok") << kPage << "ip" << "admin" << accepted << true;
        QTest::newRow("HTTP error status") << kBroken << "ip" << "admin" << failed << false;
        QTest::newRow("unreachable") << kHall << "unreachable" << "admin" << failed << false;
        QTest::newRow("nothing changed") << kHall << "" << "admin" << invalid << false;
        // Only the DHCP flag differs, and it is not among the compared fields, so the change
        // counts as nothing.
        QTest::newRow("DHCP only: not compared") << kHall << "dhcp" << "admin" << invalid << false;
    }
    void apply()
    {
        QFETCH(QString, mac);
        QFETCH(QString, change);
        QFETCH(QString, password);
        QFETCH(int, outcome);
        QFETCH(bool, restarted);

        Lan lan;
        DiscoverySession session(RowForm::Short, {FamilyDaskir});
        const DeviceListModel &model = *session.model();
        session.search();
        QTRY_VERIFY_WITH_TIMEOUT(allListed(model), kWait);
        const int row = rowOf(model, mac);
        // current is the row's record; target is what the apply is told the camera is, and it
        // differs from current only in the unreachable case.
        const TDevInfo current = *model.record(row);
        TDevInfo changed = current;
        TDevInfo target = current; // the camera as the row sees it
        if (change == QLatin1String("ip")) {
            changed.szIP = QStringLiteral("10.1.2.3");
            // Gives the new address a mask when the row carries none.
            if (changed.szSubMask.isEmpty())
                changed.szSubMask = QStringLiteral("255.0.0.0");
        }
        else if (change == QLatin1String("port"))
            changed.Port = 28090;
        else if (change == QLatin1String("name"))
            changed.szName = QStringLiteral("Renamed");
        else if (change == QLatin1String("dhcp"))
            changed.IpAss = 1;
        else if (change == QLatin1String("unreachable")) {
            // Nothing listens on this port.
            target.Port = 28099;
            // The apply is aimed at a port with no listener, so the row's camera is never
            // contacted.
            changed = target;
            changed.szIP = QStringLiteral("10.1.2.3");
        }
        // Log lines from before the apply are remembered so only what the apply caused is
        // examined.
        const QStringList logBefore = lan.linesOf(mac);

        Apply a;
        a.run(*session.searcher(FamilyDaskir), target, changed, password);
        QTRY_VERIFY_WITH_TIMEOUT(a.result.has_value(), 10000);
        // The message is printed on failure to show why the outcome differed.
        QVERIFY2(a.result->outcome == ApplyOutcome(outcome), qPrintable(a.result->message));
        if (a.result->outcome == ApplyOutcome::Accepted)
            QCOMPARE(a.result->message, QStringLiteral("设置成功！"));
        if (a.result->outcome == ApplyOutcome::Invalid && change.isEmpty())
            QCOMPARE(a.result->message, QStringLiteral("nothing to change"));

        // The pause lets any second report or late log line arrive; exactly one report must come
        // for every outcome.
        QTest::qWait(200);
        QCOMPARE(a.reports, 1);
        const QStringList received = lan.linesOf(mac).mid(logBefore.size());
        // An invalid change or the unreachable port must leave no line in the camera's log:
        // nothing reached it.
        if (outcome == int(ApplyOutcome::Invalid) || change == QLatin1String("unreachable"))
            QVERIFY2(received.isEmpty(), qPrintable(received.join('\n')));
        QCOMPARE(!received.filter(QStringLiteral("restart requested")).isEmpty(), restarted);
        // The camera logs the request but never the password.
        QVERIFY(received.filter(kYardPassword).isEmpty());

        // The next search shows the camera as it is now, in the same row.
        session.search();
        // After an accepted apply the row shows the new address and port, otherwise the old ones;
        // the name never changes, even when a rename was asked for, and the camera keeps exactly
        // one row.
        const bool applied = outcome == int(ApplyOutcome::Accepted);
        const TDevInfo expected = applied ? changed : current;
        QTRY_COMPARE_WITH_TIMEOUT(model.record(row)->szIP, expected.szIP, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(model.record(row)->Port, expected.Port, kWait);
        QCOMPARE(model.record(row)->szName, current.szName);
        QCOMPARE(model.rowsOf(FamilyDaskir, mac), QList<int>{row});
    }

    // The set and the restart share one deadline: a camera that answers the
    // set late and never the restart ends the apply at CameraHttpTimeoutMs,
    // not at the sum of two request limits (2 s here, not 1.5 s + 2 s).
    void setAndRestartShareOneDeadline()
    {
        // Settings of this test alone: tests running beside it read theirs.
        QStandardPaths::setTestModeEnabled(true);
        QCoreApplication::setOrganizationName(QStringLiteral("camscout-tests"));
        QCoreApplication::setApplicationName(QStringLiteral("tst_daskir_sim"));
        // The 2000 ms camera HTTP limit is the single deadline for set plus restart; the settings
        // store is cleared at the end.
        settings::CameraHttpTimeoutMs.set(2000);
        // A bare TCP server plays the camera's web server on an ephemeral loopback port.
        QTcpServer camera;
        QVERIFY(camera.listen(QHostAddress(QStringLiteral("127.0.0.1"))));
        int requests = 0;
        connect(&camera, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *s = camera.nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, s, [s, &requests]() {
                    // Bytes pile up on the socket until a blank line ends the request head; each
                    // socket answers at most once, and only the first request, the set, gets a
                    // reply, 1.5 s late.
                    s->setProperty("seen", s->property("seen").toByteArray() + s->readAll());
                    if (s->property("answered").toBool() || !s->property("seen").toByteArray().contains("\r\n\r\n"))
                        return;
                    s->setProperty("answered", true);
                    // The set is answered late; the restart never.
                    if (++requests == 1)
                        QTimer::singleShot(1500, s, [s]() {
                            s->write("HTTP/1.0 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok");
                            s->disconnectFromHost();
                        });
                });
            }
        });
        DiscoverySession session(RowForm::Short, {FamilyDaskir});
        // A hand-built record pointing at that server; no simulated camera is involved.
        TDevInfo current;
        current.nDevType = FamilyDaskir;
        current.szMac = QStringLiteral("00:5A:00:00:00:42");
        current.szIP = QStringLiteral("127.0.0.1");
        current.szSubMask = QStringLiteral("255.0.0.0");
        current.szGateway = QStringLiteral("127.0.0.254");
        current.Port = camera.serverPort();
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("127.0.0.9");

        Apply a;
        QElapsedTimer clock;
        clock.start();
        a.run(*session.searcher(FamilyDaskir), current, changed, QStringLiteral("pw"));
        QTRY_VERIFY_WITH_TIMEOUT(a.result.has_value(), 5000);
        const qint64 took = clock.elapsed();
        QCOMPARE(requests, 2); // the restart went out after the late answer
        // The restart got no answer, so the apply as a whole fails.
        QCOMPARE(a.result->outcome, ApplyOutcome::Failed);
        // 2900 ms leaves 900 ms of slack above the 2 s deadline yet stays under the 3.5 s that two
        // separate limits would take.
        QVERIFY2(took < 2900, qPrintable(QStringLiteral("the apply took %1 ms").arg(took)));
        QSettings().clear();
    }

    void twoCamerasSetAtOnce()
    {
        // The second set starts while the first is still under way through
        // the same searcher: each gets its own report and its own values.
        Lan lan;
        DiscoverySession session(RowForm::Short, {FamilyDaskir});
        session.search();
        QTRY_VERIFY_WITH_TIMEOUT(allListed(*session.model()), kWait);
        const TDevInfo hall = *session.model()->record(rowOf(*session.model(), kHall));
        const TDevInfo yard = *session.model()->record(rowOf(*session.model(), kYard));
        // Each camera gets a different gateway, so values mixed up between the two applies would
        // show in the rows.
        TDevInfo hallNew = hall, yardNew = yard;
        hallNew.szGateway = QStringLiteral("192.168.1.254");
        yardNew.szGateway = QStringLiteral("192.168.1.253");
        Apply first, second;
        first.run(*session.searcher(FamilyDaskir), hall, hallNew, QStringLiteral("admin"));
        second.run(*session.searcher(FamilyDaskir), yard, yardNew, kYardPassword);
        // Both applies are under way at once; the wait covers both reports.
        QTRY_VERIFY_WITH_TIMEOUT(first.result && second.result, 10000);
        QCOMPARE(int(first.result->outcome), int(ApplyOutcome::Accepted));
        QCOMPARE(int(second.result->outcome), int(ApplyOutcome::Accepted));
        session.search();
        QTRY_COMPARE_WITH_TIMEOUT(session.model()->record(rowOf(*session.model(), kHall))->szGateway,
                                  hallNew.szGateway, kWait);
        QTRY_COMPARE_WITH_TIMEOUT(session.model()->record(rowOf(*session.model(), kYard))->szGateway,
                                  yardNew.szGateway, kWait);
    }

    void webServerAnswersAnyRequest_data()
    {
        QTest::addColumn<QByteArray>("request");
        QTest::addColumn<QByteArray>("statusLine");
        // Each row is one raw request to Hall's web server and the status line it must be answered
        // with; the last sends 20000 bytes with no line end at all.
        QTest::newRow("restart") << QByteArray("GET /reboot.cgi?user=admin&pwd=admin HTTP/1.1\r\n\r\n")
                                 << QByteArray("HTTP/1.1 200 OK");
        QTest::newRow("unknown page") << QByteArray("GET /index.htm HTTP/1.0\r\n\r\n") << QByteArray("HTTP/1.1 404 Not Found");
        QTest::newRow("garbage") << QByteArray("\x01\x02 hello\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
        QTest::newRow("endless head") << QByteArray(20000, 'A') << QByteArray("HTTP/1.1 431 Request Header Fields Too Large");
    }
    void webServerAnswersAnyRequest()
    {
        QFETCH(QByteArray, request);
        QFETCH(QByteArray, statusLine);
        Lan lan;
        QTcpSocket socket;
        // Connects straight to Hall's HTTP port, with no discovery.
        socket.connectToHost(QHostAddress::LocalHost, 28081);
        QVERIFY(socket.waitForConnected(kWait));
        socket.write(request);
        QByteArray answer;
        // Reads until the response head is complete, then compares only its first line.
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("\r\n\r\n"), kWait);
        QCOMPARE(answer.left(answer.indexOf("\r\n")), statusLine);
    }
};

QTEST_GUILESS_MAIN(DaskirSimTest)
#include "tst_daskir_sim.moc"
