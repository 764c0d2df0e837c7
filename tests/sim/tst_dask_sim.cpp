// Dask cameras simulated in this process on loopback: found by the search
// cycle, moved by a set command, and left alone by a malformed one.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"

#include <QtTest>

namespace {

// Builds one simulated camera of the family with the given MAC and address and all other network
// fields fixed; its name is derived from the MAC. shortReply selects the short reply form, which
// the listing records as IpAss 2 where a full reply gives 0.
SimCameraConfig daskCamera(const QString &mac, const QString &ip, bool shortReply)
{
    SimCameraConfig c;
    c.family = FamilyDask;
    c.info.nDevType = FamilyDask;
    c.info.szMac = mac;
    c.info.szName = QStringLiteral("cam ") + mac;
    c.info.szIP = ip;
    c.info.szSubMask = QStringLiteral("255.255.255.0");
    c.info.szGateway = QStringLiteral("192.168.1.1");
    c.info.szDnsServer = QStringLiteral("192.168.1.1");
    c.info.Port = 80;
    c.info.szVersion = QStringLiteral("1.0.0.0:2.0.0.0");
    c.password = QStringLiteral("pw");
    c.shortReply = shortReply;
    c.loopback = true;
    return c;
}

} // namespace

class DaskSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Searches go to the loopback broadcast address, where the simulated cameras listen, for
        // every test in this class.
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
    }

    void findSetAndRefuse()
    {
        QStringList log;
        // Collects each line the simulated cameras log, so the test can tell whether a set request
        // ever reached one.
        SimHost host([&log](const QString &line) { log.append(line); });
        host.add(daskCamera(QStringLiteral("00AA00000001"), QStringLiteral("192.168.1.30"), false));
        host.add(daskCamera(QStringLiteral("00AA00000002"), QStringLiteral("192.168.1.31"), true));

        // Each cycle() sends a search and ages the rows; replies arrive through the event loop,
        // hence the polling comparison.
        DiscoverySession session(RowForm::Short, {FamilyDask});
        DeviceListModel *list = session.model();
        session.cycle();
        QTRY_COMPARE(list->rowCount(), 2);
        // rowsOf gives the rows of that family and MAC; value(0, -1) yields -1 when none match,
        // which the next check rejects.
        const int longRow = list->rowsOf(FamilyDask, QStringLiteral("00AA00000001")).value(0, -1);
        const int shortRow = list->rowsOf(FamilyDask, QStringLiteral("00AA00000002")).value(0, -1);
        QVERIFY(longRow >= 0 && shortRow >= 0);
        QCOMPARE(list->record(longRow)->IpAss, quint8(0));
        QCOMPARE(list->record(shortRow)->IpAss, quint8(2));
        QCOMPARE(list->text(longRow, 0), QStringLiteral("Dask"));

        // A malformed address: refused, named, and nothing reaches a camera.
        TDevInfo current = *list->record(longRow);
        // A three-part gateway must be refused locally: the callback runs before
        // applyDeviceSettings returns, with an Invalid outcome whose message names the field.
        TDevInfo changed = current;
        changed.szGateway = QStringLiteral("10.0.0");
        std::optional<ApplyResult> result;
        applyDeviceSettings(*session.searcher(FamilyDask), current, changed, {QStringLiteral("admin"), QStringLiteral("pw")},
                            1000, [&](const ApplyResult &r) { result = r; });
        QVERIFY(result);
        QCOMPARE(result->outcome, ApplyOutcome::Invalid);
        QVERIFY(result->message.contains(QLatin1String("gateway")));
        // The pause gives any datagram time to arrive, so no set request in the log means none was
        // sent.
        QTest::qWait(200);
        QVERIFY(!log.join('\n').contains(QLatin1String("set request")));

        // A good one moves the camera; the next search shows it in the same row.
        changed.szGateway = QStringLiteral("10.0.0.1");
        changed.szIP = QStringLiteral("10.0.0.30");
        changed.szSubMask = QStringLiteral("255.0.0.0");
        result.reset();
        // Username and password carry stray blanks, and the set must still be applied.
        applyDeviceSettings(*session.searcher(FamilyDask), current, changed, {QStringLiteral(" admin "), QStringLiteral("pw ")},
                            1000, [&](const ApplyResult &r) { result = r; });
        // Sent only means the request went out; the camera's 'set applied' log line confirms it
        // took effect.
        QCOMPARE(result->outcome, ApplyOutcome::Sent);
        QTRY_VERIFY(log.join('\n').contains(QLatin1String("set applied")));
        session.cycle();
        // The camera now answers with its new address, and the row matched by MAC is updated
        // rather than a second one added.
        QTRY_COMPARE(list->record(longRow)->szIP, QStringLiteral("10.0.0.30"));
        QCOMPARE(list->rowCount(), 2);
    }

    void silentCameraLeavesAfterItsLifetime()
    {
        // Held by pointer so the camera can be destroyed mid-test with reset().
        auto host = std::make_unique<SimHost>(SimLog{});
        host->add(daskCamera(QStringLiteral("00AA00000003"), QStringLiteral("192.168.1.32"), false));
        DiscoverySession session(RowForm::Short, {FamilyDask});
        session.cycle();
        QTRY_COMPARE(session.model()->rowCount(), 1);
        host.reset();
        // Four silent cycles leave the row in place; only the fifth removes it.
        for (int i = 0; i < 4; ++i)
            session.cycle();
        QCOMPARE(session.model()->rowCount(), 1);
        session.cycle(); // the fifth silent cycle
        QCOMPARE(session.model()->rowCount(), 0);
    }

    // Many cameras on one port: each answers a search exactly once (never
    // the echoes of the others' replies), and a camera that is stopped
    // falls silent while the rest keep answering.
    void manyCamerasAnswerOnceEach()
    {
        constexpr int kCount = 200;
        SimHost host(SimLog{});
        // Even-numbered cameras give short replies, so both forms arrive on the shared port; each
        // MAC is 00AB plus the index in eight hex digits, e.g. index 26 gives 00AB0000001A.
        for (int i = 0; i < kCount; ++i)
            host.add(daskCamera(QStringLiteral("00AB%1").arg(i, 8, 16, QLatin1Char('0')).toUpper(),
                                QStringLiteral("192.168.2.%1").arg(i + 1), i % 2 == 0));
        QCOMPARE(host.cameras().size(), kCount);
        DiscoverySession session(RowForm::Short, {FamilyDask});
        const Searcher *dask = session.searcher(FamilyDask);
        session.search();
        QTRY_COMPARE(session.model()->rowCount(), kCount);
        // The extra wait lets any late or echoed reply arrive; the parsed count must still equal
        // the camera count.
        QTest::qWait(300);
        QCOMPARE(dask->parsedReplies(), kCount);

        const QList<SimCamera *> cameras = host.cameras();
        // Deleting every fourth camera removes 50 of 200, so the second search must add exactly
        // 150 parsed replies, 350 in all.
        for (int i = 0; i < kCount; i += 4)
            delete cameras[i];
        session.search();
        QTRY_COMPARE(dask->parsedReplies(), kCount + kCount * 3 / 4);
        QTest::qWait(300);
        QCOMPARE(dask->parsedReplies(), kCount + kCount * 3 / 4);
    }
};

QTEST_GUILESS_MAIN(DaskSimTest)
#include "tst_dask_sim.moc"
