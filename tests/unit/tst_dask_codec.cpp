// The Dask protocol: requests built and replies read byte for byte.
#include "discovery/dask/DaskCodec.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"

#include <QtTest>

class DaskCodecTest : public QObject {
    Q_OBJECT
private slots:
    // The expected camera name "Kamera Süd" contains a non-ASCII letter, so how it decodes depends
    // on the camera charset; QtTest runs initTestCase before every other test function, which
    // fixes the charset for all of them.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // The search request has no inputs, so the whole datagram is compared byte for byte with the
    // stored fixture.
    void searchRequest() { QCOMPARE(dask::buildSearchRequest(), hexFixture("dask/search_request.hex")); }

    void longReply()
    {
        // parseReply returns a value that is tested for presence and then dereferenced; an empty
        // result means the datagram was dropped.
        const auto info = dask::parseReply(hexFixture("dask/reply_long.hex"));
        QVERIFY(info);
        QCOMPARE(info->nDevType, 2);
        QCOMPARE(info->szMac, QStringLiteral("001A2B3C4D5E"));
        // Both the plain and the formatted MAC come out as the same twelve hex digits without
        // separators.
        QCOMPARE(info->szFmtMac, QStringLiteral("001A2B3C4D5E"));
        QCOMPARE(info->szName, QStringLiteral("Kamera Süd"));
        QCOMPARE(info->szIP, QStringLiteral("192.168.1.20"));
        QCOMPARE(info->szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(info->szGateway, QStringLiteral("192.168.1.1"));
        QCOMPARE(info->szDnsServer, QStringLiteral("8.8.4.4"));
        QCOMPARE(info->szVersion, QStringLiteral("1.2.3.4:5.6.7.8"));
        QCOMPARE(info->Port, quint16(80));
        QCOMPARE(info->IpAss, quint8(1));
        QCOMPARE(info->szDDnsServer, QStringLiteral("ddns.example.net"));
        QCOMPARE(info->szDDnsUser, QStringLiteral("cam0815"));
        QCOMPARE(info->nCnt, 5);
        // Even the long reply leaves the second DNS server empty.
        QVERIFY(info->szDnsServer2.isEmpty());
    }

    void shortReply()
    {
        // The short fixture carries the same address as the long one, reports IpAss 2 and ends
        // before the DDNS fields, so those stay empty.
        const auto info = dask::parseReply(hexFixture("dask/reply_short.hex"));
        QVERIFY(info);
        QCOMPARE(info->IpAss, quint8(2));
        QCOMPARE(info->szIP, QStringLiteral("192.168.1.20"));
        QVERIFY(info->szDDnsServer.isEmpty());
        QVERIFY(info->szDDnsUser.isEmpty());
    }

    // Only the byte value 1 at kOffDhcp gives IpAss 1. Every other value in the rows, including 2
    // and 255, gives 0.
    void dhcpFlag_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("ipAss");
        QTest::newRow("1 on") << 1 << 1;
        QTest::newRow("0 off") << 0 << 0;
        QTest::newRow("2 off") << 2 << 0;
        QTest::newRow("255 off") << 255 << 0;
    }
    void dhcpFlag()
    {
        QFETCH(int, byte);
        QFETCH(int, ipAss);
        QByteArray reply = hexFixture("dask/reply_long.hex");
        // Only one byte of an otherwise valid long reply changes, so parseReply still accepts it
        // and its result can be dereferenced directly.
        reply[dask::kOffDhcp] = char(byte);
        QCOMPARE(int(dask::parseReply(reply)->IpAss), ipAss);
    }

