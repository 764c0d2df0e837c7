// SPDX-License-Identifier: GPL-3.0-or-later
// The device service's pieces without a socket: the UsernameToken digest,
// requests against byte-exact fixtures, answers and faults read by
// namespace, HTTP answers and HTTP Digest.
#include "onvif/OnvifDeviceCalls.h"
#include "onvif/OnvifHttp.h"
#include "onvif/OnvifSecurity.h"
#include "onvif/OnvifSoap.h"
#include "support/Fixtures.h"

#include <QtTest>

using namespace onvif;

namespace {

// Tests the ONVIF device-service pieces without a network. fixture reads byte files under onvif/,
// and answerOf parses one and stops the whole run with qFatal unless it is an answer, so a broken
// fixture cannot pass silently. Requests built with a fixed UsernameToken must match fixtures byte
// for byte, and readers must give nothing for an answer of another kind. Faults are told apart by
// namespace. Raw HTTP answers are parsed by length, by chunks or up to the end of the data, and a
// Digest challenge is answered.
QByteArray fixture(const char *name)
{
    return rawFixture(QStringLiteral("onvif/") + QLatin1String(name));
}

soap::XmlElement answerOf(const char *name)
{
    const SoapReply r = readSoapReply(fixture(name));
    if (r.kind != SoapReply::Kind::Answer)
        qFatal("%s is no answer", name);
    return r.answer;
}

} // namespace

class OnvifDeviceCallsTest : public QObject {
    Q_OBJECT
private slots:
    void digestAndRequestsAreByteExact()
    {
        // Vector computed apart from this code: base64(sha1(nonce + created + password)).
        const QByteArray nonce = QByteArray::fromHex("0102030405060708090a0b0c0d0e0f10");
        // The nonce and the created time are fixed so that the digest and the envelope can be
        // reproduced; tokenFor below makes fresh ones.
        const QString created = QStringLiteral("2026-12-15T23:04:05Z");
        QCOMPARE(passwordDigest(nonce, created, QStringLiteral("onvif-lobby")), QByteArray("qhreaz+VaAFA9gk9F/VE6ORQbxc="));
        // Only the device-information request carries a token; the two set requests pass
        // std::nullopt and are built without one.
        const UsernameToken token{QStringLiteral("admin"), QStringLiteral("onvif-lobby"), nonce, created};
        QCOMPARE(buildEnvelope(getDeviceInformation(), token), fixture("request_get_device_information.xml"));
        QCOMPARE(buildEnvelope(setNetworkInterfaces(QStringLiteral("eth0"), false, QStringLiteral("10.77.0.60"), 24),
                               std::nullopt),
                 fixture("request_set_network_interfaces.xml"));
        QCOMPARE(buildEnvelope(setDns(true, {QStringLiteral("1.1.1.1")}), std::nullopt), fixture("request_set_dns_dhcp.xml"));
    }

    void tokensAreFreshAndFollowTheDeviceClock()
    {
        // The third argument is a clock offset in seconds, here 18000: created must lie within 5
        // seconds of the current UTC time plus that offset and end in Z, and each call draws a new
        // 16-byte nonce.
        const UsernameToken a = tokenFor(QStringLiteral("u"), QStringLiteral("p"), 5 * 3600);
        const UsernameToken b = tokenFor(QStringLiteral("u"), QStringLiteral("p"), 5 * 3600);
        QCOMPARE(a.nonce.size(), 16);
        QVERIFY(a.nonce != b.nonce);
        const QDateTime created = QDateTime::fromString(a.created, Qt::ISODate);
        QVERIFY(created.isValid());
        QVERIFY(qAbs(QDateTime::currentDateTimeUtc().addSecs(5 * 3600).secsTo(created)) < 5);
        QVERIFY(a.created.endsWith(u'Z'));
    }

    void valuesCannotBreakOutOfTheirElement()
    {
        // The hostname holds a closing tag and a new element, yet neither survives as markup in
        // the body, and the whole envelope still parses as XML.
        const QString body = setHostname(QStringLiteral("a</tds:Name><tds:Evil/>"));
        QVERIFY(!body.contains(QLatin1String("<tds:Evil")));
        const auto env = soap::parseXml(buildEnvelope(body, std::nullopt));
        QVERIFY(env);
    }

