// Whatever arrives on the discovery ports, the searchers of every family
// keep running, the list stays consistent and no garbage becomes a row.
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"

#include <QRandomGenerator>
#include <QtTest>

class GarbageDatagramsTest : public QObject {
    Q_OBJECT
private slots:
    void noDatagramBreaksTheList()
    {
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);

        DiscoverySession session(RowForm::Long, allFamilyCodes());
        session.cycle();

        // Beginnings that get a datagram past each family's first test.
        const QList<QByteArray> prefixes = {
            {}, "MO_I", QByteArray("MO_I\x01\x00", 6), "TORVANREPLY,0,", "TORVANREPLY,3,success",
            "HDS/1.0 200 OK\r\n", "REPLY * CTP/1.0\r\n", "CTP/1.0 200 OK", QByteArray("\x10\x10\x01\x8f", 4),
            QByteArray("\x10\x10\x0f\x8f", 4), QByteArray("\x10\x10\x12\x8f", 4), QByteArray("\x10\x10\x13\x8f", 4),
            "DH",
        };
        const quint16 ports[] = {10000, 9999, 8600, 12222, 10111, 7999};
        auto sender = UdpEndpoint::acquire(47100);
        QRandomGenerator rng(12345); // fixed seed: a failure can be replayed
        int sent = 0;
        for (int round = 0; round < 40; ++round) {
            for (const QByteArray &prefix : prefixes) {
                for (quint16 port : ports) {
                    QByteArray d = prefix;
                    const int extra = int(rng.bounded(600));
                    for (int i = 0; i < extra; ++i)
                        d.append(char(rng.bounded(256)));
                    if (rng.bounded(4) == 0)
                        d.append(QByteArray(int(rng.bounded(9000)), '\0')); // oversized for most buffers
                    sender->sendTo(d, QHostAddress::LocalHost, port);
                    ++sent;
                }
            }
            QTest::qWait(5);
            if (round % 10 == 0)
                session.cycle();
        }
        QTest::qWait(300);

        DeviceListModel *list = session.model();
        QVERIFY(list->rowCount() <= sent);
        for (int r = 0; r < list->rowCount(); ++r) {
            const TDevInfo *info = list->record(r);
            QVERIFY(info);
            QVERIFY(allFamilyCodes().contains(info->nDevType));
            QCOMPARE(list->rowsOf(info->nDevType, info->szMac).contains(r), true);
            QVERIFY2(replyNamesACamera(*info), qPrintable(info->szIP + u' ' + info->szMac));
        }
        // Random bytes never spell a dotted address and a MAC: no row at all.
        QCOMPARE(list->rowCount(), 0);
        for (int i = 0; i < 12; ++i)
            session.cycle();
        QCOMPARE(list->rowCount(), 0); // nothing answers any more: every row ages out
    }
};

QTEST_GUILESS_MAIN(GarbageDatagramsTest)
#include "tst_garbage_datagrams.moc"
