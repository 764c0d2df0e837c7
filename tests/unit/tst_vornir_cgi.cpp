// The camera CGI request text, and the TCP exchange that carries it, against
// a scripted server on 127.0.0.1.
#include "camera/CgiRequest.h"
#include "model/CameraText.h"
#include "platform/TcpExchange.h"
#include "support/Fixtures.h"

#include <QElapsedTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>
#include <functional>
#include <memory>

namespace {

// Builds the path under the vornir folder of the test data and returns that fixture's raw bytes.
QByteArray fixture(const char *name)
{
    return rawFixture(QStringLiteral("vornir/") + QLatin1String(name));
}

// Accepts connections on 127.0.0.1 and hands each to a script; keeps what
// the client sent.
class ScriptedServer : public QTcpServer {
public:
    // The readyRead hookup is made before the script runs, so bytes the client sends while the
    // script writes or closes still reach received. Listening on port 0 lets the system pick a
    // free port, which the tests read back through serverPort().
    explicit ScriptedServer(std::function<void(QTcpSocket *)> script) : m_script(std::move(script))
    {
        connect(this, &QTcpServer::newConnection, this, [this]() {
            // The loop takes every pending connection, so several clients that arrive before one
            // newConnection is handled each get the script.
            while (QTcpSocket *s = nextPendingConnection()) {
                connect(s, &QTcpSocket::readyRead, this, [this, s]() { received += s->readAll(); });
                m_script(s);
            }
        });
        listen(QHostAddress::LocalHost, 0);
    }
    // Every byte any client sent, in arrival order, across all connections.
    QByteArray received;

private:
    std::function<void(QTcpSocket *)> m_script;
};

// Shared by the test and the completion callback; done turns true only when the callback has run.
struct Outcome {
    bool done = false;
    TcpExchangeResult result;
};

// Starts the exchange and returns at once, so the caller must spin the event loop (the QTRY
// macros) before reading the outcome. The callback holds its own shared_ptr, so the Outcome
// outlives this function until the callback has run.
std::shared_ptr<Outcome> run(quint16 port, const QByteArray &request, int lines, TcpTimeouts timeouts,
                             QObject *context = nullptr)
{
    auto out = std::make_shared<Outcome>();
    tcpExchangeDetailed(QStringLiteral("127.0.0.1"), port, request, lines, timeouts, context,
                        [out](const TcpExchangeResult &r) {
                            out->done = true;
                            out->result = r;
                        });
    return out;
}

} // namespace

class VornirCgiTest : public QObject {
    Q_OBJECT
private slots:
    // One charset for every test in the class, so the encoded names match the fixtures' bytes.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void deviceNameRequestIsByteExact()
    {
        const QByteArray text = buildCameraCgiRequest(QStringLiteral("192.168.1.41"),
                                                      setSysInfoDevIdPath(QStringLiteral("Front Door")),
                                                      QStringLiteral("admin"), QStringLiteral("plumo"));
        QCOMPARE(text, fixture("cgi_devname.txt"));
        // ExtraEmptyLine adds one more CRLF after the blank line that ends the head. The last
        // header ends in a Base64 pad, since the 11 bytes of "admin:plumo" become 16 Base64
        // characters ending in one '='.
        const QByteArray extra = buildCameraCgiRequest(QStringLiteral("192.168.1.41"), QStringLiteral("/x"),
                                                       QStringLiteral("admin"), QStringLiteral("plumo"),
                                                       CgiHeadEnd::ExtraEmptyLine);
        QVERIFY(extra.endsWith("=\r\n\r\n\r\n"));
    }