    void answersAreRead()
    {
        const auto info = readDeviceInformation(answerOf("answer_device_information.xml"));
        QVERIFY(info);
        // The manufacturer's ampersand arrives as a single character, so the reader decodes XML
        // entities.
        QCOMPARE(info->manufacturer, QStringLiteral("Example & Sons"));
        QCOMPARE(info->model, QStringLiteral("IPC-4K Dome"));
        QCOMPARE(info->firmwareVersion, QStringLiteral("V5.7.3 build 221012"));
        QCOMPARE(info->serialNumber, QStringLiteral("DS-0012345678"));
        QCOMPARE(info->hardwareId, QStringLiteral("88"));

        // UTC, not the local time beside it.
        QCOMPARE(readSystemDateAndTime(answerOf("answer_system_date_and_time.xml")),
                 QDateTime(QDate(2024, 2, 29), QTime(3, 7, 59), Qt::UTC));

        // interfaceFor picks the interface that holds the given address; its prefix length is read
        // as 23, and dhcp is false.
        const auto itfs = readNetworkInterfaces(answerOf("answer_network_interfaces.xml"));
        QVERIFY(itfs);
        QCOMPARE(itfs->size(), 2);
        const auto eth0 = interfaceFor(*itfs, QStringLiteral("192.168.1.64"));
        QCOMPARE(eth0->token, QStringLiteral("eth0"));
        QCOMPARE(eth0->hwAddress, QStringLiteral("a0:b1:c2:d3:e4:f5"));
        QCOMPARE(eth0->address, QStringLiteral("192.168.1.64"));
        QCOMPARE(eth0->prefixLength, 23);
        QVERIFY(!eth0->dhcp);
        // An address the camera does not report: the first enabled interface.
        QCOMPARE(interfaceFor(*itfs, QStringLiteral("10.0.0.9"))->token, QStringLiteral("eth0"));

        // Manually set servers come back in their listed order, with fromDhcp false.
        const auto dns = readDns(answerOf("answer_dns.xml"));
        QVERIFY(dns && !dns->fromDhcp);
        QCOMPARE(dns->servers, (QStringList{QStringLiteral("192.168.1.1"), QStringLiteral("8.8.8.8")}));
    }

    // An answer of the wrong kind holds none of the values: not an empty success.
    void wrongAnswersGiveNothing()
    {
        // A DNS answer fed to each of the other readers gives an empty result. expectedAnswer
        // refuses it when another response name is wanted, and responseNameOf derives the awaited
        // name from a request body, for example GetDNSResponse for getDns.
        const soap::XmlElement dnsAnswer = answerOf("answer_dns.xml");
        QVERIFY(!readDeviceInformation(dnsAnswer));
        QVERIFY(!readSystemDateAndTime(dnsAnswer));
        QVERIFY(!readNetworkInterfaces(dnsAnswer));
        QVERIFY(!readRebootNeeded(dnsAnswer));
        QVERIFY(!expectedAnswer(readSoapReply(fixture("answer_dns.xml")), "GetDeviceInformationResponse"));
        QCOMPARE(responseNameOf(getDns()), QByteArray("GetDNSResponse"));
        QCOMPARE(responseNameOf(setNetworkInterfaces(QStringLiteral("t"), true, {}, 0)),
                 QByteArray("SetNetworkInterfacesResponse"));
    }

    void faultsAreTold()
    {
        // Not authorized is recognized by its subcode in the ONVIF error namespace, and the reason
        // text is read alongside it.
        const SoapReply refused = readSoapReply(fixture("fault_not_authorized.xml"));
        QCOMPARE(refused.kind, SoapReply::Kind::Fault);
        QVERIFY(refused.notAuthorized());
        QCOMPARE(refused.reason, QStringLiteral("Sender not Authorized"));

        const SoapReply invalid = readSoapReply(fixture("fault_invalid_arg.xml"));
        QCOMPARE(invalid.kind, SoapReply::Kind::Fault);
        QVERIFY(!invalid.notAuthorized());
        // Both subcodes are kept in a list, and the last one here is InvalidIPv4Address.
        QCOMPARE(invalid.faultSubcodes.size(), 2);
        QCOMPARE(invalid.faultSubcodes.last().local, QStringLiteral("InvalidIPv4Address"));
        QCOMPARE(invalid.reason, QStringLiteral("The suggested IPv4 address is invalid."));

        // NotAuthorized of a foreign namespace is not the ONVIF one.
        QByteArray foreign = fixture("fault_not_authorized.xml");
        foreign.replace("http://www.onvif.org/ver10/error", "urn:example:errors");
        QVERIFY(!readSoapReply(foreign).notAuthorized());
        // A body that is not a SOAP envelope reads as Unreadable, not as a fault.
        QCOMPARE(readSoapReply("<html>Unauthorized</html>").kind, SoapReply::Kind::Unreadable);
    }

