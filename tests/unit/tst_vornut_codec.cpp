// The Vornut text protocol: requests built and replies read character for
// character, against fixtures under tests/data/vornut.
#include "discovery/vornut/VornutCodec.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"

#include <QRandomGenerator>
#include <QtTest>

namespace {

// Adds the "vornut/" folder to the name and returns that file's bytes through escapedFixture.
QByteArray textFixture(const QString &name)
{
    return escapedFixture(QStringLiteral("vornut/") + name);
}

// This device record is what the set-command tests send. setCommand expects the command built from
// it to match set_command.txt byte for byte, and the round trip reads its sn, ip and port 8080
// back.
TDevInfo setRecord()
{
    TDevInfo n;
    n.szSN = QStringLiteral("VN2401001");
    n.IpAss = 1;
    n.szIP = QStringLiteral("192.168.1.50");
    n.szSubMask = QStringLiteral("255.255.255.0");
    n.szGateway = QStringLiteral("192.168.1.1");
    n.szName = QStringLiteral("Hall");
    n.szDnsServer = QStringLiteral("192.168.1.1");
    n.szDnsServer2 = QStringLiteral("8.8.8.8");
    n.szMac = QStringLiteral("00:1F:54:A0:10:01");
    n.Port = 8080;
    return n;
}

// The body a set command announces, and the body it carries.
QPair<int, QByteArray> announcedAndBody(const QByteArray &cmd)
{
    // The header is everything before the first CRLF CRLF, and the body is everything after those
    // four bytes. The 16 skips the length of "Content-Length: ", so toInt starts at the number.
    const qsizetype blank = cmd.indexOf("\r\n\r\n");
    const QByteArray header = cmd.left(blank);
    const qsizetype at = header.indexOf("Content-Length: ");
    return {header.mid(at + 16).toInt(), cmd.mid(blank + 4)};
}

} // namespace

class VornutCodecTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void searchRequest()
    {
        const QByteArray request = vornut::buildSearchRequest();
        QCOMPARE(request, textFixture("search_request.txt"));
        // The request size is fixed at 20 bytes, as well as its content.
        QCOMPARE(request.size(), 20);
    }

    void fullReply()
    {
        const auto info = vornut::parseReply(textFixture("reply_full.txt"));
        QVERIFY(info);
        QCOMPARE(info->nDevType, 3);
        QCOMPARE(info->nCnt, 10);
        QCOMPARE(info->szName, QStringLiteral("Hall East"));
        QCOMPARE(info->szSN, QStringLiteral("VN2401001"));
        QCOMPARE(info->Port, quint16(8080));
        QCOMPARE(info->szIP, QStringLiteral("192.168.1.31"));
        QCOMPARE(info->szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(info->szGateway, QStringLiteral("192.168.1.1"));
        QCOMPARE(info->szDnsServer, QStringLiteral("192.168.1.1"));
        // A second DNS server that the fixture does not give stays an empty QString.
        QCOMPARE(info->szDnsServer2, QString());
        QCOMPARE(info->IpAss, quint8(1));
        QCOMPARE(info->szVersion, QStringLiteral("V2.4.1 build 230511"));
        QCOMPARE(info->szMac, QStringLiteral("00:1F:54:A0:10:01"));
        QCOMPARE(info->szDDnsServer, QStringLiteral("ddns.example.net"));
        QCOMPARE(info->szDDnsUser, QStringLiteral("hall31"));
        QCOMPARE(info->szDDnsPwd, QStringLiteral("h4ll-ddns"));
        // Nothing the reply does not carry.
        QVERIFY(info->szFmtMac.isEmpty() && info->DeviceID.isEmpty() && info->szPwd.isEmpty());
        // DataPort is not part of this protocol's reply, so it stays 0.
        QCOMPARE(info->DataPort, quint16(0));
    }

    void minimalReply()
    {
        const auto info = vornut::parseReply(textFixture("reply_minimal.txt"));
        QVERIFY(info);
        QCOMPARE(info->Port, quint16(8001));
        QCOMPARE(info->IpAss, quint8(0));
        // The MAC address keeps the lower case it was written in; it is not normalised.
        QCOMPARE(info->szMac, QStringLiteral("00:1f:54:a0:10:02"));
        QCOMPARE(info->szIP, QStringLiteral("10.0.0.7"));
        QVERIFY(info->szName.isEmpty());
    }

    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb\r" << QStringList{"a", "b"};
        // "\n\r" counts as two separate line ends and leaves an empty line between them, while
        // "\r\n" counts as one.
        QTest::newRow("LF CR is two ends") << "a\n\rb" << QStringList{"a", "", "b"};
        QTest::newRow("empty lines kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"};
        // The NUL ends the text, so the line end and the "c" after it are never read; the result
        // is a and b.
        QTest::newRow("NUL ends the text") << QStringLiteral("a\r\nb") + QChar(0) + "\r\nc" << QStringList{"a", "b"};
        // Empty text gives no lines at all, not one empty line; a final line end also adds no
        // empty line, as the CR LF row shows.
        QTest::newRow("empty") << "" << QStringList{};
    }
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(vornut::splitLines(text), lines);
    }

    void optionValue_data()
    {
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("value");
        // "ddn" is a prefix of "ddnsuser", so these rows check that an option matches only as a
        // whole word, whatever the order of the lines.
        const QStringList ddns{"-ddn d.example", "-ddnsuser u1", "-ddnspswd p1"};
        QTest::newRow("ddn before ddnsuser") << ddns << "ddn" << true << "d.example";
        QTest::newRow("ddnsuser after ddn") << ddns << "ddnsuser" << true << "u1";
        QTest::newRow("ddn after ddnsuser")
            << QStringList{"-ddnsuser u1", "-ddnspswd p1", "-ddn d.example"} << "ddn" << true << "d.example";
        // A line "-ddnsuser" does not count as "-ddn", so the key is not found.
        QTest::newRow("ddn missing, ddnsuser present") << QStringList{"-ddnsuser u1"} << "ddn" << false << "";
        QTest::newRow("leading blanks") << QStringList{"    -ip 1.2.3.4"} << "ip" << true << "1.2.3.4";
        QTest::newRow("trailing blanks and tab") << QStringList{"-ip 1.2.3.4 \t "} << "ip" << true << "1.2.3.4";
        // Blanks are trimmed only at both ends of the value; the double blanks inside "Hall  East"
        // stay.
        QTest::newRow("inner blanks kept") << QStringList{"-name  Hall  East "} << "name" << true << "Hall  East";
        // An option with no value is still found, with an empty value, unlike an option that is
        // missing.
        QTest::newRow("option alone") << QStringList{"-sdns"} << "sdns" << true << "";
        // When an option appears twice, the later line wins.
        QTest::newRow("last line wins") << QStringList{"-ip 1.1.1.1", "-ip 2.2.2.2"} << "ip" << true << "2.2.2.2";
        QTest::newRow("longer option is another key") << QStringList{"-ipx 9.9.9.9"} << "ip" << false << "";
        // "-ip" inside the name value is not read as an option; only the line that starts with
        // "-ip" gives the value.
        QTest::newRow("key inside a value is not an option")
            << QStringList{"-name cam -ip 6.6.6.6", "-ip 1.2.3.4"} << "ip" << true << "1.2.3.4";
        QTest::newRow("no dash") << QStringList{"ip 1.2.3.4"} << "ip" << false << "";
        QTest::newRow("case matters") << QStringList{"-IP 1.2.3.4"} << "ip" << false << "";
    }
    void optionValue()
    {
        QFETCH(QStringList, lines);
        QFETCH(QString, key);
        QFETCH(bool, found);
        QFETCH(QString, value);
        const auto v = vornut::optionValue(lines, key);
        QCOMPARE(v.has_value(), found);
        if (found)
            QCOMPARE(*v, value);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("lines");
        QTest::addColumn<int>("port");
        QTest::addColumn<int>("ipAss");
        // With no -portctp the port falls back to 8001, and with no -dhcpen IpAss stays 0.
        QTest::newRow("both missing") << "" << 8001 << 0;
        QTest::newRow("plain") << "-portctp 554\r\n-dhcpen 1" << 554 << 1;
        QTest::newRow("not numbers") << "-portctp http\r\n-dhcpen yes" << 8001 << 0;
        QTest::newRow("empty values") << "-portctp\r\n-dhcpen" << 8001 << 0;
        QTest::newRow("port 0") << "-portctp 0" << 0 << 0;
        QTest::newRow("port 65535") << "-portctp 65535" << 65535 << 0;
        // 70000 and -1 lie outside 0..65535, so they fall back to 8001 rather than being cut to 16
        // bits.
        QTest::newRow("port too large") << "-portctp 70000" << 8001 << 0;
        QTest::newRow("port negative") << "-portctp -1" << 8001 << 0;
        // 257 is 256 + 1, so keeping the low byte gives IpAss 1. A value of 2 is kept as it is,
        // and a value beyond 32 bits gives 0.
        QTest::newRow("dhcp low byte") << "-dhcpen 257" << 8001 << 1;
        QTest::newRow("dhcp 2") << "-dhcpen 2" << 8001 << 2;
        QTest::newRow("dhcp beyond 32 bits") << "-dhcpen 99999999999" << 8001 << 0;
    }
    void numbers()
    {
        QFETCH(QString, lines);
        QFETCH(int, port);
        QFETCH(int, ipAss);
        // Each row is placed in a minimal reply, the marker line plus -mac, so that parseReply
        // accepts it.
        const auto info = vornut::parseReply(("REPLY * CTP/1.0\r\n-mac m\r\n" + lines + "\r\n").toUtf8());
        QVERIFY(info);
        QCOMPARE(int(info->Port), port);
        QCOMPARE(int(info->IpAss), ipAss);
    }

    void kinds_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("kind");
        // Kinds are stored as int so that the QFETCH column type stays simple.
        const int ignored = int(vornut::MessageKind::Ignored);
        const int reply = int(vornut::MessageKind::SearchReply);
        const int confirmation = int(vornut::MessageKind::Confirmation);
        const int request = int(vornut::MessageKind::Request);
        TDevInfo okName = setRecord();
        okName.szName = QStringLiteral("CTP/1.0 200 OK");
        TDevInfo replyName = setRecord();
        replyName.szName = QStringLiteral("REPLY * CTP/1.0");
        QTest::newRow("search reply") << textFixture("reply_full.txt") << reply;
        QTest::newRow("accepted") << textFixture("confirm_ok.txt") << confirmation;
        QTest::newRow("unauthorized") << textFixture("confirm_unauthorized.txt") << confirmation;
        // A confirmation is recognised even when its status line is not the first line.
        QTest::newRow("confirmation after other lines") << QByteArray("X-Id: 7\r\nCTP/1.0 200 OK\r\n") << confirmation;
        // When one datagram holds both a 200 OK status and the REPLY marker, the marker decides,
        // so it counts as a search reply.
        QTest::newRow("reply that also says OK")
            << QByteArray("CTP/1.0 200 OK\r\nREPLY * CTP/1.0\r\n-mac m\r\n") << reply;
        QTest::newRow("own search request") << textFixture("search_request.txt") << request;
        QTest::newRow("own set command") << textFixture("set_command.txt") << request;
        // Our own set command still counts as a request even when its name or password holds a
        // status line or the reply marker, so an echoed command is never taken for a camera's
        // answer.
        QTest::newRow("own set command naming 200 OK")
            << vornut::buildSetCommand(okName, "192.168.1.31", "pw") << request;
        QTest::newRow("own set command naming the reply line")
            << vornut::buildSetCommand(replyName, "192.168.1.31", "pw") << request;
        QTest::newRow("password naming 401")
            << vornut::buildSetCommand(setRecord(), "192.168.1.31", "CTP/1.0 401 Unauthorized") << request;
        QTest::newRow("other status") << QByteArray("CTP/1.0 500 Error\r\n") << ignored;
        // The explicit size of 19 keeps the NUL inside the QByteArray. A marker behind that NUL is
        // ignored.
        QTest::newRow("marker behind a NUL") << QByteArray("x\0REPLY * CTP/1.0\r\n", 19) << ignored;
        // CRLF is put in at offset 8, splitting "REPLY * " from "CTP/1.0", so the marker no longer
        // matches.
        QTest::newRow("marker split by a line end") << QByteArray("REPLY * CTP/1.0").insert(8, "\r\n") << ignored;
        QTest::newRow("empty") << QByteArray() << ignored;
        QTest::newRow("only NUL") << QByteArray(4, '\0') << ignored;
        // A 7-byte datagram from the Dask family is ignored.
        QTest::newRow("Dask bytes") << QByteArray("MO_I\0\0\1", 7) << ignored;
    }
    void kinds()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(int, kind);
        QCOMPARE(int(vornut::readMessage(datagram).kind), kind);
    }

    void confirmationText()
    {
        // The 33 bytes are the 24-byte status line, CRLF CRLF, a NUL and "junk". The message text
        // stops at the NUL but keeps both line ends.
        const vornut::Message m = vornut::readMessage(QByteArray("CTP/1.0 401 Unauthorized\r\n\r\n\0junk", 33));
        QCOMPARE(m.text, QStringLiteral("CTP/1.0 401 Unauthorized\r\n\r\n"));
        QVERIFY(!vornut::confirmationAccepted(m.text));
        QVERIFY(vornut::confirmationAccepted(QString::fromLatin1(textFixture("confirm_ok.txt"))));
    }

    void setCommand()
    {
        // Comparing with the fixture fixes the exact bytes of the command, including the order of
        // its lines.
        const QByteArray cmd = vornut::buildSetCommand(setRecord(), QStringLiteral("192.168.1.31"), QStringLiteral("s3cret"));
        QCOMPARE(cmd, textFixture("set_command.txt"));
        const auto [announced, body] = announcedAndBody(cmd);
        // The Content-Length value must equal the number of body bytes after the blank line.
        QCOMPARE(announced, body.size());
        QVERIFY(body.endsWith("\r\n\r\n"));
    }

    void setCommandValues_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("password");
        QTest::addColumn<int>("ipAss");
        QTest::addColumn<QByteArray>("nameLine");
        QTest::addColumn<QByteArray>("pswdLine");
        QTest::addColumn<QByteArray>("dhcpLine");
        // Each character outside ASCII becomes a single "?", whether it is é, ü or 東, in the name
        // and in the password alike.
        QTest::newRow("outside ASCII") << QStringLiteral("Café Süd 東") << "pässwort" << 1
                                       << QByteArray("-name Caf? S?d ?\r\n") << QByteArray("-pswd p?sswort\r\n")
                                       << QByteArray("-dhcpen 1\r\n");
        QTest::newRow("line breaks cannot add options")
            << QStringLiteral("cam\r\n-ip 6.6.6.6") << "x\n-sn OTHER" << 0
            << QByteArray("-name cam?" "?-ip 6.6.6.6\r\n") << QByteArray("-pswd x?-sn OTHER\r\n")
            << QByteArray("-dhcpen 0\r\n");
        // NUL and tab also become "?". An empty password leaves "-pswd " with its trailing blank.
        // IpAss 2 is written as -dhcpen 0, since in these rows only 1 is written as 1.
        QTest::newRow("NUL and tab") << QStringLiteral("a") + QChar(0) + "b\tc" << "" << 2
                                     << QByteArray("-name a?b?c\r\n") << QByteArray("-pswd \r\n")
                                     << QByteArray("-dhcpen 0\r\n");
    }
    void setCommandValues()
    {
        QFETCH(QString, name);
        QFETCH(QString, password);
        QFETCH(int, ipAss);
        QFETCH(QByteArray, nameLine);
        QFETCH(QByteArray, pswdLine);
        QFETCH(QByteArray, dhcpLine);
        TDevInfo n = setRecord();
        n.szName = name;
        n.IpAss = quint8(ipAss);
        const QByteArray cmd = vornut::buildSetCommand(n, QStringLiteral("192.168.1.31"), password);
        // The leading CRLF means each expected line must start a line of its own. On failure,
        // QVERIFY2 prints the whole command.
        QVERIFY2(cmd.contains("\r\n" + nameLine), cmd.constData());
        QVERIFY2(cmd.contains("\r\n" + pswdLine), cmd.constData());
        QVERIFY2(cmd.contains("\r\n" + dhcpLine), cmd.constData());
        const auto [announced, body] = announcedAndBody(cmd);
        QCOMPARE(announced, body.size());
        // Body lines are counted by their CRLFs: twelve option lines plus the closing empty line
        // make 13.
        QCOMPARE(body.count("\r\n"), 13); // twelve lines and the closing empty line

        // A camera reads exactly the intended values.
        const auto set = vornut::parseSetCommand(cmd);
        // Reading the command back gives the record's own sn and ip, not the injected "OTHER" or
        // 6.6.6.6.
        QVERIFY(set);
        QCOMPARE(set->sn, QStringLiteral("VN2401001"));
        QCOMPARE(set->ip, QStringLiteral("192.168.1.50"));
    }

    // The camera's side of the protocol, as the simulator uses it.
    void cameraSideRoundTrip()
    {
        const auto reply = vornut::parseReply(textFixture("reply_full.txt"));
        QVERIFY(reply);
        // Parse, then build, then parse again must give a record equal to the first one.
        QCOMPARE(*vornut::parseReply(vornut::buildReply(*reply)), *reply);

        vornut::ReplyStyle style;
        // Leaving out portctp and dhcpen gives the defaults 8001 and 0, and the indent of 3 blanks
        // before each option does not stop them being read.
        style.omittedKeys = QStringList{"portctp", "dhcpen"};
        style.indent = 3;
        const auto sparse = vornut::parseReply(vornut::buildReply(*reply, style));
        QVERIFY(sparse);
        QCOMPARE(sparse->Port, quint16(8001));
        QCOMPARE(sparse->IpAss, quint8(0));
        QCOMPARE(sparse->szIP, reply->szIP);

        // The camera side recognises our own search request, and does not take a reply for one.
        QVERIFY(vornut::isSearchRequest(vornut::buildSearchRequest()));
        QVERIFY(!vornut::isSearchRequest(textFixture("reply_full.txt")));

        const auto set = vornut::parseSetCommand(textFixture("set_command.txt"));
        QVERIFY(set);
        QCOMPARE(set->interfaceIP, QStringLiteral("192.168.1.31"));
        QCOMPARE(set->password, QStringLiteral("s3cret"));
        QCOMPARE(set->dhcp, quint8(1));
        QCOMPARE(set->netmask, QStringLiteral("255.255.255.0"));
        QCOMPARE(set->gateway, QStringLiteral("192.168.1.1"));
        QCOMPARE(set->name, QStringLiteral("Hall"));
        QCOMPARE(set->dns1, QStringLiteral("192.168.1.1"));
        QCOMPARE(set->dns2, QStringLiteral("8.8.8.8"));
        QCOMPARE(set->mac, QStringLiteral("00:1F:54:A0:10:01"));
        // The port is optional, so a command without one can be told apart from port 0.
        QCOMPARE(set->port, std::optional<quint16>(8080));
    }

    void cameraRefusesBadSetCommands_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        const QByteArray good = textFixture("set_command.txt");
        // The fixture announces 211 bytes; the rows change this length, remove it, or cut or alter
        // the body, and each must be refused.
        QTest::newRow("length beyond the body") << QByteArray(good).replace("Length: 211", "Length: 212");
        QTest::newRow("length not a number") << QByteArray(good).replace("Length: 211", "Length: abc");
        QTest::newRow("length negative") << QByteArray(good).replace("Length: 211", "Length: -1");
        QTest::newRow("no length") << QByteArray(good).replace("Content-Length: 211\r\n", "");
        // Removing the last 10 bytes leaves fewer body bytes than the 211 that were announced.
        QTest::newRow("cut body") << good.left(good.size() - 10);
        QTest::newRow("other command") << QByteArray(good).replace("setip", "reboot");
        QTest::newRow("search request") << textFixture("search_request.txt");
        QTest::newRow("header only") << QByteArray("CMD setip CTP/1.0\r\n");
    }
    void cameraRefusesBadSetCommands()
    {
        QFETCH(QByteArray, datagram);
        QVERIFY(!vornut::parseSetCommand(datagram));
    }

    void cameraReadsOnlyTheAnnouncedBody()
    {
        // Bytes after the counted body are not read.
        const QByteArray cmd = textFixture("set_command.txt") + "-ip 6.6.6.6\r\n";
        // The extra "-ip" line comes after the 211 counted bytes, so the ip stays 192.168.1.50.
        QCOMPARE(vornut::parseSetCommand(cmd)->ip, QStringLiteral("192.168.1.50"));
    }

    void eightBitText()
    {
        // A lone byte \xe9 is not valid UTF-8, so the Latin-1 fallback turns it into é. The UTF-8
        // form of the same text decodes to the same name.
        const QByteArray latin1("REPLY * CTP/1.0\r\n-name Caf\xe9\r\n-mac m\r\n");
        QCOMPARE(vornut::parseReply(latin1)->szName, QStringLiteral("Café"));
        const QByteArray utf8 = QStringLiteral("REPLY * CTP/1.0\r\n-name Café\r\n-mac m\r\n").toUtf8();
        QCOMPARE(vornut::parseReply(utf8)->szName, QStringLiteral("Café"));
    }

    // Every prefix of every fixture, and random bytes around the markers,
    // read without a crash; each input sits in a buffer of its exact size.
    void malformedNeverCrash()
    {
        // First input set: every prefix of each fixture, from the empty prefix up to the whole
        // file.
        const QStringList names{"reply_full.txt", "reply_minimal.txt", "set_command.txt", "confirm_ok.txt",
                                "search_request.txt"};
        QList<QByteArray> inputs;
        for (const QString &n : names) {
            const QByteArray whole = textFixture(n);
            for (qsizetype len = 0; len <= whole.size(); ++len)
                inputs.append(whole.left(len));
        }
        // A fixed seed makes the 3000 random inputs the same on every run, so a crash can be
        // repeated.
        QRandomGenerator rng(7999);
        const QByteArray pieces[] = {"REPLY * CTP/1.0", "CMD setip CTP/1.0\r\n", "Content-Length: ", "\r\n",
                                     "\r", "\n", QByteArray(1, '\0'), "-", "-ip", "-portctp ", "99999999999",
                                     " ", "\xff\xfe", "\xc3", "CTP/1.0 200 OK"};
        for (int i = 0; i < 3000; ++i) {
            QByteArray d;
            const int count = int(rng.bounded(12));
            for (int k = 0; k < count; ++k)
                d += rng.bounded(3) == 0 ? QByteArray(1, char(rng.bounded(256))) : pieces[rng.bounded(15)];
            inputs.append(d);
        }
        for (const QByteArray &in : inputs) {
            // The pointer-and-size constructor copies exactly in.size() bytes into a fresh
            // QByteArray.
            const QByteArray exact(in.constData(), in.size());
            vornut::readMessage(exact);
            vornut::parseReply(exact);
            vornut::parseSetCommand(exact);
            vornut::isSearchRequest(exact);
        }
        // The test passes by reaching this line without a crash; none of the results are checked.
        QVERIFY(true);
    }
};

QTEST_GUILESS_MAIN(VornutCodecTest)
#include "tst_vornut_codec.moc"