    void nameCannotChangeTheRequest_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("query");
        // Each name must stay inside the -devid value. Here "a&-devid=b" becomes "a%26-devid%3Db",
        // so '&' and '=' cannot start a second parameter.
        QTest::newRow("another parameter") << "a&-devid=b" << QByteArray("-devid=a%26-devid%3Db");
        QTest::newRow("line break") << "a\r\nHost: evil" << QByteArray("-devid=a%0D%0AHost%3A%20evil");
        QTest::newRow("fragment and space") << "x #1" << QByteArray("-devid=x%20%231");
        QTest::newRow("percent stays data") << "100%" << QByteArray("-devid=100%25");
        // The name goes out as UTF-8 bytes, and each byte is percent-encoded: é is C3 A9.
        QTest::newRow("camera text as UTF-8") << "Café" << QByteArray("-devid=Caf%C3%A9");
        // Unreserved characters (letters, digits, '-', '_', '.', '~') pass through as they are.
        QTest::newRow("unreserved kept") << "a-b_c.d~e" << QByteArray("-devid=a-b_c.d~e");
    }
    void nameCannotChangeTheRequest()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, query);
        const QByteArray text = buildCameraCgiRequest(QStringLiteral("10.0.0.5"), setSysInfoDevIdPath(name),
                                                      QStringLiteral("admin"), QString());
        // Only the request line carries the query, so the test cuts the text at its first CRLF.
        const QByteArray firstLine = text.left(text.indexOf("\r\n"));
        QCOMPARE(firstLine, "GET /cgi-bin/hi3510/param.cgi?cmd=setsysinfo&" + query + " HTTP/1.1");
        // Nine CRLFs whatever the name holds: an encoded name can never add a header line or end
        // the head early.
        QCOMPARE(text.count("\r\n"), 9);
    }

    void headerValuesStayOneLine()
    {
        // A raw path with blanks or breaks, a host text with a break and a
        // login far longer than one Base64 line.
        const QByteArray text = buildCameraCgiRequest(QStringLiteral("10.0.0.5\r\nX: y"), QStringLiteral("/a b\r\nc"),
                                                      QString(60, u'u'), QString(60, u'p'));
        // The same nine CRLFs as a plain request, even with breaks in both the path and the host
        // text.
        QCOMPARE(text.count("\r\n"), 9);
        // The raw path is percent-encoded like a query value: the blank becomes %20 and CR LF
        // become %0D%0A.
        QVERIFY(text.startsWith("GET /a%20b%0D%0Ac HTTP/1.1\r\n"));
        QVERIFY(text.contains("\r\nHost: 10.0.0.5X:y\r\n"));
        // 21 is the length of "Authorization: Basic "; splitting at '\r' keeps the value up to its
        // line end.
        const QByteArray auth = text.mid(text.indexOf("Authorization: Basic ") + 21).split('\r').first();
        // The 121-byte login decodes whole from one line, so the Base64 value is written without
        // line wrapping.
        QCOMPARE(QByteArray::fromBase64(auth), QByteArray(60, 'u') + ':' + QByteArray(60, 'p'));
    }

    void readsTheAskedLines()
    {
        ScriptedServer server([](QTcpSocket *s) {
            // The server sends five lines; the client asks for four, so "more" is never read.
            s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nvar devid=\"x\";\r\nmore\r\n");
        });
        const QByteArray request = fixture("cgi_devname.txt");
        // The two time limits are in milliseconds; the second is the wait for each line, as
        // missingLinesAreEmpty shows.
        auto out = run(server.serverPort(), request, 4, {2000, 2000});
        // Even against a ready local server, the callback never runs inside tcpExchangeDetailed
        // itself.
        QVERIFY(!out->done); // never inside the call
        QTRY_VERIFY(out->done);
        // Lines come back without their CRLF, and the blank line that ends the head is kept as an
        // empty string.
        QCOMPARE(out->result.lines,
                 (QStringList{"HTTP/1.1 200 OK", "Content-Type: text/plain", "", "var devid=\"x\";"}));
        QVERIFY(out->result.connected && out->result.sent);
        QVERIFY(out->result.error.isEmpty());
        // The server must get the request byte for byte, with nothing added or cut.
        QTRY_COMPARE(server.received, request);
    }

    void missingLinesAreEmpty_data()
    {
        QTest::addColumn<bool>("closes");
        QTest::newRow("server closes after one line") << true;
        QTest::newRow("server goes quiet after one line") << false;
    }
    void missingLinesAreEmpty()
    {
        QFETCH(bool, closes);
        ScriptedServer server([closes](QTcpSocket *s) {
            s->write("HTTP/1.1 401 Unauthorized\r\npartial");
            if (closes)
                s->disconnectFromHost();
        });
        QElapsedTimer clock;
        clock.start();
        // A 300 ms line limit, well under the 2000 ms one, lets the quiet case end quickly.
        auto out = run(server.serverPort(), "GET / HTTP/1.1\r\n\r\n", 4, {2000, 300});
        QTRY_VERIFY(out->done);
        // A closed connection gives its unfinished last line; a quiet one
        // ends after the line time limit.
        const QStringList expected = closes ? QStringList{"HTTP/1.1 401 Unauthorized", "partial", "", ""}
                                            : QStringList{"HTTP/1.1 401 Unauthorized", "", "", ""};
        // The list always holds as many lines as asked, padded with empty strings; without a line
        // break only a closed connection yields "partial".
        QCOMPARE(out->result.lines, expected);
        // Getting fewer lines than asked sets an error in both cases.
        QVERIFY(!out->result.error.isEmpty());
        // Under 1500 ms shows the quiet server was cut off by the 300 ms line limit and not by the
        // 2000 ms one.
        QVERIFY(clock.elapsed() < 1500);
    }

    void refusedConnectionGivesEmptyLines()
    {
        quint16 port = 0;
        {
            // The probe takes a free port and closes at the end of the block, so nothing listens
            // there and the connection is refused.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        auto out = run(port, "GET / HTTP/1.1\r\n\r\n", 3, {1000, 1000});
        QTRY_VERIFY(out->done);
        // A refused connection still gives one empty string for each of the three lines asked.
        QCOMPARE(out->result.lines, (QStringList{"", "", ""}));
        QVERIFY(!out->result.connected && !out->result.sent);
        QVERIFY(!out->result.error.isEmpty());
    }

    void noLinesToReadEndsOnceWritten()
    {
        ScriptedServer server([](QTcpSocket *) {});
        // 20000 bytes need more than one write, so the exchange must wait until the last byte is
        // out.
        const QByteArray request(20000, 'r'); // more than one write
        // With zero lines asked, the exchange ends once everything is written; the 50 ms line
        // limit plays no part.
        auto out = run(server.serverPort(), request, 0, {2000, 50});
        QTRY_VERIFY(out->done);
        QVERIFY(out->result.sent);
        QVERIFY(out->result.lines.isEmpty());
        // No error, since no line was asked and none is missing.
        QVERIFY(out->result.error.isEmpty());
        QTRY_COMPARE(server.received.size(), request.size());
    }

    void endlessLineIsCut()
    {
        // 70000 bytes with no line break, and the server keeps the connection open.
        ScriptedServer server([](QTcpSocket *s) { s->write(QByteArray(70000, 'x')); });
        auto out = run(server.serverPort(), "GET / HTTP/1.1\r\n\r\n", 1, {2000, 2000});
        QTRY_VERIFY(out->done);
        QCOMPARE(out->result.lines.size(), 1);
        // The line is cut at 64 * 1024 = 65536 characters, which ends the exchange without waiting
        // for a break or a close.
        QCOMPARE(out->result.lines.first().size(), 64 * 1024);
    }

    void destroyedContextCallsNothing()
    {
        ScriptedServer server([](QTcpSocket *) {}); // never answers
        auto context = std::make_unique<QObject>();
        auto out = run(server.serverPort(), "GET / HTTP/1.1\r\n\r\n", 2, {2000, 200}, context.get());
        // The context is destroyed at about 50 ms, before the 200 ms line limit runs out.
        QTest::qWait(50);
        context.reset();
        // 400 ms more passes that line limit, so the callback would have run by now had the
        // context not been destroyed.
        QTest::qWait(400);
        QVERIFY(!out->done);
    }

    void plainCallbackGetsTheLines()
    {
        ScriptedServer server([](QTcpSocket *s) { s->write("HTTP/1.1 200 OK\r\n"); });
        QStringList lines;
        bool called = false;
        // The plain form gives only the lines, padded like the detailed form: two asked, one sent,
        // so the second is empty.
        tcpExchange(QStringLiteral("127.0.0.1"), server.serverPort(), "GET / HTTP/1.1\r\n\r\n", 2, {1000, 200}, nullptr,
                    [&](const QStringList &l) {
                        called = true;
                        lines = l;
                    });
        QTRY_VERIFY(called);
        QCOMPARE(lines, (QStringList{"HTTP/1.1 200 OK", ""}));
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this file.
QTEST_GUILESS_MAIN(VornirCgiTest)
#include "tst_vornir_cgi.moc"
