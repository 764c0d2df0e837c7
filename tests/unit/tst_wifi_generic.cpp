// The generic CGI Wi-Fi command set (Dask and Vornap): request texts byte
// for byte, the "var" reader, and the mapping to the common model.
#include "wifi/GenericCgiWifi.h"
#include "wifi/ReplyText.h"

#include <QtTest>

using namespace wifi;
using namespace wifi::generic;

// Checks the wifi::generic functions for both Variant values. Vornap parameter and scan requests
// are compared as raw HTTP text, and the other commands are built as URLs whose query carries the
// login. readParams and readScan parse replies made of JavaScript-like "var name=value;" lines.
// toSettings and fromSettings map Params to the common Settings and back, and must leave fields
// the user did not change as they came. bodyAccepted decides whether a command reply counts as
// success, and the data-driven slots keep each case in one row of their _data function.
class TstWifiGeneric : public QObject {
    Q_OBJECT
private slots:
    void vornapParamsRequestIsExact()
    {
        const QByteArray expected =
            "GET /get_params.cgi? HTTP/1.1\r\n"
            "Accept: */*\r\n"
            "ThreadID: 3860\r\n"
            "Accept-Language: zh-cn\r\n"
            "Accept-Encoding: gzip, deflate\r\n"
            "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727; .NET CLR 3.0.04506.648; "
            ".NET CLR 3.5.21022; InfoPath.1; .NET CLR 3.0.4506.2152; .NET CLR 3.5.30729; SE 2.X MetaSr 1.0)\r\n"
            "Host: 192.168.1.71:80\r\n"
            "Connection: Keep-Alive\r\n"
            "Authorization: Basic YWRtaW46c2VjcmV0\r\n"
            "\r\n";
        QCOMPARE(vornapParamsRequest(QStringLiteral("192.168.1.71"), 80, QStringLiteral("admin"), QStringLiteral("secret")),
                 expected);
    }

    void vornapScanRequestIsExact()
    {
        const QByteArray r = vornapScanRequest(QStringLiteral("10.0.0.5"), 8080, QStringLiteral("admin"), QString());
        // The request line keeps a blank between "HTTP/1.1" and the CRLF; the check pins it, so
        // trimming it fails the test.
        QVERIFY(r.startsWith("GET /wifi_scan.cgi?next_url=wireless.htm HTTP/1.1 \r\nAccept: image/gif, image/x-xbitmap, "));
        QVERIFY(r.contains("application/msword, */*\r\nThreadID: 3896\r\nReferer: http://10.0.0.5:8080/admin.htm\r\n"
                           "Accept-Language: zh-cn\r\nAccept-Encoding: gzip, deflate\r\n"));
        // The Cookie line repeats the login user and sends an empty loginpass when no password is
        // given.
        QVERIFY(r.endsWith("Host: 10.0.0.5:8080\r\nConnection: Keep-Alive\r\n"
                           "Cookie: noshow=0; browser=0; loginuser=admin; loginpass=; loginpri=255; split=1\r\n"
                           "Authorization: Basic YWRtaW46\r\n\r\n"));
    }

