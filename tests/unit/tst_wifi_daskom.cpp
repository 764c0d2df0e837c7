// The Daskom Wi-Fi command set: request texts byte for byte, the XML
// readers and the authentication/encryption codes.
#include "wifi/DaskomWifi.h"

#include <QtTest>

using namespace wifi;
using namespace wifi::daskom;

namespace {

// Checks the wifi::daskom functions. The three read requests and setRequest must produce exact
// HTTP GET texts. readSettings parses the wireless XML into Params, toSettings maps those onto the
// common Settings, and withSettings turns Settings back into auth/encry codes. readScan with
// toAccessPoint turns the tab-separated AP text into access points. kAgentB and kTail form the
// fixed header end shared by all four expected requests, so any change in header order or spacing
// breaks all four comparisons at once.
const QByteArray kAgentB =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729)\r\n";
// This block follows the User-Agent line in each expected request, and its final empty line closes
// the header block as HTTP requires.
const QByteArray kTail = "Host: 10.2.0.9:8081\r\nConnection: Keep-Alive\r\nAuthorization: Basic YWRtaW46\r\n\r\n";

} // namespace

class TstWifiDaskom : public QObject {
    Q_OBJECT
private slots:
    void requestsAreExact()
    {
        const QString h = QStringLiteral("10.2.0.9");
        const QString u = QStringLiteral("admin");
        QCOMPARE(settingsRequest(h, 8081, u, QString()),
                 "GET /cgi-bin/wireless.cgi? HTTP/1.1\r\nAccept: */*\r\nReferer: 10.2.0.9:8081/en/wireless.htm\r\n"
                 "Accept-Encoding: gzip, deflate\r\n" + kAgentB + kTail);
        QCOMPARE(startSearchRequest(h, 8081, u, QString()),
                 "GET /cgi-bin/wireless.cgi?StartSearch=0 HTTP/1.1\r\nAccept: */*\r\n"
                 "Referer: http://10.2.0.9:8081/en/wireless.htm\r\nAccept-Encoding: gzip, deflate\r\n" + kAgentB + kTail);
        QCOMPARE(getApRequest(h, 8081, u, QString()),
                 "GET /cgi-bin/wireless.cgi?GetAP=0 HTTP/1.1\r\nAccept: */*\r\n"
                 "Referer: http://10.2.0.9:8081/en/wireless.htm\r\nAccept-Encoding: gzip, deflate\r\n" + kAgentB + kTail);

        Params p;
        p.network = QStringLiteral("0");
        p.mode = QStringLiteral("0");
        p.country = QStringLiteral("5"); // always sent as 2
        p.channel = QStringLiteral("6");
        p.rate = QStringLiteral("0");
        // In the query the blank becomes %20 and "#" becomes %23, so this SSID goes out as
        // "Shop%20%232".
        p.ssid = QStringLiteral("Shop #2");
        p.auth = QStringLiteral("5");
        p.encry = QStringLiteral("3");
        // The "&" is sent as %26 so that the key cannot split the query into a new field.
        p.wpakey = QStringLiteral("p&ss");
        p.webid = QStringLiteral("3"); // not part of the set
        // The expected query keeps a fixed field order and ends with four empty webkey_N fields,
        // although this Params sets no webkeys at all.
        QCOMPARE(setRequest(h, 8081, p, u, QString()),
                 "GET /cgi-bin/wireless.cgi?network=0&mode=0&country=2&channel=6&rate=0&ssid=Shop%20%232&auth=5&encry=3"
                 "&wpakey=p%26ss&webkey_1=&webkey_2=&webkey_3=&webkey_4= HTTP/1.1\r\nAccept: */*\r\n"
                 "Referer: http://10.2.0.9:8081/en/wireless.htm\r\nAccept-Encoding: gzip, deflate\r\n" + kAgentB + kTail);
    }

