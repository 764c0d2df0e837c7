// Address, MAC, text and Base64 helpers, and the device record itself.
#include "model/Addresses.h"
#include "model/CameraText.h"
#include "model/DevInfo.h"
#include "model/MacText.h"
#include "model/TextHelpers.h"

#include <QtTest>

class HelpersTest : public QObject {
    Q_OBJECT
private slots:
    // Covers the padding cases. Three input bytes give four characters with no padding, two bytes
    // give one '=', and one byte gives two.
    void base64_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QByteArray() << QString();
        QTest::newRow("abc") << QByteArray("abc") << QStringLiteral("YWJj");
        QTest::newRow("ab") << QByteArray("ab") << QStringLiteral("YWI=");
        QTest::newRow("a") << QByteArray("a") << QStringLiteral("YQ==");
        QTest::newRow("credentials") << QByteArray("admin:plumo") << QStringLiteral("YWFjxW47jCg7fJ2=");
    }
    void base64()
    {
        QFETCH(QByteArray, input);
        QFETCH(QString, expected);
        QCOMPARE(EncodeBase64(input), expected);
    }

    void base64LineBreaks()
    {
        // 57 bytes fill exactly one 76-character line; one more byte starts a
        // second line after CR LF; the length follows 4*ceil(n/3)+2*floor((n-1)/57).
        for (int n : {1, 56, 57, 58, 114, 115, 200}) {
            const QString out = EncodeBase64(QByteArray(n, 'x'));
            // Worked example: for n = 58, the output is 4 × 20 = 80 characters plus one CR LF, 82
            // in all, as a line of 76 characters and a line of 4. For n = 57 it is a single line
            // of 76.
            const int expectedLength = 4 * ((n + 2) / 3) + 2 * ((n - 1) / 57);
            QCOMPARE(out.size(), expectedLength);
            const QStringList lines = out.split(QStringLiteral("\r\n"));
            QCOMPARE(lines.size(), (n - 1) / 57 + 1);
            for (int i = 0; i + 1 < lines.size(); ++i)
                QCOMPARE(lines[i].size(), 76);
            // The break goes only between lines, never after the last one.
            QVERIFY(!out.endsWith(QLatin1String("\r\n")));
        }
    }

    void credentialsHeaderIsOneLine()
    {
        // A long login must never split the Authorization header.
        const QByteArray v = basicCredentials(QString(40, u'u'), QString(40, u'p'));
        QVERIFY(!v.contains('\r') && !v.contains('\n'));
        // Decoding gives back the login and the password joined by one colon.
        QCOMPARE(QByteArray::fromBase64(v), QByteArray(40, 'u') + ':' + QByteArray(40, 'p'));
    }

    void compareDotted_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("expected");
        // With equal part counts, parts compare as numbers one by one, so 10 sorts after 9 and the
        // first differing part decides.
        QTest::newRow("10 after 9") << "192.168.1.10" << "192.168.1.9" << 1;
        QTest::newRow("9 before 10") << "192.168.1.9" << "192.168.1.10" << -1;
        QTest::newRow("equal") << "10.0.0.1" << "10.0.0.1" << 0;
        QTest::newRow("first part decides") << "2.0.0.0" << "10.0.0.0" << -1;
        // Letters in a part count as 0, so "a.1" equals "0.1".
        QTest::newRow("letters count as 0") << "a.1" << "0.1" << 0;
        // With different part counts, the strings compare as text: case is ignored and "b" sorts
        // after "A.1".
        QTest::newRow("part counts differ: text") << "1.2" << "1.2.3" << -1;
        QTest::newRow("text compare ignores case") << "Dask" << "dask" << 0;
        QTest::newRow("text compare") << "b" << "A.1" << 1;
        // Single-part strings compare as numbers, both 0 here, so "b" and "A" are equal.
        QTest::newRow("one part each compares numbers") << "b" << "A" << 0;
    }
    void compareDotted()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, expected);
        QCOMPARE(CompareDotted(a, b), expected);
    }

    void splitText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // SplitText appends to the list it is given, leaving "kept" in place. Empty text appends
        // one empty piece, and empty pieces between or after delimiters are kept.
        QTest::newRow("empty gives one empty") << "" << QStringList{QString()};
        QTest::newRow("empty piece kept") << "1..3" << QStringList{"1", "", "3"};
        QTest::newRow("trailing delimiter") << "1.2." << QStringList{"1", "2", ""};
        QTest::newRow("no delimiter") << "abc" << QStringList{"abc"};
    }
    void splitText()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        QStringList list{QStringLiteral("kept")};
        SplitText(text, QStringLiteral("."), list);
        QCOMPARE(list, QStringList{QStringLiteral("kept")} + expected);
    }

    void macs()
    {
        QCOMPARE(MacToText(QByteArray::fromHex("001a2b3c4d5e")), QStringLiteral("00:1A:2B:3C:4D:5E"));
        // An empty input prints as six zero bytes.
        QCOMPARE(MacToText(QByteArray()), QStringLiteral("00:00:00:00:00:00"));
        QCOMPARE(NormalizeMac(QStringLiteral("00-1a-2b-3c-4d-5e")), QStringLiteral("001A2B3C4D5E"));
        // Blanks become 0 while colons and dashes are dropped, so "00 1a:2b-3c" becomes 00, 0, 1A,
        // 2B, 3C, which is 0001A2B3C.
        QCOMPARE(NormalizeMac(QStringLiteral("00 1a:2b-3c")), QStringLiteral("0001A2B3C"));
        // Separators are skipped, count bytes are read from the hex digits, and missing bytes are
        // filled with zeros: "12" with a count of 3 gives 12 00 00.
        QCOMPARE(hexDigitsToBytes(QStringLiteral("00:1A:2B:3C:4D:5E"), 6), QByteArray::fromHex("001a2b3c4d5e"));
        QCOMPARE(hexDigitsToBytes(QStringLiteral("0123456789abcd"), 7), QByteArray::fromHex("0123456789abcd"));
        QCOMPARE(hexDigitsToBytes(QStringLiteral("12"), 3), QByteArray::fromHex("120000"));
    }

    void ipToBytes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("valid");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("plain") << "192.168.1.20" << true << QByteArray::fromHex("c0a80114");
        QTest::newRow("zeros") << "0.0.0.0" << true << QByteArray::fromHex("00000000");
        // Leading zeros are read as decimal: "010" gives 0x0a, which is 10.
        QTest::newRow("leading zero") << "010.1.1.1" << true << QByteArray::fromHex("0a010101");
        QTest::newRow("max") << "255.255.255.255" << true << QByteArray::fromHex("ffffffff");
        // Only exactly four decimal parts from 0 to 255 are accepted. Empty text or parts,
        // letters, blanks, signs and values over 255 give no value.
        QTest::newRow("empty") << "" << false << QByteArray();
        QTest::newRow("three parts") << "1.2.3" << false << QByteArray();
        QTest::newRow("five parts") << "1.2.3.4.5" << false << QByteArray();
        QTest::newRow("letter") << "1.2.x.4" << false << QByteArray();
        QTest::newRow("empty part") << "1..3.4" << false << QByteArray();
        QTest::newRow("above 255") << "1.2.3.300" << false << QByteArray();
        QTest::newRow("blank") << "1.2.3.4 " << false << QByteArray();
        QTest::newRow("sign") << "-1.2.3.4" << false << QByteArray();
    }
    void ipToBytes()
    {
        QFETCH(QString, text);
        QFETCH(bool, valid);
        QFETCH(QByteArray, bytes);
        const auto b = IPToBytes(text);
        QCOMPARE(b.has_value(), valid);
        if (valid)
            QCOMPARE(QByteArray(reinterpret_cast<const char *>(b->data()), 4), bytes);
    }

    void octets()
    {
        QCOMPARE(BytesToIP(QByteArray::fromHex("0a000001")), QStringLiteral("10.0.0.1"));
        // Missing octets in a short input are read as 0.
        QCOMPARE(BytesToIP(QByteArray::fromHex("0a00")), QStringLiteral("10.0.0.0")); // short input: zeros
        // Every octet value in every place, one, two and three digits long.
        for (int v = 0; v < 256; ++v) {
            const QString n = QString::number(v);
            const auto o = quint8(v);
            // The loop puts each value from 0 to 255 in each of the four positions, so one-, two-
            // and three-digit octets appear everywhere in the address.
            QCOMPARE(BytesToIP(IPv4Bytes{o, 0, 9, 255}), n + QStringLiteral(".0.9.255"));
            QCOMPARE(BytesToIP(IPv4Bytes{10, o, 100, 99}), QStringLiteral("10.") + n + QStringLiteral(".100.99"));
            QCOMPARE(BytesToIP(IPv4Bytes{1, 2, o, 3}), QStringLiteral("1.2.") + n + QStringLiteral(".3"));
            QCOMPARE(BytesToIP(IPv4Bytes{255, 255, 255, o}), QStringLiteral("255.255.255.") + n);
        }
        QCOMPARE(ThirdOctet(QStringLiteral("192.168.1.20")), QStringLiteral("1"));
        QCOMPARE(ReplaceThirdOctet(QStringLiteral("192.168.1.20"), QStringLiteral("8")), QStringLiteral("192.168.8.20"));
        // The replacement is inserted as text without checking that it is a number.
        QCOMPARE(ReplaceThirdOctet(QStringLiteral("10.0.0.57"), QStringLiteral("x")), QStringLiteral("10.0.x.57"));
    }

    void wideFields()
    {
        QByteArray field(128, '\0');
        const QByteArray first = QStringLiteral("10.0.0.1").toUtf8();
        const QByteArray second = QStringLiteral("10.0.0.2").toUtf8();
        int at = 0;
        // Each ASCII byte is followed by a zero byte, as in a two-byte-per-character field, and
        // the two strings are separated by one zero pair.
        for (char c : first) { field[at] = c; at += 2; }
        at += 2; // the zero pair between the strings
        for (char c : second) { field[at] = c; at += 2; }
        // WideFieldToText stops at the first zero pair, while WideFieldToTextAll joins every
        // string with no separator between them.
        QCOMPARE(WideFieldToText(field), QStringLiteral("10.0.0.1"));
        QCOMPARE(WideFieldToTextAll(field), QStringLiteral("10.0.0.110.0.0.2"));
        // A 3-byte field with no terminator returns its three characters.
        QCOMPARE(WideFieldToText(QByteArray(3, 'a')), QStringLiteral("aaa")); // short field read safely
    }

    void familyLabels_data()
    {
        QTest::addColumn<quint32>("code");
        QTest::addColumn<QString>("label");
        QTest::newRow("0") << 0u << "Ilke";
        QTest::newRow("2") << 2u << "Dask";
        // Code 3 gives Daskel. Codes 7, 8, 10 and larger, up to 0xFFFFFFFF, give an empty label.
        QTest::newRow("3 is Daskel") << 3u << "Daskel";
        QTest::newRow("6") << 6u << "Vornir";
        QTest::newRow("7 empty") << 7u << "";
        QTest::newRow("8 empty") << 8u << "";
        QTest::newRow("9") << 9u << "Daskir";
        QTest::newRow("10 empty") << 10u << "";
        QTest::newRow("huge empty") << 0xFFFFFFFFu << "";
    }
    void familyLabels()
    {
        QFETCH(quint32, code);
        QFETCH(QString, label);
        QCOMPARE(FamilyLabel(code), label);
    }

    void recordCopyIsIndependent()
    {
        TDevInfo a;
        a.szName = QStringLiteral("one");
        a.Port = 80;
        // Changing the copy's name leaves the original as it was.
        TDevInfo b = a;
        b.szName[0] = u'X';
        QCOMPARE(a.szName, QStringLiteral("one"));
        // After clear() the record equals a default-constructed one, with Port back to 0.
        b.clear();
        QCOMPARE(b, TDevInfo{});
        QCOMPARE(b.Port, quint16(0));
    }

    void cameraTextFallsBackToLatin1()
    {
        // Bytes are tried as UTF-8 first and decoded as Latin-1 when they are not valid UTF-8. In
        // Latin-1 mode every byte is one character, so C3 A4 becomes two characters.
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        QCOMPARE(decodeCameraText("Kamera \xc3\xa4"), QStringLiteral("Kamera ä"));
        QCOMPARE(decodeCameraText("Kamera \xe4"), QStringLiteral("Kamera ä")); // not UTF-8: Latin-1
        setCameraCharsetForTesting(CameraCharset::Latin1);
        QCOMPARE(decodeCameraText("\xc3\xa4"), QString::fromLatin1("\xc3\xa4"));
        // Each non-ASCII character becomes one '?'. A character outside the basic plane takes two
        // UTF-16 units but still becomes a single '?'.
        QCOMPARE(encodeAscii(QStringLiteral("Café")), QByteArray("Caf?"));
        QCOMPARE(encodeAscii(QString::fromUcs4(U"a\U0001F600b")), QByteArray("a?b"));
    }
};

QTEST_GUILESS_MAIN(HelpersTest)
#include "tst_helpers.moc"
