// Daskom text protocol, sending side: the password scramble and its key
// setting, the two set commands byte for byte, the texts that would break
// their fields, and what the camera reads from them.
#include "discovery/daskom/DaskomCameraCodec.h"
#include "discovery/daskom/DaskomCodec.h"
#include "discovery/daskom/DaskomScramble.h"
#include "model/CameraText.h"
#include "platform/Settings.h"
#include "support/SampleCameras.h"

#include <QtTest>

using namespace daskom;

namespace {

} // namespace

class DaskomCommandsTest : public QObject {
    Q_OBJECT
private slots:
    // The camera-side parse of "Daskom Hall" and the non-ASCII name row rely on this charset
    // setting.
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // After the outer blanks are trimmed, the setting must be exactly 16 hex digits in either
    // case. Any other text falls back to the default eight bytes.
    void scrambleKey_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::addColumn<QByteArray>("key");
        const QByteArray def = QByteArray::fromHex("3A7C15E94B0D62F8");
        // The setting's own default text must parse to the same eight bytes as the fallback.
        QTest::newRow("the default") << settings::DaskomScrambleKey.defaultValue() << def;
        QTest::newRow("another key, lower case") << "0011223344aabbff" << QByteArray::fromHex("0011223344AABBFF");
        QTest::newRow("surrounding blanks") << " 0102030405060708 " << QByteArray::fromHex("0102030405060708");
        QTest::newRow("empty falls back") << "" << def;
        // Fifteen or seventeen digits are refused rather than padded or cut.
        QTest::newRow("15 digits fall back") << "010203040506070" << def;
        QTest::newRow("17 digits fall back") << "01020304050607080" << def;
        QTest::newRow("not hex falls back") << "zz02030405060708" << def;
        // Signs, a 0x prefix and an inner blank are all refused, so the setting is read digit by
        // digit as plain hex only.
        QTest::newRow("signs fall back") << "+1+2030405060708" << def;
        QTest::newRow("0x prefix falls back") << "0x02030405060708" << def;
        QTest::newRow("inner blank falls back") << "0102030 05060708" << def;
    }
    void scrambleKey()
    {
        QFETCH(QString, setting);
        QFETCH(QByteArray, key);
        const ScrambleKey k = scrambleKeyOrDefault(setting);
        // The key is compared as a byte array, so its size must be eight as well as its bytes
        // matching.
        QCOMPARE(QByteArray(reinterpret_cast<const char *>(k.data()), int(k.size())), key);
    }

    void scramble_data()
    {
        QTest::addColumn<QByteArray>("password");
        QTest::addColumn<QByteArray>("scrambled");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("1234") << QByteArray("1234") << QByteArray::fromHex("0B4E26DD");
        // Chosen so that its scrambled bytes hold a NUL, a comma and a blank, which the set
        // commands must still send raw.
        QTest::newRow("NUL, comma and blank") << QByteArray(":P5x") << QByteArray::fromHex("002C2091");
        // Byte 8 starts over at the first key byte.
        QTest::newRow("longer than the key") << QByteArray("AAAAAAAAAA") << QByteArray::fromHex("7B3D54A80A4C23B97B3D");
    }
    void scramble()
    {
        QFETCH(QByteArray, password);
        QFETCH(QByteArray, scrambled);
        QCOMPARE(daskom::scramble(password, kDaskomDefaultKey), scrambled);
        // Scrambling the output again with the same key gives the password back. The camera side
        // relies on this to recover the password from the name command.
        QCOMPARE(daskom::scramble(scrambled, kDaskomDefaultKey), password);
    }

    void setCommands_data()
    {
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("dns2");
        QTest::addColumn<QByteArray>("nameCommand");
        QTest::addColumn<QByteArray>("networkCommand");
        // Command 3 is the MAC, the new name and the user, followed by the scrambled password raw
        // with no closing comma.
        const QByteArray head3 = "TORVANQUERY,3,00:2B:3C:4D:5E:01,New Door,admin,";
        // Command 9 is the old and new MAC, ip:port, the mask and the gateway, the name, two
        // literal null fields, then the first DNS server. Below, the second DNS server, the user
        // and the plain password follow, each closed by a comma.
        const QByteArray head9 = "TORVANQUERY,9,00:2B:3C:4D:5E:01,00:2B:3C:4D:5E:01,10.1.2.3:8080,255.255.0.0,"
                                 "10.1.0.1,New Door,null,null,10.1.0.1,";
        QTest::newRow("plain password") << "1234" << "8.8.8.8" << head3 + QByteArray::fromHex("0B4E26DD")
                                        << head9 + "8.8.8.8,admin,1234,";
        // The scrambled bytes go out raw, NUL and comma included; the
        // command 9 carries the same password in plain text.
        QTest::newRow("password scrambling to NUL and comma")
            << ":P5x" << "8.8.8.8" << head3 + QByteArray::fromHex("002C2091") << head9 + "8.8.8.8,admin,:P5x,";
        // With an empty password, command 3 ends at the comma after the user. An empty second DNS
        // leaves an empty field between two commas.
        QTest::newRow("empty password, empty second DNS") << "" << "" << head3 << head9 + ",admin,,";
        // A one-blank second DNS is sent as is; the camera side reads it back as empty.
        QTest::newRow("second DNS of one blank") << "1234" << " " << head3 + QByteArray::fromHex("0B4E26DD")
                                                 << head9 + " ,admin,1234,";
    }
    void setCommands()
    {
        QFETCH(QString, password);
        QFETCH(QString, dns2);
        const TDevInfo current = daskomDoor();
        TDevInfo changed = current;
        changed.szName = QStringLiteral("New Door");
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.Port = 8080;
        changed.szSubMask = QStringLiteral("255.255.0.0");
        changed.szGateway = QStringLiteral("10.1.0.1");
        changed.szDnsServer = QStringLiteral("10.1.0.1");
        changed.szDnsServer2 = dns2;
        // The current record supplies the MAC that the camera is addressed by; changed supplies
        // the new values.
        const SetCommands cmds = buildSetCommands(changed, current, QStringLiteral("admin"), password, kDaskomDefaultKey);
        QVERIFY2(cmds.error.isEmpty(), qPrintable(cmds.error));
        QTEST(cmds.nameCommand, "nameCommand");
        QTEST(cmds.networkCommand, "networkCommand");
    }

    void networkCommandUsesBothMacs()
    {
        TDevInfo current = daskomDoor();
        TDevInfo changed = current;
        changed.szMac = QStringLiteral("NEWMAC");
        const SetCommands cmds = buildSetCommands(changed, current, QStringLiteral("u"), QStringLiteral("p"), kDaskomDefaultKey);
        // Command 9 carries the current MAC first and the changed one second.
        QVERIFY(cmds.networkCommand.startsWith("TORVANQUERY,9,00:2B:3C:4D:5E:01,NEWMAC,"));
        // Command 3 addresses the changed MAC.
        QVERIFY(cmds.nameCommand.startsWith("TORVANQUERY,3,NEWMAC,"));
    }

    // Any text that would end or quote a field in the camera's splitter is refused: commas, tabs,
    // CR LF and NUL, or a quote that starts a field. Blanks, quotes inside a word and non-ASCII
    // letters are let through.
    void unsafeTexts_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("refused");
        QTest::newRow("name with a comma") << "name" << "Door,10.9.9.9:80" << true;
        QTest::newRow("name with a tab") << "name" << "Door\tA" << true;
        QTest::newRow("name with CR LF") << "name" << "Door\r\n" << true;
        QTest::newRow("name starting with a quote") << "name" << "\"Door" << true;
        // A blank separates fields, so a quote after it would start a quoted field.
        QTest::newRow("quote after a blank") << "name" << "My \"Door" << true;
        QTest::newRow("user with a comma") << "user" << "admin,x" << true;
        QTest::newRow("password with a comma") << "password" << "se,cret" << true;
        // The explicit length of 7 keeps the NUL inside the QString.
        QTest::newRow("password with a NUL") << "password" << QString::fromLatin1("se\0cret", 7) << true;
        // The MAC is set on current because the commands are addressed by the current MAC.
        QTest::newRow("MAC with a comma") << "mac" << "00,11" << true;
        QTest::newRow("gateway with a comma") << "gateway" << "10.0.0.1,x" << true;
        QTest::newRow("name with a blank is fine") << "name" << "Daskom Hall" << false;
        // The splitter keeps a quote in the middle of a field as an ordinary character, so this is
        // allowed.
        QTest::newRow("quote inside a word is fine") << "name" << "Door\"A" << false;
        QTest::newRow("password with a blank is fine") << "password" << "se cret" << false;
        QTest::newRow("non-ASCII name is fine") << "name" << QStringLiteral("Kamera\u00e7") << false;
    }
    void unsafeTexts()
    {
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(bool, refused);
        TDevInfo current = daskomDoor();
        TDevInfo changed = current;
        QString user = QStringLiteral("admin"), password = QStringLiteral("pw");
        if (field == QLatin1String("name"))
            changed.szName = value;
        else if (field == QLatin1String("user"))
            user = value;
        else if (field == QLatin1String("password"))
            password = value;
        else if (field == QLatin1String("mac"))
            current.szMac = value;
        else
            changed.szGateway = value;
        const SetCommands cmds = buildSetCommands(changed, current, user, password, kDaskomDefaultKey);
        // A refusal gives an error and leaves both commands empty, never just one of them.
        QCOMPARE(!cmds.error.isEmpty(), refused);
        QCOMPARE(cmds.nameCommand.isEmpty(), refused);
        QCOMPARE(cmds.networkCommand.isEmpty(), refused);
        // The error message must not repeat the refused password.
        if (field == QLatin1String("password"))
            QVERIFY2(!cmds.error.contains(value), "the password must not appear in the message");
    }

    void cameraSideReadsWhatTheSearcherSends()
    {
        const TDevInfo current = daskomDoor();
        TDevInfo changed = current;
        changed.szName = QStringLiteral("Daskom Hall");
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.Port = 8081;
        // A one-blank second DNS must come back empty on the camera side.
        changed.szDnsServer2 = QStringLiteral(" ");
        const SetCommands cmds = buildSetCommands(changed, current, QStringLiteral("admin"), QStringLiteral(":P5x"), kDaskomDefaultKey);

        QCOMPARE(requestKind(buildSearchRequest()), RequestKind::Search);
        QCOMPARE(requestKind(cmds.nameCommand), RequestKind::NameCommand);
        QCOMPARE(requestKind(cmds.networkCommand), RequestKind::NetworkCommand);
        // A reply word or an unknown command number is not a request the camera handles.
        QCOMPARE(requestKind("TORVANREPLY,0"), RequestKind::Other);
        QCOMPARE(requestKind("TORVANQUERY,7"), RequestKind::Other);

        const auto name = parseNameCommand(cmds.nameCommand);
        QVERIFY(name);
        QCOMPARE(name->mac, current.szMac);
        QCOMPARE(name->name, QStringLiteral("Daskom Hall"));
        QCOMPARE(name->user, QStringLiteral("admin"));
        // The camera unscrambles with the same key and gets the plain password back.
        QCOMPARE(daskom::scramble(name->scrambledPassword, kDaskomDefaultKey), QByteArray(":P5x"));

        const auto net = parseNetworkCommand(cmds.networkCommand);
        QVERIFY(net);
        QCOMPARE(net->oldMac, current.szMac);
        // changed keeps the current MAC here, so the old and new MACs match.
        QCOMPARE(net->newMac, current.szMac);
        QCOMPARE(net->ip, QStringLiteral("10.1.2.3"));
        QCOMPARE(net->port, quint16(8081));
        // Mask and gateway were not changed, so the camera reads the current values.
        QCOMPARE(net->mask, current.szSubMask);
        QCOMPARE(net->gateway, current.szGateway);
        QCOMPARE(net->name, QStringLiteral("Daskom Hall"));
        QCOMPARE(net->dns1, current.szDnsServer);
        // Blanks around a comma are skipped, so the one-blank field reads as empty.
        QCOMPARE(net->dns2, QString());
        QCOMPARE(net->user, QStringLiteral("admin"));
        QCOMPARE(net->password, QStringLiteral(":P5x"));

        // Each parser rejects the other command's datagram.
        QVERIFY(!parseNameCommand(cmds.networkCommand));
        QVERIFY(!parseNetworkCommand(cmds.nameCommand));
        // A command 9 with too few fields gives no result.
        QVERIFY(!parseNetworkCommand("TORVANQUERY,9,a,b,c"));
    }
};

// Builds main() on a QCoreApplication, with no GUI. The .moc include below is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(DaskomCommandsTest)
#include "tst_daskom_commands.moc"
