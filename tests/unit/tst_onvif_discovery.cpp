// SPDX-License-Identifier: GPL-3.0-or-later
// WS-Discovery probes against byte-exact fixtures, the reading of answers
// from different devices by namespace URI, the rows they become, and hostile
// documents.
#include "discovery/onvif/OnvifDiscoveryCodec.h"
#include "onvif/OnvifNamespaces.h"
#include "support/Fixtures.h"

#include <QtTest>

using namespace onvif;

namespace {

// Fixed message id, so built probes can match the stored probe bytes exactly; it is also expected
// back as the MessageID of read probes and as the RelatesTo of the built answer.
const QString kProbeId = QStringLiteral("urn:uuid:0a6dc791-2be6-4991-9af1-454778a1917a");

// Reads a stored test document by bare file name from the onvif/ directory of the fixtures, as raw
// bytes with nothing decoded.
QByteArray fixture(const char *name)
{
    return rawFixture(QStringLiteral("onvif/") + QLatin1String(name));
}

DiscoveryMatch simMatch()
{
    DiscoveryMatch m;
    m.endpoint = QStringLiteral("urn:uuid:1419d68a-1dd2-11b2-a105-000000000001");
    // Types are pairs of namespace URI and local name, so reading back compares them by URI and
    // not by whatever prefix the document used.
    m.types = {{QLatin1String(ns::kNetworkWsdl), QStringLiteral("NetworkVideoTransmitter")},
               {QLatin1String(ns::kDeviceWsdl), QStringLiteral("Device")}};
    // The empty location scope, ending in a slash, must also survive the round trip unchanged,
    // since the whole scope list is compared after reading.
    m.scopes = {QStringLiteral("onvif://www.onvif.org/type/video_encoder"),
                QStringLiteral("onvif://www.onvif.org/name/Front%20Door"),
                QStringLiteral("onvif://www.onvif.org/hardware/SIM-IPC-2"),
                QStringLiteral("onvif://www.onvif.org/location/")};
    // One http XAddr with an explicit port; the row's address and port 8080 come from it.
    m.xaddrs = {QStringLiteral("http://10.77.0.30:8080/onvif/device_service")};
    m.metadataVersion = 1;
    return m;
}

} // namespace

class OnvifDiscoveryTest : public QObject {
    Q_OBJECT
private slots:
    void probesAreByteExact()
    {
        QCOMPARE(buildProbe(kProbeId, ProbeType::NetworkVideoTransmitter), fixture("probe_nvt.xml"));
        QCOMPARE(buildProbe(kProbeId, ProbeType::Device), fixture("probe_device.xml"));
        // Each probe names itself anew.
        const QString a = newMessageId(), b = newMessageId();
        // 45 is the 9 characters of "urn:uuid:" plus the 36 characters of a UUID in hyphenated
        // form.
        QVERIFY(a.startsWith(QLatin1String("urn:uuid:")) && a.size() == 45);
        QVERIFY(a != b);
    }

    void probesReadBackAsCameraProbes()
    {
        // Both stored probes carry kProbeId, one asking for NetworkVideoTransmitter and one for
        // Device, and both must count as asking for a camera.
        for (const char *name : {"probe_nvt.xml", "probe_device.xml"}) {
            const auto msg = readDiscoveryMessage(fixture(name));
            QVERIFY2(msg, name);
            QCOMPARE(msg->kind, DiscoveryKind::Probe);
            QCOMPARE(msg->messageId, kProbeId);
            QVERIFY(probeAsksForCamera(msg->probeTypes));
        }
    }

