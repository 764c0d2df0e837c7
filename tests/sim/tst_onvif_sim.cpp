// SPDX-License-Identifier: GPL-3.0-or-later
// The ONVIF searcher, the device service client and the simulated cameras
// in one process on loopback: rows by endpoint, Hello and Bye, stray
// matches, details after a digest login against a clock hours off, refused
// logins, device faults, a set that moves the camera, and a device that
// never answers.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/onvif/OnvifDiscoveryCodec.h"
#include "discovery/onvif/OnvifSearcher.h"
#include "onvif/OnvifActions.h"
#include "onvif/OnvifDeviceCalls.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QElapsedTimer>
#include <QTcpServer>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// Used both as the QTRY timeout and as the deadline passed to the device calls.
constexpr int kWait = 5000;
// Endpoint references of the two demo cameras, Lobby and Bay; rows are looked up by endpoint
// through rowsOf(FamilyOnvif, ...).
const QString kLobby = QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-004f561f0001");
const QString kBay = QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-004f561f0002");

// Each element of the demo JSON array becomes one camera. Destroying the returned host stops them
// all, and the Bye check in rowsByEndpointHelloAndBye relies on that.
std::unique_ptr<SimHost> demoCameras()
{
    auto host = std::make_unique<SimHost>(SimLog{});
    for (const QJsonValue &v : QJsonDocument::fromJson(onvifDemoCameras()).array())
        host->add(*SimHost::configFromJson(v.toObject(), true));
    return host;
}

// Null is returned for no matching row and also for more than one, so a duplicate row fails the
// checks just as a missing one does.
const TDevInfo *cameraOf(const DeviceListModel &model, const QString &endpoint)
{
    const QList<int> rows = model.rowsOf(FamilyOnvif, endpoint);
    return rows.size() == 1 ? model.record(rows.first()) : nullptr;
}

// Keeps the one result of an asynchronous call so a QTRY can poll it. The callback captures this,
// so the Await must outlive the call; every use here waits for the value before leaving scope.
template <typename T>
struct Await {
    std::optional<T> value;
    std::function<void(const T &)> callback()
    {
        return [this](const T &v) { value = v; };
    }
};

} // namespace

class OnvifSimTest : public QObject {
    Q_OBJECT
private slots:
    // Every session in this test sends its probes to the loopback broadcast address.
    void initTestCase()
    {
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
    }

    void rowsByEndpointHelloAndBye()
    {
        DiscoverySession session(RowForm::Short, {FamilyOnvif});
        const DeviceListModel &model = *session.model();
        auto host = demoCameras(); // each says Hello as it starts: rows before any probe
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 2, kWait);
        // A search after the Hellos still leaves two rows: probe answers merge into the rows with
        // the same endpoint.
        session.search();
        QTest::qWait(300);
        QCOMPARE(model.rowCount(), 2);
        const TDevInfo *lobby = cameraOf(model, kLobby);
        QVERIFY(lobby);
        QCOMPARE(lobby->szName, QStringLiteral("Lobby"));
        QCOMPARE(lobby->szIP, QStringLiteral("127.0.0.1"));
        QCOMPARE(lobby->Port, quint16(18071));
        QCOMPARE(lobby->onvif.hardware, QStringLiteral("SIM-DOME-2"));
        // Column 0 of an ONVIF row shows the family name.
        QCOMPARE(model.text(model.rowsOf(FamilyOnvif, kLobby).first(), 0), QStringLiteral("ONVIF"));

        // A match that answers no probe of ours is no row.
        onvif::DiscoveryMatch stray;
        stray.endpoint = QStringLiteral("urn:uuid:stray");
        stray.types = {{QStringLiteral("http://www.onvif.org/ver10/network/wsdl"), QStringLiteral("NetworkVideoTransmitter")}};
        stray.xaddrs = {QStringLiteral("http://127.0.0.9/onvif/device_service")};
        // The concrete searcher is needed for recentProbes() and otherDevices().
        const auto *searcher = qobject_cast<OnvifSearcher *>(session.searcher(FamilyOnvif));
        QVERIFY(searcher);
        // The matches go to the port that the endpoint acquired with 0 reports, taken here as the
        // port the probes leave from.
        const quint16 probePort = UdpEndpoint::acquire(0)->boundPort();
        // The stray match relates to a fresh message ID, so it answers no probe the searcher sent,
        // and it is sent from the discovery port.
        UdpEndpoint::acquire(onvif::kDiscoveryPort)
            ->sendTo(onvif::buildProbeMatches(onvif::newMessageId(), onvif::newMessageId(), stray),
                     QHostAddress::LocalHost, probePort);
        QTest::qWait(300);
        QCOMPARE(model.rowCount(), 2);

