// Vornir searcher and simulated cameras in one process on loopback: rows
// appear and refresh, settings written through the apply path show in the
// next answer, wrong logins change nothing, and stray datagrams are dropped.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornir/VornirCodec.h"
#include "discovery/vornir/VornirSearcher.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimHost.h"

#include <QJsonObject>
#include <QtTest>
#include <memory>

namespace {

// The MACs of the two cameras that init adds before every test.
const QString kHallMac = QStringLiteral("00:4E:56:20:00:01");
const QString kYardMac = QStringLiteral("00:4E:56:20:00:02");

// Builds a Vornir config in code rather than from JSON; the mask, gateway, DNS and version are the
// same for every camera, and extra holds the family-specific fields, such as device_id, which
// comes back in szMultiIP.
SimCameraConfig camera(const QString &mac, const QString &name, const QString &ip, quint16 port,
                       const QString &password, const QJsonObject &extra)
{
    SimCameraConfig c;
    c.family = FamilyVornir;
    c.loopback = true;
    c.info.nDevType = FamilyVornir;
    c.info.szMac = mac;
    c.info.szName = name;
    c.info.szIP = ip;
    c.info.szSubMask = QStringLiteral("255.255.255.0");
    c.info.szGateway = QStringLiteral("192.168.7.1");
    c.info.szDnsServer = QStringLiteral("192.168.7.1");
    c.info.Port = port;
    c.info.szVersion = QStringLiteral("V5.2.1.18");
    c.password = password;
    c.extra = extra;
    return c;
}

} // namespace

class VornirSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        BroadcastTarget target;
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(target);
    }

    // Runs before each test, so every test gets an empty log, new cameras and a new session; the
    // session is made only after both cameras exist.
    void init()
    {
        m_log.clear();
        m_host = std::make_unique<SimHost>([this](const QString &line) { m_log.append(line); });
        // Hall: factory password. Yard: its own password and a DDNS account
        // that differs from its login.
        m_host->add(camera(kHallMac, QStringLiteral("Gateway Hall"), QStringLiteral("192.168.7.41"), 18091, QString(),
                           {{"device_id", "VR1A000041"}}));
        // The yard extras show up in the record: dhcp 1 as IpAss 1 and nCHCount 1, dns_status 1 as
        // bDnsServerAuto, and ddns_enable "on" as szPPPoeUser.
        SimCameraConfig yard = camera(kYardMac, QStringLiteral("Yard"), QStringLiteral("192.168.7.42"), 18092,
                                      QStringLiteral("yard-secret"),
                                      {{"device_id", "VR1A000042"}, {"dhcp", 1}, {"dns_status", 1},
                                       {"ddns_enable", "on"}, {"ddns_port", 80}});
        yard.info.szDDnsUser = QStringLiteral("yard042");
        yard.info.szDDnsPwd = QStringLiteral("d42pass");
        yard.info.szDDnsServer = QStringLiteral("vornirddns");
        m_host->add(yard);
        // The count check makes sure both adds took effect before any test depends on them.
        QCOMPARE(m_host->cameras().size(), 2);
        m_session = std::make_unique<DiscoverySession>(RowForm::Short, QList<qint32>{FamilyVornir});
        m_searcher = qobject_cast<TNewSearchVornir *>(m_session->searcher(FamilyVornir));
        // If the session's searcher is not a TNewSearchVornir, the test stops here, because every
        // test dereferences m_searcher.
        QVERIFY(m_searcher);
    }

    void cleanup()
    {
        // Both are dropped after each test so that init can build fresh ones; the session goes
        // first, before the cameras that it talks to.
        m_session.reset();
        m_host.reset();
    }

    void camerasShowUpAsRows()
    {
        QVERIFY(waitForRow(kHallMac));
        QVERIFY(waitForRow(kYardMac));
        const int hall = row(kHallMac);
        const DeviceListModel &m = *m_session->model();
        QCOMPARE(m.text(hall, 0), QStringLiteral("Vornir"));
        QCOMPARE(m.text(hall, 1), QStringLiteral("Gateway Hall"));
        QCOMPARE(m.text(hall, 2), QStringLiteral("192.168.7.41"));
        const TDevInfo hallInfo = *m.record(hall);
        QCOMPARE(hallInfo.szMultiIP, QStringLiteral("VR1A000041"));
        QCOMPARE(hallInfo.szGateway, QStringLiteral("192.168.7.1")); // not fooled by the name
        // A fresh search answer sets the counter to 8.
        QCOMPARE(hallInfo.nCnt, 8);
        const TDevInfo yardInfo = *m.record(row(kYardMac));
        QCOMPARE(yardInfo.nCHCount, 1);
        QCOMPARE(yardInfo.IpAss, quint8(1));
        QVERIFY(yardInfo.bDnsServerAuto);
        QCOMPARE(yardInfo.szDDnsServer, QStringLiteral("vornirddns"));

        // Another answer changing nothing keeps the row and sets 8 again.
        m_session->model()->record(hall)->nCnt = 2;
        m_session->search();
        QTRY_COMPARE(m_session->model()->record(row(kHallMac))->nCnt, 8);
        QCOMPARE(m_session->model()->rowsOf(FamilyVornir, kHallMac).size(), 1);
    }

    void applyReachesTheCameraAndTheNextSearchShowsIt()
    {
        QVERIFY(waitForRow(kHallMac));
        const TDevInfo current = *m_session->model()->record(row(kHallMac));
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.szDnsServer2 = QStringLiteral("8.8.8.8");
        changed.szName = QStringLiteral("Hall & Stairs");
        // The hall camera keeps its factory password, which this login matches; the report's
        // message must mention the device-name request.
        const ApplyResult result = apply(current, changed, {QStringLiteral("admin"), QStringLiteral("plumo")});
        QCOMPARE(result.outcome, ApplyOutcome::Sent);
        QVERIFY2(result.message.contains(QLatin1String("device-name request sent")), qPrintable(result.message));

        // The camera answers the command at once: the row is replaced (5
        // cycles left), then the next search shows the same values.
        QTRY_COMPARE(m_session->model()->record(row(kHallMac))->szIP, QStringLiteral("10.1.2.3"));
        QTRY_COMPARE(m_session->model()->record(row(kHallMac))->szName, QStringLiteral("Hall & Stairs"));
        // The answer to the command sets the counter to 5, while a search answer sets it to 8,
        // which tells which answer filled the row.
        QCOMPARE(m_session->model()->record(row(kHallMac))->nCnt, 5);
        QCOMPARE(m_session->model()->record(row(kHallMac))->szDnsServer2, QStringLiteral("8.8.8.8"));
        m_session->search();
        QTRY_COMPARE(m_session->model()->record(row(kHallMac))->nCnt, 8);
        QCOMPARE(m_session->model()->text(row(kHallMac), 2), QStringLiteral("10.1.2.3"));

        QVERIFY(logHas("command netconf applied"));
        QVERIFY(logHas("command dnameset applied"));
        // The port did not change, so no httpport command is sent.
        QVERIFY(!logHas("command httpport"));
        // The web server got the name, whole, from the device-name request.
        QTRY_VERIFY(logHas("web request setsysinfo: devid \"Hall & Stairs\""));
    }

    void portChangeMovesTheCamera()
    {
        QVERIFY(waitForRow(kHallMac));
        const TDevInfo current = *m_session->model()->record(row(kHallMac));
        TDevInfo changed = current;
        changed.Port = 18095;
        QCOMPARE(apply(current, changed, {QStringLiteral("admin"), QStringLiteral("plumo")}).outcome, ApplyOutcome::Sent);
        QTRY_COMPARE(m_session->model()->record(row(kHallMac))->Port, quint16(18095));
        QVERIFY(logHas("command httpport applied"));
        // Only the port changed, so the network command is not sent.
        QVERIFY(!logHas("command netconf"));
    }

    void wrongLoginChangesNothing()
    {
        QVERIFY(waitForRow(kYardMac));
        const TDevInfo current = *m_session->model()->record(row(kYardMac));
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("10.9.9.9");
        // Cameras of this family confirm nothing, so the outcome is Sent.
        QCOMPARE(apply(current, changed, {QStringLiteral("admin"), QStringLiteral("plumo")}).outcome, ApplyOutcome::Sent);
        QTRY_VERIFY(logHas("command netconf refused: wrong login"));
        QTRY_VERIFY(logHas("web request setsysinfo refused"));
        m_session->search();
        QTest::qWait(200);
        QCOMPARE(m_session->model()->record(row(kYardMac))->szIP, QStringLiteral("192.168.7.42"));
    }

    void ddnsCommandCarriesTheDdnsAccount()
    {
        QVERIFY(waitForRow(kYardMac));
        const TDevInfo current = *m_session->model()->record(row(kYardMac));
        TDevInfo changed = current;
        changed.szDDnsServer = QStringLiteral("ddns.vornir.example");
        // nCHCount follows DHCP, so zero switches DHCP off; the login is the yard camera's own
        // password.
        changed.nCHCount = 0; // and DHCP off, under the camera login
        QCOMPARE(apply(current, changed, {QStringLiteral("admin"), QStringLiteral("yard-secret")}).outcome,
                 ApplyOutcome::Sent);
        QTRY_COMPARE(m_session->model()->record(row(kYardMac))->szDDnsServer, QStringLiteral("ddns.vornir.example"));
        QTRY_COMPARE(m_session->model()->record(row(kYardMac))->nCHCount, 0);
        // The ddnsset command carries CSeq 5, and the camera logs the sender as the DDNS account
        // user yard042 rather than the login user admin.
        QVERIFY(logHas("command ddnsset (CSeq 5, Content-Length"));
        QVERIFY(logHas("from user yard042"));
        QVERIFY(logHas("command ddnsset applied"));
        // The DDNS enable flag is kept through the apply.
        QCOMPARE(m_session->model()->record(row(kYardMac))->szPPPoeUser, QStringLiteral("on"));
    }

    void invalidInputSendsNothing()
    {
        QVERIFY(waitForRow(kHallMac));
        const TDevInfo current = *m_session->model()->record(row(kHallMac));
        TDevInfo changed = current;
        changed.Port = 18099;
        // A CR LF in the name, followed by header-like text, makes the whole apply Invalid, so the
        // port change is not sent either, as the checks below confirm.
        changed.szName = QStringLiteral("Hall\r\nCSeq:3");
        const ApplyResult r = apply(current, changed, {QStringLiteral("admin"), QStringLiteral("plumo")});
        QCOMPARE(r.outcome, ApplyOutcome::Invalid);
        QTest::qWait(300);
        QVERIFY(!logHas("command"));
        QVERIFY(!logHas("web request"));
        QCOMPARE(m_session->model()->record(row(kHallMac))->Port, quint16(18091));
    }

    void strayDatagramsAreDropped()
    {
        // Built as a camera would, sent straight to the searcher's port.
        TDevInfo ghost;
        ghost.szMac = QStringLiteral("00:4E:56:2F:FF:FF");
        ghost.szIP = QStringLiteral("192.168.7.99");
        // Uses the searcher's own port, so these datagrams arrive just like camera answers.
        auto udp = UdpEndpoint::acquire(vornir::kPort);
        // A well-formed answer that carries another Client-ID.
        const QByteArray other = vornir::buildAnswer(ghost, QStringLiteral("AAAAAAAA-0000-0000-0000-000000000000"));
        TDevInfo padded = ghost;
        // 1100 characters in szAcc push the answer past the receive buffer.
        padded.szAcc = QString(1100, u'm'); // over the 1024-byte receive buffer
        const QByteArray oversized = vornir::buildAnswer(padded, m_searcher->ClientID());
        QVERIFY(oversized.size() > vornir::kReceiveBuffer);
        QVERIFY(udp->broadcast(other, vornir::kPort));
        QVERIFY(udp->broadcast(oversized, vornir::kPort));
        // 3000 bytes of 0xFF and an empty datagram, neither of which is an answer.
        QVERIFY(udp->broadcast(QByteArray(3000, '\xff'), vornir::kPort));
        QVERIFY(udp->broadcast(QByteArray(), vornir::kPort));
        QTest::qWait(300);
        QVERIFY(m_session->model()->rowsOf(FamilyVornir, ghost.szMac).isEmpty());

        // The same camera under our Client-ID and within the buffer is taken.
        QVERIFY(udp->broadcast(vornir::buildAnswer(ghost, m_searcher->ClientID()), vornir::kPort));
        QTRY_COMPARE(m_session->model()->rowsOf(FamilyVornir, ghost.szMac).size(), 1);
    }

    void newClientIdDropsOldAnswers()
    {
        const QString id = TNewSearchVornir::newClientID();
        // A new ID is uppercase hex in 8-4-4-4-12 groups, and it differs from the ID that is in
        // use.
        QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"))
                    .match(id)
                    .hasMatch());
        QVERIFY(id != m_searcher->ClientID());

        TDevInfo late;
        late.szMac = QStringLiteral("00:4E:56:2F:FF:01");
        // This answer is built under the old ID before the switch, so the searcher must ignore it
        // once it uses the new ID.
        const QByteArray oldAnswer = vornir::buildAnswer(late, m_searcher->ClientID());
        m_searcher->setClientID(id);
        auto udp = UdpEndpoint::acquire(vornir::kPort);
        udp->broadcast(oldAnswer, vornir::kPort);
        // An empty Client-ID takes nothing, not even an answer with none.
        m_searcher->setClientID(QString());
        udp->broadcast(vornir::buildAnswer(late, QString()), vornir::kPort);
        QTest::qWait(300);
        QVERIFY(m_session->model()->rowsOf(FamilyVornir, late.szMac).isEmpty());

        // With the new ID back in place, the simulated cameras' answers are taken again.
        m_searcher->setClientID(id);
        m_session->search();
        QVERIFY(waitForRow(kHallMac));
    }

