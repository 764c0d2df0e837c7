// The Daskir discovery protocol: the search request and the parameter
// record byte for byte, short, long and random datagrams.
#include "discovery/daskir/DaskirCodec.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

QByteArray record() { return hexFixture("daskir/reply.hex"); }

// A copy in a buffer of exactly its size.
QByteArray exact(const QByteArray &bytes) { return QByteArray(bytes.constData(), bytes.size()); }

} // namespace

// Qt Test runs each private slot as one test, and a slot whose name ends in _data supplies the
// rows that QFETCH reads in the slot of the same name without the suffix.
class DaskirCodecTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void searchRequest()
    {
        // The builder must match the fixture byte for byte, and the recogniser must accept that
        // same fixture.
        QCOMPARE(daskir::buildSearchRequest(), hexFixture("daskir/search_request.hex"));
        QVERIFY(daskir::isSearchRequest(hexFixture("daskir/search_request.hex")));
        // A full parameter record and a five-byte datagram with other leading bytes must both be
        // refused as search requests.
        QVERIFY(!daskir::isSearchRequest(record()));
        QVERIFY(!daskir::isSearchRequest(QByteArray("DH\x01\x01\x00", 5)));
    }

    void reply()
    {
        // The other tests cut, extend and overwrite this fixture relative to kRecordSize, so the
        // fixture must be exactly one record long.
        QCOMPARE(record().size(), daskir::kRecordSize);
        const auto info = daskir::parseReply(record());
        QVERIFY(info);
        QCOMPARE(info->nDevType, 9);
        QCOMPARE(info->szIP, QStringLiteral("192.168.1.31"));
        QCOMPARE(info->szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(info->szGateway, QStringLiteral("192.168.1.1"));
        QCOMPARE(info->szDnsServer, QStringLiteral("8.8.8.8"));
        QCOMPARE(info->szDnsServer2, QStringLiteral("8.8.4.4"));
        QCOMPARE(info->szMac, QStringLiteral("00:3E:0B:12:34:5F"));
        QCOMPARE(info->Port, quint16(8080));
        QCOMPARE(info->szSN, QStringLiteral("DSKR-000101-ABCDE"));
        // DeviceID carries the same text as szSN.
        QCOMPARE(info->DeviceID, QStringLiteral("DSKR-000101-ABCDE"));
        QCOMPARE(info->szName, QStringLiteral("Kamera Süd"));
        QCOMPARE(info->nCnt, 8);
        QCOMPARE(info->IpAss, quint8(0));

        // Versions, login and the rest of the record are not read.
        TDevInfo expected;
        // expected starts default-constructed, so the comparison below fails if parseReply fills
        // any field that is not copied over here.
        expected.nDevType = 9;
        expected.szIP = info->szIP;
        expected.szSubMask = info->szSubMask;
        expected.szGateway = info->szGateway;
        expected.szDnsServer = info->szDnsServer;
        expected.szDnsServer2 = info->szDnsServer2;
        expected.szMac = info->szMac;
        expected.Port = info->Port;
        expected.szSN = expected.DeviceID = info->szSN;
        expected.szName = info->szName;
        expected.nCnt = 8;
        // Comparing the result of == against true reports only pass or fail, not which field
        // differs.
        QCOMPARE(*info == expected, true);
    }

    // Every datagram of six bytes or fewer gives no record, including the searcher's own request.
    void tooShortIsDropped_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("own search request") << hexFixture("daskir/search_request.hex");
        QTest::newRow("5 bytes") << record().left(5);
        // Six bytes is the longest length that is dropped; seven bytes already parse (see
        // shortRecordReadsZeros).
        QTest::newRow("6 bytes") << record().left(6);
    }
    void tooShortIsDropped()
    {
        QFETCH(QByteArray, datagram);
        QVERIFY(!daskir::parseReply(exact(datagram)));
    }

    // From seven bytes on, a cut record still parses, and every byte past the datagram's end reads
    // as zero.
    void shortRecordReadsZeros_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        // Seven bytes hold only the start of the IP text, so the MAC prints as six zero bytes, the
        // port is 0 and the name is empty.
        QTest::newRow("7 bytes") << 7 << "192" << "00:00:00:00:00:00" << 0 << "";
        // At 87 bytes the MAC is cut after its third byte, so the last three bytes read as 00.
        QTest::newRow("MAC cut") << 87 << "192.168.1.31" << "00:3E:0B:00:00:00" << 0 << "";
        // 8080 is 0x1F90, and with the cut falling inside the port only 0x90 remains, so the port
        // is stored low byte first.
        QTest::newRow("port low byte only") << 91 << "192.168.1.31" << "00:3E:0B:12:34:5F" << 0x90 << "";
        // The cut falls inside "ü", leaving only its UTF-8 lead byte. The name then no longer
        // decodes as UTF-8, so the Latin-1 fallback turns that byte into U+00C3.
        QTest::newRow("name cut in a character") << 133 << "192.168.1.31" << "00:3E:0B:12:34:5F" << 8080
                                                << "Kamera S\u00c3";
        // At 156 bytes the whole name is present and decodes as UTF-8 again.
        QTest::newRow("up to the name") << 156 << "192.168.1.31" << "00:3E:0B:12:34:5F" << 8080 << "Kamera Süd";
    }
    void shortRecordReadsZeros()
    {
        QFETCH(int, length);
        QFETCH(QString, ip);
        QFETCH(QString, mac);
        QFETCH(int, port);
        QFETCH(QString, name);
        // Copied through exact() so the parser gets a buffer holding only the first length bytes.
        const auto info = daskir::parseReply(exact(record().left(length)));
        QVERIFY(info);
        QCOMPARE(info->szIP, ip);
        QCOMPARE(info->szMac, mac);
        QCOMPARE(int(info->Port), port);
        QCOMPARE(info->szName, name);
    }

    // Bytes past kRecordSize are ignored: 5000 extra bytes of 0x7f leave the parsed record equal
    // to the record alone.
    void longerDatagramReadsTheRecordOnly()
    {
        const QByteArray longer = record() + QByteArray(5000, '\x7f');
        // Both results are dereferenced without a check, so both datagrams must parse.
        QCOMPARE(*daskir::parseReply(longer) == *daskir::parseReply(record()), true);
    }

    void fieldsWithoutTerminator()
    {
        // A text that fills its field ends at the field's end, not in the next.
        QByteArray r = record();
        // The IP field is 16 bytes long, and sixteen characters leave no terminator in it. The
        // subnet mask must still read intact, and the same holds for the serial next to the filled
        // 32-byte name.
        r.replace(daskir::kOffIP, 16, "255.255.255.2551");
        r.replace(daskir::kOffName, 32, QByteArray(32, 'N'));
        const auto info = daskir::parseReply(r);
        QCOMPARE(info->szIP, QStringLiteral("255.255.255.2551"));
        QCOMPARE(info->szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(info->szName, QString(32, u'N'));
        QCOMPARE(info->szSN, QStringLiteral("DSKR-000101-ABCDE"));
    }

    void malformedDatagramsNeverCrash()
    {
        // Random lengths around the record's size and beyond the receive
        // buffers; every parse stays inside the buffer (run under ASan too).
        QRandomGenerator rng(8600);
        // The first 300 rounds try every length from 0 to 299 in turn; the rest pick random
        // lengths below 9000.
        for (int i = 0; i < 2000; ++i) {
            const int size = i < 300 ? i : int(rng.bounded(9000));
            QByteArray d(size, Qt::Uninitialized);
            for (char &c : d)
                c = char(rng.bounded(256));
            const auto info = daskir::parseReply(d);
            // A record is returned exactly when the datagram is longer than six bytes, whatever
            // its content.
            QCOMPARE(info.has_value(), size > 6);
            if (info) {
                // Even from random bytes the name never exceeds its 32-byte field, and the MAC
                // always prints as six two-digit pairs with five colons, 17 characters.
                QVERIFY(info->szName.size() <= 32);
                QCOMPARE(info->szMac.size(), 17);
            }
        }
    }

    void cameraReplyRoundTrip()
    {
        // The simulator's record reads back as the record it came from; the
        // login fields and the unread tail stay empty.
        const TDevInfo parsed = *daskir::parseReply(record());
        // buildReply writes the parsed fields back at the offsets parseReply reads them from.
        const QByteArray built = daskir::buildReply(parsed, {QStringLiteral("48.2.64.12"), QStringLiteral("20.8.3.55")});
        QByteArray expected = record();
        // Only the bytes from kOffUserName to the end are zeroed in the expected record. Every
        // byte before that offset must therefore match the fixture.
        expected.replace(daskir::kOffUserName, daskir::kRecordSize - daskir::kOffUserName,
                         QByteArray(daskir::kRecordSize - daskir::kOffUserName, '\0'));
        QCOMPARE(built, expected);
    }
};

// Builds main() on a QCoreApplication, with no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(DaskirCodecTest)
#include "tst_daskir_codec.moc"
