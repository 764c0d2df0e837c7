// Vornir requests, answers and commands against byte-exact fixtures, the
// choice of commands, and hostile datagrams.
#include "discovery/vornir/VornirCodec.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace vornir;

namespace {

// One fixed Client-ID, so every fixture's Client-ID line matches byte for byte.
const QString kClientId = QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF");

// Same lookup as in the CGI tests: the fixture's raw bytes from the vornir folder.
QByteArray fixture(const char *name)
{
    return rawFixture(QStringLiteral("vornir/") + QLatin1String(name));
}

// The camera of the command fixtures, as its row holds it.
TDevInfo hallCamera()
{
    // Field use follows the tests below: szMultiIP is the Device-ID, szPPPoeUser the DDNS switch
    // as "on" or "off", nCHCount the DHCP switch and nLoginDDNSInterval the DNS status.
    TDevInfo i;
    i.nDevType = FamilyVornir;
    i.szMultiIP = QStringLiteral("VR1A000041");
    i.szName = QStringLiteral("Hall");
    i.szIP = QStringLiteral("192.168.1.41");
    i.szSubMask = QStringLiteral("255.255.255.0");
    i.szGateway = QStringLiteral("192.168.1.1");
    i.szDnsServer = QStringLiteral("192.168.1.1");
    i.szDnsServer2 = QStringLiteral("8.8.4.4");
    i.szMac = QStringLiteral("00:4E:56:10:00:01");
    i.Port = 8091;
    i.szPPPoeUser = QStringLiteral("off");
    i.szDDnsUser = QStringLiteral("hall41");
    i.szDDnsPwd = QStringLiteral("dd-pw");
    i.szDDnsServer = QStringLiteral("ddns.vornir.example");
    i.nDDNSPort = 80;
    return i;
}

// The camera login, sent as credentials in every command except the DDNS one.
const Login kLogin{QStringLiteral("admin"), QStringLiteral("plumo")};

} // namespace

class VornirCodecTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void searchRequestIsByteExact()
    {
        // The search request depends only on the Client-ID it carries.
        QCOMPARE(buildSearchRequest(kClientId), fixture("search_request.txt"));
    }

    void commandsAreByteExact_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("fixtureName");
        QTest::newRow("network") << int(Command::NetConf) << "cmd_netconf.txt";
        QTest::newRow("http port") << int(Command::HttpPort) << "cmd_httpport.txt";
        // Per the row name, the full stop at the end of the name body counts in Content-Length,
        // and the blank line after the body does not.
        QTest::newRow("name: full stop counted, blank line not") << int(Command::DevName) << "cmd_devname.txt";
        QTest::newRow("ddns: DDNS account as credentials") << int(Command::Ddns) << "cmd_ddns.txt";
    }
    void commandsAreByteExact()
    {
        QFETCH(int, command);
        QFETCH(QString, fixtureName);
        // The same four changes feed every row, so each fixture shows the values its command
        // carries: the address and DNS for network, 8080 for the port, and the new name.
        TDevInfo changed = hallCamera();
        changed.szIP = QStringLiteral("192.168.1.50");
        changed.szDnsServer2 = QStringLiteral("8.8.8.8");
        changed.Port = 8080;
        changed.szName = QStringLiteral("Front Door");
        const CommandText cmd = buildCommand(Command(command), changed, kClientId, kLogin);
        // On failure, the builder's own error text is printed.
        QVERIFY2(cmd.error.isEmpty(), qPrintable(cmd.error));
        QCOMPARE(cmd.bytes, fixture(fixtureName.toLatin1().constData()));
    }

    void nameCommandOnItsOwn()
    {
        const CommandText cmd = buildNameCommand(QStringLiteral("VR1A000041"), QStringLiteral("Front Door"), kClientId, kLogin);
        // Built from the Device-ID and name alone, this gives the same bytes as buildCommand with
        // DevName and the full record.
        QCOMPARE(cmd.bytes, fixture("cmd_devname.txt"));
    }

    void ddnsCommandAlwaysEnables()
    {
        // The camera reports the switch off; the command still says on, and
        // carries the DDNS account, not the camera login.
        TDevInfo changed = hallCamera();
        changed.szPPPoeUser = QStringLiteral("off");
        const QByteArray bytes = buildCommand(Command::Ddns, changed, kClientId, kLogin).bytes;
        // The enable switch is written as on whatever szPPPoeUser says, and the port is taken from
        // nDDNSPort.
        QVERIFY(bytes.contains("ddnsset set -fenable on -fport 80 "));
        // The DDNS account goes after "Basic" as plain user:password, not Base64, and with no
        // blank after the colon.
        QVERIFY(bytes.contains("\r\nAuthorization:Basic hall41:dd-pw\r\n"));
        // The camera login appears nowhere in the DDNS command.
        QVERIFY(!bytes.contains("admin"));
    }

    void networkCommandSpellsDhcpAndDnsStatus()
    {
        TDevInfo changed = hallCamera();
        // Any nonzero nCHCount is written as "-dhcp on".
        changed.nCHCount = 7; // any value but 0 means on
        changed.nLoginDDNSInterval = 1;
        changed.szGateway.clear();
        const QByteArray bytes = buildCommand(Command::NetConf, changed, kClientId, kLogin).bytes;
        // A cleared gateway still writes its option, leaving an empty value between two blanks.
        QVERIFY(bytes.contains(" -gateway  -dhcp on -fdnsip "));
        // nLoginDDNSInterval 1 gives "-dnsstat 1"; the body ends with the MAC, followed by the
        // closing CRLF CRLF.
        QVERIFY(bytes.contains(" -dnsstat 1 -hwaddr 00:4E:56:10:00:01\r\n\r\n"));
    }

    void nonAsciiGoesOutAsQuestionMarks()
    {
        const CommandText cmd = buildNameCommand(QStringLiteral("VR1"), QStringLiteral("Café 大门"), kClientId, kLogin);
        const QByteArray body = "dnameset set -name Caf? ??.";
        QVERIFY(cmd.bytes.endsWith(body + "\r\n\r\n"));
        QVERIFY(cmd.bytes.contains("\r\nContent-Length:" + QByteArray::number(body.size()) + "\r\n\r\n"));
    }

    void valuesThatWouldBreakTheHeaderAreRefused_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::newRow("name with CR LF") << int(Command::DevName) << "name" << "Hall\r\nCSeq:9";
        QTest::newRow("user with LF") << int(Command::NetConf) << "user" << "admin\nX";
        QTest::newRow("password with CR") << int(Command::HttpPort) << "password" << "pw\r";
        QTest::newRow("Device-ID with LF") << int(Command::HttpPort) << "deviceId" << "VR1\nDevice-ID:VR2";
        // The NUL is appended as a QChar because a string literal would end before it.
        QTest::newRow("gateway with NUL") << int(Command::NetConf) << "gateway" << QString("1.2.3.4") + QChar(0);
        QTest::newRow("DDNS password with LF") << int(Command::Ddns) << "ddnsPwd" << "a\nb";
    }
    void valuesThatWouldBreakTheHeaderAreRefused()
    {
        QFETCH(int, command);
        QFETCH(QString, field);
        QFETCH(QString, value);
        TDevInfo info = hallCamera();
        Login login = kLogin;
        if (field == "name") info.szName = value;
        if (field == "user") login.user = value;
        if (field == "password") login.password = value;
        if (field == "deviceId") info.szMultiIP = value;
        if (field == "gateway") info.szGateway = value;
        if (field == "ddnsPwd") info.szDDnsPwd = value;
        const CommandText cmd = buildCommand(Command(command), info, kClientId, login);
        // A refused value gives no bytes at all and an error text.
        QVERIFY(cmd.bytes.isEmpty());
        QVERIFY(!cmd.error.isEmpty());
    }

    void commandsFor_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QList<int>>("expected");
        // Turns Commands into ints, since the data column is a QList<int>.
        const auto list = [](std::initializer_list<Command> c) {
            QList<int> out;
            for (Command x : c) out.append(int(x));
            return out;
        };
        QTest::newRow("nothing") << "" << list({});
        QTest::newRow("ip") << "ip" << list({Command::NetConf});
        QTest::newRow("dhcp switch") << "dhcp" << list({Command::NetConf});
        // Changing only the second DNS still sends the whole network command.
        QTest::newRow("dns only: the whole network command") << "dns2" << list({Command::NetConf});
        QTest::newRow("dns status") << "dnsstat" << list({Command::NetConf});
        QTest::newRow("mac") << "mac" << list({Command::NetConf});
        QTest::newRow("port") << "port" << list({Command::HttpPort});
        QTest::newRow("name") << "name" << list({Command::DevName});
        QTest::newRow("DDNS-Enable only") << "enable" << list({Command::Ddns});
        QTest::newRow("DDNS host") << "ddnshost" << list({Command::Ddns});
        // Model and version differences send nothing.
        QTest::newRow("model and version: nothing to send") << "model" << list({});
        // With every group changed, the list comes in this order: network, port, name, DDNS.
        QTest::newRow("all, in order") << "ip,port,name,ddnsuser"
                                       << list({Command::NetConf, Command::HttpPort, Command::DevName, Command::Ddns});
    }
    void commandsFor()
    {
        QFETCH(QString, change);
        QFETCH(QList<int>, expected);
        const TDevInfo old = hallCamera();
        TDevInfo n = old;
        // SkipEmptyParts makes the empty "nothing" row change no field.
        for (const QString &c : change.split(u',', Qt::SkipEmptyParts)) {
            if (c == "ip") n.szIP = "192.168.1.99";
            if (c == "dhcp") n.nCHCount = 1;
            if (c == "dns2") n.szDnsServer2 = "1.1.1.1";
            if (c == "dnsstat") n.nLoginDDNSInterval = 1;
            if (c == "mac") n.szMac = "00:4E:56:10:00:09";
            if (c == "port") n.Port = 80;
            if (c == "name") n.szName = "Lobby";
            if (c == "enable") n.szPPPoeUser = "on";
            if (c == "ddnshost") n.szDDnsServer = "other.example";
            if (c == "ddnsuser") n.szDDnsUser = "x";
            if (c == "model") { n.szAcc = "VR-9"; n.szVersion = "V9"; }
        }
        QList<int> got;
        // The new record comes first and the old one second.
        for (Command c : vornir::commandsFor(n, old))
            got.append(int(c));
        QCOMPARE(got, expected);
    }

    void answerFillsTheRecord()
    {
        const auto info = parseAnswer(fixture("answer_full.txt"), kClientId);
        QVERIFY(info);
        QCOMPARE(info->szMultiIP, QStringLiteral("VR1A000041"));
        QCOMPARE(info->szName, QStringLiteral("Front Door"));
        QCOMPARE(info->szAcc, QStringLiteral("VR-2040"));
        QCOMPARE(info->szIP, QStringLiteral("192.168.1.41"));
        QCOMPARE(info->szSubMask, QStringLiteral("255.255.255.0"));
        QCOMPARE(info->szMac, QStringLiteral("00:4E:56:10:00:01"));
        QCOMPARE(info->szGateway, QStringLiteral("192.168.1.1"));
        QCOMPARE(info->Port, quint16(8091));
        QCOMPARE(info->szVersion, QStringLiteral("V5.2.1.18"));
        QCOMPARE(info->nCHCount, 1);
        QCOMPARE(info->nLoginDDNSInterval, 1);
        QCOMPARE(info->szDnsServer, QStringLiteral("192.168.1.1"));
        QCOMPARE(info->szDnsServer2, QStringLiteral("8.8.4.4"));
        QCOMPARE(info->szPPPoeUser, QStringLiteral("on"));
        QCOMPARE(info->szDDnsUser, QStringLiteral("hall41"));
        QCOMPARE(info->szDDnsPwd, QStringLiteral("dd-pw"));
        QCOMPARE(info->szDDnsServer, QStringLiteral("ddns.vornir.example"));
        QCOMPARE(info->nDDNSPort, 80);
        QCOMPARE(info->bDnsServerAuto, true);
        QCOMPARE(info->IpAss, quint8(1));
        QCOMPARE(info->nDnsType, 1);
        QCOMPARE(info->nDevType, qint32(FamilyVornir));
        QCOMPARE(info->nCnt, 5);
        // The answer leaves szFmtMac empty.
        QVERIFY(info->szFmtMac.isEmpty());
    }

    void acceptance_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("clientId");
        QTest::addColumn<bool>("accepted");
        const QByteArray id = kClientId.toLatin1();
        // Accepted only with a 200 status and the Client-ID that was searched with.
        QTest::newRow("ours") << QByteArray("HDS/1.0 200 OK\r\nClient-ID:" + id + "\r\nMAC=1\r") << kClientId << true;
        QTest::newRow("another program's") << QByteArray("HDS/1.0 200 OK\r\nClient-ID:0000\r\nMAC=1\r") << kClientId << false;
        // An empty expected Client-ID accepts nothing, even with a 200 status.
        QTest::newRow("empty Client-ID accepts nothing") << QByteArray("HDS/1.0 200 OK\r\n") << QString() << false;
        // Any status but 200 is refused, even with the right Client-ID.
        QTest::newRow("no status") << QByteArray("HDS/1.0 401 Unauthorized\r\nClient-ID:" + id + "\r\n") << kClientId << false;
        QTest::newRow("empty datagram") << QByteArray() << kClientId << false;
        // The program's own search, heard back on the port, is not an answer.
        QTest::newRow("our own search") << fixture("search_request.txt") << kClientId << false;
        // A command whose name text reads like the status line is still not an answer.
        QTest::newRow("our own command naming the status")
            << buildNameCommand("VR1", "HDS/1.0 200 OK", kClientId, kLogin).bytes << kClientId << false;
    }
    void acceptance()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(QString, clientId);
        QFETCH(bool, accepted);
        QCOMPARE(parseAnswer(datagram, clientId).has_value(), accepted);
    }

    // What a searcher that did not take a datagram as its answer still
    // knows as the protocol's: only the rest is noise on the port.
    void protocolMessages_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QString>("clientId");
        const QString other = QStringLiteral("0BADF00D-0000-4000-8000-000000000001");
        // Each known row also gives the Client-ID that clientIdOf must read from the datagram.
        QTest::newRow("our answer") << fixture("answer_full.txt") << true << kClientId;
        QTest::newRow("another searcher's answer") << buildAnswer(hallCamera(), other) << true << other;
        // The blank after "Client-ID:" is not part of the id, so the id read is "77".
        QTest::newRow("answer with a blank after the colon")
            << QByteArray("HDS/1.0 200 OK\r\nClient-ID: 77\r\nMAC=1\r\n") << true << QStringLiteral("77");
        // A refusal is a protocol message even though parseAnswer never takes it.
        QTest::newRow("refused login") << buildRefusal(other, 3) << true << other;
        QTest::newRow("our search") << fixture("search_request.txt") << true << kClientId;
        QTest::newRow("our command") << fixture("cmd_netconf.txt") << true << kClientId;
        QTest::newRow("another program's search") << buildSearchRequest(other) << true << other;
        // A 200 answer with no Client-ID line is not counted as the protocol's, and its id reads
        // as empty.
        QTest::newRow("answer naming no Client-ID") << QByteArray("HDS/1.0 200 OK\r\nMAC=1\r\n") << false << QString();
        // A status line without a code is not a protocol message, yet clientIdOf still reads "77"
        // from it.
        QTest::newRow("status without a code") << QByteArray("HDS/1.0 OK\r\nClient-ID:77\r\n") << false << QStringLiteral("77");
        QTest::newRow("another protocol") << QByteArray("SEARCH * CTP/1.0\r\n\r\n") << false << QString();
        QTest::newRow("garbage") << QByteArray("\x01\x02 not a camera") << false << QString();
        QTest::newRow("empty") << QByteArray() << false << QString();
    }
    void protocolMessages()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, known);
        QFETCH(QString, clientId);
        // A copy sized to the datagram, as in the prefix loop below, so a read past its end goes
        // outside the buffer.
        const QByteArray exact(datagram.constData(), datagram.size());
        QCOMPARE(isProtocolMessage(exact), known);
        QCOMPARE(clientIdOf(exact), clientId);
    }

    void cameraSideReadsWhatTheProgramWrites()
    {
        // The simulated cameras rely on these mirrors.
        TDevInfo changed = hallCamera();
        changed.szName = QStringLiteral("Front Door");
        for (Command c : {Command::NetConf, Command::HttpPort, Command::DevName, Command::Ddns}) {
            const auto req = parseRequest(buildCommand(c, changed, kClientId, kLogin).bytes);
            QVERIFY(req);
            QCOMPARE(req->kind, Request::Kind::Command);
            // The CSeq of each command equals its Command value.
            QCOMPARE(req->cseq, int(c));
            QCOMPARE(req->clientId, kClientId);
            QCOMPARE(req->deviceId, QStringLiteral("VR1A000041"));
            // Every body the program writes must parse back as a command.
            QVERIFY(parseCommandBody(req->body));
        }
        const auto name = parseCommandBody(parseRequest(fixture("cmd_devname.txt"))->body);
        QCOMPARE(name->verb, QStringLiteral("dnameset"));
        // The name option keeps its blank: "Front Door" reads back whole.
        QCOMPARE(name->options.value("-name"), QStringLiteral("Front Door"));
        const auto net = parseCommandBody(parseRequest(fixture("cmd_netconf.txt"))->body);
        QCOMPARE(net->options.value("-ipaddr"), QStringLiteral("192.168.1.50"));
        QCOMPARE(net->options.value("-hwaddr"), QStringLiteral("00:4E:56:10:00:01"));
        const auto ddns = parseRequest(fixture("cmd_ddns.txt"));
        // The DDNS command's credentials read back as the DDNS account.
        QCOMPARE(ddns->user, QStringLiteral("hall41"));
        QCOMPARE(ddns->password, QStringLiteral("dd-pw"));

        const auto search = parseRequest(fixture("search_request.txt"));
        QCOMPARE(search->kind, Request::Kind::Search);
        QCOMPARE(search->clientId, kClientId);

        // A camera's answer built from a record reads back as that record.
        TDevInfo cam = hallCamera();
        // A blank and a non-ASCII character in the name must survive building and parsing.
        cam.szName = QStringLiteral("Gateway Hall é");
        cam.szAcc = QStringLiteral("VR-2040");
        cam.szVersion = QStringLiteral("V5");
        cam.nCHCount = 1;
        cam.nLoginDDNSInterval = 1;
        const auto back = parseAnswer(buildAnswer(cam, kClientId), kClientId);
        QVERIFY(back);
        // Member pointers let one loop compare all the text fields.
        for (auto f : {&TDevInfo::szMultiIP, &TDevInfo::szName, &TDevInfo::szAcc, &TDevInfo::szIP, &TDevInfo::szSubMask,
                       &TDevInfo::szMac, &TDevInfo::szGateway, &TDevInfo::szVersion, &TDevInfo::szDnsServer,
                       &TDevInfo::szDnsServer2, &TDevInfo::szPPPoeUser, &TDevInfo::szDDnsUser, &TDevInfo::szDDnsPwd,
                       &TDevInfo::szDDnsServer})
            QCOMPARE((*back).*f, cam.*f);
        QCOMPARE(back->Port, cam.Port);
        QCOMPARE(back->nDDNSPort, cam.nDDNSPort);
        QCOMPARE(back->nCHCount, 1);
        // A refusal never parses as an answer.
        QVERIFY(!parseAnswer(buildRefusal(kClientId, 2), kClientId));
    }

    void malformedDatagramsNeverCrash()
    {
        // Every prefix of an answer and of a command, each in a buffer of its
        // exact size, then random bytes: no read past the end, no crash.
        const QByteArray sources[] = {fixture("answer_full.txt"), fixture("cmd_netconf.txt"), fixture("cmd_devname.txt")};
        for (const QByteArray &src : sources) {
            for (qsizetype n = 0; n <= src.size(); ++n) {
                // Lengths run from 0 up to the full size, the empty prefix included.
                const QByteArray exact(src.constData(), n);
                parseAnswer(exact, kClientId);
                isProtocolMessage(exact);
                if (auto r = parseRequest(exact))
                    parseCommandBody(r->body);
            }
        }
        // A fixed seed makes every run see the same junk.
        QRandomGenerator rng(12222);
        for (int i = 0; i < 2000; ++i) {
            // Up to 1399 random bytes in each datagram.
            QByteArray junk(int(rng.bounded(1400)), Qt::Uninitialized);
            for (char &c : junk)
                c = char(rng.bounded(256));
            // Every third datagram looks like an answer, so the parsers get past the status and
            // into the fields.
            if (i % 3 == 0)
                junk.prepend("HDS/1.0 200 OK " + kClientId.toLatin1() + " IP=");
            // Every fifth begins with a command head claiming 99999 body bytes. When both apply,
            // which is every fifteenth, this prefix goes in last and so comes first.
            if (i % 5 == 0)
                junk.prepend("CMD * HDS/1.0\r\nContent-Length:99999\r\n\r\nnetconf set -");
            parseAnswer(junk, kClientId);
            isProtocolMessage(junk);
            if (auto r = parseRequest(junk))
                parseCommandBody(r->body);
        }
        // A lying Content-Length is bounded by the datagram.
        const auto r = parseRequest("CMD * HDS/1.0\r\nContent-Length:5000\r\n\r\nhttpport set -httpport 1");
        QVERIFY(r);
        // The body is what the datagram holds after the head, 24 bytes, not the 5000 that
        // Content-Length claims.
        QCOMPARE(r->body, QStringLiteral("httpport set -httpport 1"));
    }
};

// Same entry point and moc include as the CGI tests.
QTEST_GUILESS_MAIN(VornirCodecTest)
#include "tst_vornir_codec.moc"
