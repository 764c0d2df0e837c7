// SPDX-License-Identifier: GPL-3.0-or-later
// The lines camscout-cli -v prints: requests and answers with every
// password, key and login masked.
#include "platform/WireLog.h"

#include <QtTest>

class TestWireLog : public QObject {
    Q_OBJECT
private slots:
    void masking_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("shown");
        QTest::newRow("query password")
            << "GET /cgi-bin/set.cgi?user=admin&pwd=s3cret&next=1 HTTP/1.1"
            << "GET /cgi-bin/set.cgi?user=admin&pwd=***&next=1 HTTP/1.1";
        QTest::newRow("dash field") << "GET /param.cgi?cmd=setwireless&-wpa_psk=abc123&-ssid=home HTTP/1.0"
                                    << "GET /param.cgi?cmd=setwireless&-wpa_psk=***&-ssid=home HTTP/1.0";
        QTest::newRow("any case, first field") << "GET /api/checkauth.aspx?Password=Xy&u=1"
                                               << "GET /api/checkauth.aspx?Password=***&u=1";
        QTest::newRow("wep key") << "set wlan key1=0123456789 ssid=x" << "set wlan key1=*** ssid=x";
        QTest::newRow("user info") << "http://admin:hunter2@10.0.0.5/index.html" << "http://admin:***@10.0.0.5/index.html";
        QTest::newRow("authorization") << "Authorization: Basic YWRtaW46aHVudGVyMg==" << "Authorization: Basic ***";
        QTest::newRow("nothing secret") << "GET /get_status.cgi HTTP/1.1" << "GET /get_status.cgi HTTP/1.1";
        QTest::newRow("ssid stays") << "GET /x?ssid=home&channel=6" << "GET /x?ssid=home&channel=6";
    }
    void masking()
    {
        QFETCH(QString, line);
        QFETCH(QString, shown);
        QCOMPARE(maskSecrets(line), shown);
    }

    void firstLine()
    {
        QCOMPARE(wireFirstLine("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok"), QStringLiteral("HTTP/1.1 200 OK"));
        QCOMPARE(wireFirstLine(QByteArray("\x01\x02\x03pwd", 6)), QStringLiteral("(6 bytes)"));
        QCOMPARE(wireFirstLine({}), QStringLiteral("(0 bytes)"));
        QCOMPARE(wireFirstLine(QByteArray(500, 'a')).size(), 200);
        QCOMPARE(wireFirstLine("GET /a?pass=1 HTTP/1.0\r\nAuthorization: Basic eA==\r\n"),
                 QStringLiteral("GET /a?pass=*** HTTP/1.0"));
    }
};

QTEST_GUILESS_MAIN(TestWireLog)
#include "tst_wire_log.moc"
