// The bounded raw exchange: a reply ends at its Content-Length or its last
// chunk even when the peer keeps the connection, a pause is no end (only the
// deadline is), a flood is cut at the byte cap, a silent peer ends at the
// deadline, and a write-only request reports once sent.
#include "platform/RawHttpExchange.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>

namespace {

// Loopback server that adds the bytes of every accepted socket into received, and calls the
// handler once, the first time the bytes seen hold a blank line ending the request head.
class Peer : public QTcpServer {
public:
    explicit Peer(std::function<void(QTcpSocket *)> onRequest) : m_onRequest(std::move(onRequest))
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s]() {
                    received += s->readAll();
                    // m_answered keeps the handler to a single call per Peer, even when more bytes
                    // or connections arrive later.
                    if (received.contains("\r\n\r\n") && !m_answered) {
                        m_answered = true;
                        m_onRequest(s);
                    }
                });
            }
        });
        // Port 0 lets the system pick a free port, which the tests read back with serverPort().
        listen(QHostAddress::LocalHost, 0);
    }
    QByteArray received;

private:
    std::function<void(QTcpSocket *)> m_onRequest;
    bool m_answered = false;
};

// Runs one exchange and waits up to 20 s for its report, then 100 ms more so that a late second
// report is caught; anything but exactly one report aborts the test run. The clock, if given,
// starts just before the request.
RawExchangeResult exchange(quint16 port, const RawExchangeLimits &limits, QElapsedTimer *clock = nullptr)
{
    RawExchangeResult out;
    int calls = 0;
    // Passed as the exchange's context and destroyed when this call returns.
    QObject context;
    if (clock)
        clock->start();
    rawHttpExchange(QStringLiteral("127.0.0.1"), port, "GET / HTTP/1.1\r\n\r\n", limits, &context,
                    [&](const RawExchangeResult &r) {
                        out = r;
                        ++calls;
                    });
    QElapsedTimer waited;
    waited.start();
    while (calls == 0 && waited.elapsed() < 20000)
        QTest::qWait(20);
    QTest::qWait(100);
    if (calls != 1)
        qFatal("reported %d times", calls);
    return out;
}

} // namespace