        // A printer answers every probe as a devices-profile Device: never a
        // row, counted once however often it answers.
        const auto answerAsDevice = [&](const QString &endpoint, const QString &probe) {
            onvif::DiscoveryMatch printer;
            printer.endpoint = endpoint;
            printer.types = {{QStringLiteral("http://schemas.xmlsoap.org/ws/2006/02/devprof"), QStringLiteral("Device")}};
            printer.xaddrs = {QStringLiteral("http://127.0.0.8/printer")};
            UdpEndpoint::acquire(onvif::kDiscoveryPort)
                ->sendTo(onvif::buildProbeMatches(onvif::newMessageId(), probe, printer), QHostAddress::LocalHost,
                         probePort);
        };
        // Without recent probes the loop below would send nothing and the count of 2 could not be
        // reached.
        QVERIFY(!searcher->recentProbes().isEmpty());
        // printer-1 answers every recent probe and printer-2 only the last one. A count of 2
        // rather than probes plus one shows that devices are counted by endpoint.
        for (const QString &probe : searcher->recentProbes())
            answerAsDevice(QStringLiteral("urn:uuid:printer-1"), probe);
        answerAsDevice(QStringLiteral("urn:uuid:printer-2"), searcher->recentProbes().last());
        QTRY_COMPARE_WITH_TIMEOUT(searcher->otherDevices(), 2, kWait);
        // Waiting a little longer confirms the count stays at 2 once it has been reached.
        QTest::qWait(200);
        QCOMPARE(searcher->otherDevices(), 2);
        QCOMPARE(model.rowCount(), 2);

