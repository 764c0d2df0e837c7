// SPDX-License-Identifier: GPL-3.0-or-later
// A page that answers 200 but holds none of the values asked for (a proxy's
// page, a login form) is no reading: every read of settings or information
// fails on it, and nothing is written back from it. The camera is a local
// listener that logs what it is sent.
#include "camera/CameraExtras.h"
#include "discovery/Families.h"
#include "model/CameraText.h"
#include "support/HostilePeer.h"
#include "wifi/DaskomWifi.h"
#include "wifi/GenericCgiWifi.h"
#include "wifi/ReplyText.h"
#include "wifi/VornirWifi.h"
#include "wifi/VornutWifi.h"
#include "wifi/WifiDispatch.h"

#include <QtTest>
#include <memory>
#include <optional>

namespace {

const QByteArray kLoginPage = "<html><head><title>Sign in</title></head><body><form>user ok</form></body></html>";

template <class T, class Start>
std::optional<T> await(Start start, int ms = 10000)
{
    std::optional<T> out;
    start([&out](const T &v) { out = v; });
    (void)QTest::qWaitFor([&out]() { return out.has_value(); }, ms);
    return out;
}

} // namespace

class TestUnreadPages : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // The pure readers say whether they found anything.
    void readersTellWhatTheyFound()
    {
        const QString page = QString::fromLatin1(kLoginPage);
        QVERIFY(!wifi::generic::readParams(page).found);
        QVERIFY(wifi::generic::readParams(QStringLiteral("var wifi_ssid='Home';\r\n")).found);
        wifi::vornir::Params v;
        wifi::vornir::readAttributes(page, v);
        QVERIFY(!v.found);
        wifi::vornir::readAttributes(QStringLiteral("var ssid=\"Home\";\r\n"), v);
        QVERIFY(v.found);
        const auto d = wifi::daskom::readSettings(kLoginPage);
        QVERIFY(d.has_value()); // well-formed, but no setting in it
        QVERIFY(!d->found);
        QVERIFY(wifi::daskom::readSettings("<wireless><ssid>Home</ssid></wireless>")->found);
        QVERIFY(!wifi::vornut::readConfig(page).found);
        QVERIFY(wifi::vornut::readConfig(QStringLiteral("-ssid Home\r\n")).found);
    }

    // A camera's number far outside a field's range reads as no value of
    // it, and nothing computed from it overflows.
    void numbersOutOfRange()
    {
        wifi::vornir::Params v;
        wifi::vornir::readAttributes(QStringLiteral("var wepid=\"-2147483648\";\r\nvar wifistatus=\"-2147483648\";\r\n"), v);
        QCOMPARE(v.wepSlot, -1);
        QCOMPARE(v.safeMode, -1); // a security type this tool does not know stays unknown
        wifi::vornir::readAttributes(QStringLiteral("var wepid=\"4\";\r\nvar wifistatus=\"2147483647\";\r\n"), v);
        QCOMPARE(v.wepSlot, 3);
        QCOMPARE(v.safeMode, -1);
        wifi::daskom::Params d;
        d.webid = QStringLiteral("-2147483648");
        QCOMPARE(wifi::daskom::toSettings(d).wepSlot, 0);
        d.webid = QStringLiteral("3");
        QCOMPARE(wifi::daskom::toSettings(d).wepSlot, 2);
        QCOMPARE(wifi::readNumber(QStringLiteral("-2147483648"), 1, 4), std::nullopt);
        QCOMPARE(wifi::readNumber(QStringLiteral(" '4' "), 1, 4), std::optional<int>(4));
    }

    void wifiReadFails_data()
    {
        QTest::addColumn<int>("family");
        QTest::newRow("dask") << int(FamilyDask);
        QTest::newRow("vornap") << int(FamilyVornap);
        QTest::newRow("vornir") << int(FamilyVornir);
        QTest::newRow("daskom") << int(FamilyDaskom);
        QTest::newRow("vornut") << int(FamilyVornut);
    }

    // Read fails; a write that starts from the camera's settings sends
    // nothing after the read.
    void wifiReadFails()
    {
        QFETCH(int, family);
        HostilePeer peer(HostilePeer::Mode::Answer);
        peer.setBody(kLoginPage);
        QVERIFY(peer.listen());
        std::unique_ptr<wifi::WifiSession> session(
            wifi::createSession(family, {peer.host(), peer.port(), QStringLiteral("admin"), QStringLiteral("pw")}, nullptr));
        QVERIFY(session);

        std::optional<wifi::Outcome> read;
        session->readSettings([&read](const wifi::Outcome &o, const wifi::Settings &) { read = o; });
        QTRY_VERIFY_WITH_TIMEOUT(read.has_value(), 10000);
        QCOMPARE(int(read->status), int(wifi::Status::BadReply));
        QVERIFY2(read->detail.contains(QStringLiteral("none of the settings")), qPrintable(read->detail));

        const int before = peer.connections();
        wifi::Settings next;
        next.ssid = QStringLiteral("Elsewhere");
        next.security = wifi::Security::None;
        std::optional<wifi::Outcome> written;
        const bool readsFirst = family == FamilyDaskom || family == FamilyVornut;
        session->writeSettings(next, [&written](const wifi::Outcome &o) { written = o; });
        QTRY_VERIFY_WITH_TIMEOUT(written.has_value(), 10000);
        if (readsFirst) {
            QVERIFY(!written->ok());
            QTest::qWait(100);
            // Only the read went out again: no set request.
            QCOMPARE(peer.connections() - before, 1);
            for (const QByteArray &r : peer.requests())
                QVERIFY2(!r.startsWith("POST") && !r.contains("ssid=Elsewhere"), r.constData());
        }
    }

    void extrasReadsFail()
    {
        HostilePeer peer(HostilePeer::Mode::Answer);
        peer.setBody(kLoginPage);
        QVERIFY(peer.listen());
        CameraExtras extras;
        extras.setTimeoutMs(5000);
        TDevInfo camera;
        camera.szIP = peer.host();
        camera.Port = peer.port();
        const Credentials login{QStringLiteral("admin"), QStringLiteral("pw")};

        for (qint32 family : {FamilyVornir, FamilyDaskir}) {
            camera.nDevType = family;
            const auto info = await<CameraInformation>([&](auto d) { extras.getInformation(camera, login, d); });
            QVERIFY(info);
            QCOMPARE(int(info->outcome), int(ExtrasOutcome::Refused));
            QVERIFY2(info->detail.contains(QStringLiteral("none of the settings")), qPrintable(info->detail));
            QVERIFY(!info->uid && !info->version && !info->temperature);
        }
        camera.nDevType = FamilyVornir;
        const auto model = await<ExtrasResult>([&](auto d) { extras.getModel(camera, login, d); });
        QVERIFY(model);
        QCOMPARE(int(model->outcome), int(ExtrasOutcome::Refused));
        QVERIFY(model->value.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestUnreadPages)
#include "tst_unread_pages.moc"