class TstRawHttpExchange : public QObject {
    Q_OBJECT
private slots:
    void completeAtContentLengthWhileTheConnectionStaysOpen()
    {
        // Content-Length 5 while the peer never closes: ending well under 5 s, against a 10 s
        // deadline, shows the reply ended at its length and not at the deadline.
        Peer peer([](QTcpSocket *s) { s->write("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello"); });
        RawExchangeLimits limits;
        limits.deadlineMs = 10000;
        QElapsedTimer clock;
        const RawExchangeResult r = exchange(peer.serverPort(), limits, &clock);
        QCOMPARE(r.reply, QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 5\r\n\r\nhello"));
        QVERIFY(r.error.isEmpty());
        QVERIFY(clock.elapsed() < 5000);
    }

    void floodIsCutAtTheCap()
    {
        // A 512 KiB body against a 4096-byte cap: exactly 4096 bytes are kept and capped is set.
        Peer peer([](QTcpSocket *s) { s->write("HTTP/1.0 200 OK\r\n\r\n" + QByteArray(512 * 1024, 'x')); });
        RawExchangeLimits limits;
        limits.maxBytes = 4096;
        const RawExchangeResult r = exchange(peer.serverPort(), limits);
        QVERIFY(r.capped);
        QCOMPARE(r.reply.size(), qsizetype(4096));
    }

    void silentPeerEndsAtTheDeadline()
    {
        // The handler writes nothing, so the only way out is the 800 ms deadline, which leaves an
        // empty reply and an error text.
        Peer peer([](QTcpSocket *) {});
        RawExchangeLimits limits;
        limits.deadlineMs = 800;
        QElapsedTimer clock;
        const RawExchangeResult r = exchange(peer.serverPort(), limits, &clock);
        QVERIFY(r.timedOut);
        QVERIFY(r.reply.isEmpty());
        QVERIFY(!r.error.isEmpty());
        QVERIFY(clock.elapsed() < 8000);
    }

    // One byte every 100 ms keeps data arriving, yet the 1000 ms deadline still ends the exchange,
    // so arriving bytes do not push the deadline back.
    void dripFeedingPeerStillEndsAtTheDeadline()
    {
        QTimer drip;
        QTcpSocket *client = nullptr;
        Peer peer([&](QTcpSocket *s) {
            client = s;
            s->write("HTTP/1.0 200 OK\r\n");
            drip.start(100);
        });
        // The timer writes only after the handler has stored the socket.
        connect(&drip, &QTimer::timeout, this, [&]() {
            if (client)
                client->write("x");
        });
        RawExchangeLimits limits;
        limits.deadlineMs = 1000;
        QElapsedTimer clock;
        const RawExchangeResult r = exchange(peer.serverPort(), limits, &clock);
        QVERIFY(r.timedOut);
        QVERIFY(r.reply.startsWith("HTTP/1.0 200 OK"));
        QVERIFY(clock.elapsed() < 8000);
    }

    void completeAtTheLastChunkWhileTheConnectionStaysOpen()
    {
        Peer peer([](QTcpSocket *s) {
            // A 3-byte chunk first and, after 300 ms, a 2-byte chunk and the zero-length last
            // chunk; the body is the 5 bytes "var x".
            s->write("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nvar\r\n");
            QTimer::singleShot(300, s, [s]() { s->write("2\r\n x\r\n0\r\n\r\n"); });
        });
        RawExchangeLimits limits;
        limits.deadlineMs = 10000;
        QElapsedTimer clock;
        const RawExchangeResult r = exchange(peer.serverPort(), limits, &clock);
        QVERIFY(!r.timedOut);
        QVERIFY(r.read.complete());
        QCOMPARE(r.read.body, QByteArray("var x"));
        QVERIFY(clock.elapsed() < 5000);
    }

    // A camera that pauses mid-answer (a slow scan) has not finished: the
    // answer is read on after the pause, and a peer that stays silent ends
    // at the deadline as timed out, never as a short success.
    void aPauseIsNotTheEnd()
    {
        // No Content-Length, so the body ends when the peer closes; the 2 s pause falls inside the
        // 10 s deadline.
        Peer peer([](QTcpSocket *s) {
            s->write("HTTP/1.0 200 OK\r\n\r\nvar a=1;\r\n");
            QTimer::singleShot(2000, s, [s]() {
                s->write("var b=2;\r\n");
                s->disconnectFromHost();
            });
        });
        RawExchangeLimits limits;
        limits.deadlineMs = 10000;
        const RawExchangeResult r = exchange(peer.serverPort(), limits);
        QVERIFY(!r.timedOut);
        QVERIFY(r.read.complete());
        QCOMPARE(r.read.body, QByteArray("var a=1;\r\nvar b=2;\r\n"));

        // Same start, but the peer never closes; at 1.5 s the exchange is timed out and the read
        // is not complete.
        Peer stalls([](QTcpSocket *s) { s->write("HTTP/1.0 200 OK\r\n\r\nvar a=1;\r\n"); });
        limits.deadlineMs = 1500;
        const RawExchangeResult cut = exchange(stalls.serverPort(), limits);
        QVERIFY(cut.timedOut);
        QVERIFY(!cut.read.complete());
    }

    void closedInsideTheAnswerIsCutShort()
    {
        Peer peer([](QTcpSocket *s) {
            // Content-Length 50 with only 5 bytes before the close, so the read ends Malformed and
            // an error is given.
            s->write("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nshort");
            s->disconnectFromHost();
        });
        const RawExchangeResult r = exchange(peer.serverPort(), RawExchangeLimits{});
        QCOMPARE(r.read.state, HttpReadState::Malformed);
        QVERIFY(!r.error.isEmpty());
    }

    void writeOnlyReportsOnceSent()
    {
        Peer peer([](QTcpSocket *) {});
        RawExchangeLimits limits;
        // With readReply off, the report comes once the request is written; the peer still has to
        // receive the request.
        limits.readReply = false;
        const RawExchangeResult r = exchange(peer.serverPort(), limits);
        QVERIFY(r.sent);
        QVERIFY(r.error.isEmpty());
        // Polled, because the report can come before the peer has read the request.
        QTRY_VERIFY_WITH_TIMEOUT(peer.received.startsWith("GET / HTTP/1.1"), 5000);
    }

    void nothingListening()
    {
        // Port 1 on loopback has no listener here, so connected stays false and an error text is
        // set.
        const RawExchangeResult r = exchange(1, RawExchangeLimits{});
        QVERIFY(!r.connected);
        QVERIFY(!r.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TstRawHttpExchange)
#include "tst_raw_http_exchange.moc"
