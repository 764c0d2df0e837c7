// The advanced window against simulated cameras on loopback: every family
// shows within one search cycle and leaves after its lifetime, and Apply
// changes a camera so that the camera and the next list agree. Runs inside
// a network namespace (scripts/test.sh); broadcasts go to 127.255.255.255.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "model/MacText.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"

#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QtTest>

using namespace advtest;

namespace {

// A search cycle of the window.
constexpr int kCycleMs = 3000;

// QJsonDocument::fromJson gives an empty object for unparsable text, and configFromJson may then
// return nothing. qFatal stops the whole run so that no test goes on with a half-built camera.
SimCameraConfig cameraConfig(const char *json)
{
    const auto config = SimHost::configFromJson(QJsonDocument::fromJson(json).object(), true);
    if (!config)
        qFatal("bad camera %s", json);
    return *config;
}

// Linear scan for the first row of a family whose MAC equals the given one after NormalizeMac on
// both sides, so the colon form in a config and the bare form passed by the tests find the same
// row. Null records are skipped, and -1 means the camera is not listed.
int findRow(TfrmDevFinder &w, qint32 family, const QString &mac)
{
    const DeviceListModel *model = w.session()->model();
    for (int r = 0; r < model->rowCount(); ++r) {
        const TDevInfo *info = model->record(r);
        if (info && info->nDevType == family && NormalizeMac(info->szMac) == NormalizeMac(mac))
            return r;
    }
    return -1;
}

} // namespace

// m_log collects every line the simulated cameras report through logger(), and logged() searches
// it for a substring; init clears it before each test, so a check never sees lines from an earlier
// test.
class TestAdvancedSim : public QObject {
    Q_OBJECT

    QStringList m_log;
    SimLog logger()
    {
        // The callback captures this. Each SimHost here lives inside one test function and stops
        // before the test object is destroyed.
        return [this](const QString &line) { m_log.append(line); };
    }
    bool logged(const QString &part) const
    {
        for (const QString &l : m_log)
            if (l.contains(part))
                return true;
        return false;
    }


    // A window that searches once on showing, with its timer stopped so the
    // test drives the cycles.
    static std::unique_ptr<TfrmDevFinder> openWindow()
    {
        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        w->Timer1()->stop();
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QStringLiteral("ENU"));
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    void init() { m_log.clear(); }