    void urls_data()
    {
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("expected");
        const QString h = QStringLiteral("192.168.1.21");
        const QString u = QStringLiteral("admin"), p = QStringLiteral("pw");
        // Dask URLs append the login as user= and pwd= at the end of the query.
        QTest::newRow("dask params") << daskParamsUrl(h, 80, u, p)
                                     << "http://192.168.1.21:80/get_params.cgi?user=admin&pwd=pw";
        QTest::newRow("dask scan") << daskScanUrl(h, 80, u, p)
                                   << "http://192.168.1.21:80/wifi_scan.cgi?user=admin&pwd=pw&next_url=";
        QTest::newRow("dask result") << scanResultUrl(Variant::Dask, h, 80, u, p)
                                     << "http://192.168.1.21:80/get_wifi_scan_result.cgi?user=admin&pwd=pw";
        // The Vornap scan-result URL carries no login at all, while the Dask one does.
        QTest::newRow("vornap result") << scanResultUrl(Variant::Vornap, h, 80, u, p)
                                       << "http://192.168.1.21:80/get_wifi_scan_result.cgi";
        QTest::newRow("dask reboot") << rebootUrl(Variant::Dask, h, 80, u, p) << "http://192.168.1.21:80/reboot.cgi?user=admin&pwd=pw";
        // Vornap commands sit under /cgi-bin/ and use loginuse/loginpas instead of user/pwd.
        QTest::newRow("vornap reboot") << rebootUrl(Variant::Vornap, h, 80, u, p)
                                       << "http://192.168.1.21:80/cgi-bin/reboot.cgi?loginuse=admin&loginpas=pw";
        QTest::newRow("dask alias") << aliasUrl(Variant::Dask, h, 80, QByteArray("Lobby"), u, p)
                                    << "http://192.168.1.21:80/set_alias.cgi?alias=Lobby&user=admin&pwd=pw";
        // The alias value is percent-encoded, so "Hall 1" becomes Hall%201.
        QTest::newRow("vornap alias") << aliasUrl(Variant::Vornap, h, 80, QByteArray("Hall 1"), u, p)
                                      << "http://192.168.1.21:80/cgi-bin/set_alias.cgi?alias=Hall%201&loginuse=admin&loginpas=pw";

        // WPA2 case: encrypt 4 with only the SSID and PSK set, so every WEP field goes out empty.
        Params wpa;
        wpa.ssid = QStringLiteral("Office");
        wpa.encrypt = 4;
        wpa.wpaPsk = QStringLiteral("k&y=1#; x");
        // wpa_psk escapes &, =, #, ; and blank as %26, %3D, %23, %3B and %20, so the key cannot
        // break the query. channel=5 and mode=0 appear even though this row never sets them.
        QTest::newRow("dask set wpa2, key with reserved characters")
            << setUrl(Variant::Dask, h, 80, wpa, u, p)
            << "http://192.168.1.21:80/set_wifi.cgi?enable=1&ssid=Office&encrypt=4&defkey=&key1=&key2=&key3=&key4=&authtype="
               "&keyformat=&key1_bits=&key2_bits=&key3_bits=&key4_bits=&channel=5&mode=0&wpa_psk=k%26y%3D1%23%3B%20x"
               "&user=admin&pwd=pw";
        // WEP case: keys and keyBits map in order to key1..key4 and key1_bits..key4_bits, empty
        // keys go out as "key2=" and "key4=", and wpa_psk stays empty.
        Params wep;
        wep.ssid = QStringLiteral("Lab");
        wep.encrypt = 1;
        wep.defkey = 2;
        wep.keys = {QStringLiteral("AAAAAAAAAA"), QString(), QStringLiteral("abc"), QString()};
        wep.authtype = 1;
        wep.keyformat = 0;
        wep.keyBits = {0, 1, 0, 1};
        QTest::newRow("vornap set wep")
            << setUrl(Variant::Vornap, h, 80, wep, u, p)
            << "http://192.168.1.21:80/cgi-bin/set_wifi.cgi?enable=1&ssid=Lab&encrypt=1&defkey=2&key1=AAAAAAAAAA&key2=&key3=abc"
               "&key4=&authtype=1&keyformat=0&key1_bits=0&key2_bits=1&key3_bits=0&key4_bits=1&channel=5&mode=0&wpa_psk="
               "&loginuse=admin&loginpas=pw";
    }
    void urls()
    {
        QFETCH(QString, url);
        QFETCH(QString, expected);
        QCOMPARE(url, expected);
    }

    void readsParameters()
    {
        // The SSID holds a ";" inside its quotes, so the reader must not end the value at the
        // first semicolon.
        const QString body = QStringLiteral(
            "var wifi_enable=1;\r\nvar wifi_ssid='Home;Net';\r\nvar wifi_encrypt=1;\r\nvar wifi_wpa_psk='';\r\n"
            "var wifi_authtype=1;\r\nvar wifi_keyformat=1;\r\nvar wifi_defkey=2;\r\nvar wifi_key1='k1';\r\n"
            "var wifi_key2='';\r\nvar wifi_key3='third';\r\nvar wifi_key4='';\r\nvar wifi_key1_bits=0;\r\n"
            "var wifi_key2_bits=0;\r\nvar wifi_key3_bits=1;\r\nvar wifi_key4_bits=0;\r\n");
        const Params p = readParams(body);
        QCOMPARE(p.enable, std::optional<bool>(true));
        QCOMPARE(p.ssid, QStringLiteral("Home;Net"));
        QCOMPARE(p.encrypt, std::optional<int>(1));
        QVERIFY(!p.mode); // absent: the dialog shows "adhoc"
        // keys is zero-based, so keys[2] is the value of wifi_key3.
        QCOMPARE(p.keys[2], QStringLiteral("third"));
        const Settings s = toSettings(p);
        QCOMPARE(s.security, Security::Wep);
        // wifi_defkey=2 comes through as wepSlot 2 without any shift.
        QCOMPARE(s.wepSlot, 2);
        QCOMPARE(s.wepBits, 128);
        // wifi_keyformat=1 reads as WepFormat::Ascii.
        QCOMPARE(s.wepFormat, WepFormat::Ascii);
        // And back: what the user did not touch goes out as it came.
        const Params back = fromSettings(s);
        QCOMPARE(back.encrypt, std::optional<int>(1));
        QCOMPARE(back.defkey, std::optional<int>(2));
        QCOMPARE(back.keys[0], QStringLiteral("k1"));
    }