    // Every row must make parseReply return nothing. The rows cover the searcher's own requests,
    // which arrive on the same port, body lengths the parser does not accept, a wrong operation
    // code, data without the magic, an empty datagram and plain text.
    void dropped_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QByteArray len64 = hexFixture("dask/reply_short.hex");
        len64[dask::kOffBodyLength] = 64;
        QByteArray len196 = hexFixture("dask/reply_long.hex");
        // 196 does not fit in a signed char, so it is written through an explicit char cast.
        len196[dask::kOffBodyLength] = char(196);
        QByteArray setOp = hexFixture("dask/reply_long.hex");
        setOp[dask::kOffOp] = 2;
        QTest::newRow("own search request") << hexFixture("dask/search_request.hex");
        QTest::newRow("own set request") << hexFixture("dask/set_request.hex");
        QTest::newRow("body length 64") << len64;
        QTest::newRow("body length 196") << len196;
        QTest::newRow("op 2 with reply length") << setOp;
        // 218 bytes of 'x' have a plausible size but no magic anywhere.
        QTest::newRow("no magic") << QByteArray(218, 'x');
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("Daskom text on the same port") << QByteArray("TORVANQUERY,0");
    }
    void dropped()
    {
        QFETCH(QByteArray, datagram);
        QVERIFY(!dask::parseReply(datagram));
    }

    void truncatedReplyReadsZeros()
    {
        // The header promises a long reply but the datagram ends early: the
        // missing bytes read as zero, nothing is read past the end.
        QByteArray cut = hexFixture("dask/reply_long.hex").left(60);
        cut = QByteArray(cut.constData(), cut.size()); // exact-size buffer
        const auto info = dask::parseReply(cut);
        QVERIFY(info);
        QCOMPARE(info->szIP, QStringLiteral("192.168.1.0"));
        QCOMPARE(info->Port, quint16(0));
        QVERIFY(info->szDDnsUser.isEmpty());
    }

    void magicAnywhere()
    {
        // A datagram with "MO_I" somewhere passes the first test, then fails
        // the operation code at its fixed offset.
        QByteArray d(100, '\0');
        // Bytes 40 to 43 hold the magic, and every other byte, including the operation code, stays
        // zero.
        d.replace(40, 4, "MO_I");
        QVERIFY(!dask::parseReply(d));
    }

    void nameFillingItsField()
    {
        QByteArray reply = hexFixture("dask/reply_long.hex");
        // All 21 bytes of the name field are filled with no terminating zero, and the name still
        // decodes to exactly 21 characters.
        reply.replace(dask::kOffName, 21, QByteArray(21, 'N'));
        QCOMPARE(dask::parseReply(reply)->szName, QString(21, u'N'));
    }

    void setRequest()
    {
        TDevInfo info;
        info.szMac = QStringLiteral("001A2B3C4D5E");
        info.szIP = QStringLiteral("10.0.0.5");
        info.szSubMask = QStringLiteral("255.255.0.0");
        info.szGateway = QStringLiteral("10.0.0.1");
        info.szDnsServer = QStringLiteral("10.0.0.53");
        info.Port = 8080;
        // The user name "administrators" has 14 characters. Parsing the 84-byte command back
        // yields "administrator" (13), so the user field holds at most 13 characters.
        const dask::SetCommand cmd = dask::buildSetCommand(info, QStringLiteral("administrators"), QStringLiteral("secret"));
        QVERIFY(cmd.error.isEmpty());
        QCOMPARE(cmd.bytes, hexFixture("dask/set_request.hex"));
        QCOMPARE(cmd.bytes.size(), 84);

        const auto back = dask::parseSetCommand(cmd.bytes);
        QVERIFY(back);
        QCOMPARE(back->user, QStringLiteral("administrator"));
        QCOMPARE(back->port, quint16(8080));
    }

    void setRequestPort80()
    {
        TDevInfo info;
        info.szIP = info.szSubMask = info.szGateway = info.szDnsServer = QStringLiteral("1.2.3.4");
        info.Port = 80;
        const QByteArray bytes = dask::buildSetCommand(info, {}, {}).bytes;
        // The port is written high byte first: 80 is 0x0050, so 0x00 sits at kSetOffPort and 0x50
        // in the next byte.
        QCOMPARE(quint8(bytes[dask::kSetOffPort]), quint8(0x00));
        QCOMPARE(quint8(bytes[dask::kSetOffPort + 1]), quint8(0x50));
    }

    // Each row spoils one of the four address fields. The label is the wording the error message
    // must use for that field.
    void malformedAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("label");
        QTest::newRow("ip") << "ip" << "IP address";
        QTest::newRow("mask") << "mask" << "subnet mask";
        QTest::newRow("gateway") << "gateway" << "gateway";
        QTest::newRow("dns") << "dns" << "DNS server";
    }
    void malformedAddressSendsNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, label);
        TDevInfo info;
        info.szIP = info.szSubMask = info.szGateway = info.szDnsServer = QStringLiteral("1.2.3.4");
        // The row name selects which field to spoil, and any name not matched earlier falls
        // through to the DNS server.
        QString *target = field == "ip" ? &info.szIP : field == "mask" ? &info.szSubMask
                        : field == "gateway" ? &info.szGateway : &info.szDnsServer;
        *target = QStringLiteral("1.2.3");
        // A three-part address makes buildSetCommand return no bytes at all, plus an error naming
        // the field and the bad text.
        const dask::SetCommand cmd = dask::buildSetCommand(info, {}, {});
        QVERIFY(cmd.bytes.isEmpty());
        QVERIFY2(cmd.error.contains(label), qPrintable(cmd.error));
        QVERIFY(cmd.error.contains(QLatin1String("1.2.3")));
    }

    void cameraReplyRoundTrip()
    {
        // The simulator's encoder and the searcher's decoder agree.
        const auto parsed = dask::parseReply(hexFixture("dask/reply_long.hex"));
        // The encoder writes zeros in the four bytes starting at offset 73, so the expected
        // datagram is the fixture with those bytes cleared. Everything else must match exactly.
        QCOMPARE(dask::buildReply(*parsed, true), hexFixture("dask/reply_long.hex").replace(73, 4, QByteArray(4, '\0')));
    }
};

// QTEST_GUILESS_MAIN supplies main() with a QCoreApplication, so the tests need no GUI.
QTEST_GUILESS_MAIN(DaskCodecTest)
#include "tst_dask_codec.moc"
