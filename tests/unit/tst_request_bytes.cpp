// SPDX-License-Identifier: GPL-3.0-or-later
// Only the bytes a camera or service asked for: the Dask name written back
// as the camera's own bytes, the page client's headers on the Daskir pages
// and the DDNS registration (which never goes through a proxy), and the
// wizard's Vornir set without the device-name request. Each camera or
// service is a local listener that keeps what it was sent.
#include "camera/CameraExtras.h"
#include "ddns/DdnsClient.h"
#include "discovery/DeviceListModel.h"
#include "discovery/Families.h"
#include "discovery/dask/DaskCodec.h"
#include "discovery/vornir/VornirSearcher.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "support/HostilePeer.h"
#include "wifi/GenericCgiWifi.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QtTest>
#include <optional>

class TestRequestBytes : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    // A Dask name that is not valid UTF-8 goes back as the bytes it came
    // as, not as EF BF BD.
    void daskNameRoundTrip()
    {
        TDevInfo camera;
        camera.nDevType = FamilyDask;
        camera.szMac = QStringLiteral("00:11:22:33:44:55");
        camera.szIP = QStringLiteral("192.168.1.20");
        camera.szSubMask = QStringLiteral("255.255.255.0");
        camera.szGateway = QStringLiteral("192.168.1.1");
        camera.szDnsServer = QStringLiteral("192.168.1.1");
        camera.Port = 80;
        QByteArray reply = dask::buildReply(camera, false);
        const QByteArray name("Caf\xE9 1", 6);
        reply.replace(dask::kOffName, name.size(), name);
        const auto parsed = dask::parseReply(reply);
        QVERIFY(parsed);
        QCOMPARE(parsed->nameBytes, name);
        const QString url = wifi::generic::aliasUrl(wifi::generic::Variant::Dask, QStringLiteral("192.168.1.20"), 80,
                                                    parsed->nameBytes, QStringLiteral("admin"), QString());
        QVERIFY2(url.contains(QStringLiteral("alias=Caf%E91&")) || url.contains(QStringLiteral("alias=Caf%E9%201&")),
                 qPrintable(url));
        QVERIFY(!url.contains(QStringLiteral("%EF%BF%BD")));
    }

    void daskirPagesCarryThePageClientHeaders()
    {
        HostilePeer peer(HostilePeer::Mode::Answer);
        peer.setBody("var uid=\"DKIR0123456789ABCDEF\";\r\nvar sys_ver=\"V9.1\";\r\n");
        QVERIFY(peer.listen());
        CameraExtras extras;
        extras.setTimeoutMs(5000);
        TDevInfo camera;
        camera.nDevType = FamilyDaskir;
        camera.szIP = peer.host();
        camera.Port = peer.port();
        std::optional<CameraInformation> info;
        extras.getInformation(camera, Credentials{QStringLiteral("admin"), QStringLiteral("pw")},
                              [&info](const CameraInformation &i) { info = i; });
        QTRY_VERIFY_WITH_TIMEOUT(info.has_value(), 10000);
        QCOMPARE(int(info->outcome), int(ExtrasOutcome::Done));
        QCOMPARE(peer.requests().size(), 2);
        for (const QByteArray &r : peer.requests()) {
            QVERIFY2(r.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), r.constData());
            QVERIFY2(r.contains("\r\nAccept: text/html, */*\r\n"), r.constData());
        }
    }

    // The registration goes straight to the service on port 808, whatever
    // proxy the client's manager has, with the page client's headers.
    void ddnsRegistrationDirect()
    {
        HostilePeer service(HostilePeer::Mode::Answer);
        service.setBody("Update-OK");
        if (!service.listen(808))
            QSKIP("port 808 cannot be opened here");
        QNetworkAccessManager nam;
        // A proxy nobody listens on: a request through it would fail.
        nam.setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 9));
        DdnsClient client(&nam);
        client.setTimeoutMs(5000);
        std::optional<DdnsRegistrationResult> result;
        client.registerAccount(QStringLiteral("127.0.0.1"), QStringLiteral("LBL0001"), QStringLiteral("pw"),
                               EmptyPassword::AsEmpty, [&result](const DdnsRegistrationResult &r) { result = r; });
        QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
        QVERIFY2(result->answered, qPrintable(result->error));
        QCOMPARE(service.requests().size(), 1);
        const QByteArray &r = service.requests().first();
        QVERIFY2(r.startsWith("GET /api/userip.aspx?"), r.constData());
        QVERIFY2(r.contains("\r\nUser-Agent: Mozilla/3.0 (compatible; Indy Library)\r\n"), r.constData());
        QVERIFY2(r.contains("\r\nAccept: text/html, */*\r\n"), r.constData());
    }

    // The wizard's set sends the set command only; the advanced window's
    // also the device-name request over HTTP.
    void vornirNameRequestOnlyWhereAsked()
    {
        BroadcastTarget loopback;
        loopback.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(loopback);
        for (const auto n : {TNewSearchVornir::NameRequest::Sent, TNewSearchVornir::NameRequest::NotSent}) {
            HostilePeer web(HostilePeer::Mode::Answer);
            QVERIFY(web.listen());
            DeviceListModel list(RowForm::Short);
            TNewSearchVornir searcher(&list);
            searcher.setNameRequest(n);
            TDevInfo current;
            current.nDevType = FamilyVornir;
            current.szMac = QStringLiteral("00:4E:56:10:00:19");
            current.szMultiIP = QStringLiteral("VR1A000019");
            current.szIP = QStringLiteral("127.0.0.1");
            current.szSubMask = QStringLiteral("255.0.0.0");
            current.szGateway = QStringLiteral("127.0.0.1");
            current.szDnsServer = QStringLiteral("127.0.0.1");
            current.szName = QStringLiteral("Gate");
            current.Port = web.port();
            TDevInfo changed = current;
            changed.szIP = QStringLiteral("127.0.0.2");
            std::optional<ApplyResult> result;
            searcher.applySettings(current, changed, {QStringLiteral("admin"), QStringLiteral("pw")}, 3000,
                                   [&result](const ApplyResult &r) { result = r; });
            QTRY_VERIFY_WITH_TIMEOUT(result.has_value(), 10000);
            QCOMPARE(int(result->outcome), int(ApplyOutcome::Sent));
            QTest::qWait(200);
            if (n == TNewSearchVornir::NameRequest::Sent) {
                QCOMPARE(web.connections(), 1);
                QVERIFY(web.requests().first().contains("setsysinfo"));
            } else {
                QCOMPARE(web.connections(), 0);
            }
        }
        BroadcastTarget::setOverride(std::nullopt);
    }
};

QTEST_GUILESS_MAIN(TestRequestBytes)
#include "tst_request_bytes.moc"
