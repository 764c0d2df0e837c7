// The wizard against simulated cameras on loopback: its list fills with
// every family while the advanced window's list fills from the same
// sockets, selecting a Vornap camera asks it for its details, and the
// one-key set moves a camera into the computer's subnet through the shared
// apply path. Runs inside a network namespace (scripts/test.sh).
#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornap/VornapSearcher.h"
#include "i18n/Language.h"
#include "model/MacText.h"
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/main/TfrmDev.h"

#include <QJsonDocument>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardPaths>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

// Turns one JSON literal into a camera configuration through SimHost::configFromJson. A literal it
// rejects ends the whole run with qFatal.
SimCameraConfig cameraConfig(const char *json)
{
    const auto config = SimHost::configFromJson(QJsonDocument::fromJson(json).object(), true);
    if (!config)
        qFatal("bad camera %s", json);
    return *config;
}

// Linear search for the first row with this family and this MAC, compared after NormalizeMac on
// both sides. Both "02B0B0000002" and "02:B0:B0:00:00:08" forms are matched this way. Returns -1
// if no row matches.
int findRow(const DeviceListModel *model, qint32 family, const QString &mac)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        const TDevInfo *info = model->record(r);
        if (info && info->nDevType == family && NormalizeMac(info->szMac) == NormalizeMac(mac))
            return r;
    }
    return -1;
}

// The tree shows a sort/filter proxy over the session model, so the source row is mapped through
// the proxy first. ClearAndSelect with Rows replaces any earlier selection with that whole row.
void selectSourceRow(TfrmDev &w, int row)
{
    auto *view = w.control<QTreeView>(QStringLiteral("lvdata"));
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model());
    view->selectionModel()->select(proxy->mapFromSource(w.wizardSession()->model()->index(row, 0)),
                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// MACs of their own, so that cameras of tests running beside this one
// cannot be mistaken for these.
const char *const kCameras[] = {
    R"({"family":"dask","mac":"02B0B0000002","name":"Dask W","ip":"127.0.5.2","mask":"255.255.255.0",
        "gateway":"127.0.5.1","dns1":"127.0.5.1","port":80,"version":"1.2.3.4:5.6.7.8","password":"admin"})",
    R"({"family":"daskom","mac":"02:B0:B0:00:00:08","name":"DaskomW","ip":"127.0.0.1","mask":"255.0.0.0",
        "gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"version":"V3.2.1.7","password":"1234"})",
    R"({"family":"daskir","mac":"02:B0:B0:00:00:09","name":"Daskir W","ip":"127.0.0.1","mask":"255.0.0.0",
        "gateway":"127.0.0.1","dns1":"127.0.0.1","port":18188,"sn":"DSKR-000299-ZZZZZ","password":"admin"})",
    R"({"family":"vornir","mac":"02:B0:B0:00:00:06","name":"Vornir W","ip":"127.0.0.1","mask":"255.0.0.0",
        "gateway":"127.0.0.1","dns1":"127.0.0.1","port":18196,"extra":{"device_id":"VR1A000196"}})",
    R"({"family":"vornap","mac":"02:B0:B0:00:00:07","sn":"0123456789ABYY","name":"Sorap W","ip":"127.0.0.1",
        "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"dhcp":0,"version":"V3.2.1.18",
        "ddns_user":"wiz07","ddns_server":"ddns.example.net"})",
    R"({"family":"vornut","mac":"02:B0:B0:00:00:03","sn":"VN2401199","name":"Vornut W","ip":"127.0.0.1",
        "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"dhcp":0,"password":"admin"})",
};

} // namespace

class TestWizardSim : public QObject {
    Q_OBJECT

