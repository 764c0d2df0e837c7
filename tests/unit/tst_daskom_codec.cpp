// Daskom text protocol, reading side: the field splitter, search replies
// and set confirmations, the camera's replies read back, and datagrams that
// must be dropped without harm.
#include "discovery/daskom/DaskomCameraCodec.h"
#include "discovery/daskom/DaskomCodec.h"
#include "discovery/daskom/DaskomFields.h"
#include "discovery/daskom/DaskomScramble.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"
#include "support/SampleCameras.h"

#include <QRandomGenerator>
#include <QtTest>

using namespace daskom;

namespace {

// Daskom is a text protocol, so its fixtures are read as raw bytes from the daskom/ folder rather
// than from hex.
QByteArray fixture(const char *name)
{
    return rawFixture(QStringLiteral("daskom/") + QLatin1String(name));
}

} // namespace

class DaskomCodecTest : public QObject {
    Q_OBJECT
private slots:
    // The UTF-8 and Latin-1 name rows in searchReply depend on this charset setting.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // Commas, blanks and control characters all separate fields, but only commas create empty
    // fields. A run of blanks, or blanks around a comma, never adds one.
    void splitFields_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("empty") << QString() << QStringList();
        QTest::newRow("only blanks") << QStringLiteral(" \t\r\n") << QStringList();
        QTest::newRow("plain") << QStringLiteral("a,b,c") << QStringList{"a", "b", "c"};
        QTest::newRow("two commas enclose an empty field") << QStringLiteral("a,,b") << QStringList{"a", "", "b"};
        QTest::newRow("leading comma") << QStringLiteral(",a") << QStringList{"", "a"};
        // A final comma followed by nothing adds one empty field.
        QTest::newRow("trailing comma adds an empty field") << QStringLiteral("a,b,") << QStringList{"a", "b", ""};
        // A blank after the final comma swallows that last empty field.
        QTest::newRow("comma then blank at the end adds nothing") << QStringLiteral("a,b, ") << QStringList{"a", "b"};
        // A bare blank inside a name splits it, which is why a camera name with a blank shifts
        // every later field of a search reply.
        QTest::newRow("blank splits a name") << QStringLiteral("x,My Cam,y") << QStringList{"x", "My", "Cam", "y"};
        QTest::newRow("blanks around commas are skipped") << QStringLiteral("  a , b ,c") << QStringList{"a", "b", "c"};
        QTest::newRow("control characters separate") << QStringLiteral("a\tb\x01" "c\r\n") << QStringList{"a", "b", "c"};
        // The explicit length of 6 keeps the NUL inside the QString; everything from the NUL on is
        // dropped.
        QTest::newRow("NUL ends the text") << QString::fromLatin1("a,b\0,c", 6) << QStringList{"a", "b"};
        QTest::newRow("quoted field keeps commas and blanks")
            << QStringLiteral("a,\"My, Cam\",b") << QStringList{"a", "My, Cam", "b"};
        // Inside quotes a doubled quote yields one quote character and the field goes on.
        QTest::newRow("two quotes stand for one") << QStringLiteral("\"say \"\"hi\"\"\",x")
                                                  << QStringList{"say \"hi\"", "x"};
        QTest::newRow("empty quoted field") << QStringLiteral("\"\",x") << QStringList{"", "x"};
        // A quote that is never closed keeps commas literal up to the end of the text.
        QTest::newRow("unclosed quote runs to the end") << QStringLiteral("a,\"b,c") << QStringList{"a", "b,c"};
        // After the closing quote the field ends, so "cd" starts a new field even without a comma.
        QTest::newRow("text after a closing quote is its own field")
            << QStringLiteral("\"ab\"cd,e") << QStringList{"ab", "cd", "e"};
        // A quote counts only at the start of a field; in the middle it is an ordinary character.
        QTest::newRow("quote inside a field is kept") << QStringLiteral("a\"b,c") << QStringList{"a\"b", "c"};
        QTest::newRow("non-ASCII") << QStringLiteral("Kamera\u00e7,\uce74\uba54\ub77c")
                                   << QStringList{QStringLiteral("Kamera\u00e7"), QStringLiteral("\uce74\uba54\ub77c")};
    }
    void splitFields()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, fields);
        QCOMPARE(daskom::splitFields(text), fields);
    }

    void searchRequest()
    {
        // The request is exactly these 13 bytes, with no terminator or line end.
        QCOMPARE(buildSearchRequest(), QByteArray("TORVANQUERY,0"));
        QCOMPARE(buildSearchRequest().size(), 13);
        // The searcher's own request is never taken as a reply.
        QCOMPARE(parseReply(buildSearchRequest()).kind, ReplyKind::Other);
    }

    void searchReplyFixture()
    {
        // The fixture's every field, empty ones included, must equal the sample record from
        // daskomDoor().
        const Reply r = parseReply(fixture("search_reply.txt"));
        QCOMPARE(r.kind, ReplyKind::SearchReply);
        // Every field of the record, including the ones that must stay empty.
        QCOMPARE(r.info, daskomDoor());
    }

    void searchReply_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("dns1");
        QTest::addColumn<QString>("dns2");
        QTest::addColumn<QString>("ddnsUser");
        QTest::addColumn<QString>("ddnsPwd");
        QTest::addColumn<QString>("version");

        // Counted from zero after reply()'s prefix, the address is field 3 and the name field 6.
        // The DNS servers are fields 9 and 10, the DDNS user and password 14 and 15, and the
        // version 16. The other fields are carried but not checked.
        const QByteArray tail = ",255.0.0.0,10.0.0.1,Cam,7,8,1.1.1.1,2.2.2.2,11,srv,13,user,pwd,V1";
        const auto reply = [&](const QByteArray &address) { return "TORVANREPLY,0,MAC," + address + tail; };
        // The address field splits at its first colon into IP and port.
        QTest::newRow("address and port") << reply("10.0.0.5:8080") << "10.0.0.5" << 8080 << "Cam" << "1.1.1.1"
                                          << "2.2.2.2" << "user" << "pwd" << "V1";
        // Without a colon the IP is empty, and the whole field is taken as the port when it is a
        // number.
        QTest::newRow("no colon: number read as port") << reply("8080") << "" << 8080 << "Cam" << "1.1.1.1"
                                                       << "2.2.2.2" << "user" << "pwd" << "V1";
        // Without a colon, text that is not a number gives an empty IP and port 0.
        QTest::newRow("no colon: text gives port 0") << reply("10.0.0.5") << "" << 0 << "Cam" << "1.1.1.1"
                                                     << "2.2.2.2" << "user" << "pwd" << "V1";
        // An empty, too large or signed port text gives port 0 but keeps the IP.
        QTest::newRow("empty port") << reply("10.0.0.5:") << "10.0.0.5" << 0 << "Cam" << "1.1.1.1" << "2.2.2.2"
                                    << "user" << "pwd" << "V1";
        QTest::newRow("port past 65535") << reply("10.0.0.5:65536") << "10.0.0.5" << 0 << "Cam" << "1.1.1.1"
                                         << "2.2.2.2" << "user" << "pwd" << "V1";
        QTest::newRow("port with a sign") << reply("10.0.0.5:-80") << "10.0.0.5" << 0 << "Cam" << "1.1.1.1"
                                          << "2.2.2.2" << "user" << "pwd" << "V1";
        // Only the first colon splits, so "80:90" is the port text, which is not a number and
        // gives 0.
        QTest::newRow("second colon belongs to the port") << reply("10.0.0.5:80:90") << "10.0.0.5" << 0 << "Cam"
                                                          << "1.1.1.1" << "2.2.2.2" << "user" << "pwd" << "V1";
        // The DDNS user "NULL" becomes empty, while the password "null" is kept, so the match is
        // case sensitive.
        QTest::newRow("NULL gives empty DDNS texts, null stays")
            << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,Cam,7,8,d1,d2,11,srv,13,NULL,null,V2") << "1.2.3.4" << 80
            << "Cam" << "d1" << "d2" << "" << "null" << "V2";
        // Consecutive commas give empty fields, so d1 and V3 still land in their own positions.
        QTest::newRow("empty fields keep their place")
            << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,,,Cam,,,d1,,,,,,,V3") << "1.2.3.4" << 80 << "Cam" << "d1"
            << "" << "" << "" << "V3";
        // Fields past index 16 are ignored.
        QTest::newRow("fields after 16 ignored") << QByteArray(reply("1.2.3.4:80") + ",extra,more") << "1.2.3.4" << 80
                                                 << "Cam" << "1.1.1.1" << "2.2.2.2" << "user" << "pwd" << "V1";
        // Quotes keep the blank inside the name, so nothing shifts, unlike the unquoted fixture
        // below.
        QTest::newRow("quoted name with a blank stays one field")
            << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,\"My Cam\",7,8,d1,d2,11,srv,13,u,p,V4") << "1.2.3.4" << 80
            << "My Cam" << "d1" << "d2" << "u" << "p" << "V4";
        // The name's second word takes field 7, so every later field moves
        // up by one: the DNS server is what the camera sent as field 8.
        QTest::newRow("blank in the name shifts the later fields")
            << fixture("search_reply_blank_name.txt") << "192.168.1.52" << 8081 << "Daskom" << "2" << "192.168.1.1"
            << "0" << "" << "NULL";
        // The two UTF-8 bytes decode to ç.
        QTest::newRow("UTF-8 name") << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,Kamera\xc3\xa7,7,8,d1,d2,11,s,13,u,p,V")
                                    << "1.2.3.4" << 80 << QStringLiteral("Kamera\u00e7") << "d1" << "d2" << "u" << "p"
                                    << "V";
        // A lone 0xE7 is not valid UTF-8, so the Latin-1 fallback reads it, giving the same ç as
        // the UTF-8 row.
        QTest::newRow("Latin-1 bytes that are not UTF-8")
            << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,Kamera\xe7,7,8,d1,d2,11,s,13,u,p,V") << "1.2.3.4" << 80
            << QStringLiteral("Kamera\u00e7") << "d1" << "d2" << "u" << "p" << "V";
        // The trailing CR LF only separates fields and adds none, and the NUL ends the text, so
        // the padding is never read.
        QTest::newRow("trailing CR LF and NUL padding")
            << (QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,Cam,7,8,d1,d2,11,s,13,u,p,V5\r\n") + QByteArray(3, '\0')) << "1.2.3.4"
            << 80 << "Cam" << "d1" << "d2" << "u" << "p" << "V5";
    }
    void searchReply()
    {
        QFETCH(QByteArray, datagram);
        const Reply r = parseReply(datagram);
        QCOMPARE(r.kind, ReplyKind::SearchReply);
        QTEST(r.info.szIP, "ip");
        QTEST(int(r.info.Port), "port");
        QTEST(r.info.szName, "name");
        QTEST(r.info.szDnsServer, "dns1");
        QTEST(r.info.szDnsServer2, "dns2");
        QTEST(r.info.szDDnsUser, "ddnsUser");
        QTEST(r.info.szDDnsPwd, "ddnsPwd");
        QTEST(r.info.szVersion, "version");
        // Family, count and nVer are fixed for every search reply whatever the datagram holds.
        QCOMPARE(r.info.nDevType, qint32(FamilyDaskom));
        QCOMPARE(r.info.nCnt, 10);
        QCOMPARE(r.info.nVer, 0);
    }

    // A reply starts with the upper-case word TORVANREPLY. Command 0 with at least 17 fields is a
    // search reply, command 3 a set confirmation, and anything else Other. success is set only
    // where a confirmation holds "success".
    void replyKinds_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("success");
        const int other = int(ReplyKind::Other), confirm = int(ReplyKind::SetConfirmation);
        QTest::newRow("16 fields: dropped")
            << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,Cam,7,8,d1,d2,11,srv,13,u,p") << other << false;
        // The trailing comma adds the empty 17th field, which is enough for a search reply.
        // success stays false because it belongs to confirmations only.
        QTest::newRow("17 fields: taken")
            << QByteArray("TORVANREPLY,0,MAC,1.2.3.4:80,m,g,Cam,7,8,d1,d2,11,srv,13,u,p,") << int(ReplyKind::SearchReply)
            << false;
        // Only commands 0 and 3 are read as replies; a command 9 reply is Other.
        QTest::newRow("command 9 reply") << QByteArray("TORVANREPLY,9,MAC,success") << other << false;
        QTest::newRow("word in lower case") << QByteArray("torvanreply,3,MAC,success") << other << false;
        QTest::newRow("a request") << QByteArray("TORVANQUERY,3,MAC,success") << other << false;
        QTest::newRow("empty") << QByteArray() << other << false;
        QTest::newRow("word only") << QByteArray("TORVANREPLY") << other << false;
        QTest::newRow("confirmation") << QByteArray("TORVANREPLY,3,MAC,success") << confirm << true;
        // Blanks separate just as commas do, so this three-field reply is still a confirmation.
        QTest::newRow("confirmation separated by blanks") << QByteArray("TORVANREPLY 3 success\r\n") << confirm << true;
        // "success" is found as a substring of any field, not only as a whole field.
        QTest::newRow("success inside a longer field") << QByteArray("TORVANREPLY,3,MAC,setsuccess") << confirm << true;
        // Inside the quoted field the blank is kept, and the substring is still found.
        QTest::newRow("success quoted") << QByteArray("TORVANREPLY,3,\"MAC success\"") << confirm << true;
        // The match is case sensitive.
        QTest::newRow("Success is not success") << QByteArray("TORVANREPLY,3,MAC,Success") << confirm << false;
        QTest::newRow("refusal") << QByteArray("TORVANREPLY,3,MAC,failed") << confirm << false;
        // A command 3 reply with no further fields is still a confirmation, just without success.
        QTest::newRow("bare command 3 reply") << QByteArray("TORVANREPLY,3") << confirm << false;
        // "success" split across two fields is not found in the CR LF join.
        QTest::newRow("split by a blank") << QByteArray("TORVANREPLY,3,succ ess") << confirm << false;
    }
    void replyKinds()
    {
        QFETCH(QByteArray, datagram);
        const Reply r = parseReply(datagram);
        QTEST(int(r.kind), "kind");
        QTEST(r.success, "success");
    }

    void cameraRepliesParseBack()
    {
        const TDevInfo cam = daskomDoor();
        // The camera-side builder must produce the fixture byte for byte, and the searcher's
        // parser must read it back unchanged.
        QCOMPARE(buildSearchReply(cam), fixture("search_reply.txt"));
        QCOMPARE(parseReply(buildSearchReply(cam)).info, cam);

        TDevInfo noDdns = cam;
        noDdns.szDDnsUser.clear();
        noDdns.szDDnsPwd.clear();
        // An empty DDNS user and password go out as NULL, and the parser maps NULL back to empty,
        // so the round trip holds.
        QVERIFY(buildSearchReply(noDdns).contains(",NULL,NULL,"));
        QCOMPARE(parseReply(buildSearchReply(noDdns)).info, noDdns);

        // The confirmation's success flag on the searcher's side follows the flag given to the
        // builder.
        const Reply yes = parseReply(buildSetConfirmation(cam.szMac, true));
        const Reply no = parseReply(buildSetConfirmation(cam.szMac, false));
        QCOMPARE(yes.kind, ReplyKind::SetConfirmation);
        QCOMPARE(no.kind, ReplyKind::SetConfirmation);
        QVERIFY(yes.success);
        QVERIFY(!no.success);
    }

    void malformedDatagramsNeverCrash()
    {
        // Mutations of valid datagrams and plain noise, each in a buffer of
        // exactly its size, through every reader of both sides.
        const QList<QByteArray> seeds = {
            fixture("search_reply.txt"), fixture("search_reply_blank_name.txt"), "TORVANREPLY,3,MAC,success",
            buildSetCommands(daskomDoor(), daskomDoor(), "admin", ":P5x", kDaskomDefaultKey).nameCommand,
            buildSetCommands(daskomDoor(), daskomDoor(), "admin", "1234", kDaskomDefaultKey).networkCommand,
            QByteArray(5000, ','), QByteArray(3000, '"'),
        };
        QRandomGenerator rng(4242); // fixed seed: a failure can be replayed
        for (int round = 0; round < 3000; ++round) {
            QByteArray d = seeds[int(rng.bounded(seeds.size()))];
            // Four mutations: truncate to any length up to the whole, overwrite up to eight random
            // bytes, insert a run of fewer than 40 copies of one random byte, or replace
            // everything with up to 299 random bytes.
            switch (rng.bounded(4)) {
            case 0: d.truncate(int(rng.bounded(d.size() + 1))); break;
            case 1:
                // The isEmpty check stops an index from being drawn in an empty buffer, where no
                // position exists.
                for (int i = 0; i < 8 && !d.isEmpty(); ++i)
                    d[int(rng.bounded(d.size()))] = char(rng.bounded(256));
                break;
            case 2: d.insert(int(rng.bounded(d.size() + 1)), QByteArray(int(rng.bounded(40)), char(rng.bounded(256)))); break;
            default:
                d = QByteArray(int(rng.bounded(300)), '\0');
                for (char &c : d)
                    c = char(rng.bounded(256));
            }
            const QByteArray exact(d.constData(), d.size());
            const Reply r = parseReply(exact);
            // A search reply always carries the fixed family and count. Any other kind must leave
            // info default-constructed, never half filled.
            if (r.kind == ReplyKind::SearchReply) {
                QCOMPARE(r.info.nDevType, qint32(FamilyDaskom));
                QCOMPARE(r.info.nCnt, 10);
            } else {
                QCOMPARE(r.info, TDevInfo());
            }
            // The camera-side readers are run only to see that they come back without crashing;
            // their results are not checked.
            requestKind(exact);
            parseNameCommand(exact);
            parseNetworkCommand(exact);
        }
    }
};

QTEST_GUILESS_MAIN(DaskomCodecTest)
#include "tst_daskom_codec.moc"
