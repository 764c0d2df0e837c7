// SPDX-License-Identifier: GPL-3.0-or-later
//
// The HTTP answer reader, byte for byte: where an answer ends (its length,
// its last chunk, the peer closing), what its body is once chunked coding is
// removed, and which byte sequences can never be a whole answer. Each row is
// also fed one byte at a time, so that no split point reads differently.
#include "platform/HttpReplyReader.h"
#include "platform/RawHttpExchange.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using State = HttpReadState;
// Registers the types so they can be QTest data columns; State is only an alias for HttpReadState.
Q_DECLARE_METATYPE(HttpReadState)
Q_DECLARE_METATYPE(HttpFraming)

namespace {

// A copy of exactly the bytes' size, so that a sanitizer sees a read past
// them.
HttpReplyRead readExact(const QByteArray &bytes, HttpStreamEnd end)
{
    const QByteArray copy(bytes.constData(), bytes.size());
    return readHttpReply(copy, end);
}

} // namespace

class TstHttpReplyReader : public QObject {
    Q_OBJECT
private slots:
    // Each row is read twice: "open" is the state expected while more bytes could still come, and
    // "closed" is the state expected once the peer has ended the stream.
    void answers_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<State>("open");   // while the connection is still open
        QTest::addColumn<State>("closed"); // once the peer closed it
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<HttpFraming>("framing");