private:
    int row(const QString &mac) const
    {
        const QList<int> rows = m_session->model()->rowsOf(FamilyVornir, mac);
        return rows.isEmpty() ? -1 : rows.first();
    }

    // Sends up to three searches and waits up to one second after each, stopping early once the
    // row shows up; the final check alone decides the result.
    bool waitForRow(const QString &mac)
    {
        for (int i = 0; i < 3 && row(mac) < 0; ++i) {
            m_session->search();
            (void)QTest::qWaitFor([&]() { return row(mac) >= 0; }, 1000);
        }
        return row(mac) >= 0;
    }

    bool logHas(const QString &text) const
    {
        for (const QString &line : m_log)
            if (line.contains(text))
                return true;
        return false;
    }

    // Waits up to 3000 ms for the report; QVERIFY inside the lambda fails the test on a second
    // report, and when no report arrives, Failed with "no report" is returned, so the caller's
    // outcome check fails.
    ApplyResult apply(const TDevInfo &current, const TDevInfo &changed, const Credentials &login)
    {
        std::optional<ApplyResult> result;
        applyDeviceSettings(*m_searcher, current, changed, login, 2000,
                            [&result](const ApplyResult &r) {
                                QVERIFY(!result); // exactly once
                                result = r;
                            });
        (void)QTest::qWaitFor([&]() { return result.has_value(); }, 3000);
        return result.value_or(ApplyResult{ApplyOutcome::Failed, QStringLiteral("no report")});
    }

    QStringList m_log;
    std::unique_ptr<SimHost> m_host;
    std::unique_ptr<DiscoverySession> m_session;
    TNewSearchVornir *m_searcher = nullptr;
};

QTEST_GUILESS_MAIN(VornirSimTest)
#include "tst_vornir_sim.moc"