    QStringList m_log;
    // True once any line captured from the simulator contains part.
    bool logged(const QString &part) const
    {
        for (const QString &l : m_log)
            if (l.contains(part))
                return true;
        return false;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initSettingsIdentity();
        QSettings().clear();
        lang::setCurrentCode(QStringLiteral("ENU"));
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    void bothListsFillAndVornapIsAsked()
    {
        // The simulated cameras exist only while sim is in scope, that is, for this test alone.
        SimHost sim([this](const QString &line) { m_log.append(line); });
        for (const char *json : kCameras)
            sim.add(cameraConfig(json));
        FakeUserDialogs dialogs;
        TfrmDev w;
        // Starts in wizard mode; the first Next below moves from step 1 to step 2.
        w.setStartMode(TfrmDev::StartMode::Wizard);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnNextClick(); // step 2 searches at once and every second
        QCOMPARE(w.wizardStep(), 2);
        QVERIFY(w.wizardTimer()->isActive());

        const DeviceListModel *wizardList = w.wizardSession()->model();
        const DeviceListModel *advancedList = w.advancedWindow()->session()->model();
        // Each camera's family with its MAC in plain hex, while the JSON writes most of them with
        // colons; findRow normalizes both.
        const std::pair<qint32, const char *> mine[] = {
            {FamilyDask, "02B0B0000002"},   {FamilyDaskom, "02B0B0000008"}, {FamilyDaskir, "02B0B0000009"},
            {FamilyVornir, "02B0B0000006"}, {FamilyVornap, "02B0B0000007"}, {FamilyVornut, "02B0B0000003"},
        };
        auto allIn = [&mine](const DeviceListModel *list) {
            for (const auto &[family, mac] : mine)
                if (findRow(list, family, QLatin1String(mac)) < 0)
                    return false;
            return true;
        };
        // Waits up to ten seconds until the wizard's list holds every one of the six cameras.
        QTRY_VERIFY_WITH_TIMEOUT(allIn(wizardList), 10000);
        // The advanced window shares the sockets: its list fills as well.
        w.advancedWindow()->btnsearchClick();
        QTRY_VERIFY_WITH_TIMEOUT(allIn(advancedList), 10000);
        // The wizard's rows are in the long form.
        QCOMPARE(wizardList->columnCount(), 10);

        // The wizard's Vornap searcher is spied on, to see whether selecting a row makes it query
        // that camera.
        auto *vornap = qobject_cast<TMYSearchVornap *>(w.wizardSession()->searcher(FamilyVornap));
        QSignalSpy reports(vornap, &TMYSearchVornap::deviceRecordChanged);
        // Selecting a Dask camera, then waiting 300 ms with no Vornap reports, shows that the
        // queries come from selecting a Vornap camera and not from selection in general.
        selectSourceRow(w, findRow(wizardList, FamilyDask, QStringLiteral("02B0B0000002")));
        QTest::qWait(300);
        QCOMPARE(reports.count(), 0);
        selectSourceRow(w, findRow(wizardList, FamilyVornap, QStringLiteral("02B0B0000007")));
        // The answers to its queries fill in its DDNS account, which the
        // DDNS step shows.
        QTRY_VERIFY_WITH_TIMEOUT(reports.count() >= 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(w.control<QLineEdit>(QStringLiteral("edtmachineno"))->text(), QStringLiteral("wiz07"),
                                  5000);
        w.close();
        // Closing the window must leave the wizard's search timer stopped.
        QVERIFY(!w.wizardTimer()->isActive());
    }

    void oneKeyMovesACameraIntoTheComputersSubnet()
    {
        SimHost sim([this](const QString &line) { m_log.append(line); });
        sim.add(cameraConfig(kCameras[0])); // Dask at 127.0.5.2
        FakeUserDialogs dialogs;
        TfrmDev w;
        // The computer sits on 127.0.9.0/24.
        w.setComputerAdapters({AdapterRecord{QStringLiteral("eth0"), QStringLiteral("127.0.9.1"),
                                             QStringLiteral("127.0.9.10"), QStringLiteral("255.255.255.0"),
                                             QStringLiteral("127.0.9.1"), QString()}});
        w.setStartMode(TfrmDev::StartMode::Wizard);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.btnNextClick();
        const DeviceListModel *list = w.wizardSession()->model();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(list, FamilyDask, QStringLiteral("02B0B0000002")) >= 0, 10000);
        selectSourceRow(w, findRow(list, FamilyDask, QStringLiteral("02B0B0000002")));
        w.btnNextClick();
        QCOMPARE(w.wizardStep(), 3);
        // Step 3 shows the selected camera's current address before anything is set.
        QCOMPARE(w.control<QLineEdit>(QStringLiteral("edtip"))->text(), QStringLiteral("127.0.5.2"));

        // The fake dialog will answer the next login prompt with admin/admin, matching the
        // camera's password in kCameras[0].
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("admin")});
        w.btnQsetClick();
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("set applied")), 10000);
        QVERIFY(logged(QStringLiteral("ip 127.0.9.2")));
        // The result is told, and the camera shows with its new address on
        // the step as soon as it answers the new search.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(w.control<QLineEdit>(QStringLiteral("edtip"))->text(), QStringLiteral("127.0.9.2"),
                                  10000);
        // The window's current record also carries the new address, not just the edit field.
        QCOMPARE(w.Data().szIP, QStringLiteral("127.0.9.2"));
        w.close();
    }
};

QTEST_MAIN(TestWizardSim)
#include "tst_wizard_sim.moc"