    void httpAnswers_data()
    {
        // A status of 0 marks rows that must not parse: a body shorter than its Content-Length, a
        // chunk of size ff (255) with only 3 bytes behind it, a head cut inside a header, or a
        // first line that is not HTTP.
        QTest::addColumn<QByteArray>("raw");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("content-length") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello") << 200
                                        << QByteArray("hello");
        // Chunks of 3 and 2 bytes join to hello; the ;x=y extension after a size is skipped, and
        // the 0 chunk ends the body.
        QTest::newRow("chunked") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n3\r\nhel\r\n"
                                               "2;x=y\r\nlo\r\n0\r\n\r\n")
                                 << 200 << QByteArray("hello");
        // With neither a length nor chunks, the body runs to the end of the data, and a 400 status
        // still counts as a parsed answer.
        QTest::newRow("to close") << QByteArray("HTTP/1.0 400 Bad Request\r\n\r\n<x/>") << 400 << QByteArray("<x/>");
        QTest::newRow("body cut") << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 50\r\n\r\nhello") << 0
                                  << QByteArray();
        QTest::newRow("chunk cut") << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nff\r\nhel") << 0
                                   << QByteArray();
        QTest::newRow("head cut") << QByteArray("HTTP/1.1 200 OK\r\nContent-Le") << 0 << QByteArray();
        QTest::newRow("not http") << QByteArray("SSH-2.0-OpenSSH\r\n\r\n") << 0 << QByteArray();
    }
    void httpAnswers()
    {
        QFETCH(QByteArray, raw);
        QFETCH(int, status);
        // For rows that parse, both the status and the body must match.
        const auto a = parseHttpAnswer(raw);
        QCOMPARE(a.has_value(), status != 0);
        if (!a)
            return;
        QCOMPARE(a->status, status);
        QTEST(a->body, "body");
    }

    void postIsBoundToItsService()
    {
        // serviceAddressOf keeps host, port and path. buildSoapPost puts the path on the request
        // line, host and port in Host, and 4 in Content-Length for <x/>, then ends the head with a
        // blank line before the body.
        const auto to = serviceAddressOf(QStringLiteral("http://10.77.0.30:8080/onvif/device_service"));
        QVERIFY(to);
        const QByteArray post = buildSoapPost(*to, "<x/>");
        QVERIFY(post.startsWith("POST /onvif/device_service HTTP/1.1\r\nHost: 10.77.0.30:8080\r\n"
                                "Content-Type: application/soap+xml; charset=utf-8\r\nContent-Length: 4\r\n"));
        QVERIFY(post.endsWith("\r\n\r\n<x/>"));
        // Only a dotted address is connected to: no name lookup, no https.
        QVERIFY(!serviceAddressOf(QStringLiteral("http://camera.example/onvif/device_service")));
        QVERIFY(!serviceAddressOf(QStringLiteral("https://10.0.0.1/onvif/device_service")));
    }

    void httpDigestAnswersTheChallenge()
    {
        // The worked example of RFC 2617, section 3.5.
        const auto c = parseDigestChallenge(
            "Digest realm=\"testrealm@host.com\", qop=\"auth,auth-int\", "
            "nonce=\"dcd98b7102dd2f0e8b11d0f600bfb0c093\", opaque=\"5ccc069c403ebaf9f0171e9517f40e41\"");
        // The qop list contains auth, so qopAuth is set. The answer carries the nonce count 1 as
        // eight hex digits and echoes the opaque value, while the Basic scheme and a SHA-256
        // algorithm are refused.
        QVERIFY(c);
        QVERIFY(c->qopAuth);
        const QByteArray auth = digestAuthorization(*c, QStringLiteral("Mufasa"), QStringLiteral("Circle Of Life"),
                                                    "GET", "/dir/index.html", "0a4f113b", 1);
        QVERIFY2(auth.contains("response=\"6629fae49393a05397450978507c4ef1\""), auth.constData());
        QVERIFY(auth.contains("nc=00000001") && auth.contains("opaque=\"5ccc069c403ebaf9f0171e9517f40e41\""));
        QVERIFY(!parseDigestChallenge("Basic realm=\"x\""));
        QVERIFY(!parseDigestChallenge("Digest realm=\"x\", nonce=\"n\", algorithm=SHA-256"));
    }
};

QTEST_GUILESS_MAIN(OnvifDeviceCallsTest)
#include "tst_onvif_device_calls.moc"
