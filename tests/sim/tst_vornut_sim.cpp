// Vornut searcher and simulated cameras in one process on loopback: rows
// from discovery, a set command applied and confirmed, refused, or left
// without answer, and the once-per-set confirmation.
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornut/VornutCodec.h"
#include "discovery/vornut/VornutSearcher.h"
#include "model/CameraText.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <optional>

namespace {

// Used both as the QTRY timeout and as the apply wait in these tests.
constexpr int kWait = 5000;

// Builds a host with an empty log function and adds each object of the demo camera array; the
// cameras live only as long as the returned host.
std::unique_ptr<SimHost> demoCameras()
{
    auto host = std::make_unique<SimHost>(SimLog{});
    for (const QJsonValue &v : QJsonDocument::fromJson(vornutDemoCameras()).array())
        host->add(*SimHost::configFromJson(v.toObject(), true));
    return host;
}

// Gives -1 unless exactly one row has this MAC, so a duplicated MAC reads as not found.
int rowOf(const DeviceListModel &model, const QString &mac)
{
    const QList<int> rows = model.rowsOf(FamilyVornut, mac);
    return rows.size() == 1 ? rows.first() : -1;
}

// Stands in for a camera on the LAN: a datagram to everyone on port 7999.
void cameraSays(const QByteArray &datagram)
{
    // Sends to the port the searcher listens on, so the searcher takes the datagram for a camera's
    // answer.
    UdpEndpoint::acquire(vornut::kPort)->broadcast(datagram, vornut::kPort);
}

// Keeps the last report in result and counts how many reports came, so a test can check that the
// callback ran exactly once.
struct Apply {
    std::optional<ApplyResult> result;
    int reports = 0;
    ApplyDone callback()
    {
        // Captures this, so the Apply must outlive every report; in each test it is a local that
        // lasts until the end.
        return [this](const ApplyResult &r) {
            result = r;
            ++reports;
        };
    }
};

const QString kHall = QStringLiteral("00:1F:54:A0:10:01");
// The first and third demo cameras; the second has MAC 00:1F:54:A0:10:02.
const QString kYard = QStringLiteral("00:1F:54:A0:10:03");

} // namespace

class VornutSimTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);
    }

    void discoveryRows()
    {
        auto host = demoCameras();
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        const DeviceListModel &model = *session.model();
        session.search();
        // The three demo cameras give three rows.
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, kWait);

        const TDevInfo &hall = *model.record(rowOf(model, kHall));
        QCOMPARE(hall.nDevType, 3);
        QCOMPARE(hall.nCnt, 10);
        QCOMPARE(hall.szSN, QStringLiteral("VN2401001"));
        QCOMPARE(hall.Port, quint16(80));
        QCOMPARE(hall.szDnsServer2, QStringLiteral("8.8.8.8"));
        QCOMPARE(hall.szDDnsServer, QStringLiteral("ddns.example.net"));
        QCOMPARE(hall.szDDnsUser, QStringLiteral("hall31"));
        QCOMPARE(hall.szDDnsPwd, QStringLiteral("h4ll-ddns"));
        QCOMPARE(model.text(rowOf(model, kHall), 0), QStringLiteral("Vornut"));
        QCOMPARE(model.text(rowOf(model, kHall), 2), QStringLiteral("192.168.1.31"));

        // Indented lines, no port and no DHCP line.
        const TDevInfo &yard = *model.record(rowOf(model, kYard));
        // The yard reply has no port line, yet the row shows 8001, and IpAss stays 0 without a
        // DHCP line.
        QCOMPARE(yard.Port, quint16(8001));
        QCOMPARE(yard.IpAss, quint8(0));
        QCOMPARE(yard.szIP, QStringLiteral("192.168.1.33"));

        // A camera whose MAC text changes case between replies gets a
        // second row: rows merge by the exact MAC text.
        SimCameraConfig changing = *SimHost::configFromJson(
            QJsonDocument::fromJson(vornutDemoCameras()).array().at(1).toObject(), true);
        // mac_case alternate makes the camera change the case of its MAC text between replies.
        changing.extra.insert(QStringLiteral("mac_case"), QStringLiteral("alternate"));
        // The old host goes away first, so only the changing camera answers from now on.
        host.reset();
        host = std::make_unique<SimHost>(SimLog{});
        host->add(changing);
        // Two searches 300 ms apart get one answer in each case; the earlier rows stay, so the
        // count reaches four only when the second spelling adds its own row.
        session.search();
        QTest::qWait(300);
        session.search();
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 4, kWait);
        QCOMPARE(rowOf(model, QStringLiteral("00:1f:54:a0:10:02")) >= 0, true);
        QCOMPARE(rowOf(model, QStringLiteral("00:1F:54:A0:10:02")) >= 0, true);
        QCOMPARE(model.record(rowOf(model, QStringLiteral("00:1F:54:A0:10:02")))->szName,
                 QStringLiteral("Vornut Café"));
    }

    void longRowForm()
    {
        auto host = demoCameras();
        DiscoverySession session(RowForm::Long, {FamilyVornut});
        const DeviceListModel &model = *session.model();
        session.search();
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, kWait);
        const int row = rowOf(model, kHall);
        QVERIFY(row >= 0);
        // In the long form the columns are family, name, IP, port, DDNS user, version, mask,
        // gateway, DNS and MAC.
        const QStringList expected{"Vornut", "Vornut Hall", "192.168.1.31", "80", "hall31", "V2.4.1 build 230511",
                                   "255.255.255.0", "192.168.1.1", "192.168.1.1", kHall};
        for (int c = 0; c < expected.size(); ++c)
            QCOMPARE(model.text(row, c), expected[c]);
    }

    void applyAccepted()
    {
        auto host = demoCameras();
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        const DeviceListModel &model = *session.model();
        auto *searcher = qobject_cast<TSearchVornut *>(session.searcher(FamilyVornut));
        QVERIFY(searcher);
        session.search();
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, kWait);

        const TDevInfo current = *model.record(rowOf(model, kYard));
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("10.1.2.3");
        changed.szSubMask = QStringLiteral("255.0.0.0");
        changed.szName = QStringLiteral("Yard North");
        changed.Port = 8081;
        changed.IpAss = 1;
        QSignalSpy confirmations(searcher, &TSearchVornut::setConfirmation);
        Apply apply;
        // The family's login is trimmed before use.
        applyDeviceSettings(*searcher, current, changed, {QStringLiteral("admin"), QStringLiteral(" yard-pass ")},
                            kWait, apply.callback());
        // The set is pending as soon as the call returns; the camera's confirmation then turns it
        // into an Accepted report and clears the pending state.
        QVERIFY(searcher->setPending());
        QTRY_VERIFY_WITH_TIMEOUT(apply.result.has_value(), kWait);
        QCOMPARE(apply.result->outcome, ApplyOutcome::Accepted);
        QCOMPARE(confirmations.count(), 1);
        // The confirmation signal carries the camera's text, here a 200 OK reply.
        QVERIFY(confirmations.first().first().toString().contains(QLatin1String("CTP/1.0 200 OK")));
        QVERIFY(!searcher->setPending());

        // The next search shows the camera's new values in the same row.
        session.search();
        QTRY_COMPARE_WITH_TIMEOUT(model.record(rowOf(model, kYard))->szIP, QStringLiteral("10.1.2.3"), kWait);
        const TDevInfo &now = *model.record(rowOf(model, kYard));
        QCOMPARE(now.szName, QStringLiteral("Yard North"));
        QCOMPARE(now.szSubMask, QStringLiteral("255.0.0.0"));
        QCOMPARE(now.Port, quint16(8001)); // this camera never reports its port
        // The row still shows 8001, but the simulated camera did take port 8081.
        bool portTaken = false;
        for (const SimCamera *cam : host->cameras())
            portTaken |= cam->info().szMac == kYard && cam->info().Port == 8081;
        QVERIFY(portTaken);
        QCOMPARE(model.rowsOf(FamilyVornut, kYard).size(), 1);
        QTest::qWait(200);
        // After a further wait there is still a single report, so the confirmation was not
        // reported twice.
        QCOMPARE(apply.reports, 1);
    }

    void applyRefused()
    {
        auto host = demoCameras();
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        const DeviceListModel &model = *session.model();
        Searcher *searcher = session.searcher(FamilyVornut);
        session.search();
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 3, kWait);

        const TDevInfo current = *model.record(rowOf(model, kHall));
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("10.9.9.9");
        Apply apply;
        applyDeviceSettings(*searcher, current, changed, {QStringLiteral("admin"), QStringLiteral("wrong")}, kWait,
                            apply.callback());
        QTRY_VERIFY_WITH_TIMEOUT(apply.result.has_value(), kWait);
        // A wrong password gives Refused with this message and exit code 1, and no camera takes
        // the new address.
        QCOMPARE(apply.result->outcome, ApplyOutcome::Refused);
        QCOMPARE(apply.result->message, QStringLiteral("refused: wrong password"));
        QCOMPARE(exitCodeFor(apply.result->outcome), 1);
        for (const SimCamera *cam : host->cameras())
            QVERIFY(cam->info().szIP != QLatin1String("10.9.9.9"));
    }

    void invalidAddressSendsNothing()
    {
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        auto *searcher = qobject_cast<TSearchVornut *>(session.searcher(FamilyVornut));
        TDevInfo changed;
        changed.nDevType = FamilyVornut;
        changed.szIP = QStringLiteral("10.1.2");
        changed.szSubMask = QStringLiteral("255.0.0.0");
        Apply apply;
        // There are no cameras and no search here; the bad address is reported as Invalid during
        // the call, and no set is left pending.
        applyDeviceSettings(*searcher, changed, changed, {}, kWait, apply.callback());
        QVERIFY(apply.result);
        QCOMPARE(apply.result->outcome, ApplyOutcome::Invalid);
        QVERIFY(!searcher->setPending());
    }

    // No answer: the apply reports once after its wait; the set stays
    // pending and the next confirmation, however late, is passed on once.
    void notConfirmedThenLateConfirmation()
    {
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        auto *searcher = qobject_cast<TSearchVornut *>(session.searcher(FamilyVornut));
        QSignalSpy confirmations(searcher, &TSearchVornut::setConfirmation);
        TDevInfo nobody;
        nobody.nDevType = FamilyVornut;
        // No camera has this serial, so the 300 ms wait ends with NotConfirmed and the set stays
        // pending.
        nobody.szSN = QStringLiteral("NO-SUCH-SERIAL");
        nobody.szIP = QStringLiteral("10.0.0.1");
        nobody.szSubMask = QStringLiteral("255.0.0.0");
        // A name that reads like a confirmation: our own echo must not count.
        nobody.szName = QStringLiteral("CTP/1.0 200 OK");
        Apply apply;
        applyDeviceSettings(*searcher, nobody, nobody, {}, 300, apply.callback());
        QTRY_VERIFY_WITH_TIMEOUT(apply.result.has_value(), kWait);
        QCOMPARE(apply.result->outcome, ApplyOutcome::NotConfirmed);
        QVERIFY(searcher->setPending());
        QCOMPARE(confirmations.count(), 0);

        // The late 401 reply is passed on through the signal and clears the pending set; the apply
        // callback is not called again.
        cameraSays(vornut::buildConfirmation(false));
        QTRY_COMPARE_WITH_TIMEOUT(confirmations.count(), 1, kWait);
        QVERIFY(confirmations.first().first().toString().contains(QLatin1String("401 Unauthorized")));
        QVERIFY(!searcher->setPending());
        QCOMPARE(apply.reports, 1);

        // Nothing pending now: further confirmations are dropped.
        cameraSays(vornut::buildConfirmation(true));
        QTest::qWait(300);
        QCOMPARE(confirmations.count(), 1);
    }

    void twoSetsOneConfirmation()
    {
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        auto *searcher = qobject_cast<TSearchVornut *>(session.searcher(FamilyVornut));
        QSignalSpy confirmations(searcher, &TSearchVornut::setConfirmation);
        session.search(); // binds the endpoint
        // No set is pending yet, so this confirmation is dropped.
        cameraSays(vornut::buildConfirmation(true)); // before any set: dropped
        QTest::qWait(200);
        QCOMPARE(confirmations.count(), 0);
        TDevInfo nobody;
        nobody.szSN = QStringLiteral("NO-SUCH-SERIAL");
        // Each SetIP returns true, yet two sets leave one pending state, so two confirmations give
        // a single signal.
        QVERIFY(searcher->SetIP(nobody, QStringLiteral("10.0.0.1")));
        QVERIFY(searcher->SetIP(nobody, QStringLiteral("10.0.0.1")));
        QTest::qWait(200);
        QCOMPARE(confirmations.count(), 0);
        cameraSays(vornut::buildConfirmation(true));
        cameraSays(vornut::buildConfirmation(true));
        QTRY_COMPARE_WITH_TIMEOUT(confirmations.count(), 1, kWait);
        QTest::qWait(300);
        QCOMPARE(confirmations.count(), 1);
    }

    void receiveBufferLimit()
    {
        DiscoverySession session(RowForm::Short, {FamilyVornut});
        const DeviceListModel &model = *session.model();
        session.search(); // binds the endpoint
        TDevInfo cam;
        cam.szMac = QStringLiteral("AA");
        cam.szIP = QStringLiteral("10.0.0.2");
        const QByteArray reply = vornut::buildReply(cam);
        // Padding after a NUL is not part of the text.
        cameraSays(reply + QByteArray(vornut::kReceiveBuffer + 1 - reply.size(), '\0'));
        cam.szMac = QStringLiteral("BB");
        const QByteArray fits = vornut::buildReply(cam);
        // Padding to exactly kReceiveBuffer is accepted, so only the BB row appears.
        cameraSays(fits + QByteArray(vornut::kReceiveBuffer - fits.size(), '\0'));
        QTRY_COMPARE_WITH_TIMEOUT(model.rowCount(), 1, kWait);
        QTest::qWait(200);
        QCOMPARE(model.rowCount(), 1);
        QCOMPARE(model.record(0)->szMac, QStringLiteral("BB"));
    }
};

QTEST_GUILESS_MAIN(VornutSimTest)
#include "tst_vornut_sim.moc"
