// The Vornap messages byte for byte: requests built from records, replies
// read into records, and datagrams of any shape read without harm.
#include "discovery/vornap/VornapCodec.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"
#include "support/SampleCameras.h"

#include <QRandomGenerator>
#include <QTest>

using namespace vornap;

namespace {

// A fixture file of hex bytes with "#" comments.
QByteArray fixture(const char *name)
{
    return hexFixture(QStringLiteral("vornap/") + QLatin1String(name));
}

// The bytes in a buffer of exactly their size, so that a sanitizer sees a
// read one past the end.
std::optional<Reply> parseExact(const QByteArray &bytes)
{
    // qMax gives an empty input a one-byte buffer, so the allocation is never of size zero, while
    // the view below still has size 0 and never covers that byte.
    std::unique_ptr<char[]> buf(new char[size_t(qMax<qsizetype>(bytes.size(), 1))]);
    memcpy(buf.get(), bytes.constData(), size_t(bytes.size()));
    // parseReply sees only this copy, so the terminating NUL that QByteArray keeps after its data
    // is out of its reach.
    return parseReply(QByteArrayView(buf.get(), bytes.size()));
}

} // namespace

// Checks the codec in both directions: the request builders against fixtures and hand-built bytes,
// the device block encoder one field at a time, reply parsing with its drops and short data, the
// camera-side builders and request parser, and a sweep of cut and random datagrams.
class TestVornapCodec : public QObject {
    Q_OBJECT
private slots:
    // The "never cut inside a character" row below counts on é encoding as two bytes, which this
    // charset setting gives.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void requestsMatchFixtures()
    {
        // The search request is the 8-byte header alone; bytes 2-3 hold the code low byte first,
        // so 01 0F is 0x0F01.
        QCOMPARE(buildSearchRequest(), QByteArray::fromHex("1010010F00000000"));
        QCOMPARE(buildQuery(kCmdOtherParams, vornapHall()), fixture("query_other_params.hex"));

        // The version queries differ from it only in the code.
        QByteArray soft = fixture("query_other_params.hex");
        // Byte 2 is the low byte of the code, so the soft-version query is the other-params query
        // with only that byte set to 0x12.
        soft[2] = 0x12;
        QCOMPARE(buildQuery(kCmdSoftVersion, vornapHall()), soft);

        QCOMPARE(buildUpgradeAnnouncement(QStringLiteral("001A2B3C4D5E"), 70000), fixture("upgrade_announcement.hex"));
        // Upper- and lower-case MAC digits must give the same bytes.
        QCOMPARE(buildUpgradeAnnouncement(QStringLiteral("001a2b3c4d5e"), 70000), fixture("upgrade_announcement.hex"));
    }

    void modifyCarriesBothBlocks()
    {
        TDevInfo changed = vornapHall();
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.IpAss = 1;
        const QByteArray cmd = buildModify(kCmdModify, vornapHall(), changed);
        // 264 = 8-byte header + 128-byte block of the current record + 128-byte block of the
        // changed record.
        QCOMPARE(cmd.size(), 264);
        // Same header form as the search request, with code low byte 02 and byte 7 set to 1.
        QCOMPARE(cmd.left(8), QByteArray::fromHex("1010020F00000001"));
        const QByteArray query = fixture("query_other_params.hex");
        // The query fixture is a header plus the current record's block, so bytes 8..135 of the
        // modify must equal everything after the query's header.
        QCOMPARE(cmd.mid(8, 128), query.mid(8));
        // The new block starts with the address, NUL-padded to 16 bytes.
        QCOMPARE(cmd.mid(136, 16), QByteArray("10.1.2.3").leftJustified(16, '\0'));
        // The new block's bytes 16..102 are unchanged from the current record.
        QCOMPARE(cmd.mid(152, 103 - 16), query.mid(8 + 16, 103 - 16));
        // Offset 103 of the block is the DHCP byte, here 1 from IpAss = 1.
        QCOMPARE(quint8(cmd[136 + 103]), quint8(1));
        // From offset 104, where the name starts, to the end of the block, nothing changed.
        QCOMPARE(cmd.mid(136 + 104), query.mid(8 + 104));
    }

