// The Vornut Wi-Fi command set: request texts byte for byte, the
// configuration and access-point readers, the form body and the save check.
#include "wifi/VornutWifi.h"

#include <QtTest>

using namespace wifi;
using namespace wifi::vornut;

namespace {

// Checks the wifi::vornut functions. configUrl, scanRequest, probeRequest, restartRequest and
// saveRequest must give exact texts. readConfig parses "-name value" lines into a Config, which
// toSettings and withSettings map to the common model and back. readScan and apFromRecord turn
// comma-separated access-point records into APInfo values, whose authmodeFor/encryptypeFor strings
// are the values a save sends. saveAccepted checks the save reply, and kAgentD is the User-Agent
// line shared by the scan, restart and save requests.
const QByteArray kAgentD =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
    ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729; .NET4.0C; .NET4.0E; SE 2.X MetaSr 1.0)\r\n";

} // namespace

class TstWifiVornut : public QObject {
    Q_OBJECT
private slots:
    void requestsAreExact()
    {
        const QString h = QStringLiteral("10.3.0.4");
        // The blank in the password is sent as %20 in the URL query.
        QCOMPARE(configUrl(h, 80, QStringLiteral("admin"), QStringLiteral("p w")),
                 QStringLiteral("http://10.3.0.4:80/cfgwnic?username=admin&password=p%20w&list=1"));
        // The scan and restart requests end with one extra CRLF after the empty line that closes
        // the headers. The probe request carries only Host and Authorization.
        QCOMPARE(scanRequest(h, 80, QStringLiteral("admin"), QStringLiteral("secret")),
                 "GET /iwlist HTTP/1.1\r\nAccept: */*\r\nThreadID: 1628\r\nAccept-Language: zh-cn\r\n"
                 "Referer: http://10.3.0.4:80/cfgwnic\r\nAccept-Encoding: gzip, deflate\r\n" + kAgentD
                 + "Host: 10.3.0.4:80\r\nConnection: Keep-Alive\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n\r\n");
        QCOMPARE(probeRequest(h, 80, QStringLiteral("admin"), QStringLiteral("secret")),
                 "GET /cfgddns?list=1 HTTP/1.1\r\nHost: 10.3.0.4:80\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n");
        const QByteArray restart = restartRequest(h, 80, QStringLiteral("admin"), QStringLiteral("secret"));
        QVERIFY(restart.startsWith("GET /restart?obj=app HTTP/1.1\r\nAccept: image/gif, "));
        QVERIFY(restart.endsWith("*/*\r\nThreadID: 2072\r\nAccept-Language: zh-cn\r\nAccept-Encoding: gzip, deflate\r\n" + kAgentD
                                 + "Host: 10.3.0.4:80\r\nConnection: Keep-Alive\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n\r\n"));
    }

    void saveRequestCarriesTheEncodedBody()
    {
        Config c;
        c.authmode = QStringLiteral("WPA2PSK");
        c.encryptype = QStringLiteral("AES");
        c.enable = QStringLiteral("1");
        // The "é" is sent as its UTF-8 bytes, percent-encoded as %C3%A9.
        c.ssid = QStringLiteral("Café & Bar");
        c.key = QStringLiteral("k=1&x");
        c.dhcpen = QStringLiteral("0");
        c.svrip = QStringLiteral("192.168.5.9");
        c.netmask = QStringLiteral("255.255.255.0");
        c.gateway = QStringLiteral("192.168.5.1");
        c.mac = QStringLiteral("00:11:22:33:44:55");
        const QByteArray body = saveBody(c);
        QCOMPARE(body, QByteArray("authmode=WPA2PSK&encryptype=AES&enable=1&ssid=Caf%C3%A9%20%26%20Bar&key=k%3D1%26x&dhcpen=0"
                                  "&svrip=192.168.5.9&netmask=255.255.255.0&gateway=192.168.5.1&mac=00:11:22:33:44:55"));
        // Only what would break the form is escaped: its separators, "%",
        // "+", blanks and control bytes; "~", "/", ":" and "." go as typed.
        c.key = QStringLiteral("a+b%c#d;e\tf~g/h:i.j");
        QVERIFY(saveBody(c).contains("&key=a%2Bb%25c%23d%3Be%09f~g/h:i.j&"));
        // Restoring the key makes saveRequest's body equal to the body built earlier, so
        // Content-Length can be checked against its byte count.
        c.key = QStringLiteral("k=1&x");
        const QByteArray r = saveRequest(QStringLiteral("10.3.0.4"), 80, c, QStringLiteral("admin"), QStringLiteral("secret"));
        // The body follows the empty header line and is itself followed by one CRLF that
        // Content-Length does not count.
        QCOMPARE(r, "POST /cfgwnic HTTP/1.1\r\nAccept: */*\r\nAccept-Language: zh-cn\r\nReferer: http://10.3.0.4:80/cfgwnic\r\n"
                    "Accept-Encoding: gzip, deflate\r\n" + kAgentD + "Host: 10.3.0.4:80\r\nContent-Length: "
                    + QByteArray::number(body.size()) + "\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n"
                    "Authorization: Basic YWRtaW46c2VjcmV0\r\n\r\n" + body + "\r\n");
    }