        QTest::newRow("length met") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello")
                                    << State::Complete << State::Complete << 200 << QByteArray("hello")
                                    << HttpFraming::Length;
        // Reading stops at Content-Length, so "EXTRA" is not part of the body and the answer is
        // already whole.
        QTest::newRow("bytes after the length ignored")
            << QByteArray("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nokEXTRA") << State::Complete << State::Complete
            << 200 << QByteArray("ok") << HttpFraming::Length;
        // Three bytes are declared and two arrived. While the stream is open this is Incomplete;
        // after the close, nothing more can come, so it is Malformed.
        QTest::newRow("length short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nok")
                                      << State::Incomplete << State::Malformed << 200 << QByteArray("ok")
                                      << HttpFraming::Length;
        QTest::newRow("length zero") << QByteArray("HTTP/1.1 401 Unauthorized\r\nContent-Length: 0\r\n\r\n")
                                     << State::Complete << State::Complete << 401 << QByteArray()
                                     << HttpFraming::Length;
        // A length that does not parse is Malformed at once, even while open, and the framing
        // stays Close.
        QTest::newRow("length not a number") << QByteArray("HTTP/1.1 200 OK\r\ncontent-length: x\r\n\r\n")
                                             << State::Malformed << State::Malformed << 200 << QByteArray()
                                             << HttpFraming::Close;
        QTest::newRow("length negative") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n")
                                         << State::Malformed << State::Malformed << 200 << QByteArray()
                                         << HttpFraming::Close;
        // With no length and no chunked coding, only the close ends the body, so the open read
        // stays Incomplete.
        QTest::newRow("no length: the close ends it")
            << QByteArray("HTTP/1.0 200 OK\r\n\r\nvar ssid=\"x\";\r\n") << State::Incomplete << State::Complete << 200
            << QByteArray("var ssid=\"x\";\r\n") << HttpFraming::Close;
        QTest::newRow("LF-only lines") << QByteArray("HTTP/1.0 200 OK\nContent-Length: 2\n\nok") << State::Complete
                                       << State::Complete << 200 << QByteArray("ok") << HttpFraming::Length;
        // The first chunk has size 5 and holds "var s". The second has size B, which is 11 in hex;
        // the ";ext=1" extension is skipped, and its 11 bytes are sid="Net"; plus LF. The size-0
        // chunk then ends the body.
        QTest::newRow("chunked")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                          "5\r\nvar s\r\nB;ext=1\r\nsid=\"Net\";\n\r\n0\r\n\r\n")
            << State::Complete << State::Complete << 200 << QByteArray("var ssid=\"Net\";\n") << HttpFraming::Chunked;
        // "Chunked" matches without regard to case, LF alone ends lines, and the trailer after the
        // last chunk is read past and left out of the body.
        QTest::newRow("chunked with trailers and LF line ends")
            << QByteArray("HTTP/1.1 200 OK\nTransfer-Encoding: Chunked\n\n2\nok\n0\nX-Trailer: 1\n\n")
            << State::Complete << State::Complete << 200 << QByteArray("ok") << HttpFraming::Chunked;
        // Chunked coding decides the framing even though a Content-Length of 99 is present.
        QTest::newRow("chunked wins over a length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n")
            << State::Complete << State::Complete << 200 << QByteArray("ok") << HttpFraming::Chunked;
        QTest::newRow("chunked without the last chunk")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n2\r\nok\r\n") << State::Incomplete
            << State::Malformed << 200 << QByteArray("ok") << HttpFraming::Chunked;
        // Size "a" is 10 bytes in hex, but only "ok" arrived; the body holds what was read so far.
        QTest::newRow("chunked cut inside a chunk")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\na\r\nok") << State::Incomplete
            << State::Malformed << 200 << QByteArray("ok") << HttpFraming::Chunked;
        QTest::newRow("chunk size not hex")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\nok\r\n0\r\n\r\n")
            << State::Malformed << State::Malformed << 200 << QByteArray() << HttpFraming::Chunked;
        // Size 1 takes "o", and then a line end is expected where "k" stands, so the answer is
        // Malformed with the body read up to that point.
        QTest::newRow("chunk longer than its size")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1\r\nok\r\n0\r\n\r\n")
            << State::Malformed << State::Malformed << 200 << QByteArray("o") << HttpFraming::Chunked;
        // Hex ffffffffff is 1099511627775 bytes, and such a size is refused at once, even while
        // the stream is still open.
        QTest::newRow("chunk size past any answer")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nffffffffff\r\n") << State::Malformed
            << State::Malformed << 200 << QByteArray() << HttpFraming::Chunked;
        // A coding list other than chunked alone cannot be read, so the answer is Malformed with
        // Close framing.
        QTest::newRow("a coding that is not read")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n2\r\nok\r\n0\r\n\r\n")
            << State::Malformed << State::Malformed << 200 << QByteArray() << HttpFraming::Close;
        // The 100 Continue head is passed over; status, body and framing come from the answer that
        // follows it.
        QTest::newRow("100 Continue, then the answer")
            << QByteArray("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 500 Internal Server Error\r\nContent-Length: 3\r\n\r\nbad")
            << State::Complete << State::Complete << 500 << QByteArray("bad") << HttpFraming::Length;
        // A 204 has no body, so it is whole without any length or close.
        QTest::newRow("204 has no body") << QByteArray("HTTP/1.1 204 No Content\r\n\r\n") << State::Complete
                                         << State::Complete << 204 << QByteArray() << HttpFraming::NoBody;
        QTest::newRow("head cut short") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << State::Incomplete
                                        << State::Malformed << 200 << QByteArray() << HttpFraming::Close;
        // The status line is not finished, so no status code is read yet and status stays 0.
        QTest::newRow("status line cut short") << QByteArray("HTTP/1.1 2") << State::Incomplete << State::Malformed
                                               << 0 << QByteArray() << HttpFraming::Close;
        // Bytes that do not start like an HTTP status line keep status 0. The whole stream is the
        // body, and it is whole only once the stream is closed.
        QTest::newRow("no HTTP: a bare ok") << QByteArray("ok\r\n") << State::Incomplete << State::Complete << 0
                                            << QByteArray("ok\r\n") << HttpFraming::Close;
        QTest::newRow("no HTTP: garbage status") << QByteArray("SPAM 99 \x01\x02\xff nonsense\r\n\r\n")
                                                 << State::Incomplete << State::Complete << 0
                                                 << QByteArray("SPAM 99 \x01\x02\xff nonsense\r\n\r\n")
                                                 << HttpFraming::Close;
        // A two-digit code is not taken as a status line, so the reply reads like the bytes that
        // are not HTTP.
        QTest::newRow("status code of two digits") << QByteArray("HTTP/1.1 20 OK\r\n\r\n") << State::Incomplete
                                                   << State::Complete << 0 << QByteArray("HTTP/1.1 20 OK\r\n\r\n")
                                                   << HttpFraming::Close;
        // An empty stream that is closed is Malformed, not an empty answer.
        QTest::newRow("nothing") << QByteArray() << State::Incomplete << State::Malformed << 0 << QByteArray()
                                 << HttpFraming::Close;
    }

    void answers()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(State, open);
        QFETCH(State, closed);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(HttpFraming, framing);

        const HttpReplyRead o = readExact(bytes, HttpStreamEnd::Open);
        QCOMPARE(o.state, open);
        const HttpReplyRead c = readExact(bytes, HttpStreamEnd::Closed);
        QCOMPARE(c.state, closed);
        QCOMPARE(c.statusCode, status);
        QCOMPARE(c.body, body);
        // Framing is not compared for Malformed reads without a status, such as "status line cut
        // short" and "nothing".
        if (c.state != State::Malformed || status != 0)
            QCOMPARE(c.framing, framing);
        // A problem text is set exactly when the read is Malformed, and never otherwise.
        QCOMPARE(c.state == State::Malformed, !c.problem.isEmpty());
        if (c.state == State::Complete && status != 0)
            QVERIFY(c.headComplete);
        // The exchange's check on whether a reply is whole must agree with the reader's
        // open-stream state for every row.
        QCOMPARE(rawHttpReplyComplete(bytes), open == State::Complete);
    }

    // An answer is whole only once its last byte is in, whatever the split;
    // no prefix of an open stream is ever taken for the whole answer.
    void everyPrefix_data() { answers_data(); }
    void everyPrefix()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(State, open);
        // Tries each proper prefix, from 0 bytes up to size minus 1, with the stream open. A
        // prefix may be whole only in rows whose answer ignores trailing bytes, such as "bytes
        // after the length ignored", and its body must then equal the full read.
        for (qsizetype n = 0; n < bytes.size(); ++n) {
            const HttpReplyRead r = readExact(bytes.left(n), HttpStreamEnd::Open);
            if (r.state == State::Complete) {
                // Only an answer that ignores what follows its end may be
                // whole before the last byte.
                QVERIFY2(open == State::Complete, qPrintable(QStringLiteral("whole at %1 bytes").arg(n)));
                QCOMPARE(readExact(bytes, HttpStreamEnd::Open).body, r.body);
            }
        }
    }

    void headerValues()
    {
        // Lookup ignores case, and the first match wins, so "content-type" gives "text/plain" and
        // not "second". Blanks around a value are trimmed but inner ones are kept, as in "a b". A
        // line without a colon is skipped, and a missing name gives an empty value.
        const QByteArray head = "Content-Type: text/plain\r\nX-Blank:   a b  \r\nbroken line\r\ncontent-type: second";
        QCOMPARE(httpHeaderValue(head, "content-type"), QByteArray("text/plain"));
        QCOMPARE(httpHeaderValue(head, "X-BLANK"), QByteArray("a b"));
        QCOMPARE(httpHeaderValue(head, "missing"), QByteArray());
    }

    // The fixtures in tests/data/http (also the fuzz seeds): every chunked
    // one reads as the same body as its plain twin.
    void chunkedFixturesMatchTheirPlainTwins()
    {
        const QDir dir(QStringLiteral(CAMSCOUT_TEST_DATA "/http"));
        const QStringList chunked = dir.entryList({QStringLiteral("*-chunked.bin")});
        QVERIFY(!chunked.isEmpty());
        for (const QString &name : chunked) {
            QFile a(dir.filePath(name));
            // The twin's name swaps "-chunked" for "-plain", so "x-chunked.bin" pairs with
            // "x-plain.bin".
            QFile b(dir.filePath(QString(name).replace(QStringLiteral("-chunked"), QStringLiteral("-plain"))));
            QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
            const HttpReplyRead ra = readExact(a.readAll(), HttpStreamEnd::Open);
            const HttpReplyRead rb = readExact(b.readAll(), HttpStreamEnd::Open);
            QVERIFY2(ra.complete() && rb.complete(), qPrintable(name));
            QCOMPARE(ra.body, rb.body);
            // A non-empty body keeps two failed reads, both empty, from passing as equal.
            QVERIFY(!ra.body.isEmpty());
        }
    }
};

QTEST_GUILESS_MAIN(TstHttpReplyReader)
#include "tst_http_reply_reader.moc"
