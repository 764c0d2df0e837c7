// SPDX-License-Identifier: GPL-3.0-or-later
// Where a camera's HTTP head ends is read one way by the exchange (is the
// reply whole?) and by the reply split (where is the body?): the first
// empty line, CR LF or bare LF. A "Content-Length" in the body never
// decides when the reply is whole.
#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"

#include <QtTest>

class TestHttpHeadEnd : public QObject {
    Q_OBJECT
private slots:
    void wholeAsTheSplitReadsIt_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("CR LF head, whole body")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 3\r\n\r\nabc") << true << QByteArray("abc");
        QTest::newRow("CR LF head, body cut")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\nabc") << false << QByteArray("abc");
        QTest::newRow("LF head") << QByteArray("HTTP/1.0 200 OK\ncontent-length:2\n\nab") << true << QByteArray("ab");
        // Found by fuzz_http_reply: the bare LF head ends first, so the
        // length line after it is body text; the exchange used to stop
        // there as if the reply were whole.
        QTest::newRow("length line in the body of an LF head")
            << QByteArray("HTTP/1.0 200 OK\n\nContent-Length: 0\r\n\r\n") << false
            << QByteArray("Content-Length: 0\r\n\r\n");
        QTest::newRow("LF head with a CR LF blank line in its body")
            << QByteArray("HTTP/1.0 200 OK\nContent-Length: 9\n\nab\r\n\r\nxyz") << true << QByteArray("ab\r\n\r\nxyz");
    }

    void wholeAsTheSplitReadsIt()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, whole);
        QFETCH(QByteArray, body);
        QCOMPARE(rawHttpReplyComplete(reply), whole);
        QCOMPARE(wifi::parseHttpReply(reply).body, body);
    }
};

QTEST_GUILESS_MAIN(TestHttpHeadEnd)
#include "tst_http_head_end.moc"