    void simulatedAnswerIsByteExactAndReadsBack()
    {
        // The first id is the answer's own MessageID; kProbeId goes into RelatesTo, which is
        // checked after reading.
        const QByteArray built = buildProbeMatches(QStringLiteral("urn:uuid:5f1e0c1a-7d1c-4a57-9a8e-2b7a3c9d0e11"),
                                                   kProbeId, simMatch());
        QCOMPARE(built, fixture("probe_matches_sim.xml"));
        // Parses the very bytes just built, so building and reading agree with each other as well
        // as with the stored answer.
        const auto msg = readDiscoveryMessage(built);
        QVERIFY(msg);
        QCOMPARE(msg->kind, DiscoveryKind::ProbeMatches);
        QCOMPARE(msg->relatesTo, kProbeId);
        QCOMPARE(msg->matches.size(), 1);
        const DiscoveryMatch &m = msg->matches.first();
        QCOMPARE(m.endpoint, simMatch().endpoint);
        QCOMPARE(m.types, simMatch().types);
        QCOMPARE(m.scopes, simMatch().scopes);
        QCOMPARE(m.xaddrs, simMatch().xaddrs);
        // Unsigned literal because metadataVersion is compared as an unsigned value, and QCOMPARE
        // needs both sides to be of the same type.
        QCOMPARE(m.metadataVersion, 1u);
    }

    // Rows by what the types mean, not by how they were spelled.
    void rowsFromAnswers_data()
    {
        // When camera is false, rowFromMatch must give no row and the remaining columns are never
        // read.
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("camera");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("hardware");
        QTest::newRow("simulated camera") << "probe_matches_sim.xml" << true
                                          << "urn:uuid:1419d68a-1dd2-11b2-a105-000000000001" << "10.77.0.30"
                                          << 8080 << "Front Door" << "SIM-IPC-2";
        // https and IPv6 XAddrs are passed over; the first http one with a
        // dotted address counts, port 80 when it names none; a line break
        // in the name does not reach the row.
        QTest::newRow("camera, other prefixes")
            << "probe_matches_camera.xml" << true << "urn:uuid:6a8c2f30-0c4e-11ee-8000-a0b1c2d3e4f5"
            << "192.168.1.64" << 80 << QStringLiteral("Hof\u00fcber gang") << "IPC-4K Dome";
        // The same answer with the prefixes swapped between namespaces; the row must equal the
        // previous one, so the camera is chosen by namespace URI and not by prefix.
        QTest::newRow("camera namespace under a printer's prefix")
            << "probe_matches_prefix_swap.xml" << true << "urn:uuid:6a8c2f30-0c4e-11ee-8000-a0b1c2d3e4f5"
            << "192.168.1.64" << 80 << QStringLiteral("Hof\u00fcber gang") << "IPC-4K Dome";
        // A Device type in the devices-profile namespace is not a camera, so no row is made from
        // it.
        QTest::newRow("printer: devices-profile Device") << "probe_matches_printer.xml" << false << "" << "" << 0
                                                         << "" << "";
        // A Hello also yields one match; its XAddr names no port, so the row gets port 80.
        QTest::newRow("hello") << "hello.xml" << true << "urn:uuid:1419d68a-1dd2-11b2-a105-000000000002"
                               << "10.77.0.31" << 80 << "Gate" << "G1";
    }
    void rowsFromAnswers()
    {
        QFETCH(QString, file);
        QFETCH(bool, camera);
        // Builds the path itself because the file name comes from the data column as a QString.
        const auto msg = readDiscoveryMessage(rawFixture(QStringLiteral("onvif/") + file));
        QVERIFY(msg);
        // Every document in the table holds exactly one match.
        QCOMPARE(msg->matches.size(), 1);
        const std::optional<TDevInfo> row = rowFromMatch(msg->matches.first());
        // The presence of a row must equal the camera column, for both accepted and refused
        // answers.
        QCOMPARE(row.has_value(), camera);
        if (!camera)
            return;
        QTEST(row->onvif.endpoint, "endpoint");
        QTEST(row->szIP, "ip");
        // Port is cast to int to match the int column, since QTEST compares typed values.
        QTEST(int(row->Port), "port");
        QTEST(row->szName, "name");
        QTEST(row->onvif.hardware, "hardware");
        QCOMPARE(row->nDevType, qint32(FamilyOnvif));
        // A row made from a discovery match carries no MAC.
        QVERIFY(row->szMac.isEmpty());
    }

