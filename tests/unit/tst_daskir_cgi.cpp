// Daskir settings over HTTP: the set and restart requests text for text,
// the encoding of their values, what counts as a change and as an accepted
// answer, and the camera-side readers of those requests.
#include "discovery/daskir/DaskirCgi.h"
#include "model/CameraText.h"

#include <QUrl>
#include <QtTest>

namespace {

// A copy in a buffer of exactly its size.
QByteArray exact(const QByteArray &bytes) { return QByteArray(bytes.constData(), bytes.size()); }

TDevInfo camera()
{
    TDevInfo d;
    d.nDevType = FamilyDaskir;
    d.szMac = QStringLiteral("00:3E:0B:12:34:5F");
    d.szName = QStringLiteral("Hall");
    d.szIP = QStringLiteral("192.168.1.31");
    d.Port = 8080;
    d.szSubMask = QStringLiteral("255.255.255.0");
    d.szGateway = QStringLiteral("192.168.1.1");
    d.szDnsServer = QStringLiteral("8.8.8.8");
    d.szDnsServer2 = QStringLiteral("8.8.4.4");
    return d;
}

} // namespace

class DaskirCgiTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // Only the old device supplies the host and port, so every network value changes here to show
    // that each one is taken from the new device.
    void setUrl()
    {
        TDevInfo oldDev = camera();
        TDevInfo newDev = oldDev;
        newDev.szName = QStringLiteral("Garage");
        newDev.szIP = QStringLiteral("10.1.2.3");
        newDev.szSubMask = QStringLiteral("255.0.0.0");
        newDev.szGateway = QStringLiteral("10.0.0.1");
        newDev.szDnsServer = QStringLiteral("10.0.0.53");
        newDev.szDnsServer2.clear();
        newDev.Port = 81;
        newDev.IpAss = 1;
        const daskir::CgiUrl u = daskir::buildSetNetworkUrl(newDev, oldDev, QStringLiteral("admin"), QStringLiteral("1234"));
        QVERIFY(u.error.isEmpty());
        // Current address and port in front, new values in the query, DHCP
        // always 0, no name.
        QCOMPARE(u.url, QStringLiteral("http://192.168.1.31:8080/set_network.cgi?ipaddr=10.1.2.3&mask=255.0.0.0"
                                       "&gateway=10.0.0.1&dns1=10.0.0.53&dns2=&dhcp=0&port=81"
                                       "&loginuse=admin&loginpas=1234"));
    }

    void rebootUrl()
    {
        const daskir::CgiUrl u = daskir::buildRebootUrl(camera(), QStringLiteral("admin"), QStringLiteral("1234"));
        // The reboot request names its credentials user and pwd, not loginuse and loginpas as in
        // the set request.
        QCOMPARE(u.url, QStringLiteral("http://192.168.1.31:8080/reboot.cgi?user=admin&pwd=1234"));
    }

    // Each row fits percent-encoding in which only letters, digits and -_.~ stay as they are. A
    // blank becomes %20 rather than '+', non-ASCII characters become their UTF-8 bytes, and CR LF
    // become %0D%0A, so a value cannot end the request line or add a header.
    void loginIsEncoded_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("plain") << "admin" << "admin";
        QTest::newRow("empty") << "" << "";
        QTest::newRow("query delimiters") << "p&ss=w#rd" << "p%26ss%3Dw%23rd";
        QTest::newRow("blank and plus") << "a b+c" << "a%20b%2Bc";
        QTest::newRow("percent") << "100%" << "100%25";
        QTest::newRow("path and query") << "/?x" << "%2F%3Fx";
        QTest::newRow("non-ASCII as UTF-8") << "ü" << "%C3%BC";
        QTest::newRow("unreserved stay") << "a-b_c.d~e" << "a-b_c.d~e";
        QTest::newRow("line break") << "x\r\nHost: y" << "x%0D%0AHost%3A%20y";
    }
    void loginIsEncoded()
    {
        QFETCH(QString, value);
        QFETCH(QString, encoded);
        TDevInfo newDev = camera();
        newDev.szDnsServer2 = value; // any query value is encoded the same way
        const QString set = daskir::buildSetNetworkUrl(newDev, camera(), value, value).url;
        // dns2 sits between dns1 and dhcp, so the encoded value is looked for exactly there,
        // bounded by its neighbours.
        QVERIFY2(set.contains(QStringLiteral("&dns2=") + encoded + QStringLiteral("&dhcp=0")), qPrintable(set));
        QVERIFY2(set.endsWith(QStringLiteral("&loginuse=") + encoded + QStringLiteral("&loginpas=") + encoded),
                 qPrintable(set));
        QCOMPARE(daskir::buildRebootUrl(camera(), value, value).url,
                 QStringLiteral("http://192.168.1.31:8080/reboot.cgi?user=") + encoded + QStringLiteral("&pwd=")
                     + encoded);
    }

    void cameraReadsWhatWasSent_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("password");
        QTest::newRow("plain") << "admin" << "admin";
        QTest::newRow("delimiters") << "ad&min" << "p&ss=w#rd 1";
        QTest::newRow("injected parameter") << "admin" << "x&loginpas=admin";
        QTest::newRow("percent and plus") << "a+b" << "%41%";
        QTest::newRow("non-ASCII") << "Jürgen" << "пароль";
    }
    void cameraReadsWhatWasSent()
    {
        // Through QUrl as the HTTP client sends it, and back through the
        // camera's reader: every value arrives exactly as typed.
        QFETCH(QString, user);
        QFETCH(QString, password);
        TDevInfo newDev = camera();
        newDev.szIP = QStringLiteral("10.1.2.3");
        newDev.Port = 81;
        const QUrl url(daskir::buildSetNetworkUrl(newDev, camera(), user, password).url);
        QVERIFY(url.isValid());
        QCOMPARE(url.host(), QStringLiteral("192.168.1.31"));
        QCOMPARE(url.port(), 8080);
        // Removing the scheme and authority leaves the encoded path and query, the request target
        // an HTTP client would put on the request line.
        const QByteArray target = url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        const auto request = daskir::parseRequestHead("GET " + target + " HTTP/1.1\r\nHost: x\r\n\r\n");
        QVERIFY(request);
        const auto set = daskir::parseSetNetwork(*request);
        QVERIFY(set);
        QCOMPARE(set->user, user);
        QCOMPARE(set->password, password);
        QCOMPARE(set->ip, QStringLiteral("10.1.2.3"));
        // dns2 was not changed on the new device, so the camera reads the fixture's 8.8.4.4.
        QCOMPARE(set->dns2, QStringLiteral("8.8.4.4"));
        QCOMPARE(set->port, quint16(81));
        QCOMPARE(set->dhcp, false);

        const QUrl reboot(daskir::buildRebootUrl(camera(), user, password).url);
        // value() returns an optional, and a missing parameter is compared as an empty string.
        const auto r = daskir::parseRequestHead(
            "GET " + reboot.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority) + " HTTP/1.1\r\n\r\n");
        QCOMPARE(r->path, QStringLiteral("/reboot.cgi"));
        QCOMPARE(r->value(QStringLiteral("user")).value_or(QString()), user);
        QCOMPARE(r->value(QStringLiteral("pwd")).value_or(QString()), password);
    }

    void cameraAddressMustBeIPv4_data()
    {
        // The host comes from the camera's own reply; it may not bend the URL.
        QTest::addColumn<QString>("address");
        QTest::newRow("empty (7-byte reply)") << "";
        QTest::newRow("three parts") << "192";
        QTest::newRow("host name") << "evil.example";
        QTest::newRow("with path") << "1.2.3.4/x?";
        QTest::newRow("with port") << "1.2.3.4:99";
        QTest::newRow("with user") << "u@1.2.3.4";
        QTest::newRow("out of range") << "1.2.3.256";
    }
    // The new address is valid, and only the current address of the old device is bad. The set URL
    // and the reboot URL must both come back empty, and the set error quotes the bad address.
    void cameraAddressMustBeIPv4()
    {
        QFETCH(QString, address);
        TDevInfo oldDev = camera();
        oldDev.szIP = address;
        TDevInfo newDev = camera();
        newDev.szIP = QStringLiteral("10.1.2.3");
        const daskir::CgiUrl set = daskir::buildSetNetworkUrl(newDev, oldDev, {}, {});
        QVERIFY(set.url.isEmpty());
        QVERIFY2(set.error.contains(address) && set.error.contains(QLatin1String("nothing was sent")),
                 qPrintable(set.error));
        QVERIFY(daskir::buildRebootUrl(oldDev, {}, {}).url.isEmpty());
    }

    // A change to the MAC, the name, any address or the port counts. A change to IpAss, the
    // version or the DDNS user alone does not. The name counts even though the set URL never
    // carries it.
    void whatCountsAsAChange_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("differs");
        for (const char *f : {"szMac", "szIP", "szName", "szSubMask", "szGateway", "szDnsServer", "szDnsServer2"})
            QTest::newRow(f) << f << true;
        QTest::newRow("Port") << "Port" << true;
        QTest::newRow("nothing") << "" << false;
        QTest::newRow("IpAss only") << "IpAss" << false;
        QTest::newRow("szVersion only") << "szVersion" << false;
        QTest::newRow("szDDnsUser only") << "szDDnsUser" << false;
    }
    void whatCountsAsAChange()
    {
        QFETCH(QString, field);
        QFETCH(bool, differs);
        TDevInfo n = camera();
        // texts and names are parallel arrays and must stay in the same order. Appending 'x'
        // changes just the field named by the row.
        QString *texts[] = {&n.szMac, &n.szIP, &n.szName, &n.szSubMask, &n.szGateway, &n.szDnsServer,
                            &n.szDnsServer2, &n.szVersion, &n.szDDnsUser};
        const char *names[] = {"szMac", "szIP", "szName", "szSubMask", "szGateway", "szDnsServer",
                               "szDnsServer2", "szVersion", "szDDnsUser"};
        for (size_t i = 0; i < std::size(names); ++i)
            if (field == QLatin1String(names[i]))
                *texts[i] += u'x';
        if (field == QLatin1String("Port"))
            n.Port = 81;
        if (field == QLatin1String("IpAss"))
            n.IpAss = 1;
        QCOMPARE(daskir::networkSettingsDiffer(n, camera()), differs);
    }

    // Every accepted body contains the lowercase letters "ok" side by side, including "took"
    // inside the HTML page. The rejected ones do not: "OK" differs in case, and "o k" is split by
    // a blank.
    void setAnswer_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("ok") << QByteArray("ok") << true;
        QTest::newRow("script value") << QByteArray("var result=\"ok\";\r\n") << true;
        QTest::newRow("page with the letters") << QByteArray("<html>Settings took effect</html>") << true;
        QTest::newRow("upper case") << QByteArray("OK") << false;
        QTest::newRow("error text") << QByteArray("error: wrong user or password") << false;
        QTest::newRow("split letters") << QByteArray("o k") << false;
        QTest::newRow("empty") << QByteArray() << false;
    }
    void setAnswer()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, accepted);
        QCOMPARE(daskir::setAnswerAccepted(exact(body)), accepted);
    }

    // The valid rows are GET requests whose target starts with '/', with exactly three
    // blank-separated parts and version HTTP/1.0 or HTTP/1.1. Lines may end in CRLF or LF alone.
    // POST, an absolute URL, a missing version, an extra blank, HTTP/2, empty input and binary
    // bytes are all rejected.
    void requestHead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<bool>("valid");
        QTest::newRow("GET 1.1") << QByteArray("GET /reboot.cgi?user=a HTTP/1.1\r\nHost: x\r\n\r\n") << true;
        QTest::newRow("GET 1.0, LF only") << QByteArray("GET /x HTTP/1.0\n\n") << true;
        QTest::newRow("POST") << QByteArray("POST /reboot.cgi HTTP/1.1\r\n\r\n") << false;
        QTest::newRow("absolute target") << QByteArray("GET http://x/reboot.cgi HTTP/1.1\r\n\r\n") << false;
        QTest::newRow("no version") << QByteArray("GET /reboot.cgi\r\n\r\n") << false;
        QTest::newRow("extra blank") << QByteArray("GET /a b HTTP/1.1\r\n\r\n") << false;
        QTest::newRow("HTTP/2") << QByteArray("GET / HTTP/2\r\n\r\n") << false;
        QTest::newRow("empty") << QByteArray() << false;
        QTest::newRow("binary") << QByteArray("\x00\xff\x10", 3) << false;
    }
    void requestHead()
    {
        QFETCH(QByteArray, head);
        QFETCH(bool, valid);
        QCOMPARE(daskir::parseRequestHead(exact(head)).has_value(), valid);
    }

    void setNetworkQuery_data()
    {
        QTest::addColumn<QByteArray>("query");
        QTest::addColumn<bool>("valid");
        // Gateway, both DNS servers and the password may be empty, but each of the nine parameters
        // must be present.
        const QByteArray good = "ipaddr=1.2.3.4&mask=255.0.0.0&gateway=&dns1=&dns2=&dhcp=0&port=80&loginuse=a&loginpas=";
        QTest::newRow("complete") << good << true;
        // The first row moves loginpas and port to the front and loginuse to the end, so the
        // parameters are read by name and not by position.
        QTest::newRow("order free") << QByteArray("loginpas=&port=80&" + good.left(good.indexOf("&port"))) + "&loginuse=a"
                                    << true;
        QTest::newRow("password missing") << good.left(good.indexOf("&loginpas")) << false;
        // The port must be a number from 1 to 65535: 0, 65536 and text are all refused.
        QTest::newRow("port 0") << QByteArray(good).replace("port=80", "port=0") << false;
        QTest::newRow("port 65536") << QByteArray(good).replace("port=80", "port=65536") << false;
        QTest::newRow("port text") << QByteArray(good).replace("port=80", "port=http") << false;
    }
    void setNetworkQuery()
    {
        QFETCH(QByteArray, query);
        QFETCH(bool, valid);
        const auto request = daskir::parseRequestHead("GET /set_network.cgi?" + query + " HTTP/1.1\r\n\r\n");
        QVERIFY(request);
        QCOMPARE(daskir::parseSetNetwork(*request).has_value(), valid);
        // The same query on another path is refused, so parseSetNetwork checks the path as well as
        // the parameters.
        const auto elsewhere = daskir::parseRequestHead("GET /other.cgi?" + query + " HTTP/1.1\r\n\r\n");
        QVERIFY(!daskir::parseSetNetwork(*elsewhere));
    }
};

// A main() without a GUI that runs every private slot of DaskirCgiTest in turn.
QTEST_GUILESS_MAIN(DaskirCgiTest)
#include "tst_daskir_cgi.moc"
