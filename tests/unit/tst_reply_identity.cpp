// Which parsed replies may become rows: a dotted IPv4 address and a MAC of
// six bytes, in the forms the families write it.
#include "discovery/Searcher.h"
#include "model/MacText.h"

#include <QtTest>

class ReplyIdentityTest : public QObject {
    Q_OBJECT
private slots:
    // The address must be dotted IPv4, and the MAC exactly 12 hex digits, bare or split by one
    // kind of separator, colons or dashes; an all-zero MAC still counts when an address is
    // present.
    void replies_data()
    {
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("mac");
        QTest::addColumn<bool>("camera");
        QTest::newRow("colons") << "192.168.1.52" << "00:1A:2B:3C:4D:5E" << true;
        QTest::newRow("plain digits") << "10.0.0.1" << "001a2b3c4d5e" << true;
        QTest::newRow("dashes") << "10.0.0.1" << "00-1A-2B-3C-4D-5E" << true;
        QTest::newRow("zero MAC with address") << "10.0.0.1" << "00:00:00:00:00:00" << true;
        QTest::newRow("address with a bracket") << "192.168.1)52" << "00:1A:2B:3C:4D:5E" << false;
        // Raw Latin-1 bytes that are not an address are refused, whatever the MAC.
        QTest::newRow("binary address") << QString::fromLatin1("\x01\xfe\x7f") << "00:1A:2B:3C:4D:5E" << false;
        QTest::newRow("no address") << "" << "00:00:00:00:00:00" << false;
        QTest::newRow("eight-digit MAC") << "10.0.0.1" << "1A2B3C4D" << false;
        QTest::newRow("empty MAC") << "10.0.0.1" << "" << false;
        QTest::newRow("mixed separators") << "10.0.0.1" << "00:1A-2B:3C:4D:5E" << false;
        QTest::newRow("non-hex MAC") << "10.0.0.1" << "DK:00:00:00:00:01" << false;
        // Thirteen digits are refused: exactly twelve are needed.
        QTest::newRow("thirteen digits") << "10.0.0.1" << "001A2B3C4D5E0" << false;
    }
    void replies()
    {
        QFETCH(QString, ip);
        QFETCH(QString, mac);
        QFETCH(bool, camera);
        TDevInfo info;
        info.szIP = ip;
        info.szMac = mac;
        // Only the address and MAC are set, so only they decide the result.
        QCOMPARE(replyNamesACamera(info), camera);
    }
};

QTEST_GUILESS_MAIN(ReplyIdentityTest)
#include "tst_reply_identity.moc"