    void byeNamesTheEndpoint()
    {
        // A Bye is read with its endpoint placed as the first entry of matches, as for other
        // kinds.
        const auto msg = readDiscoveryMessage(fixture("bye.xml"));
        QVERIFY(msg);
        QCOMPARE(msg->kind, DiscoveryKind::Bye);
        QCOMPARE(msg->matches.first().endpoint, QStringLiteral("urn:uuid:1419d68a-1dd2-11b2-a105-000000000002"));
        // A built Bye and a built Hello read back as the endpoint and kind they were built with.
        const QByteArray built = buildBye(newMessageId(), QStringLiteral("urn:uuid:x"));
        QCOMPARE(readDiscoveryMessage(built)->matches.first().endpoint, QStringLiteral("urn:uuid:x"));
        const QByteArray hello = buildHello(newMessageId(), simMatch());
        QCOMPARE(readDiscoveryMessage(hello)->kind, DiscoveryKind::Hello);
    }

    void garbageIsNoMessage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not xml") << QByteArray("SEARCH * HDS/1.0\r\n");
        QTest::newRow("entity expansion") << fixture("entity_bomb.xml");
        // The answer cut after 700 bytes, which leaves the XML unfinished.
        QTest::newRow("cut") << fixture("probe_matches_sim.xml").left(700);
        // The SOAP 1.2 envelope namespace swapped for the SOAP 1.1 one; only the 1.2 envelope is
        // accepted.
        QTest::newRow("soap 1.1 envelope")
            << QByteArray(fixture("probe_matches_sim.xml")).replace("http://www.w3.org/2003/05/soap-envelope",
                                                                  "http://schemas.xmlsoap.org/soap/envelope/");
        // Resolve is not a kind the reader knows, so the whole message is refused.
        QTest::newRow("unknown action")
            << QByteArray(fixture("probe_matches_sim.xml")).replace("discovery/ProbeMatches", "discovery/Resolve");
        // A Hello whose endpoint address is emptied is refused, not read as a match without an id.
        QTest::newRow("match without endpoint")
            << QByteArray(fixture("hello.xml")).replace("urn:uuid:1419d68a-1dd2-11b2-a105-000000000002", "");
        // Two complete documents back to back give two root elements.
        QTest::newRow("two roots") << fixture("bye.xml") + fixture("bye.xml");
        // 200 nested elements must be refused by depth even though they are well formed.
        QTest::newRow("deep") << QByteArray("<a>").repeated(200) + QByteArray("</a>").repeated(200);
        // 70000 spaces of padding are enough to make the document too large to be read.
        QTest::newRow("oversized") << fixture("probe_matches_sim.xml").replace("<d:MetadataVersion>",
                                                                             QByteArray(70000, ' ') + "<d:MetadataVersion>");
    }
    void garbageIsNoMessage()
    {
        QFETCH(QByteArray, bytes);
        // Every row must read as no message at all, rather than as a partial one.
        QVERIFY(!readDiscoveryMessage(bytes));
    }

    void matchWithoutUsableAddressIsNoRow()
    {
        DiscoveryMatch m = simMatch();
        // https and a host name instead of a dotted address are both passed over, so no XAddr is
        // usable and no row is made.
        m.xaddrs = {QStringLiteral("https://10.0.0.1/onvif/device_service"), QStringLiteral("http://cam.local/x")};
        QVERIFY(!rowFromMatch(m));
        m.xaddrs = {QStringLiteral("http://10.0.0.1:8000/a"), QStringLiteral("http://10.0.0.2/b")};
        QCOMPARE(rowFromMatch(m)->szIP, QStringLiteral("10.0.0.1"));
        QCOMPARE(rowFromMatch(m)->Port, quint16(8000));
    }
};

QTEST_GUILESS_MAIN(OnvifDiscoveryTest)
#include "tst_onvif_discovery.moc"
