// The shared UDP endpoint: one socket per port, every subscriber sees every
// datagram, and broadcasts honour the configured target.
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"

#include <QSignalSpy>
#include <QtTest>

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
};

QTEST_GUILESS_MAIN(UdpEndpointTest)
#include "tst_udp_endpoint.moc"