        // A camera leaving says Bye: its row goes at once.
        host.reset();
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 0, kWait);
    }

    void detailsAfterDigestLoginAgainstAClockHoursOff()
    {
        auto host = demoCameras();
        DiscoverySession session(RowForm::Short, {FamilyOnvif});
        session.search();
        QTRY_VERIFY_WITH_TIMEOUT(cameraOf(*session.model(), kBay), kWait);
        // A copy is taken because the model's record can change while the calls below run.
        const TDevInfo bay = *cameraOf(*session.model(), kBay);

        Await<onvif::DetailsResult> read;
        onvif::readDetails(bay, QStringLiteral("admin"), QStringLiteral("onvif-bay"), kWait, this, read.callback());
        QTRY_VERIFY_WITH_TIMEOUT(read.value, kWait);
        QCOMPARE(read.value->result.outcome, onvif::CallOutcome::Accepted);
        const onvif::OnvifDetails &d = read.value->details;
        QCOMPARE(d.information.model, QStringLiteral("SIM-BULLET-4"));
        QCOMPARE(d.information.firmwareVersion, QStringLiteral("3.1.4"));
        QCOMPARE(d.networkInterface.hwAddress, QStringLiteral("00:4F:56:1F:00:02"));
        QCOMPARE(d.gateway, QStringLiteral("192.168.1.1"));
        // The camera's clock runs eleven hours behind.
        QVERIFY2(qAbs(d.clockOffsetSeconds + 11 * 3600) < 10, qPrintable(QString::number(d.clockOffsetSeconds)));
        TDevInfo filled = bay;
        // The record from discovery gets its MAC and mask only from the details read here.
        onvif::fillRecord(filled, d);
        QCOMPARE(filled.szMac, QStringLiteral("00:4F:56:1F:00:02"));
        QCOMPARE(filled.szSubMask, QStringLiteral("255.255.255.0"));

        Await<onvif::DetailsResult> wrong;
        // A wrong password must come back as Refused, not as a fault or a timeout.
        onvif::readDetails(bay, QStringLiteral("admin"), QStringLiteral("guess"), kWait, this, wrong.callback());
        QTRY_VERIFY_WITH_TIMEOUT(wrong.value, kWait);
        QCOMPARE(wrong.value->result.outcome, onvif::CallOutcome::Refused);
    }

    void setThroughTheApplyPath()
    {
        auto host = demoCameras();
        DiscoverySession session(RowForm::Short, {FamilyOnvif});
        session.search();
        QTRY_VERIFY_WITH_TIMEOUT(cameraOf(*session.model(), kLobby), kWait);
        TDevInfo lobby = *cameraOf(*session.model(), kLobby);
        Await<onvif::DetailsResult> read;
        onvif::readDetails(lobby, QStringLiteral("admin"), QStringLiteral("onvif-lobby"), kWait, this, read.callback());
        QTRY_VERIFY_WITH_TIMEOUT(read.value, kWait);
        // The filled record is the "before" side that applyDeviceSettings compares the changes
        // against.
        onvif::fillRecord(lobby, read.value->details);
        Searcher &searcher = *session.searcher(FamilyOnvif);

        // A name that is no host name is refused before anything is sent.
        TDevInfo badName = lobby;
        // The blank makes this no host name, so the outcome is Invalid with NotHostName.
        badName.szName = QStringLiteral("Front door");
        Await<ApplyResult> refusedName;
        applyDeviceSettings(searcher, lobby, badName, {QStringLiteral("admin"), QStringLiteral("onvif-lobby")}, kWait,
                            refusedName.callback());
        QTRY_VERIFY_WITH_TIMEOUT(refusedName.value, kWait);
        QCOMPARE(refusedName.value->outcome, ApplyOutcome::Invalid);
        QCOMPARE(refusedName.value->code, ApplyCode::NotHostName);

        TDevInfo changed = lobby;
        changed.szIP = QStringLiteral("127.0.0.1"); // stays reachable on loopback
        changed.szSubMask = QStringLiteral("255.255.0.0");
        changed.szGateway = QStringLiteral("192.168.1.254");
        changed.szName = QStringLiteral("Lobby-2");
        Await<ApplyResult> wrong;
        // Real changes with a wrong password must give Refused and WrongPassword.
        applyDeviceSettings(searcher, lobby, changed, {QStringLiteral("admin"), QStringLiteral("nope")}, kWait,
                            wrong.callback());
        QTRY_VERIFY_WITH_TIMEOUT(wrong.value, kWait);
        QCOMPARE(wrong.value->outcome, ApplyOutcome::Refused);
        QCOMPARE(wrong.value->code, ApplyCode::WrongPassword);

        Await<ApplyResult> done;
        applyDeviceSettings(searcher, lobby, changed, {QStringLiteral("admin"), QStringLiteral("onvif-lobby")}, kWait,
                            done.callback());
        QTRY_VERIFY_WITH_TIMEOUT(done.value, kWait);
        QVERIFY2(done.value->outcome == ApplyOutcome::Accepted, qPrintable(done.value->message));
        // SetNetworkInterfaces asked for a restart, which was sent.
        QCOMPARE(done.value->code, ApplyCode::AcceptedRestarting);

        Await<onvif::DetailsResult> after;
        // The same address is used for this read because the change kept the IP.
        onvif::readDetails(lobby, QStringLiteral("admin"), QStringLiteral("onvif-lobby"), kWait, this, after.callback());
        QTRY_VERIFY_WITH_TIMEOUT(after.value, kWait);
        QCOMPARE(after.value->details.hostname, QStringLiteral("Lobby-2"));
        QCOMPARE(after.value->details.networkInterface.prefixLength, 16);
        QCOMPARE(after.value->details.gateway, QStringLiteral("192.168.1.254"));
        // Discovery shows the new name.
        const auto nameNow = [&session]() {
            session.search();
            const TDevInfo *row = cameraOf(*session.model(), kLobby);
            return row ? row->szName : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(nameNow(), QStringLiteral("Lobby-2"), kWait);
    }

    void faultsCarryTheDevicesReason()
    {
        auto host = demoCameras();
        const auto to = onvif::serviceAddressOf(QStringLiteral("http://127.0.0.1:18071/onvif/device_service"));
        QVERIFY(to);
        onvif::OnvifDevice device(*to, QStringLiteral("admin"), QStringLiteral("onvif-lobby"), QDeadlineTimer(kWait));
        Await<onvif::CallResult> call;
        // 300 is out of range for an address octet. The simulated device answers with a fault, and
        // its reason text must come through unchanged.
        device.call(onvif::setNetworkDefaultGateway(QStringLiteral("300.1.1.1")), true, call.callback());
        QTRY_VERIFY_WITH_TIMEOUT(call.value, kWait);
        QCOMPARE(call.value->outcome, onvif::CallOutcome::Fault);
        QCOMPARE(call.value->reason, QStringLiteral("invalid gateway"));
    }

    void aSilentDeviceTimesOut()
    {
        // The server listens but never answers, so connecting works and the call can only end at
        // its own deadline.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress::LocalHost));
        TDevInfo camera;
        camera.nDevType = FamilyOnvif;
        camera.szIP = QStringLiteral("127.0.0.1");
        // Only the family, IP and service address are set; readDetails needs nothing else to try
        // the call.
        camera.onvif.xaddrs = {QStringLiteral("http://127.0.0.1:%1/onvif/device_service").arg(silent.serverPort())};
        QElapsedTimer timer;
        timer.start();
        Await<onvif::DetailsResult> read;
        // A 600 ms deadline against a 3000 ms check shows that this deadline, not kWait, ended the
        // call.
        onvif::readDetails(camera, QStringLiteral("admin"), QStringLiteral("x"), 600, this, read.callback());
        QTRY_VERIFY_WITH_TIMEOUT(read.value, kWait);
        QCOMPARE(read.value->result.outcome, onvif::CallOutcome::TimedOut);
        QVERIFY(timer.elapsed() < 3000);
    }
};

QTEST_GUILESS_MAIN(OnvifSimTest)
#include "tst_onvif_sim.moc"
