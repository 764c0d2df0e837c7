// The DDNS service's request URLs and answer readers, as tables.
#include "ddns/DdnsQueries.h"
#include "ddns/DdnsReasons.h"
#include "i18n/Language.h"

#include <QtTest>

// Registers the two answer enums with QMetaType, which addColumn and QFETCH need before a data
// table can carry them as columns.
Q_DECLARE_METATYPE(DdnsOnlineAnswer)
Q_DECLARE_METATYPE(DdnsAccountAnswer)

class TstDdnsQueries : public QObject {
    Q_OBJECT
private slots:
    void registrationUrl_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("password");
        // Holds an EmptyPassword value cast to int; the refused rows pass 0 because they expect a
        // null string whatever the mode.
        QTest::addColumn<int>("empty");
        QTest::addColumn<QString>("url");
        // Every accepted URL ends with this fixed parameter tail, so the expected URLs below are
        // built by appending it, and a change to one fixed parameter touches only this line.
        const QString tail = QStringLiteral("&vertype=902&language=1&dtype=0&tcpport=81&lanip=192.168.1.126");
        QTest::newRow("dialog") << "ddns.example.net" << "AB1234" << "secret" << int(EmptyPassword::AsEmpty)
                                << "http://ddns.example.net:808/api/userip.aspx?username=AB1234&userpwd=secret" + tail;
        QTest::newRow("dialog, empty password") << "ddns.example.net" << "AB1234" << "" << int(EmptyPassword::AsEmpty)
                                                << "http://ddns.example.net:808/api/userip.aspx?username=AB1234&userpwd=" + tail;
        // With AsBlank an empty password is sent as one space, percent-encoded as %20, while
        // AsEmpty leaves userpwd= with nothing after it.
        QTest::newRow("check, empty password is one blank")
            << "10.0.0.1" << "AB1234" << "" << int(EmptyPassword::AsBlank)
            << "http://10.0.0.1:808/api/userip.aspx?username=AB1234&userpwd=%20" + tail;
        // Values are encoded, so a password cannot add or replace a parameter.
        QTest::newRow("values encoded") << "ddns.example.net" << "a b&c" << "p&vertype=1#x"
                                        << int(EmptyPassword::AsEmpty)
                                        << "http://ddns.example.net:808/api/userip.aspx?username=a%20b%26c&userpwd="
                                           "p%26vertype%3D1%23x" + tail;
        // The server must be a bare host because the function adds port 808 and the path itself; a
        // path, port or user part makes it return a null string, not a URL.
        QTest::newRow("server with a path is refused") << "evil.example/x?" << "A" << "p" << 0 << QString();
        QTest::newRow("server with a port is refused") << "ddns.example.net:80" << "A" << "p" << 0 << QString();
        QTest::newRow("server with a user part is refused") << "a@ddns.example.net" << "A" << "p" << 0 << QString();
        // An empty server is refused the same way and gives a null string.
        QTest::newRow("empty server") << "" << "A" << "p" << 0 << QString();
    }
    void registrationUrl()
    {
        QFETCH(QString, server);
        QFETCH(QString, machine);
        QFETCH(QString, password);
        QFETCH(int, empty);
        QFETCH(QString, url);
        // The int column is turned back into EmptyPassword so that one table can cover both modes.
        QCOMPARE(ddnsRegistrationUrl(server, machine, password, EmptyPassword(empty)), url);
    }

    void registrationAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<bool>("exact");
        // Other values are a DdnsErrorKey cast to int.
        QTest::addColumn<int>("key"); // -1: none
        QTest::newRow("Update-OK") << QByteArray("Update-OK") << true << -1;
        // The dialog needs the exact text; the check only misses error keys.
        QTest::newRow("Update-OK and a line end") << QByteArray("Update-OK\r\n") << false << -1;
        QTest::newRow("expired") << QByteArray("ERRIDS_SERVER_OVER") << false << int(DdnsErrorKey::Expired);
        // Error keys are found anywhere in the answer, here with other text around them.
        QTest::newRow("no auth") << QByteArray("x ERRIDS_SERVER_NOAUTH y") << false << int(DdnsErrorKey::NoAuth);
        QTest::newRow("no id") << QByteArray("ERRIDS_SERVER_NOID") << false << int(DdnsErrorKey::NoId);
        QTest::newRow("disabled") << QByteArray("ERRIDS_SERVER_ERR_IDDISABLE") << false << int(DdnsErrorKey::Disabled);
        // With two keys the result follows the order in which the reader tests keys, not their
        // place in the text: NOID comes first in the answer, yet Expired is reported.
        QTest::newRow("two keys: the first in test order")
            << QByteArray("ERRIDS_SERVER_NOID ERRIDS_SERVER_OVER") << false << int(DdnsErrorKey::Expired);
        // An empty answer is neither an exact Update-OK nor an error.
        QTest::newRow("empty") << QByteArray() << false << -1;
    }
    void registrationAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(bool, exact);
        QFETCH(int, key);
        const DdnsRegistrationAnswer r = readDdnsRegistrationAnswer(answer);
        QCOMPARE(r.exactUpdateOk, exact);
        // error is optional, so whether it has a value must match key >= 0, and its value is
        // compared only then.
        QCOMPARE(r.error.has_value(), key >= 0);
        if (key >= 0)
            QCOMPARE(int(*r.error), key);
    }

    void outerAddressHost_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("host");
        // The expected hosts show the first label replaced by "user" and the scheme dropped:
        // lobby01.ddns.example.net gives user.ddns.example.net.
        QTest::newRow("account and domain") << "http://lobby01.ddns.example.net" << "user.ddns.example.net";
        QTest::newRow("suffix setting") << "http://cam7.ddns.example" << "user.ddns.example";
        // Without a dot nothing follows the first label, so the result is empty and no query is
        // sent.
        QTest::newRow("no dot: nothing is sent") << "http://lobby01" << "";
        QTest::newRow("empty") << "" << "";
        // What follows the dot must be a host: no port, path or query.
        QTest::newRow("path") << "http://a.example.net/x?y" << "";
        QTest::newRow("port") << "http://a.example.net:81" << "";
        // "example." after the first dot is refused as a host, so the result is empty.
        QTest::newRow("trailing dot") << "http://a.example." << "";
    }
    void outerAddressHost()
    {
        QFETCH(QString, outer);
        QFETCH(QString, host);
        QCOMPARE(ddnsQueryHostFromOuterAddress(outer), host);
    }

    void queryUrls()
    {
        // The online check goes to port 808 with only the id; the account check adds pwd after it.
        QCOMPARE(ddnsOnlineCheckUrl(QStringLiteral("user.ddns.example.net"), QStringLiteral("lobby01")),
                 QStringLiteral("http://user.ddns.example.net:808/api/getremote.aspx?id=lobby01"));
        QCOMPARE(ddnsAccountCheckUrl(QStringLiteral("user.ddns.example.net"), QStringLiteral("lobby01"),
                                     QStringLiteral("pw")),
                 QStringLiteral("http://user.ddns.example.net:808/api/checkauth.aspx?id=lobby01&pwd=pw"));
        // A camera's account text cannot smuggle a password or another id.
        QCOMPARE(ddnsAccountCheckUrl(QStringLiteral("h"), QStringLiteral("a&pwd=x"), QStringLiteral("p w")),
                 QStringLiteral("http://h:808/api/checkauth.aspx?id=a%26pwd%3Dx&pwd=p%20w"));
    }

    void onlineAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<DdnsOnlineAnswer>("reading");
        // A first character of '1' means online whatever follows it, as the next row shows.
        QTest::newRow("1") << QByteArray("1") << DdnsOnlineAnswer::Online;
        QTest::newRow("1 and more") << QByteArray("1|203.0.113.9") << DdnsOnlineAnswer::Online;
        // After '0' the rest must equal a known key exactly.
        QTest::newRow("no id") << QByteArray("0IDS_SERVER_NOID") << DdnsOnlineAnswer::NoAccount;
        QTest::newRow("offline") << QByteArray("0IDS_SERVER_OFFLINE") << DdnsOnlineAnswer::Offline;
        // The trailing line end breaks the exact match and gives Unknown, unlike the registration
        // reader, which searches for its keys.
        QTest::newRow("offline and a line end") << QByteArray("0IDS_SERVER_OFFLINE\r\n") << DdnsOnlineAnswer::Unknown;
        // The online reader knows only the IDS_ keys, so an ERRIDS_ key after '0' is Unknown.
        QTest::newRow("0 and another key") << QByteArray("0ERRIDS_SERVER_NOID") << DdnsOnlineAnswer::Unknown;
        QTest::newRow("other first character") << QByteArray("2IDS_SERVER_NOID") << DdnsOnlineAnswer::Unknown;
        QTest::newRow("html") << QByteArray("<html>") << DdnsOnlineAnswer::Unknown;
    }
    void onlineAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(DdnsOnlineAnswer, reading);
        QCOMPARE(readDdnsOnlineAnswer(answer), reading);
    }

    void accountAnswer_data()
    {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<DdnsAccountAnswer>("reading");
        QTest::newRow("1") << QByteArray("1") << DdnsAccountAnswer::Correct;
        // The account reader uses the ERRIDS_ keys, the reverse of the online reader.
        QTest::newRow("no id") << QByteArray("0ERRIDS_SERVER_NOID") << DdnsAccountAnswer::NoAccount;
        QTest::newRow("no auth") << QByteArray("0ERRIDS_SERVER_NOAUTH") << DdnsAccountAnswer::WrongPassword;
        QTest::newRow("key with a line end") << QByteArray("0ERRIDS_SERVER_NOAUTH\n") << DdnsAccountAnswer::Unknown;
        // The online reader's IDS_SERVER_NOID key is not read as an account key.
        QTest::newRow("online key is not an account key") << QByteArray("0IDS_SERVER_NOID") << DdnsAccountAnswer::Unknown;
        QTest::newRow("empty") << QByteArray() << DdnsAccountAnswer::Unknown;
    }
    void accountAnswer()
    {
        QFETCH(QByteArray, answer);
        QFETCH(DdnsAccountAnswer, reading);
        QCOMPARE(readDdnsAccountAnswer(answer), reading);
    }

    void reasons()
    {
        // Comparisons are exact, so the leading space in these English texts matters; the Korean
        // text for the same key has none.
        QCOMPARE(ddnsReasonText(DdnsErrorKey::Expired, QLatin1String(lang::ENU)), QStringLiteral(" Account has expired"));
        QCOMPARE(ddnsReasonText(DdnsErrorKey::NoAuth, QLatin1String(lang::ENU)), QStringLiteral(" has no auth"));
        QCOMPARE(ddnsReasonText(DdnsErrorKey::NoId, QLatin1String(lang::CHS)), QStringLiteral("账号不存在"));
        QCOMPARE(ddnsReasonText(DdnsErrorKey::Disabled, QLatin1String(lang::CHT)), QStringLiteral("帳號被禁用"));
        QCOMPARE(ddnsReasonText(DdnsErrorKey::Expired, QLatin1String(lang::KOREA)), QStringLiteral("Account has expired"));
        QCOMPARE(ddnsReasonText(DdnsErrorKey::Disabled, QLatin1String(lang::ENU)),
                 QStringLiteral(" Account is forbiddened"));
        // Every language of the list has its own reason texts.
        for (int i = 0; i < lang::kListSize; ++i)
            for (DdnsErrorKey k : {DdnsErrorKey::Expired, DdnsErrorKey::NoAuth, DdnsErrorKey::NoId, DdnsErrorKey::Disabled})
                QVERIFY(!ddnsReasonText(k, lang::codeForIndex(i)).trimmed().isEmpty());
        // A code outside the list still gets a text; for NoId it is " NO ID".
        QCOMPARE(ddnsReasonText(DdnsErrorKey::NoId, QStringLiteral("XYZ")), QStringLiteral(" NO ID"));
    }
};

// Runs the tests without a GUI application object.
QTEST_GUILESS_MAIN(TstDdnsQueries)
#include "tst_ddns_queries.moc"