    void upgradeAnnouncementRefusesMalformedMac_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::newRow("separators") << QStringLiteral("00:1A:2B:3C:4D:5E");
        QTest::newRow("eleven digits") << QStringLiteral("001A2B3C4D5");
        QTest::newRow("thirteen digits") << QStringLiteral("001A2B3C4D5E0");
        QTest::newRow("not hex") << QStringLiteral("001A2B3C4D5G");
        QTest::newRow("empty") << QString();
    }
    // Every malformed MAC yields an empty announcement rather than a guessed address.
    void upgradeAnnouncementRefusesMalformedMac()
    {
        QFETCH(QString, mac);
        QVERIFY(buildUpgradeAnnouncement(mac, 1000).isEmpty());
    }

    void upgradeAnnouncementSize()
    {
        // Beyond 32 bits the full-size field stays at its largest value.
        const QByteArray a = buildUpgradeAnnouncement(QStringLiteral("001A2B3C4D5E"), 0x1'2345'6789LL);
        // 0x1'2345'6789 keeps only its low 16 bits here, 0x6789, written low byte first as 89 67.
        QCOMPARE(a.mid(10, 2), QByteArray::fromHex("8967"));
        // The 32-bit size field is clamped to FFFFFFFF instead of wrapping to 0x23456789.
        QCOMPARE(a.mid(24, 4), QByteArray::fromHex("FFFFFFFF"));
    }

    // One field of the device block as a record gives it.
    void deviceBlockFields_data()
    {
        // Columns: which record field to set, its value as text, the byte offset of the field in
        // the block, and the bytes expected there.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("offset");
        QTest::addColumn<QByteArray>("expected");

        const QByteArray name24 = "ABCDEFGHIJKLMNOPQRSTUVWX";
        // 80 is 0x0050, little-endian 50 00.
        QTest::newRow("port 80") << QStringLiteral("Port") << QStringLiteral("80") << 80 << QByteArray::fromHex("5000");
        // 70000 is 0x11170; its low 16 bits 0x1170 go out as 70 11.
        QTest::newRow("ddns port low 16 bits") << QStringLiteral("nDDNSPort") << QStringLiteral("70000") << 82 << QByteArray::fromHex("7011");
        // The MAC is written as six raw bytes; separators and letter case do not matter.
        QTest::newRow("mac with colons") << QStringLiteral("szMac") << QStringLiteral("00:1A:2B:3C:4D:5E") << 88 << QByteArray::fromHex("001A2B3C4D5E");
        QTest::newRow("mac lower case, dashes") << QStringLiteral("szMac") << QStringLiteral("00-1a-2b-3c-4d-5e") << 88 << QByteArray::fromHex("001A2B3C4D5E");
        // 14 hex digits pack into 7 bytes at 96..102, just before the DHCP byte at 103.
        QTest::newRow("serial 14 digits") << QStringLiteral("szSN") << QStringLiteral("0123456789abcd") << 96 << QByteArray::fromHex("0123456789ABCD");
        // A short serial is written from the left and the remaining bytes are zeros.
        QTest::newRow("serial short, zero-filled") << QStringLiteral("szSN") << QStringLiteral("FF") << 96 << QByteArray::fromHex("FF000000000000");
        QTest::newRow("dhcp 1") << QStringLiteral("IpAss") << QStringLiteral("1") << 103 << QByteArray::fromHex("01");
        // Only 1 means DHCP; any other value encodes as 0.
        QTest::newRow("IpAss 2 is not dhcp") << QStringLiteral("IpAss") << QStringLiteral("2") << 103 << QByteArray::fromHex("00");
        // The name runs from 104 to the end of the 128-byte block, 24 bytes with no room for a
        // NUL.
        QTest::newRow("name of 24 fills the field")
            << QStringLiteral("szName") << QString::fromLatin1(name24) << 104 << name24;
        QTest::newRow("name of 25 is cut to 24")
            << QStringLiteral("szName") << QString::fromLatin1(name24 + "Y") << 104 << name24;
        // 23 ASCII bytes, then a 2-byte character that would not fit whole.
        QTest::newRow("name never cut inside a character")
            << QStringLiteral("szName") << QString::fromLatin1(name24.left(23)) + QStringLiteral("\u00e9") << 104
            << (name24.left(23) + '\0');
        // The address field is 16 bytes; a 16-character address fills it with no NUL.
        QTest::newRow("address of 16 fills the field")
            << QStringLiteral("szIP") << QStringLiteral("192.168.100.1234") << 0 << QByteArray("192.168.100.1234");
        QTest::newRow("address cut to 16") << QStringLiteral("szIP") << QStringLiteral("192.168.100.12345") << 0 << QByteArray("192.168.100.1234");
    }
    // Sets one field on a default record and compares only that field's slice of the encoded
    // block; the other bytes are not checked.
    void deviceBlockFields()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(int, offset);
        QFETCH(QByteArray, expected);

        TDevInfo d;
        // A field name that matches no branch leaves the record at its defaults; nDDNSPort keeps
        // the full 70000 and the encoder cuts it to 16 bits.
        if (field == "Port") d.Port = quint16(value.toUInt());
        else if (field == "nDDNSPort") d.nDDNSPort = value.toInt();
        else if (field == "szMac") d.szMac = value;
        else if (field == "szSN") d.szSN = value;
        else if (field == "IpAss") d.IpAss = quint8(value.toUInt());
        else if (field == "szName") d.szName = value;
        else if (field == "szIP") d.szIP = value;
        const QByteArray block = encodeDeviceBlock(d);
        // Whatever the record holds, the block has the fixed size.
        QCOMPARE(block.size(), kBlockSize);
        QCOMPARE(block.mid(offset, expected.size()), expected);
    }

    void searchReplyFromFixture()
    {
        // The reply's block starts at offset 12, after the header.
        const auto reply = parseExact(fixture("search_reply.hex"));
        QVERIFY(reply);
        QCOMPARE(reply->kind, ReplyKind::SearchReply);
        TDevInfo expected = vornapHall();
        // The parser gives a search reply a count of 10.
        expected.nCnt = 10;
        // The parser also copies the DHCP byte into szPPPoeUser as a one-character string; the
        // sample has IpAss 0, hence QChar(0).
        expected.szPPPoeUser = QString(QChar(0));
        QCOMPARE(reply->info, expected);
    }

    void dhcpFlag_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("ipAss");
        QTest::newRow("1 is on") << 1 << 1;
        QTest::newRow("0 is off") << 0 << 0;
        QTest::newRow("2 is off") << 2 << 0;
        QTest::newRow("255 is off") << 255 << 0;
    }
    void dhcpFlag()
    {
        QFETCH(int, byte);
        QFETCH(int, ipAss);
        QByteArray data = fixture("search_reply.hex");
        // 12 + 103 is the DHCP byte of the block inside the reply.
        data[12 + 103] = char(byte);
        const auto reply = parseExact(data);
        QVERIFY(reply);
        QCOMPARE(int(reply->info.IpAss), ipAss);
        // The character in szPPPoeUser follows IpAss, not the raw byte: 2 and 255 give QChar(0).
        QCOMPARE(reply->info.szPPPoeUser, QString(QChar(char16_t(ipAss))));
    }

    void dropped_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QByteArray status1 = fixture("search_reply.hex");
        // Bytes 8-9 are the status; any non-zero status drops the reply.
        status1[8] = 1;
        QByteArray noLength = fixture("search_reply.hex");
        // A zero in the length field at byte 6 drops the reply.
        noLength[6] = 0;
        QByteArray otherCode = fixture("search_reply.hex");
        otherCode[3] = 0x0F; // 0x0F01: a search request, not its reply
        QByteArray modifyReply = fixture("search_reply.hex");
        // 0x8F02 has the reply high byte but is not a code the parser reads.
        modifyReply[2] = 0x02;
        QTest::newRow("status 1") << status1;
        QTest::newRow("length field 0") << noLength;
        QTest::newRow("search request") << buildSearchRequest();
        QTest::newRow("query request") << fixture("query_other_params.hex");
        QTest::newRow("unknown reply code") << modifyReply;
        QTest::newRow("request code") << otherCode;
        QTest::newRow("empty") << QByteArray();
        // A reply header with a zero length and nothing after it.
        QTest::newRow("header only, no length") << QByteArray::fromHex("1010018F00000000");
    }
    void dropped()
    {
        QFETCH(QByteArray, datagram);
        // Each of these comes back as no reply.
        QVERIFY(!parseExact(datagram));
    }

    void shortSearchReplyReadsZeros()
    {
        // Cut inside the name: the rest of the block reads as zeros.
        const QByteArray cut = fixture("search_reply.hex").left(12 + 104 + 5);
        const auto reply = parseExact(cut);
        QVERIFY(reply);
        QCOMPARE(reply->info.szIP, QStringLiteral("192.168.1.71"));
        QCOMPARE(reply->info.szMac, QStringLiteral("00:1A:2B:3C:4D:5E"));
        // The cut name ends where the data ends, as if a NUL followed.
        QCOMPARE(reply->info.szName, QStringLiteral("Sorap"));

        // Only the header: an empty block, MAC of zeros.
        const auto bare = parseExact(QByteArray::fromHex("1010018F00008400"));
        QVERIFY(bare);
        QCOMPARE(bare->info.szMac, QStringLiteral("00:00:00:00:00:00"));
        QCOMPARE(bare->info.szSN, QStringLiteral("00000000000000"));
        // The first address byte is NUL, so the address reads as empty, while MAC and serial are
        // still formatted as zero digits.
        QVERIFY(bare->info.szIP.isEmpty());
    }

    void otherParamsReplyFromFixture()
    {
        const auto reply = parseExact(fixture("other_params_reply.hex"));
        QVERIFY(reply);
        // Other-params replies get a count of 5, and nDevType is set to the family.
        QCOMPARE(reply->kind, ReplyKind::OtherParams);
        TDevInfo expected;
        expected.nDevType = FamilyVornap;
        expected.nCnt = 5;
        expected.szMac = QStringLiteral("00:1A:2B:3C:4D:5E");
        expected.szSN = QStringLiteral("0123456789ABCD");
        expected.szAcc = QStringLiteral("ACC001");
        expected.szDDnsServer = QStringLiteral("ddns.example.net");
        expected.szMultiIP = QStringLiteral("239.1.1.71");
        expected.nResolution = 2;
        expected.nLoginDDNSInterval = 60;
        expected.szDDnsHost = QStringLiteral("hall71.ddns.example.net");
        expected.szDDnsUser = QStringLiteral("hall71");
        expected.szDDnsPwd = QStringLiteral("hallpass");
        expected.szPPPoePwd = QStringLiteral("pppoe-secret");
        // The address, port and name stay empty because only MAC and serial come from the block.
        expected.szFmtMac = QStringLiteral("001A2B3C4D5E");
        // Only MAC and serial number are read from the block.
        QCOMPARE(reply->info, expected);
    }

    void versionReplies()
    {
        const QByteArray soft = fixture("soft_version_reply.hex");
        const auto s = parseExact(soft);
        QVERIFY(s);
        // The soft-version code puts the text in szVersion and leaves szPwd empty; address and MAC
        // come from the block.
        QCOMPARE(s->kind, ReplyKind::SoftVersion);
        QCOMPARE(s->info.szVersion, QStringLiteral("V3.2.1.18"));
        QVERIFY(s->info.szPwd.isEmpty());
        QCOMPARE(s->info.szIP, QStringLiteral("192.168.1.71"));
        QCOMPARE(s->info.szMac, QStringLiteral("00:1A:2B:3C:4D:5E"));

        QByteArray web = soft;
        // Code low byte 0x13 marks the web UI version; the same text then goes to szPwd instead.
        web[2] = 0x13;
        const auto w = parseExact(web);
        QVERIFY(w);
        QCOMPARE(w->kind, ReplyKind::WebUIVersion);
        QCOMPARE(w->info.szPwd, QStringLiteral("V3.2.1.18"));
        QVERIFY(w->info.szVersion.isEmpty());

        // A version of 16 characters has no NUL and is read whole.
        const QString full = QStringLiteral("V1234567890ABCDE");
        // The parser stops at the end of the 16-byte field when no NUL is found.
        QCOMPARE(parseExact(buildVersionReply(kReplySoftVersion, vornapHall(), full))->info.szVersion, full);
    }

    void cameraSideAgreesWithFixtures()
    {
        // With status 0, the camera side writes the fixture byte for byte.
        QCOMPARE(buildSearchReply(vornapHall(), 0), fixture("search_reply.hex"));
        OtherParams o;
        o.acc = QStringLiteral("ACC001");
        o.ddnsServer = QStringLiteral("ddns.example.net");
        o.multiIP = QStringLiteral("239.1.1.71");
        o.resolution = 2;
        o.loginInterval = 60;
        o.ddnsHost = QStringLiteral("hall71.ddns.example.net");
        o.ddnsUser = QStringLiteral("hall71");
        o.ddnsPwd = QStringLiteral("hallpass");
        o.pppoePwd = QStringLiteral("pppoe-secret");
        o.fmtMac = QStringLiteral("001A2B3C4D5E");
        QByteArray expected = fixture("other_params_reply.hex");
        // The parse test above matched its record without these 16 bytes, so only the builder's
        // zeros differ.
        expected.replace(expected.size() - 16, 16, QByteArray(16, '\0')); // the camera zeroes the unread tail
        QCOMPARE(buildOtherParamsReply(vornapHall(), o), expected);
        QCOMPARE(buildVersionReply(kReplySoftVersion, vornapHall(), QStringLiteral("V3.2.1.18")),
                 fixture("soft_version_reply.hex"));
    }

    void cameraSideReadsRequests()
    {
        // parseRequest reads the code out of the search request.
        QCOMPARE(parseRequest(buildSearchRequest())->code, kCmdSearch);
        TDevInfo changed = vornapHall();
        // A non-ASCII name must survive encoding and decoding in the new block.
        changed.szName = QStringLiteral("Neuer Name \u00fc");
        changed.Port = 8081;
        const auto m = parseRequest(buildModify(kCmdModify, vornapHall(), changed));
        QVERIFY(m);
        QCOMPARE(m->code, kCmdModify);
        // macBytes holds the six raw bytes, not formatted text.
        QCOMPARE(m->macBytes, QByteArray::fromHex("001A2B3C4D5E"));
        // block is the current record, newBlock the changed one.
        QCOMPARE(m->block.szIP, QStringLiteral("192.168.1.71"));
        QCOMPARE(m->newBlock.szName, changed.szName);
        QCOMPARE(m->newBlock.Port, quint16(8081));

        const auto u = parseRequest(fixture("upgrade_announcement.hex"));
        QVERIFY(u);
        // The full size comes back from the 32-bit field, as 70000 fits in it.
        QCOMPARE(u->upgradeSize, 70000u);

        // A cut query, a reply, another header: not a request.
        QVERIFY(!parseRequest(fixture("query_other_params.hex").left(100)));
        QVERIFY(!parseRequest(fixture("search_reply.hex")));
        // The first two bytes are 20 20 instead of 10 10.
        QVERIFY(!parseRequest(QByteArray::fromHex("2020010F00000000")));
    }

    // Every cut of every reply, and random bytes with the reply codes, are
    // read without harm.
    void anyDatagramIsSafe()
    {
        const QByteArray replies[] = {fixture("search_reply.hex"), fixture("other_params_reply.hex"),
                                      fixture("soft_version_reply.hex")};
        for (const QByteArray &full : replies)
            for (qsizetype n = 0; n <= full.size(); ++n) {
                // The results are dropped; only reading every prefix, with reads past the end
                // caught by the exact-size buffer, is under test.
                parseExact(full.left(n));
                parseRequest(full.left(n));
            }

        // A fixed seed gives the same 3000 datagrams on every run.
        QRandomGenerator rng(20240601);
        const quint16 codes[] = {kReplySearch, kReplyOtherParams, kReplySoftVersion, kReplyWebUIVersion, kCmdModify};
        for (int i = 0; i < 3000; ++i) {
            // Sizes 0..1099, as the upper bound is exclusive.
            QByteArray d(rng.bounded(0, 1100), '\0');
            for (char &c : d)
                c = char(rng.bounded(256));
            // Odd runs with at least 4 bytes get a known code, low byte first, so the parser goes
            // past the code check.
            if (d.size() >= 4 && i % 2) {
                const quint16 code = codes[rng.bounded(int(std::size(codes)))];
                d[2] = char(code & 0xFF);
                d[3] = char(code >> 8);
                // Zero status bytes also pass the status check, so the body reading is reached.
                if (d.size() >= 10)
                    d[8] = d[9] = 0;
            }
            // Any datagram the parser accepts must come out as a Vornap record.
            if (const auto r = parseExact(d))
                QCOMPARE(r->info.nDevType, qint32(FamilyVornap));
            parseRequest(d);
        }
    }
};

QTEST_GUILESS_MAIN(TestVornapCodec)
#include "tst_vornap_codec.moc"