    void readsConfig()
    {
        // Each value runs to the end of its line, so "My Home" and "secret key" keep their inner
        // blanks.
        const Config c = readConfig(QStringLiteral("-ssid My Home\r\n-enable 1\r\n-authmode WPA2PSK\r\n-encryptype AES\r\n"
                                                   "-key secret key\r\n-wepen 0\r\n-dhcpen 0\r\n-svrip 192.168.1.60\r\n"
                                                   "-netmask 255.255.255.0\r\n-gateway 192.168.1.1\r\n-mac 00:11:22:33:44:55\r\n"));
        QCOMPARE(c.ssid, QStringLiteral("My Home"));
        QCOMPARE(c.key, QStringLiteral("secret key"));
        QCOMPARE(c.mac, QStringLiteral("00:11:22:33:44:55"));
        const Settings s = toSettings(c);
        QCOMPARE(s.enabled, std::optional<bool>(true));
        QCOMPARE(s.security, Security::Wpa2);
        QCOMPARE(s.cipher, Cipher::Aes);
        // dhcpen 0 reads as DHCP off, and the static address comes from svrip.
        QVERIFY(!s.dhcp);
        QCOMPARE(s.ip, QStringLiteral("192.168.1.60"));
        // Unchanged settings go back as they came.
        const Config back = withSettings(c, s);
        QCOMPARE(back.authmode, c.authmode);
        QCOMPARE(back.encryptype, c.encryptype);
        QCOMPARE(back.key, c.key);
        QCOMPARE(back.mac, c.mac);
    }

    void readsAccessPoints_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QStringList>("ssids");
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nCache-Control: no-cache\r\n\r\n";
        // Each record is a name followed by comma-separated fields; the HTTP status and header
        // lines before them are not taken as records.
        QTest::newRow("records") << head + "Office,1,2,2,WPA2,80\r\nMy Cafe,0,0,0,OPEN,40\r\n"
                                 << QStringList{QStringLiteral("Office"), QStringLiteral("My Cafe")};
        // A trailing status line after the records is not read as an access point.
        QTest::newRow("trailing 501 line") << head + "Office,1,2,2,WPA2,80\r\nHTTP/1.1 501 Service Unavailable"
                                           << QStringList{QStringLiteral("Office")};
        // A line without a comma and a record whose first field is empty are both dropped.
        QTest::newRow("no comma, empty first field") << head + "junk\r\n,1,2\r\nLab,1,1,1,x,5\r\n" << QStringList{QStringLiteral("Lab")};
        // Records may start right after the no-cache header line, with no empty line before them.
        QTest::newRow("records right after no-cache") << QByteArray("HTTP/1.1 200 OK\r\nPragma: no-cache\r\nA,1,0,0,,\r\n")
                                                      << QStringList{QStringLiteral("A")};
    }
    void readsAccessPoints()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QStringList, ssids);
        const auto list = readScan(reply);
        QVERIFY(list);
        QStringList got;
        for (const auto &ap : *list)
            got << ap.ssid;
        QCOMPARE(got, ssids);
        // An unauthorized reply gives no list at all, rather than an empty one.
        QVERIFY(!readScan("HTTP/1.1 401 Unauthorized\r\n\r\n"));
    }

    void securityFromThePickedAccessPoint_data()
    {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("authmode");
        QTest::addColumn<QString>("encryptype");
        // When the second field is 1, third and fourth fields of 2,2 give WPA2PSK/AES, 1,1 give
        // WPAPSK/TKIP and 0,0 give WEP/WEPAUTO. When it is 0, both strings are empty whatever
        // follows.
        QTest::newRow("wpa2 aes") << "N,1,2,2,a,q" << "WPA2PSK" << "AES";
        QTest::newRow("wpa tkip") << "N,1,1,1,a,q" << "WPAPSK" << "TKIP";
        QTest::newRow("wep") << "N,1,0,0,a,q" << "WEP" << "WEPAUTO";
        QTest::newRow("open") << "N,0,2,2,a,q" << "" << "";
        // A record holding only a name gives empty strings for both values.
        QTest::newRow("short record") << "N" << "" << "";
    }
    void securityFromThePickedAccessPoint()
    {
        QFETCH(QString, record);
        QFETCH(QString, authmode);
        QFETCH(QString, encryptype);
        const APInfo ap = apFromRecord(record);
        QCOMPARE(authmodeFor(ap), authmode);
        QCOMPARE(encryptypeFor(ap), encryptype);
    }

    void saveCheck()
    {
        // saveAccepted wants an uppercase "OK" in the body: lowercase "ok" fails, an empty reply
        // fails, and an "ERROR" line after the "OK" fails too.
        QVERIFY(saveAccepted("HTTP/1.1 200 OK\r\n\r\nOK\r\n"));
        QVERIFY(!saveAccepted("HTTP/1.1 200 OK\r\n\r\nok\r\n"));
        QVERIFY(!saveAccepted(""));
        QVERIFY(!saveAccepted("HTTP/1.1 200 OK\r\n\r\nOK\r\nERROR\r\n"));
    }
};

QTEST_APPLESS_MAIN(TstWifiVornut)
#include "tst_wifi_vornut.moc"
