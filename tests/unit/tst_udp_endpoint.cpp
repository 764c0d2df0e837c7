// The shared UDP endpoint: one socket per port, every subscriber sees every
// datagram, and broadcasts honour the configured target.
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"

#include <QNetworkInterface>
#include <QSignalSpy>
#include <QtTest>
#include <unistd.h>

class UdpEndpointTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
    }

    void oneEndpointPerPort()
    {
        auto a = UdpEndpoint::acquire(47001);
        auto b = UdpEndpoint::acquire(47001);
        QCOMPARE(a.get(), b.get());
        QVERIFY(a->bind());
        QVERIFY(b->bind()); // binding again is not an error
        a.reset();
        b.reset();
        auto c = UdpEndpoint::acquire(47001); // released and made anew
        QVERIFY(c->bind());
    }

    void everySubscriberReceives()
    {
        auto endpoint = UdpEndpoint::acquire(47002);
        QVERIFY(endpoint->bind());
        QObject first, second;
        QList<QByteArray> gotFirst, gotSecond;
        connect(endpoint.get(), &UdpEndpoint::datagramReceived, &first, [&](const QByteArray &d) { gotFirst << d; });
        connect(endpoint.get(), &UdpEndpoint::datagramReceived, &second, [&](const QByteArray &d) { gotSecond << d; });

        auto sender = UdpEndpoint::acquire(47003);
        QVERIFY(sender->broadcast("one", 47002));
        QVERIFY(sender->sendTo("two", QHostAddress::LocalHost, 47002));
        QTRY_COMPARE(gotFirst, (QList<QByteArray>{"one", "two"}));
        QCOMPARE(gotSecond, gotFirst);
    }

    void ownBroadcastComesBack()
    {
        auto endpoint = UdpEndpoint::acquire(47004);
        QSignalSpy spy(endpoint.get(), &UdpEndpoint::datagramReceived);
        QVERIFY(endpoint->broadcast("echo", 47004));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray(), QByteArray("echo"));
        QCOMPARE(spy.at(0).at(2).value<quint16>(), quint16(47004));
    }

    void largeDatagramsArriveWhole()
    {
        // The endpoint hands over whole datagrams; each searcher drops those
        // longer than its own receive buffer.
        auto endpoint = UdpEndpoint::acquire(47005);
        QSignalSpy spy(endpoint.get(), &UdpEndpoint::datagramReceived);
        QVERIFY(endpoint->sendTo(QByteArray(9000, 'z'), QHostAddress::LocalHost, 47005));
        QTRY_COMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toByteArray().size(), 9000);
    }

    // Every datagram says which interface it came in on: commands for a
    // camera go back out through that one.
    void arrivalInterfaceIsReported()
    {
        auto endpoint = UdpEndpoint::acquire(47006);
        QSignalSpy spy(endpoint.get(), &UdpEndpoint::datagramReceived);
        QVERIFY(endpoint->sendTo("here", QHostAddress::LocalHost, 47006));
        QTRY_COMPARE(spy.count(), 1);
        const uint lo = uint(QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
        QVERIFY(lo != 0);
        QCOMPARE(spy.at(0).at(3).value<uint>(), lo);
    }

    // A command for one camera leaves as one datagram, whatever the target.
    void oneCopyToACamera()
    {
        auto endpoint = UdpEndpoint::acquire(47007);
        QSignalSpy spy(endpoint.get(), &UdpEndpoint::datagramReceived);
        const uint lo = uint(QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
        QVERIFY(endpoint->sendToCamera("once", 47007, lo));
        QVERIFY(endpoint->sendToCamera("unknown interface", 47007, 0));
        QTRY_COMPARE(spy.count(), 2);
        QTest::qWait(200);
        QCOMPARE(spy.count(), 2);
    }

    // The kernel is asked for a buffer that holds a burst of replies from
    // hundreds of cameras. The test namespace runs with the right to force
    // it past the system's default limit.
    void receiveBufferHoldsABurst()
    {
        auto endpoint = UdpEndpoint::acquire(47008);
        QVERIFY(endpoint->bind());
        if (geteuid() != 0)
            QSKIP("forcing the buffer size needs root; the kernel grants up to net.core.rmem_max");
        QVERIFY2(endpoint->receiveBufferBytes() >= UdpEndpoint::kWantedReceiveBuffer,
                 QByteArray::number(endpoint->receiveBufferBytes()));
        // 600 replies of 300 bytes in one burst, none read meanwhile.
        auto sender = UdpEndpoint::acquire(47009);
        QSignalSpy spy(endpoint.get(), &UdpEndpoint::datagramReceived);
        for (int i = 0; i < 600; ++i)
            QVERIFY(sender->sendTo(QByteArray(300, char('a' + i % 26)), QHostAddress::LocalHost, 47008));
        QTRY_COMPARE(spy.count(), 600);
    }

    // Bursts longer than one read slice keep arriving while the event loop
    // runs: the endpoint must keep reading to the last datagram, never stall
    // with datagrams waiting in the socket.
    void longBurstsNeverStall()
    {
        auto endpoint = UdpEndpoint::acquire(47010);
        QVERIFY(endpoint->bind());
        auto sender = UdpEndpoint::acquire(47011);
        int got = 0;
        connect(endpoint.get(), &UdpEndpoint::datagramReceived, this, [&got] { ++got; });
        int sent = 0;
        for (int round = 0; round < 40; ++round) {
            for (int i = 0; i < 150 + 37 * (round % 7); ++i, ++sent)
                QVERIFY(sender->sendTo(QByteArray(200, 'b'), QHostAddress::LocalHost, 47010));
            // A few turns of the event loop between bursts, as while a
            // window paints.
            for (int turn = 0; turn < round % 3 + 1; ++turn)
                QCoreApplication::processEvents();
        }
        QTRY_COMPARE_WITH_TIMEOUT(got, sent, 3000);
    }

    // Datagrams read many at a time keep their own bytes, sender and
    // order: from one byte to the largest UDP datagram, two senders
    // interleaved, more than one read batch in a burst.
    void aBurstKeepsEachDatagramItsOwn()
    {
        auto endpoint = UdpEndpoint::acquire(47012);
        QVERIFY(endpoint->bind());
        auto a = UdpEndpoint::acquire(47013);
        auto b = UdpEndpoint::acquire(47014);
        QList<QByteArray> sent;
        QList<quint16> from;
        for (int i = 0; i < 100; ++i) {
            const int size = i % 10 == 9 ? 65507 - i : 1 + (i * 97) % 1400;
            QByteArray d(size, char('A' + i % 26));
            d.replace(0, qMin(size, 4), QByteArray::number(i).left(size));
            sent.append(d);
            from.append(i % 3 ? 47013 : 47014);
        }
        QList<QByteArray> got;
        QList<quint16> gotFrom;
        connect(endpoint.get(), &UdpEndpoint::datagramReceived, this,
                [&](const QByteArray &data, const QHostAddress &sender, quint16 port) {
                    QCOMPARE(sender, QHostAddress(QHostAddress::LocalHost));
                    got.append(data);
                    gotFrom.append(port);
                });
        // All of them wait in the socket before the first read.
        for (int i = 0; i < sent.size(); ++i)
            QVERIFY((from[i] == 47013 ? a : b)->sendTo(sent[i], QHostAddress::LocalHost, 47012));
        QTRY_COMPARE(got.size(), sent.size());
        for (int i = 0; i < sent.size(); ++i) {
            QVERIFY2(got[i] == sent[i], qPrintable(QStringLiteral("datagram %1").arg(i)));
            QCOMPARE(gotFrom[i], from[i]);
        }
    }
};

QTEST_GUILESS_MAIN(UdpEndpointTest)
#include "tst_udp_endpoint.moc"