    void readsSettings()
    {
        // The body mixes a self-closed <webkey_1/>, an empty <webkey_3></webkey_3> pair and an
        // <unknown> element; the reader must get past all three and still fill the known fields.
        const auto p = readSettings("<?xml version=\"1.0\"?>\n<wireless><network>1</network><mode>0</mode><country>2</country>"
                                    "<channel>11</channel><rate>3</rate><ssid>Home Net</ssid><auth>5</auth><encry>2</encry>"
                                    "<webid>2</webid><webkey_1/><webkey_2>abcde</webkey_2><webkey_3></webkey_3><webkey_4>x</webkey_4>"
                                    "<wpakey>wpa key</wpakey><signal>70</signal><unknown>z</unknown></wireless>");
        QVERIFY(p);
        QCOMPARE(p->network, QStringLiteral("1"));
        QCOMPARE(p->channel, QStringLiteral("11"));
        QCOMPARE(p->ssid, QStringLiteral("Home Net"));
        // webkeys is zero-based, so index 1 holds the text of <webkey_2>.
        QCOMPARE(p->webkeys[1], QStringLiteral("abcde"));
        QCOMPARE(p->wpakey, QStringLiteral("wpa key"));
        // For this body, auth 5 maps to Wpa2, encry 2 maps to Tkip, and webid 2 gives wepSlot 1.
        const Settings s = toSettings(*p);
        QCOMPARE(s.security, Security::Wpa2);
        QCOMPARE(s.cipher, Cipher::Tkip);
        QCOMPARE(s.wepSlot, 1);
        // An unclosed element and a body that is not XML both give an empty optional rather than
        // partly filled Params.
        QVERIFY(!readSettings("<wireless><ssid>broken</wireless>"));
        QVERIFY(!readSettings("plain text"));
    }

    void codes_data()
    {
        QTest::addColumn<int>("security");
        QTest::addColumn<int>("cipher");
        QTest::addColumn<QString>("auth");
        QTest::addColumn<QString>("encry");
        // Each row pairs a security/cipher choice with the auth/encry codes withSettings must
        // write; with WPA, TKIP gives encry 2 and AES gives 3, and WPA2 with AES gives auth 5.
        QTest::newRow("open") << int(Security::None) << int(Cipher::Aes) << "0" << "0";
        QTest::newRow("wep") << int(Security::Wep) << int(Cipher::Aes) << "1" << "1";
        QTest::newRow("wpa tkip") << int(Security::Wpa) << int(Cipher::Tkip) << "2" << "2";
        QTest::newRow("wpa aes") << int(Security::Wpa) << int(Cipher::Aes) << "2" << "3";
        QTest::newRow("wpa2 aes") << int(Security::Wpa2) << int(Cipher::Aes) << "5" << "3";
    }
    void codes()
    {
        QFETCH(int, security);
        QFETCH(int, cipher);
        QFETCH(QString, auth);
        QFETCH(QString, encry);
        Settings s;
        s.security = Security(security);
        s.cipher = Cipher(cipher);
        // Starting from default Params means only the two codes under test come from Settings.
        const Params p = withSettings(Params{}, s);
        QCOMPARE(p.auth, auth);
        QCOMPARE(p.encry, encry);
        // The round trip checks only the security type, not the cipher.
        QCOMPARE(toSettings(p).security, s.security);
    }

    void readsScan_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("ssids");
        // Only the last <AP> element that has text is read: the earlier "Old" entry and the
        // trailing empty <AP/> are ignored. Its text holds one network per line with TAB-separated
        // fields.
        QTest::newRow("last AP with text") << QByteArray("<r><AP>Old\t1\tWEP\tWEP\t</AP><AP>Office\t6\tWPA2-PSK\tAES\t80\nCafe\t11\tOpen System\tNone\t40</AP><AP/></r>")
                                           << QStringList{QStringLiteral("Office"), QStringLiteral("Cafe")};
        // With no <AP> element the whole body is read as the network lines.
        QTest::newRow("no AP element: the whole body") << QByteArray("Shop\t3\tWPA-PSK\tTKIP\n")
                                                       << QStringList{QStringLiteral("Shop")};
        // A line without any TAB still yields an entry whose SSID is the whole line.
        QTest::newRow("line without TAB") << QByteArray("<r><AP>lonely</AP></r>") << QStringList{QStringLiteral("lonely")};
    }
    void readsScan()
    {
        QFETCH(QByteArray, body);
        QFETCH(QStringList, ssids);
        const auto list = readScan(body);
        QVERIFY(list);
        QStringList got;
        for (const auto &e : *list)
            got << e.ssid;
        QCOMPARE(got, ssids);
    }

    void scanEntryToAccessPoint()
    {
        // The fields are name, channel, authentication text, cipher text and signal; "WPA2-PSK"
        // maps to Wpa2 and "AES" to Aes.
        const auto list = readScan("<r><AP>Office\t6\tWPA2-PSK\tAES\t80</AP></r>");
        const AccessPoint ap = toAccessPoint(list->first());
        QCOMPARE(ap.security, Security::Wpa2);
        QCOMPARE(ap.cipher, std::optional<Cipher>(Cipher::Aes));
        QCOMPARE(ap.channel, QStringLiteral("6"));
        // An <AP> element that is never closed makes readScan fail for the whole body.
        QVERIFY(!readScan("<r><AP>broken</r>"));
    }
};

QTEST_APPLESS_MAIN(TstWifiDaskom)
#include "tst_wifi_daskom.moc"
