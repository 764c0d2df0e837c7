// HttpGetText against a small HTTP server on loopback.
#include "platform/HttpGet.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// Answers every request with a fixed body, or never when silent; keeps the
// request texts it saw.
class TinyServer : public QObject {
public:
    // Listens on loopback with no port given, so the system picks a free port; url() reads it back
    // from serverPort().
    explicit TinyServer(QByteArray body, bool silent = false) : m_body(std::move(body)), m_silent(silent)
    {
        QVERIFY(m_server.listen(QHostAddress::LocalHost));
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            QTcpSocket *s = m_server.nextPendingConnection();
            // Bytes are added to m_buffer across readyRead calls until the blank line that ends
            // the head arrives, so a request split over several reads is recorded once. In silent
            // mode the buffer only grows and no answer is written, so the client has to give up on
            // its own timeout.
            connect(s, &QTcpSocket::readyRead, s, [this, s]() {
                m_buffer += s->readAll();
                if (!m_buffer.contains("\r\n\r\n") || m_silent)
                    return;
                // The whole request head is kept, so tests can count and compare its header lines
                // afterwards.
                requests.append(m_buffer);
                m_buffer.clear();
                // Content-Length is the body's size; for "hello" it is 5. With "Connection: close"
                // and the disconnect below, the reply ends both by its length and by the peer
                // closing.
                s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(m_body.size())
                         + "\r\nConnection: close\r\n\r\n" + m_body);
                s->disconnectFromHost();
            });
        });
    }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/api/userip.aspx").arg(m_server.serverPort()); }
    QList<QByteArray> requests;

private:
    QTcpServer m_server;
    QByteArray m_body;
    QByteArray m_buffer;
    bool m_silent;
};

// Starts HttpGetText, then turns the event loop with qWait in 10 ms steps until the callback has
// filled out, or until timeoutMs plus 5000 ms have passed. If the callback never ran, it returns a
// result with ok false marked "<no callback>".
HttpGetResult fetch(QNetworkAccessManager &nam, const QString &url, int timeoutMs, const QString &user = {},
                    const QString &pwd = {})
{
    std::optional<HttpGetResult> out;
    QObject context;
    // The callback captures out by reference, so it has to run before fetch returns; the wait loop
    // below keeps fetch alive until then.
    HttpGetText(&nam, url, timeoutMs, user, pwd, &context, [&](const HttpGetResult &r) { out = r; });
    QElapsedTimer clock;
    clock.start();
    while (!out && clock.elapsed() < timeoutMs + 5000)
        QTest::qWait(10);
    return out.value_or(HttpGetResult{false, "<no callback>", 0, {}});
}

// Splits on LF and matches "name:" at the start of each line without regard to case, so
// "authorization: x" counts for "Authorization". The CR left at each line's end does not matter,
// because only the line's start is compared.
int headerCount(const QByteArray &request, const QByteArray &name)
{
    int n = 0;
    for (const QByteArray &line : request.split('\n'))
        if (line.toLower().startsWith(name.toLower() + ':'))
            ++n;
    return n;
}

} // namespace

class HttpGetTest : public QObject {
    Q_OBJECT
private slots:
    // A user or a password alone is enough for one Authorization header; only the row with neither
    // expects none.
    void credentialsAndAgent_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("authHeaders");
        QTest::newRow("neither") << QString() << QString() << 0;
        QTest::newRow("user only") << QStringLiteral("admin") << QString() << 1;
        QTest::newRow("password only") << QString() << QStringLiteral("pw") << 1;
        QTest::newRow("both") << QStringLiteral("admin") << QStringLiteral("pw") << 1;
    }
    void credentialsAndAgent()
    {
        QFETCH(QString, user);
        QFETCH(QString, password);
        QFETCH(int, authHeaders);
        TinyServer server("hello");
        QNetworkAccessManager nam;
        const HttpGetResult r = fetch(nam, server.url(), 3000, user, password);
        QVERIFY(r.ok);
        QCOMPARE(r.text, QByteArray("hello"));
        QCOMPARE(server.requests.size(), 1);
        const QByteArray &req = server.requests.first();
        QCOMPARE(headerCount(req, "Authorization"), authHeaders);
        QVERIFY(req.contains("User-Agent: MyIP\r\n"));
        // The expected value is Basic with the Base64 of "user:password". For the "user only" row,
        // that is the Base64 of "admin:".
        if (authHeaders)
            QVERIFY(req.contains("Authorization: Basic " + (user + ':' + password).toUtf8().toBase64() + "\r\n"));
    }

    void bodyUpToFirstZeroByte()
    {
        // The explicit size of 16 keeps the zero byte and "trailing" in the body; the expected
        // text stops just before the zero byte.
        TinyServer server(QByteArray("1.2.3.4\0trailing", 16));
        QNetworkAccessManager nam;
        QCOMPARE(fetch(nam, server.url(), 3000).text, QByteArray("1.2.3.4"));
    }

    void atMost512000Bytes()
    {
        // The body is 600000 bytes, and the text handed back is cut to its first 512000.
        TinyServer server(QByteArray(600000, 'a'));
        QNetworkAccessManager nam;
        QCOMPARE(fetch(nam, server.url(), 5000).text.size(), 512000);
    }

    void failures_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        // A 200 answer with an empty body counts as a failure. Compare
        // zeroByteFirstIsAnEmptyAnswer, where a body that is present but starts with a zero byte
        // gives ok with empty text.
        QTest::newRow("empty answer") << QByteArray() << false;
        QTest::newRow("no answer in time") << QByteArray("late") << true;
    }
    void failures()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        TinyServer server(body, silent);
        QNetworkAccessManager nam;
        QElapsedTimer clock;
        clock.start();
        const HttpGetResult r = fetch(nam, server.url(), 700);
        QVERIFY(!r.ok);
        QVERIFY(r.text.isEmpty());
        // With a 700 ms timeout, finishing under 4000 ms shows that HttpGetText's own timeout
        // ended the request, not fetch's extra 5000 ms wait.
        QVERIFY(clock.elapsed() < 4000);
    }

    // A body that starts with a zero byte still is an answer: true, with
    // an empty text.
    void zeroByteFirstIsAnEmptyAnswer()
    {
        TinyServer server(QByteArray("\0abc", 4));
        QNetworkAccessManager nam;
        const HttpGetResult r = fetch(nam, server.url(), 3000);
        QVERIFY(r.ok);
        QVERIFY(r.text.isEmpty());
    }

    void unreachable()
    {
        QNetworkAccessManager nam;
        // Nothing is expected to listen on port 1 of loopback, so the connection fails and ok must
        // be false.
        const HttpGetResult r = fetch(nam, QStringLiteral("http://127.0.0.1:1/"), 2000);
        QVERIFY(!r.ok);
    }
};

QTEST_GUILESS_MAIN(HttpGetTest)
#include "tst_http_get.moc"
