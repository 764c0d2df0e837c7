// What doctor reports of the last scan: replies read per family, and
// datagrams on a family's port that were no reply it could read. The echo
// of the computer's own requests is neither.
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QUdpSocket>
#include <QtTest>

class ReplyCountsTest : public QObject {
    Q_OBJECT
private slots:
    void countsReadAndUnreadableDatagrams()
    {
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);

        DiscoverySession session(RowForm::Short, {FamilyDask, FamilyDaskir});
        const Searcher *dask = session.searcher(FamilyDask);
        const Searcher *daskir = session.searcher(FamilyDaskir);
        // Requests go out and echo back on the ports the searchers listen on.
        session.cycle();
        session.cycle();
        QTest::qWait(300);
        QCOMPARE(dask->unparsedReplies(), 0);
        QCOMPARE(daskir->unparsedReplies(), 0);

        // Another program's garbage on the Dask port.
        QUdpSocket other;
        for (int i = 0; i < 3; ++i)
            other.writeDatagram(QByteArray("not a camera ") + QByteArray::number(i), QHostAddress::LocalHost, 10000);
        QTRY_COMPARE(dask->unparsedReplies(), 3);
        QCOMPARE(daskir->unparsedReplies(), 0);
        QCOMPARE(dask->parsedReplies(), 0);

        // A real camera's reply is read.
        SimHost sim(SimLog{});
        const auto config = SimHost::configFromJson(
            QJsonObject{{"family", "dask"}, {"mac", "0A0B0C0D0E01"}, {"name", "one"}, {"ip", "192.168.1.64"},
                        {"mask", "255.255.255.0"}, {"gateway", "192.168.1.1"}, {"port", 80}},
            true);
        QVERIFY(config);
        sim.add(*config);
        session.cycle();
        QTRY_VERIFY(dask->parsedReplies() >= 1);
        QCOMPARE(dask->unparsedReplies(), 3);
    }
};

QTEST_GUILESS_MAIN(ReplyCountsTest)
#include "tst_reply_counts.moc"
