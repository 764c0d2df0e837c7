// The answer key scanner of the Vornir codec: where a value is read from,
// where it ends, and how numbers and flags are taken from it.
#include "discovery/vornir/VornirCodec.h"
#include "model/CameraText.h"

#include <QtTest>

using namespace vornir;

namespace {
// The same id goes into each answer's Client-ID line and is also passed to parseAnswer, so the
// answer and the expected id agree.
const QString kClientId = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");
}

class VornirScannerTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest calls initTestCase before any other slot, so every case reads text with UTF-8 and a
    // Latin-1 fallback.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void answerFlagsFollowTheNumbers_data()
    {
        QTest::addColumn<QString>("dhcp");
        QTest::addColumn<QString>("ddns");
        QTest::addColumn<quint8>("ipAss");
        QTest::addColumn<bool>("dnsAuto");
        QTest::newRow("off, manual") << "0" << "0" << quint8(0) << false;
        // Dhcp=2 gives IpAss 1: any non-zero number counts as DHCP on. Ddns=2 still gives false:
        // only the exact number 1 turns on automatic DNS.
        QTest::newRow("any non-zero is DHCP; only 1 is auto DNS") << "2" << "2" << quint8(1) << false;
        // Text that is not a number reads as 0, so both flags come out off.
        QTest::newRow("not numbers") << "yes" << "on" << quint8(0) << false;
    }
    void answerFlagsFollowTheNumbers()
    {
        QFETCH(QString, dhcp);
        QFETCH(QString, ddns);
        QFETCH(quint8, ipAss);
        QFETCH(bool, dnsAuto);
        // Dhcp and Ddns come after the blank line that closes the header, so keys are still found
        // past that line.
        const QByteArray answer = "HDS/1.0 200 OK\r\nClient-ID:" + kClientId.toLatin1() + "\r\n\r\nDhcp=" + dhcp.toLatin1()
            + "\r\nDdns=" + ddns.toLatin1() + "\r\n";
        const auto info = parseAnswer(answer, kClientId);
        QVERIFY(info);
        QCOMPARE(info->IpAss, ipAss);
        QCOMPARE(info->bDnsServerAuto, dnsAuto);
    }

    void scanValue_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "A\r\nMASK=255.0.0.0\r\n" << "MASK" << "255.0.0.0";
        QTest::newRow("missing key") << "A\r\nMASK=1\r\n" << "Gateway" << "";
        QTest::newRow("empty value") << "Sdns=\r\nX=1\r\n" << "Sdns" << "";
        QTest::newRow("value to the end of the answer") << "Fdns=1.2.3.4" << "Fdns" << "1.2.3.4";
        // The key's own line has no "=", so the value starts after the first "=" that follows the
        // key, here on the next line, giving "9".
        QTest::newRow("first = after the key, on a later line") << "Gateway\r\nMASK=9\r\n" << "Gateway" << "9";
        // With no "=" anywhere, the value runs from the key itself up to the CR, giving "Dhcp 1".
        QTest::newRow("no = at all: from the key on") << "x Dhcp 1\r\nrest" << "Dhcp" << "Dhcp 1";
        // The key may hold its own "=". An LF alone does not end the value; only the CR does, so
        // the result is "1.2\n3".
        QTest::newRow("LF is part of the value, CR ends it") << "IP=1.2\n3\r\n" << "IP=" << "1.2\n3";
        // Here the result comes from the occurrence inside the status line, giving "b".
        QTest::newRow("first occurrence when none starts a line")
            << "HDS/1.0 200 OK Device-Name=a Gateway=b\r\nGateway: c\r\n" << "Gateway" << "b";
        // "Gateway" first appears inside the Device-Name value, but the occurrence at the start of
        // a line is the one used, giving 192.168.1.1.
        QTest::newRow("line start wins over a name holding the key")
            << "Device-Name=Gateway Hall\r\nDevice-Model=VR\r\nGateway=192.168.1.1\r\n" << "Gateway" << "192.168.1.1";
        QTest::newRow("key with = inside an earlier value")
            << "Device-Name=Cam IP=x\r\nIP=10.0.0.2\r\n" << "IP=" << "10.0.0.2";
        // "DDNS-Port" does not match "Ddns", because the comparison is case-sensitive.
        QTest::newRow("case matters") << "DDNS-Port=81\r\nDdns=1\r\n" << "Ddns" << "1";
        // A 300-character value is cut to its first 256 characters.
        QTest::newRow("cut to 256") << "Device-Model=" + QString(300, u'm') + "\r\n" << "Device-Model" << QString(256, u'm');
        // A value of exactly 256 characters that ends at the end of the answer is kept whole.
        QTest::newRow("exactly 256") << "Device-Model=" + QString(256, u'm') << "Device-Model" << QString(256, u'm');
    }
    void scanValue()
    {
        QFETCH(QString, answer);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(vornir::scanValue(answer, key), expected);
    }

    void scanNumber_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<qint32>("expected");
        QTest::newRow("decimal") << "8091" << 8091;
        QTest::newRow("blanks around") << " 81 " << 81;
        QTest::newRow("not a number") << "80a" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("negative") << "-1" << -1;
        // 4294967296 is 2^32. It does not fit in 32 bits, so it gives 0 instead of wrapping; "-1"
        // keeps its sign.
        QTest::newRow("beyond 32 bits") << "4294967296" << 0;
    }
    void scanNumber()
    {
        QFETCH(QString, value);
        QFETCH(qint32, expected);
        // Each value is wrapped in a complete DDNS-Port line, so the rows test only how the number
        // is converted.
        QCOMPARE(vornir::scanNumber("DDNS-Port=" + value + "\r\n", "DDNS-Port"), expected);
    }

    void httpPortKeepsLow16Bits()
    {
        // 65616 is 65536 + 80, so keeping only the low 16 bits gives port 80.
        const QByteArray answer = "HDS/1.0 200 OK\r\nClient-ID:" + kClientId.toLatin1() + "\r\nHttp-Port=65616\r\n";
        QCOMPARE(parseAnswer(answer, kClientId)->Port, quint16(80));
    }

};

QTEST_GUILESS_MAIN(VornirScannerTest)
#include "tst_vornir_scanner.moc"
