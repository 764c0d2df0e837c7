// The camera extras' pure pieces: the value parser, the UID pages, the CGI
// paths, the reply judges and the firmware request, byte for byte.
#include "camera/CameraExtras.h"
#include "camera/CgiRequest.h"
#include "camera/CgiValues.h"
#include "camera/ExtrasRequests.h"
#include "camera/FirmwareRequest.h"
#include "support/Fixtures.h"

#include <QtTest>

// Each private slot is one Qt Test case. A slot ending in _data fills rows for the slot of the
// same name without the suffix, and that slot runs once per row, reading each column with QFETCH.
class TstCameraExtras : public QObject {
    Q_OBJECT
private slots:
    // Rows for cgiValue: a page of var key="value"; lines, the key to look up and the value
    // expected. An empty expected value covers every way the lookup comes back with nothing:
    // absent key, empty value, no semicolon, semicolon too far away, or no quotes.
    void valueParser_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        // The value is what lies between the quotes; the CRLF after the semicolon is not part of
        // it.
        QTest::newRow("plain") << "var p2p_uid=\"ABCD1234567890EFGHIJ\";\r\n" << "p2p_uid" << "ABCD1234567890EFGHIJ";
        // With several lines, the line is picked by its key, not by its position, so the second
        // line's value comes back.
        QTest::newRow("second of several") << "var temperature=\"23.5\";\nvar humidity=\"41\";\n" << "humidity" << "41";
        // An empty value and a missing key (next row) both give an empty string, so the result
        // alone cannot tell them apart.
        QTest::newRow("empty value") << "var devid=\"\";" << "devid" << "";
        QTest::newRow("missing key") << "var devid=\"X1\";" << "obj_uid" << "";
        // A key inside another name is not that key.
        QTest::newRow("key inside another name") << "var p2p_uid=\"AAA\";\nvar uid=\"BBB\";" << "uid" << "BBB";
        QTest::newRow("only inside another name") << "var p2p_uid=\"AAA\";" << "uid" << "";
        // Both quotes are present, but without the closing ";" nothing is returned.
        QTest::newRow("no semicolon") << "var devid=\"X1\"" << "devid" << "";
        // The ";" must come within 255 characters of the key's start.
        QTest::newRow("semicolon at 255") << "k=\"" + QString(250, u'x') + "\";" << "k" << QString(250, u'x');
        QTest::newRow("semicolon past 255") << "k=\"" + QString(251, u'x') + "\";" << "k" << "";
        // A value with no quotes at all gives empty.
        QTest::newRow("garbage") << "k=;" << "k" << "";
    }
    // Runs one row: cgiValue(text, key) must equal the expected value exactly.
    void valueParser()
    {
        QFETCH(QString, text);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QCOMPARE(cgiValue(text, key), value);
    }

    // daskP2pUid reads the P2PUID key, and the space after "=" in this page is accepted.
    // daskirTutkUid reads the uid key. Each returns a null QString when its key is absent.
    void uidPages()
    {
        QCOMPARE(daskP2pUid(QStringLiteral("var P2PUID= \"DASK0123456789ABCDEF\";")), QStringLiteral("DASK0123456789ABCDEF"));
        QCOMPARE(daskP2pUid(QStringLiteral("var other=\"x\";")), QString());
        QCOMPARE(daskirTutkUid(QStringLiteral("var uid=\"DKIR0123456789ABCDEF\";")), QStringLiteral("DKIR0123456789ABCDEF"));
        QCOMPARE(daskirTutkUid(QStringLiteral("nothing here")), QString());
        // Short pages give what is there, never read past the end.
        QCOMPARE(daskirTutkUid(QStringLiteral("uid=\"AB")), QStringLiteral("AB"));
    }

    // Each row pairs a path or URL built by the code with the exact text expected. Every param.cgi
    // path starts with the shared prefix p.
    void paths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expected");
        const QString p = QStringLiteral("/cgi-bin/hi3510/param.cgi?");
        QTest::newRow("p2p") << vornirP2pAttrPath() << p + "cmd=getp2pattr";
        // This path differs from the one above only by the doubled t in gettp2pattr.
        QTest::newRow("p2p older") << vornirP2pAttrAltPath() << p + "cmd=gettp2pattr";
        QTest::newRow("object") << vornirObjAttrPath() << p + "cmd=getobjattr";
        QTest::newRow("sensor") << vornirSensorAttrPath() << p + "cmd=getsensorattr";
        // setP2pUidPath puts -p2p_enable=1 first, then the UID, then four server fields in the
        // order given, and ends with a trailing "&".
        QTest::newRow("set uid")
            << setP2pUidPath(QStringLiteral("ABCD1234567890EFGHIJ"),
                             {QStringLiteral("192.0.2.10"), QStringLiteral("198.51.100.10"), QStringLiteral("p2p1.example.net"),
                              QStringLiteral("p2p2.example.net")})
            << p + "cmd=setp2pattr&-p2p_enable=1&-p2p_uid=ABCD1234567890EFGHIJ&-p2p_server1=192.0.2.10"
                   "&-p2p_server2=198.51.100.10&-p2p_server3=p2p1.example.net&-p2p_server4=p2p2.example.net&";
        // The UID is percent-encoded ("&" to %26, "=" to %3D, space to %20), so the embedded
        // "&-p2p_enable=0" stays inside the -p2p_uid value. With no servers given, all four server
        // fields are still written, empty.
        QTest::newRow("set uid, value encoded") << setP2pUidPath(QStringLiteral("A&-p2p_enable=0 xxxxxxx"), {})
                                                << p + "cmd=setp2pattr&-p2p_enable=1&-p2p_uid=A%26-p2p_enable%3D0%20xxxxxxx"
                                                       "&-p2p_server1=&-p2p_server2=&-p2p_server3=&-p2p_server4=&";
        QTest::newRow("get model") << getModelPath() << p + "cmd=getsysinfo";
        // The three InfraredMode values map to the camera's words auto, open and close.
        QTest::newRow("ir auto") << infraredPath(InfraredMode::Auto) << p + "cmd=setinfrared&-infraredstat=auto";
        QTest::newRow("ir on") << infraredPath(InfraredMode::On) << p + "cmd=setinfrared&-infraredstat=open";
        QTest::newRow("ir off") << infraredPath(InfraredMode::Off) << p + "cmd=setinfrared&-infraredstat=close";
        // Index 0 turns play off with -mode=0 alone. A nonzero index gives mode 1 with loop and
        // that file index. playListPath gives mode 2 with loop and no file index.
        QTest::newRow("play off") << playPath(0) << p + "cmd=setplaymode&-mode=0";
        QTest::newRow("play second song") << playPath(2) << p + "cmd=setplaymode&-mode=1&-loop=1&-fileindex=2";
        QTest::newRow("play in order") << playListPath() << p + "cmd=setplaymode&-mode=2&-loop=1";
        // PTZ uses its own CGI, ptzctrl.cgi, with step 0 and speed 45 fixed in the path.
        QTest::newRow("ptz up") << ptzPath(PtzDirection::Up) << "/cgi-bin/hi3510/ptzctrl.cgi?-step=0&-act=up&-speed=45";
        // The dask UID page is a full URL with the port given and empty user and pwd fields.
        QTest::newRow("dask uid page") << daskP2pUrl(QStringLiteral("10.1.1.2"), 80)
                                       << "http://10.1.1.2:80/get_p2p.cgi?user=&pwd=";
        // The password a&b is sent as a%26b, so its "&" cannot split the query into another field.
        QTest::newRow("daskir tutk page") << daskirTutkInfoUrl(QStringLiteral("10.1.1.3"), 81, QStringLiteral("admin"),
                                                               QStringLiteral("a&b"))
                                          << "http://10.1.1.3:81/gettutkinfo.cgi?user=admin&pwd=a%26b";
        // A null password still yields an empty pwd= field; the field is not dropped.
        QTest::newRow("daskir status") << daskirStatusUrl(QStringLiteral("10.1.1.3"), 81, QStringLiteral("admin"), QString())
                                       << "http://10.1.1.3:81/get_status.cgi?user=admin&pwd=";
    }
    void paths()
    {
        QFETCH(QString, path);
        QFETCH(QString, expected);
        QCOMPARE(path, expected);
    }

    // Indices 0 to 3 give Left, Right, Up, Down, and 4 and 5 start the same cycle again, as i % 4
    // would.
    void burnInOrder()
    {
        const PtzDirection want[] = {PtzDirection::Left, PtzDirection::Right, PtzDirection::Up, PtzDirection::Down,
                                     PtzDirection::Left, PtzDirection::Right};
        for (int i = 0; i < 6; ++i)
            QCOMPARE(burnInDirection(i), want[i]);
    }

    // CgiHeadEnd::ExtraEmptyLine makes the request end with three CRLFs, one more than the blank
    // line that closes an HTTP header. The request line is GET followed by the set-UID path, with
    // twenty A's as the UID.
    void setUidRequestHasExtraEmptyLine()
    {
        const QByteArray r = buildCameraCgiRequest(QStringLiteral("10.0.0.5"), setP2pUidPath(QString(20, u'A'), {}),
                                                   QStringLiteral("admin"), QStringLiteral("x"), CgiHeadEnd::ExtraEmptyLine);
        QVERIFY(r.endsWith("\r\n\r\n\r\n"));
        QVERIFY(r.startsWith("GET /cgi-bin/hi3510/param.cgi?cmd=setp2pattr&-p2p_enable=1&-p2p_uid=AAAAAAAAAAAAAAAAAAAA&"));
    }

    // cgiReplySucceeded accepts a 200 reply unless its body is an [Error] line.
    // setUidReplySucceeded also needs ok text; the "200 without ok text" row is the only one where
    // the two judges differ. Neither accepts empty text, a reply without a status line or any
    // status other than 200, whatever the body says.
    void replyJudges_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("cgiOk");
        QTest::addColumn<bool>("uidOk");
        QTest::newRow("set ok") << "HTTP/1.1 200 OK\nContent-Type: text/plain\n\n[Succeed]set ok.\n" << true << true;
        QTest::newRow("error body") << "HTTP/1.1 200 OK\n\n[Error]cmd not supported.\n" << false << false;
        // The 401 page contains "ok", yet both judges refuse it, because the status is not 200.
        QTest::newRow("401 with ok in its page") << "HTTP/1.1 401 Unauthorized\n\nlogin not ok\n" << false << false;
        QTest::newRow("nothing") << "" << false << false;
        QTest::newRow("200 without ok text") << "HTTP/1.1 200 OK\n\nvar devid=\"X\";\n" << true << false;
        // No status line: whatever words follow, it is no answer to judge.
        QTest::newRow("not HTTP, says ok") << "ok\n[Succeed]set ok.\n" << false << false;
        QTest::newRow("500 says ok") << "HTTP/1.1 500 Internal Server Error\n\nok\n" << false << false;
    }
    void replyJudges()
    {
        QFETCH(QString, reply);
        QFETCH(bool, cgiOk);
        QFETCH(bool, uidOk);
        QCOMPARE(cgiReplySucceeded(reply), cgiOk);
        QCOMPARE(setUidReplySucceeded(reply), uidOk);
    }

    // The boundary is the run of dashes followed by the timestamp's fourteen digits, year to
    // second, as the expected value shows.
    void firmwareRequest()
    {
        const QByteArray boundary = firmwareBoundary(QDateTime(QDate(2026, 12, 15), QTime(6, 15, 2)));
        QCOMPARE(boundary, QByteArray("---------------------------20261215061502"));
        const QString path = QStringLiteral("/home/me/firmware/cam_v2.bin");
        const qint64 fileSize = 1112;
        QCOMPARE(firmwarePartHead(boundary, path), rawFixture(QStringLiteral("firmware/part_head.txt")));
        QCOMPARE(firmwareClosingDelimiter(boundary), QByteArray("\r\n--" + boundary + "--\r\n"));
        // The closing delimiter is 2 (CRLF) + 2 (--) + 41 (the boundary) + 2 (--) + 2 (CRLF) = 49
        // bytes. Adding the file's 1112 bytes leaves 155 bytes, which is what the part head for
        // this boundary and path comes to.
        const qint64 length = firmwareBodyLength(boundary, path, fileSize);
        QCOMPARE(length, qint64(155 + 1112 + 49));
        // The request head carries the host, port, login, boundary and computed length, and it is
        // compared byte for byte with a stored fixture.
        QCOMPARE(firmwareRequestHead(QStringLiteral("192.168.1.88"), 81, QStringLiteral("admin"), QStringLiteral("plumo"),
                                     boundary, length),
                 rawFixture(QStringLiteral("firmware/request_head.txt")));
    }

    // Only the last path component becomes the filename, with either "/" or "\" as the separator.
    // A double quote, CR and LF each become "_", so a"b CR LF c.bin turns into a_b__c.bin and
    // cannot close the quoted filename or break the header line.
    void firmwareFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QByteArray>("name");
        QTest::newRow("folder") << "/a/b/c.bin" << QByteArray("c.bin");
        QTest::newRow("backslash folder") << "C:\\fw\\d.bin" << QByteArray("d.bin");
        QTest::newRow("quote and line end stay inside") << "/x/a\"b\r\nc.bin" << QByteArray("a_b__c.bin");
    }
    void firmwareFileNames()
    {
        QFETCH(QString, path);
        QFETCH(QByteArray, name);
        // A one-letter boundary is enough, because only the filename line of the part head is
        // checked.
        QVERIFY(firmwarePartHead("B", path).contains("filename=\"" + name + "\"\r\n"));
    }

    // readHttpStatusLine gives code 0 unless the line starts with an HTTP version followed by
    // exactly three digits. A trailing CRLF or a missing reason phrase (the 204 row) is accepted.
    // A four-digit status, stray bytes and empty input all give 0.
    void statusLines_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<int>("code");
        QTest::newRow("200") << QByteArray("HTTP/1.1 200 OK\r\n") << 200;
        QTest::newRow("1.0 204") << QByteArray("HTTP/1.0 204") << 204;
        QTest::newRow("401") << QByteArray("HTTP/1.1 401 Unauthorized") << 401;
        QTest::newRow("garbage") << QByteArray("SPAM 99 \x01\x02") << 0;
        QTest::newRow("four digits") << QByteArray("HTTP/1.1 2000 OK") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }
    void statusLines()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, code);
        QCOMPARE(readHttpStatusLine(line).code, code);
    }
};

QTEST_GUILESS_MAIN(TstCameraExtras)
#include "tst_camera_extras.moc"