    void readsScanResult_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<int>("variant");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("ssids");
        QTest::addColumn<QList<int>>("security");
        const int dask = int(Variant::Dask);
        const int vornap = int(Variant::Vornap);
        // In Dask rows the shown name and the SSID match. An entry without an ap_security line
        // counts as security 0, as entry 1 shows.
        QTest::newRow("dask") << QStringLiteral("var ap_number=2;\nvar ap_ssid[0]='Office';\nvar ap_mode[0]=0;\n"
                                                "var ap_security[0]=4;\nvar ap_ssid[1]='Guest Net';\nvar ap_mode[1]=1;\n")
                              << dask << QStringList{QStringLiteral("Office"), QStringLiteral("Guest Net")}
                              << QStringList{QStringLiteral("Office"), QStringLiteral("Guest Net")} << QList<int>{4, 0};
        // The name is what stands before the channel; the list shows both.
        QTest::newRow("vornap, channel inside the quotes")
            << QStringLiteral("var ap_number=2;\nvar ap_ssid[0] ='HomeNet[6]';\nvar ap_security[0] =4;\n"
                              "var ap_ssid[1] ='Cafe [5G][11]';\n")
            << vornap << QStringList{QStringLiteral("HomeNet[6]"), QStringLiteral("Cafe [5G][11]")}
            << QStringList{QStringLiteral("HomeNet"), QStringLiteral("Cafe ")} << QList<int>{4, 0};
        // Vornap lines put a blank before "="; here the bracket follows the closing quote, so the
        // quoted text alone is both shown name and SSID, and ap_security 3 is still read.
        QTest::newRow("vornap, blank after bracket and a tail") << QStringLiteral("var ap_number=1;\nvar ap_ssid[0] ='Cafe'[1];\nvar ap_security[0] =3;\n")
                                                              << vornap << QStringList{QStringLiteral("Cafe")}
                                                              << QStringList{QStringLiteral("Cafe")} << QList<int>{3};
        // Without a channel the whole name is the network's, not nothing.
        QTest::newRow("vornap, no channel") << QStringLiteral("var ap_number=1;\nvar ap_ssid[0] ='Plain';\n")
                                            << vornap << QStringList{QStringLiteral("Plain")}
                                            << QStringList{QStringLiteral("Plain")} << QList<int>{0};
        // Only Vornap cameras add a channel: a Dask network may hold "[".
        QTest::newRow("dask keeps a bracket") << QStringLiteral("var ap_number=1;\nvar ap_ssid[0]='Lab[2]';\n")
                                              << dask << QStringList{QStringLiteral("Lab[2]")}
                                              << QStringList{QStringLiteral("Lab[2]")} << QList<int>{0};
        // Without an ap_number line nothing is returned, even though an ap_ssid entry exists.
        QTest::newRow("no count") << QStringLiteral("var ap_ssid[0]='x';\n") << dask << QStringList{} << QStringList{}
                                  << QList<int>{};
        // A count of zero also yields no entries, whatever lines follow.
        QTest::newRow("count zero") << QStringLiteral("var ap_number=0;\nvar ap_ssid[0]='x';\n") << dask
                                    << QStringList{} << QStringList{} << QList<int>{};
        // A count above the entries present yields only the entries found, with no blank ones
        // added.
        QTest::newRow("count larger than entries") << QStringLiteral("var ap_number=99;\nvar ap_ssid[0]='only';\n")
                                                   << dask << QStringList{QStringLiteral("only")}
                                                   << QStringList{QStringLiteral("only")} << QList<int>{0};
    }
    void readsScanResult()
    {
        QFETCH(QString, body);
        QFETCH(int, variant);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, ssids);
        QFETCH(QList<int>, security);
        // The variant is passed because only Vornap names get the bracketed channel cut off the
        // SSID.
        const auto entries = readScan(body, Variant(variant));
        QCOMPARE(entries.size(), ssids.size());
        for (int i = 0; i < entries.size(); ++i) {
            QCOMPARE(entries[i].shown, shown[i]);
            QCOMPARE(entries[i].ssid, ssids[i]);
            QCOMPARE(entries[i].security, security[i]);
        }
    }

    void securityIndexesMapBothWays()
    {
        // For each encrypt index below kSecurityCount, toSettings followed by fromSettings must
        // give the same index back, so the two mappings stay inverse.
        for (int i = 0; i < kSecurityCount; ++i) {
            Params p;
            p.encrypt = i;
            QCOMPARE(fromSettings(toSettings(p)).encrypt, std::optional<int>(i));
        }
    }

    void acceptance()
    {
        // Acceptance looks for a lowercase "ok" in the body: "OK" fails, and an empty body fails.
        QVERIFY(bodyAccepted("ok"));
        QVERIFY(bodyAccepted("result: ok\r\n"));
        QVERIFY(!bodyAccepted("OK"));
        QVERIFY(!bodyAccepted(""));
    }
};

QTEST_APPLESS_MAIN(TstWifiGeneric)
#include "tst_wifi_generic.moc"
