// The Vornir Wi-Fi command set: request texts byte for byte, the attribute
// and scan readers, and what an apply sends for each security type.
#include "wifi/VornirWifi.h"

#include <QtTest>

using namespace wifi;
using namespace wifi::vornir;

namespace {

// Checks the wifi::vornir functions. The read, search, probe, reboot and apply requests must match
// exact HTTP text. readAttributes fills a Params from "var name =\"value\";" lines, and toSettings
// maps it to the common model. readScan builds access-point entries, readEnabled reads the on/off
// reply, and probeRefusesLogin and applyAccepted classify replies. kTailA is the header block
// shared by the probe, reboot and apply requests, which put no port in Host.
const QByteArray kTailA =
    "Accept: */*\r\n"
    "Accept-Language: zh-cn\r\n"
    "Accept-Encoding: gzip, deflate\r\n"
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)\r\n";

} // namespace

class TstWifiVornir : public QObject {
    Q_OBJECT
private slots:
    void readRequestsAreExact()
    {
        const QByteArray agentB =
            "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
            ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729)\r\n";
        // getwifi.cgi is requested with a "?" and no Referer, and getwifiattr.cgi without a "?"
        // but with a Referer; both forms are pinned byte for byte.
        QCOMPARE(getWifiRequest(QStringLiteral("10.1.1.2"), 81, QStringLiteral("admin"), QStringLiteral("secret")),
                 "GET /cgi-bin/getwifi.cgi? HTTP/1.1\r\nAccept: */*\r\nAccept-Language: zh-cn\r\n"
                 "Accept-Encoding: gzip, deflate\r\n" + agentB + "Host: 10.1.1.2:81\r\nConnection: Keep-Alive\r\n"
                 "Authorization: Basic YWRtaW46c2VjcmV0\r\n\r\n");
        QCOMPARE(getWifiAttrRequest(QStringLiteral("10.1.1.2"), 81, QStringLiteral("admin"), QStringLiteral("secret")),
                 "GET /cgi-bin/getwifiattr.cgi HTTP/1.1\r\nAccept: */*\r\nReferer: http://10.1.1.2:81/web/wifi.html\r\n"
                 "Accept-Language: zh-cn\r\nAccept-Encoding: gzip, deflate\r\n" + agentB
                 + "Host: 10.1.1.2:81\r\nConnection: Keep-Alive\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n");
        const QByteArray search = searchRequest(QStringLiteral("10.1.1.2"), 81, QStringLiteral("admin"), QStringLiteral("secret"));
        QVERIFY(search.startsWith("GET /cgi-bin/hi3510/param.cgi?cmd=searchwireless HTTP/1.1\r\nAccept: image/gif, "));
        QVERIFY(search.contains("application/msword, */* \r\nAccept-Language: zh-cn\r\n"));
        QCOMPARE(probeRequest(QStringLiteral("10.1.1.2"), QStringLiteral("admin"), QStringLiteral("secret")),
                 "GET /cgi-bin/hi3510/param.cgi?cmd=getwirelessattr HTTP/1.1\r\n" + kTailA
                 + "Host: 10.1.1.2\r\nConnection: Keep-Alive\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n");
        // Unlike the probe, the reboot request has a blank after "HTTP/1.1" and writes "Host:"
        // with no blank after the colon.
        QCOMPARE(rebootRequest(QStringLiteral("10.1.1.2"), QStringLiteral("admin"), QStringLiteral("secret")),
                 "GET /cgi-bin/hi3510/param.cgi?cmd=sysreboot HTTP/1.1 \r\n" + kTailA
                 + "Host:10.1.1.2\r\nConnection: Keep-Alive\r\nAuthorization: Basic YWRtaW46c2VjcmV0\r\n\r\n");
    }

    void applyLines_data()
    {
        QTest::addColumn<int>("safeMode");
        QTest::addColumn<bool>("aes");
        QTest::addColumn<QByteArray>("line");
        // wf_auth is 1 for SafeWep128, 2 for SafeWpaPsk and 3 for SafeWpa2Psk. In these three rows
        // wf_enc follows the aes flag: 1 when true, 0 when false.
        QTest::newRow("wep128") << int(SafeWep128) << true
                                << QByteArray("GET /cgi-bin/hi3510/param.cgi?cmd=setwirelessattr&-wf_ssid=My%20Net&-wf_enable=1"
                                              "&-wf_auth=1&-wf_key=a%26b%3Dc&-wf_enc=1&-wf_mode=0 HTTP/1.1");
        QTest::newRow("wpa tkip") << int(SafeWpaPsk) << false
                                  << QByteArray("GET /cgi-bin/hi3510/param.cgi?cmd=setwirelessattr&-wf_ssid=My%20Net&-wf_enable=1"
                                                "&-wf_auth=2&-wf_key=a%26b%3Dc&-wf_enc=0&-wf_mode=0 HTTP/1.1");
        QTest::newRow("wpa2 aes") << int(SafeWpa2Psk) << true
                                  << QByteArray("GET /cgi-bin/hi3510/param.cgi?cmd=setwirelessattr&-wf_ssid=My%20Net&-wf_enable=1"
                                                "&-wf_auth=3&-wf_key=a%26b%3Dc&-wf_enc=1&-wf_mode=0 HTTP/1.1");
        // With SafeNone the request drops the chosen SSID and key and sends the fallback network
        // and key given to applyRequest, with auth 3 and enc 0 even though aes is true; the key's
        // "#" becomes %23.
        QTest::newRow("none joins the fallback network")
            << int(SafeNone) << true
            << QByteArray("GET /cgi-bin/hi3510/param.cgi?cmd=setwirelessattr&-wf_ssid=orvel&-wf_enable=1&-wf_auth=3"
                          "&-wf_key=fallback%23key&-wf_enc=0&-wf_mode=0 HTTP/1.1");
    }
    void applyLines()
    {
        QFETCH(int, safeMode);
        QFETCH(bool, aes);
        QFETCH(QByteArray, line);
        // Apply is filled in order with SSID, safe mode, key and aes flag. The key's "&" and "="
        // must come out as %26 and %3D.
        const Apply a{QStringLiteral("My Net"), safeMode, QStringLiteral("a&b=c"), aes};
        const QByteArray request = applyRequest(QStringLiteral("10.1.1.2"), a, QStringLiteral("orvel"),
                                                QStringLiteral("fallback#key"), QStringLiteral("admin"), QStringLiteral("secret"));
        QCOMPARE(request, line + "\r\n" + kTailA + "Host: 10.1.1.2\r\nConnection: Keep-Alive\r\n"
                              "Authorization: Basic YWRtaW46c2VjcmV0\r\n\r\n");
    }

    void readsAttributes()
    {
        Params p;
        // In this body, wepid "2" yields wepSlot 1, wkmode "Ad-Hoc" sets adhoc, wpatype "AES" sets
        // aes, wifistatus "4" gives SafeWpa2Psk, and wktype "1" sets asciiKey.
        readAttributes(QStringLiteral("var wkd1 =\"k1\";\r\nvar wkd2 =\"k2\";\r\nvar wkd3 =\"\";\r\nvar wkd4 =\"k4\";\r\n"
                                      "var ssid =\"Home\";\r\nvar wkmode =\"Ad-Hoc\";\r\nvar wepid =\"2\";\r\n"
                                      "var wpatype =\"AES\";\r\nvar wifistatus =\"4\";\r\nvar wktype =\"1\";\r\n"),
                       p);
        QCOMPARE(p.keys[3], QStringLiteral("k4"));
        QCOMPARE(p.ssid, QStringLiteral("Home"));
        QVERIFY(p.adhoc);
        QCOMPARE(p.wepSlot, 1);
        QVERIFY(p.aes);
        QCOMPARE(p.safeMode, int(SafeWpa2Psk));
        QVERIFY(p.asciiKey);

        Params bad;
        // wepid "0" gives wepSlot -1, and the unquoted non-number wifistatus leaves safeMode at 0.
        readAttributes(QStringLiteral("var wkd1 =\"first\";\nvar wepid =\"0\";\nvar wifistatus =nonsense;\n"), bad);
        QCOMPARE(bad.wepSlot, -1);
        QCOMPARE(bad.safeMode, 0);
        // Without a slot no key was read: the first slot's is not taken for it.
        QCOMPARE(toSettings(bad).key, QString());
        Params notANumber;
        // A wepid that is not a number likewise leaves the settings without a key.
        readAttributes(QStringLiteral("var wkd1 =\"first\";\nvar wepid =\"x\";\nvar wifistatus =\"3\";\n"), notANumber);
        QCOMPARE(toSettings(notANumber).key, QString());
        // A type outside 0-4 is unknown, not an open network.
        for (const char *status : {"5", "-1", "99"}) {
            Params unknown;
            readAttributes(QStringLiteral("var wifistatus =\"%1\";\n").arg(QLatin1String(status)), unknown);
            // An out-of-range code sets safeMode to -1, whereas the unparsable value above left it
            // at 0.
            QCOMPARE(unknown.safeMode, -1);
        }

        QCOMPARE(readEnabled("10\r\n"), std::optional<bool>(true)); // "1" anywhere
        QCOMPARE(readEnabled("0\r\n"), std::optional<bool>(false));
        // An empty reply gives no value at all rather than false.
        QVERIFY(!readEnabled(""));
    }

    void readsScan()
    {
        // waccess_points gives the count of 3. The third network appears only in the wessid list,
        // with no essid, enc or auth lines.
        const QString body = QStringLiteral(
            "var waccess_points=\"3\";\r\n"
            "var wessid[0]=\"Office\";\r\nvar essid[0] =\"Office\";\r\nvar enc[0] =\"AES\";\r\nvar auth[0] =\"WPA2-PSK\";\r\n"
            "var wessid[1]=\"Old\";\r\nvar essid[1] =\"Old\";\r\nvar enc[1] =\"WEP\";\r\nvar auth[1] =\"OPEN\";\r\n"
            "var wessid[2]=\"Listed only\";\r\n");
        const auto entries = readScan(body);
        QCOMPARE(entries.size(), 3);
        // auth "WPA2-PSK" maps to SafeWpa2Psk and enc "AES" to aes true.
        QCOMPARE(entries[0].safeMode, std::optional<int>(SafeWpa2Psk));
        QCOMPARE(entries[0].aes, std::optional<bool>(true));
        // enc "WEP" with auth "OPEN" maps to SafeWep128.
        QCOMPARE(entries[1].safeMode, std::optional<int>(SafeWep128));
        // A name only in the list still fills the SSID field.
        QCOMPARE(entries[2].ssid, QStringLiteral("Listed only"));
        // A count that is not a number gives an empty list, even though a name is present.
        QVERIFY(readScan(QStringLiteral("var waccess_points=\"x\";\nvar wessid[0]=\"a\";\n")).isEmpty());
    }

    void probeRefusal_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("refused");
        // Only the first two lines are searched for a 401 status: the same line on the third line
        // does not count.
        QTest::newRow("401 first") << QByteArray("HTTP/1.1 401 Unauthorized\r\n\r\n") << true;
        QTest::newRow("401 on the second line") << QByteArray("\r\nHTTP/1.1 401 Unauthorized\r\n\r\n") << true;
        QTest::newRow("401 on the third line") << QByteArray("x\r\ny\r\nHTTP/1.1 401 Unauthorized\r\n") << false;
        // "401" inside the body of a 200 reply is not a refusal, and the status code must be
        // exactly 401, not merely start with it.
        QTest::newRow("200") << QByteArray("HTTP/1.1 200 OK\r\n\r\nvar x=\"401\";") << false;
        QTest::newRow("4010 is no 401") << QByteArray("HTTP/1.1 4010 Odd\r\n") << false;
        QTest::newRow("nothing") << QByteArray() << false;
    }
    void probeRefusal()
    {
        QFETCH(QByteArray, reply);
        QFETCH(bool, refused);
        QCOMPARE(probeRefusesLogin(reply), refused);
    }

    void applyAcceptance()
    {
        // A reply that reports "[Error]" is rejected even when a later line says "Success".
        QVERIFY(applyAccepted("[Success] set wireless ok\r\n"));
        QVERIFY(!applyAccepted("[Error] failed\r\nSuccess\r\n"));
    }
};

QTEST_APPLESS_MAIN(TstWifiVornir)
#include "tst_wifi_vornir.moc"