    void everyFamilyAppearsInOneCycleAndAgesOut()
    {
        // MACs of their own, so that cameras simulated by tests running at
        // the same time cannot keep these rows alive.
        const char *const cameras[] = {
            R"({"family":"dask","mac":"02A0A0000002","name":"Dask Test","ip":"127.0.0.1","mask":"255.0.0.0",
                "gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"version":"1.2.3.4:5.6.7.8","password":"admin"})",
            R"({"family":"daskom","mac":"02:A0:A0:00:00:08","name":"DaskomTest","ip":"127.0.0.1","mask":"255.0.0.0",
                "gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"version":"V3.2.1.7","password":"1234"})",
            R"({"family":"daskir","mac":"02:A0:A0:00:00:09","name":"Daskir Test","ip":"127.0.0.1","mask":"255.0.0.0",
                "gateway":"127.0.0.1","dns1":"127.0.0.1","port":18088,"sn":"DSKR-000199-ZZZZZ","password":"admin"})",
            R"({"family":"vornir","mac":"02:A0:A0:00:00:06","name":"Vornir Test","ip":"127.0.0.1","mask":"255.0.0.0",
                "gateway":"127.0.0.1","dns1":"127.0.0.1","port":18096,"extra":{"device_id":"VR1A000096"}})",
            R"({"family":"vornap","mac":"02:A0:A0:00:00:07","sn":"0123456789ABZZ","name":"Sorap Test","ip":"127.0.0.1",
                "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"dhcp":0})",
            R"({"family":"vornut","mac":"02:A0:A0:00:00:03","sn":"VN2401099","name":"Vornut Test","ip":"127.0.0.1",
                "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"dhcp":0,"password":"admin"})",
        };
        // Six cameras, one per family, each on its own MAC or port, with the shared 02A0A000000
        // prefix that mine() filters on.
        auto sim = std::make_unique<SimHost>(logger());
        for (const char *json : cameras)
            sim->add(cameraConfig(json));
        QCOMPARE(sim->cameras().size(), 6);
        auto w = openWindow();

        // Maps the family number followed by the normalized MAC to nCnt for this test's rows only.
        // QMap keeps the keys sorted, so keys() lists them in the same order as the expected list
        // built below.
        const auto mine = [&w]() {
            QMap<QString, int> out; // row key -> cycles left
            const DeviceListModel *model = w->session()->model();
            for (int r = 0; r < model->rowCount(); ++r) {
                const TDevInfo *i = model->record(r);
                if (NormalizeMac(i->szMac).startsWith(QLatin1String("02A0A000000")))
                    out[QString::number(i->nDevType) + NormalizeMac(i->szMac)] = i->nCnt;
            }
            return out;
        };
        // Every family must appear within one search cycle of the search started when the window
        // was shown.
        QTRY_COMPARE_WITH_TIMEOUT(mine().size(), 6, kCycleMs);
        // One cycle is run by hand; the label must read "Count: N" for the current row count.
        w->Timer1Timer();
        QCOMPARE(child<QLabel>(*w, "lblDevNum")->text(),
                 QStringLiteral("Count: %1").arg(w->session()->model()->rowCount()));

        // Let the last answers in, then stop every camera.
        QTest::qWait(300);
        // The wait before lets the last answers arrive. Destroying the SimHost stops every camera,
        // and the short wait after lets any packet already sent be counted before the lifetimes
        // are read.
        sim.reset();
        QTest::qWait(100);
        const QMap<QString, int> lifetimes = mine();
        QCOMPARE(lifetimes.size(), 6);
        const int longest = *std::max_element(lifetimes.cbegin(), lifetimes.cend());
        // On each tick a row stays only while its snapshot count is above the tick number. A row
        // with count 3, for example, is still listed after ticks 1 and 2 and is gone after tick 3.
        for (int tick = 1; tick <= longest; ++tick) {
            w->Timer1Timer();
            QStringList expected;
            for (auto it = lifetimes.cbegin(); it != lifetimes.cend(); ++it)
                if (it.value() > tick)
                    expected.append(it.key());
            QCOMPARE(mine().keys(), expected);
            QCOMPARE(child<QLabel>(*w, "lblDevNum")->text(),
                     QStringLiteral("Count: %1").arg(w->session()->model()->rowCount()));
        }
        // After the longest lifetime has passed, no row of this test remains.
        QVERIFY(mine().isEmpty());
    }

    void applyChangesVornirCamera()
    {
        // Stack-allocated, so its cameras stop when the test function returns.
        SimHost sim(logger());
        sim.add(cameraConfig(R"({"family":"vornir","mac":"00:4E:56:10:00:09","name":"Lab","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":18093,"version":"V5.2.1.18",
            "extra":{"device_id":"VR1A000099"}})"));
        auto w = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyVornir, "004E56100009") >= 0, kCycleMs);
        selectSourceRow(*w, findRow(*w, FamilyVornir, "004E56100009"));

        child<QLineEdit>(*w, "edtip")->setText(QStringLiteral("127.0.0.9"));
        // The surrounding blanks test trimming: the listed name must come back as "Lab Two".
        child<QLineEdit>(*w, "edtname")->setText(QStringLiteral(" Lab Two "));
        FakeUserDialogs dialogs;
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("plumo")});
        w->btnapplyClick();

        // The family's prompt, with its default password filled in.
        QCOMPARE(dialogs.prompts.size(), 1);
        QCOMPARE(dialogs.prompts[0].user, QStringLiteral("admin"));
        QCOMPARE(dialogs.prompts[0].password, QStringLiteral("plumo"));
        // The apply runs asynchronously after the prompt, so the test polls for up to five seconds
        // until it ends.
        QTRY_VERIFY_WITH_TIMEOUT(!w->applyRunning(), 5000);
        QVERIFY(logged(QStringLiteral("command netconf applied")));
        QVERIFY(logged(QStringLiteral("command dnameset applied")));
        // The web request can reach the camera after the apply ends, so it is polled, while the
        // two commands are already logged.
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("web request setsysinfo")), 3000);

        // The camera took the change and the list shows it after a search.
        QCOMPARE(std::as_const(*sim.cameras().first()).info().szIP, QStringLiteral("127.0.0.9"));
        // A fresh search must list the camera under its new address and name.
        w->btnsearchClick();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyVornir, "004E56100009") >= 0, kCycleMs);
        const TDevInfo *row = w->session()->model()->record(findRow(*w, FamilyVornir, "004E56100009"));
        QCOMPARE(row->szIP, QStringLiteral("127.0.0.9"));
        QCOMPARE(row->szName, QStringLiteral("Lab Two"));
    }

    void applyChangesDaskirCameraAndSearchesAgain()
    {
        SimHost sim(logger());
        sim.add(cameraConfig(R"({"family":"daskir","mac":"00:3E:0B:12:34:09","name":"Porch","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","dns2":"127.0.0.2","port":18089,
            "sn":"DSKR-000109-ABCDE","user":"admin","password":"admin"})"));
        auto w = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyDaskir, "003E0B123409") >= 0, kCycleMs);
        selectSourceRow(*w, findRow(*w, FamilyDaskir, "003E0B123409"));

        child<QLineEdit>(*w, "edtip")->setText(QStringLiteral("127.0.0.7"));
        FakeUserDialogs dialogs;
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("admin")});
        w->btnapplyClick();
        QCOMPARE(dialogs.prompts.size(), 1);
        // An empty password means the Daskir prompt offers no default, unlike the Vornir prompt
        // above.
        QVERIFY(dialogs.prompts[0].password.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!w->applyRunning(), 10000);

        QVERIFY(logged(QStringLiteral("set applied")));
        // The outcome in the window's language.
        QCOMPARE(dialogs.messages.size(), 1);
        // The prefix still names the address the camera had before the change.
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("Porch (127.0.0.1)\n\nThe camera accepted the settings."));
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::Information);
        // The list was cleared and searched: the camera is back with its new
        // address.
        const auto shownIp = [&w]() {
            const int r = findRow(*w, FamilyDaskir, "003E0B123409");
            return r < 0 ? QString() : w->session()->model()->record(r)->szIP;
        };
        QTRY_COMPARE_WITH_TIMEOUT(shownIp(), QStringLiteral("127.0.0.7"), kCycleMs);
        QCOMPARE(std::as_const(*sim.cameras().first()).info().szIP, QStringLiteral("127.0.0.7"));
    }

    // Each row types one bad value into one field; the message quotes the field's label and the
    // exact typed text, including a trailing blank or an empty string.
    void invalidTypedAddressSendsNothing_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("message");
        QTest::newRow("address out of range") << "edtip" << "127.0.0.300"
                                              << "IP \"127.0.0.300\" is not a valid address. Nothing was sent.";
        QTest::newRow("address with a blank") << "edtip" << "127.0.0.5 "
                                              << "IP \"127.0.0.5 \" is not a valid address. Nothing was sent.";
        QTest::newRow("address with a leading zero") << "edtip" << "127.0.0.05"
                                                     << "IP \"127.0.0.05\" is not a valid address. Nothing was sent.";
        QTest::newRow("empty mask") << "edtnetmask" << ""
                                    << "Sub Mask \"\" is not a valid address. Nothing was sent.";
        QTest::newRow("gateway word") << "edtgateway" << "router"
                                      << "Gateway \"router\" is not a valid address. Nothing was sent.";
        QTest::newRow("second DNS short") << "edtseconddnsserver" << "8.8.8"
                                          << "Secondary DNS \"8.8.8\" is not a valid address. Nothing was sent.";
    }

    void invalidTypedAddressSendsNothing()
    {
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, message);

        SimHost sim(logger());
        sim.add(cameraConfig(R"({"family":"daskir","mac":"00:3E:0B:12:34:0A","name":"Porch","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":18090,"user":"admin","password":"admin"})"));
        auto w = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyDaskir, "003E0B12340A") >= 0, kCycleMs);
        selectSourceRow(*w, findRow(*w, FamilyDaskir, "003E0B12340A"));

        // The field is looked up by the object name taken from the data row.
        w->findChild<QLineEdit *>(field)->setText(typed);
        FakeUserDialogs dialogs;
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("admin")});
        w->btnapplyClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, message);
        // The caption is compared exactly, including its trailing blank.
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Warning "));
        QVERIFY(dialogs.prompts.isEmpty());
        QVERIFY(!w->applyRunning());
        // Waiting 300 ms before checking the log shows that no set request was sent at all, not
        // just that none had arrived yet.
        QTest::qWait(300);
        QVERIFY(!logged(QStringLiteral("set request")));
    }

    void cancelledPromptSendsNothing()
    {
        SimHost sim(logger());
        sim.add(cameraConfig(R"({"family":"daskir","mac":"00:3E:0B:12:34:0B","name":"Porch","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":18091,"user":"admin","password":"admin"})"));
        auto w = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyDaskir, "003E0B12340B") >= 0, kCycleMs);
        selectSourceRow(*w, findRow(*w, FamilyDaskir, "003E0B12340B"));
        child<QLineEdit>(*w, "edtip")->setText(QStringLiteral("127.0.0.8"));

        // With no login queued the fake cancels the prompt; the prompt must still have been shown
        // once, and no request may follow.
        FakeUserDialogs dialogs; // no answer: the prompt is cancelled
        w->btnapplyClick();
        QCOMPARE(dialogs.prompts.size(), 1);
        QVERIFY(!w->applyRunning());
        QTest::qWait(300);
        QVERIFY(!logged(QStringLiteral("set request")));
    }

    void vornapAppliesWithoutPrompt()
    {
        SimHost sim(logger());
        sim.add(cameraConfig(R"({"family":"vornap","mac":"00:1A:2B:3C:4D:79","sn":"0123456789ABCX","name":"Shed",
            "ip":"127.0.0.1","mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","dns2":"127.0.0.2",
            "port":80,"version":"V3.2.1.18","dhcp":0})"));
        auto w = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyVornap, "001A2B3C4D79") >= 0, kCycleMs);
        selectSourceRow(*w, findRow(*w, FamilyVornap, "001A2B3C4D79"));
        // Only the HTTP port changes; this family applies without asking for a login.
        child<QSpinBox>(*w, "httpport")->setValue(8080);

        FakeUserDialogs dialogs;
        w->btnapplyClick();
        QVERIFY(dialogs.prompts.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(!w->applyRunning(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("write applied")), 3000);
        // The simulated camera must hold the new port once the write is logged.
        QCOMPARE(std::as_const(*sim.cameras().first()).info().Port, quint16(8080));
    }

    void daskomSendsOneBlankForAnEmptySecondDns()
    {
        SimHost sim(logger());
        sim.add(cameraConfig(R"({"family":"daskom","mac":"00:2B:3C:4D:5E:09","name":"DaskomLab","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","dns2":"127.0.0.2","port":80,
            "version":"V3.2.1.7","user":"admin","password":"1234"})"));
        auto w = openWindow();
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyDaskom, "002B3C4D5E09") >= 0, kCycleMs);
        selectSourceRow(*w, findRow(*w, FamilyDaskom, "002B3C4D5E09"));
        // The second DNS is cleared while the address changes, so the apply has something to send.
        child<QLineEdit>(*w, "edtseconddnsserver")->clear();
        child<QLineEdit>(*w, "edtip")->setText(QStringLiteral("127.0.0.6"));

        FakeUserDialogs dialogs;
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("1234")});
        w->btnapplyClick();
        // Right after the click the emptied field holds a single blank, which the apply sends in
        // place of an empty second DNS.
        QCOMPARE(child<QLineEdit>(*w, "edtseconddnsserver")->text(), QStringLiteral(" "));
        QTRY_VERIFY_WITH_TIMEOUT(!w->applyRunning(), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(logged(QStringLiteral("command 9 applied")), 3000);
        QCOMPARE(std::as_const(*sim.cameras().first()).info().szIP, QStringLiteral("127.0.0.6"));
    }
};

// QTEST_MAIN supplies main(), so this class runs as its own test executable.
QTEST_MAIN(TestAdvancedSim)
#include "tst_advanced_sim.moc"
