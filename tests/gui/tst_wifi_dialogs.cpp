// The four Wi-Fi dialogs against simulated cameras on loopback: they load
// the camera's settings without blocking, fill the scan list when the
// answer comes, write what was edited (the camera shows it on the next
// read), and every control carries its object name. Screenshots in English,
// Korean and Russian with a filled scan list. Also the Set WIFI action of
// the advanced window: a family without Wi-Fi, a wrong login, a dialog.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "i18n/WifiTexts.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "support/WifiDialogFixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace advtest;
using namespace wifitest;

namespace {

// The camera's stored settings that every simulated camera here starts with: the "Old Net" values
// the dialogs must show once loaded, a static address (dhcp false) that the Vornut test relies on,
// and three access points for the scan. The third has a non-ASCII name and no security, and its
// list text is the one the load test compares.
const char kWifiSettings[] = R"({"wifi":{"ssid":"Old Net","security":"wpa","cipher":"tkip","key":"old-key-1",
        "enabled":true,"dhcp":false,"ip":"192.168.9.9","mask":"255.255.255.0","gateway":"192.168.9.1",
        "access_points":[{"ssid":"Office","security":"wpa2","cipher":"aes","signal":82,"channel":6},
                         {"ssid":"Warehouse 2.4G","security":"wpa","cipher":"tkip","signal":55,"channel":11},
                         {"ssid":"카페 Guest","security":"none","signal":30,"channel":1}]}})";

// Builds the shared fixture's camera with this file's settings, passing 0 as the third argument
// where the refusal tests pass 1.
SimCameraConfig simCamera(int family, quint16 port)
{
    return wifitest::simCamera(family, port, 0, kWifiSettings);
}

// The list box and the SSID edit of each dialog.
const char *listName(int family)
{
    // Vornir and Vornut dialogs name their list "lstwifi" and all others "lstWifi"; findChild
    // matches object names exactly, so the case matters.
    return family == FamilyVornir || family == FamilyVornut ? "lstwifi" : "lstWifi";
}
const char *ssidName(int family)
{
    // Dask and Vornap name the network field "edtSSID", every other family "edtssid".
    return family == FamilyDask || family == FamilyVornap ? "edtSSID" : "edtssid";
}

// Every control the dialog's design names.
QStringList designNames(int family)
{
    // Each name is looked up with findChild in every language, so a control renamed or dropped
    // from a dialog fails the load test. The default branch covers Vornut and any family not
    // listed.
    switch (family) {
    case FamilyDask:
    case FamilyVornap:
        return QStringLiteral("lstWifi btnsearch chkusewifi edtSSID cbbnettype cbbsmode edtSPWD pnl1 cbbmode cbb4 cbb5 "
                              "edtpwd1 edtpwd2 edtpwd3 edtpwd4 cbb6 cbb7 cbb8 cbb9 btnset btncancel lbl1 lbl2 lbl3 lbl4 lbl5 "
                              "lbl6 lbl7 lbl8 lbl9 lbl10 lbl11 lbl12")
            .split(QLatin1Char(' '));
    case FamilyVornir:
        return QStringLiteral("rbopen rbclose lstwifi btnsearch edtssid cbblinkmode cbbsafemode cbbpwdformat cbbkeytype "
                              "cbbselect edtpwd1 edtpwd2 btn1 btncancel lbl1 lbl2 lbl3 lbl4 lbl5 lbl6 lbl7 lbl8 lbl9 lbl10")
            .split(QLatin1Char(' '));
    case FamilyDaskom:
        return QStringLiteral("lstWifi btnsearch cbbmode cbbWifitype cbboutput cbbchannel edtssid cbbauthtype cbbenctype "
                              "cbbkeynumber pnl3 edtpwd1 edtpwd2 edtpwd3 edtpwd4 edtkey btnset btncancel lbl1 lbl2 lbl3 lbl4 "
                              "lbl14 lbl5 lbl6 lbl7 lbl9 lbl8")
            .split(QLatin1Char(' '));
    default:
        return QStringLiteral("lstwifi btnsearch chkusewifi edtssid edtpwd rbauto rbfix edtIp edtnetmask edtgateway btnsave "
                              "btncancel lbl1 lbl2 lbl3 lbl4 lbl5 lbl6")
            .split(QLatin1Char(' '));
    }
}

// Gives the data rows and the screenshot files their names; Vornut falls into the default branch.
QString familyTag(int family)
{
    switch (family) {
    case FamilyDask: return QStringLiteral("dask");
    case FamilyVornap: return QStringLiteral("vornap");
    case FamilyVornir: return QStringLiteral("vornir");
    case FamilyDaskom: return QStringLiteral("daskom");
    default: return QStringLiteral("vornut");
    }
}

} // namespace

class TestWifiDialogs : public QObject {
    Q_OBJECT
private slots:
    // English is set before the first test, and cleanup sets it again after each one, because the
    // load test switches language in a loop and a failure partway would otherwise leave Korean or
    // Russian for the next test.
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QStringLiteral("ENU"));
    }
    void cleanup() { lang::setCurrentCode(QStringLiteral("ENU")); }

    void families_data()
    {
        QTest::addColumn<int>("family");
        // The five families with a Wi-Fi dialog; FamilyDaskir is left out, since the launcher test
        // checks that it has none.
        for (int f : {int(FamilyDask), int(FamilyVornap), int(FamilyVornir), int(FamilyDaskom), int(FamilyVornut)})
            QTest::newRow(qPrintable(familyTag(f))) << f;
    }

    // Shares the family table, so every family is loaded, scanned and photographed.
    void loadScanScreenshotsAndNames_data() { families_data(); }
    void loadScanScreenshotsAndNames()
    {
        QFETCH(int, family);
        FakeUserDialogs dialogs;
        SimHost host([](const QString &) {});
        // Each family gets its own port from 18500 up; the set test uses 18520 + family and the
        // single tests fixed ports 18541 to 18543, so no two tests share a camera.
        const quint16 port = quint16(18500 + family);
        host.add(simCamera(family, port));
        // The dialog is built anew for each language, so its captions are those of the language
        // current when it is made.
        for (const char *code : {"ENU", "KOREA", "Rus"}) {
            lang::setCurrentCode(QLatin1String(code));
            // The unique_ptr deletes the dialog at the end of each pass, before the next language
            // opens a new one on the same camera.
            std::unique_ptr<QDialog> d(openDialog(family, port));
            for (const QString &name : designNames(family))
                QVERIFY2(d->findChild<QWidget *>(name), qPrintable(name));
            // The spy is made before show(), so a loaded() signal sent while showing cannot be
            // missed.
            QSignalSpy loaded(d.get(), SIGNAL(loaded()));
            d->show();
            // The window keeps running while the camera is asked.
            QVERIFY(!named<QPushButton>(d.get(), "btnsearch")->isEnabled());
            QVERIFY(loaded.wait(15000));
            QCOMPARE(named<QLineEdit>(d.get(), ssidName(family))->text(), QStringLiteral("Old Net"));
            QSignalSpy scanned(d.get(), SIGNAL(scanned()));
            QTest::mouseClick(named<QPushButton>(d.get(), "btnsearch"), Qt::LeftButton);
            QVERIFY(scanned.wait(15000));
            auto *list = named<QListWidget>(d.get(), listName(family));
            // Three rows, one per access point in kWifiSettings.
            QCOMPARE(list->count(), 3);
            // Vornap cameras list the channel after the name.
            QCOMPARE(list->item(2)->text(), family == FamilyVornap ? QStringLiteral("카페 Guest[1]")
                                                                   : QStringLiteral("카페 Guest"));
            // Dask and Vornap both take their caption from the Generic table; the three others
            // have their own table.
            QCOMPARE(d->windowTitle(), wifiText(family == FamilyVornir   ? WifiTextTable::Vornir
                                                    : family == FamilyDaskom ? WifiTextTable::Daskom
                                                    : family == FamilyVornut ? WifiTextTable::Vornut
                                                                             : WifiTextTable::Generic,
                                                "caption", QLatin1String(code)));
            // Neither loading nor scanning may raise a message box.
            QVERIFY(dialogs.messages.isEmpty());
            QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR));
            // Files come out as e.g. wifi_vornir_Rus.png in the screenshot directory, which is
            // created first if missing.
            QVERIFY(d->grab().save(screenshotPath(QStringLiteral("wifi_%1_%2.png").arg(familyTag(family), QLatin1String(code)))));
        }
    }

    // Pick the first access point, type a key, set: the camera shows the
    // new settings on the next read, and the success message came.
    void pickAndSet_data() { families_data(); }
    void pickAndSet()
    {
        QFETCH(int, family);
        FakeUserDialogs dialogs;
        QStringList log;
        // Every line the simulated host reports is kept, so the test can check afterwards that the
        // key never appears in it.
        SimHost host([&log](const QString &line) { log.append(line); });
        const quint16 port = quint16(18520 + family);
        host.add(simCamera(family, port));
        std::unique_ptr<QDialog> d(openDialog(family, port));
        QSignalSpy loaded(d.get(), SIGNAL(loaded()));
        d->show();
        QVERIFY(loaded.wait(15000));
        QSignalSpy scanned(d.get(), SIGNAL(scanned()));
        QTest::mouseClick(named<QPushButton>(d.get(), "btnsearch"), Qt::LeftButton);
        QVERIFY(scanned.wait(15000));
        auto *list = named<QListWidget>(d.get(), listName(family));
        // setCurrentRow() alone does not emit itemClicked, and the dialogs fill their fields from
        // that signal, so the test emits it itself.
        list->setCurrentRow(0);
        emit list->itemClicked(list->item(0));
        QCOMPARE(named<QLineEdit>(d.get(), ssidName(family))->text(), QStringLiteral("Office"));
        // A key with a space, '&', '=' and '#'; the read-back below must return it unchanged.
        const QString key = QStringLiteral("n3w key&=#");
        switch (family) {
        case FamilyDask:
        case FamilyVornap:
            // Picking "Office" (wpa2, aes) selects WPA2 AES, entry 4 of this combo box.
            QCOMPARE(named<QComboBox>(d.get(), "cbbsmode")->currentIndex(), 4); // WPA2 AES
            named<QLineEdit>(d.get(), "edtSPWD")->setText(key);
            QTest::mouseClick(named<QPushButton>(d.get(), "btnset"), Qt::LeftButton);
            break;
        case FamilyVornir:
            QCOMPARE(named<QComboBox>(d.get(), "cbbsafemode")->currentIndex(), 4);
            named<QLineEdit>(d.get(), "edtpwd1")->setText(key);
            QTest::mouseClick(named<QPushButton>(d.get(), "btn1"), Qt::LeftButton);
            break;
        case FamilyDaskom:
            QCOMPARE(named<QComboBox>(d.get(), "cbbauthtype")->currentText(), QStringLiteral("WPA2-PSK"));
            QCOMPARE(named<QComboBox>(d.get(), "cbbenctype")->currentText(), QStringLiteral("AES"));
            named<QLineEdit>(d.get(), "edtkey")->setText(key);
            QTest::mouseClick(named<QPushButton>(d.get(), "btnset"), Qt::LeftButton);
            break;
        case FamilyVornut:
            named<QLineEdit>(d.get(), "edtpwd")->setText(key);
            QTest::mouseClick(named<QPushButton>(d.get(), "btnsave"), Qt::LeftButton);
            break;
        }
        // The dialog closes itself on success; the one message with no icon is the success
        // message.
        QTRY_VERIFY_WITH_TIMEOUT(!d->isVisible(), 15000);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::NoIcon);

        // A separate session reads the camera again, so what is compared is what the camera
        // stored, not what the dialog still shows; the outcome is ignored and only the settings
        // are kept.
        std::unique_ptr<wifi::WifiSession> check(wifi::createSession(family, target(port), nullptr));
        wifi::Settings read;
        bool done = false;
        check->readSettings([&](const wifi::Outcome &, const wifi::Settings &s) {
            read = s;
            done = true;
        });
        QTRY_VERIFY_WITH_TIMEOUT(done, 15000);
        QCOMPARE(read.ssid, QStringLiteral("Office"));
        QCOMPARE(read.security, wifi::Security::Wpa2);
        QCOMPARE(read.key, key);
        // The key is compared against the joined log, so no write or read may log it in plain
        // text.
        QVERIFY(!log.join(QLatin1Char('\n')).contains(key));
    }

    void wrongLoginDisablesTheGenericDialog()
    {
        FakeUserDialogs dialogs;
        SimHost host([](const QString &) {});
        host.add(simCamera(FamilyDask, 18541));
        // The session is built by hand with the password "wrong" and handed to the dialog, so the
        // login fails on the first read.
        auto *session = new wifi::GenericWifiSession(
            wifi::generic::Variant::Dask,
            wifi::Target{QStringLiteral("127.0.0.1"), 18541, QStringLiteral("admin"), QStringLiteral("wrong")}, nullptr);
        TfrmSetWifi d(session, nullptr);
        QSignalSpy loaded(&d, SIGNAL(loaded()));
        d.show();
        QVERIFY(loaded.wait(15000));
        QCOMPARE(dialogs.messages.size(), 1);
        // The outcome names the camera it is about (its address, no name given).
        QCOMPARE(dialogs.messages[0].text,
                 QStringLiteral("127.0.0.1\n\n") + wifiText(WifiTextTable::Generic, "fusertishi", QStringLiteral("ENU")));
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::Warning);
        // After the failed login search and set stay off, while cancel stays on so the dialog can
        // still be closed.
        QVERIFY(!named<QPushButton>(&d, "btnsearch")->isEnabled());
        QVERIFY(!named<QPushButton>(&d, "btnset")->isEnabled());
        QVERIFY(named<QPushButton>(&d, "btncancel")->isEnabled());
    }

    // The stored settings have dhcp false, so the fixed-address fields start enabled; pressing
    // save before any scan only shows the Vornut hint, and checking "auto" disables the address
    // field.
    void vornutSaveBeforeScanShowsTheHint()
    {
        FakeUserDialogs dialogs;
        SimHost host([](const QString &) {});
        host.add(simCamera(FamilyVornut, 18542));
        std::unique_ptr<QDialog> d(openDialog(FamilyVornut, 18542));
        QSignalSpy loaded(d.get(), SIGNAL(loaded()));
        d->show();
        QVERIFY(loaded.wait(15000));
        QVERIFY(!named<QRadioButton>(d.get(), "rbauto")->isChecked());
        QVERIFY(named<QLineEdit>(d.get(), "edtIp")->isEnabled());
        QTest::mouseClick(named<QPushButton>(d.get(), "btnsave"), Qt::LeftButton);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, wifiText(WifiTextTable::Vornut, "strmsg", QStringLiteral("ENU")));
        named<QRadioButton>(d.get(), "rbauto")->setChecked(true);
        QVERIFY(!named<QLineEdit>(d.get(), "edtIp")->isEnabled());
    }

    // The Set WIFI button of the advanced window.
    void launcher()
    {
        FakeUserDialogs dialogs;
        SimHost host([](const QString &) {});
        host.add(simCamera(FamilyVornir, 18543));
        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        // The window's timer is stopped before it is shown, and the test drives the window by
        // hand.
        w->Timer1()->stop();
        w->show();
        auto *button = child<QPushButton>(*w, "btnsetwifi");
        QVERIFY(!button->isHidden());

        // A family without Wi-Fi says so.
        TDevInfo daskir = camera(FamilyDaskir, QStringLiteral("00:11:22:33:44:09"), QStringLiteral("d"), QStringLiteral("127.0.0.1"));
        // A Daskir camera gets the no-Wi-Fi message at once and no login prompt.
        selectSourceRow(*w, addRow(*w, daskir));
        button->click();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, wifiText(WifiTextTable::Common, "noWifi", QStringLiteral("ENU")));
        QVERIFY(dialogs.prompts.isEmpty());

        TDevInfo vornir = camera(FamilyVornir, QStringLiteral("00:AB:CD:00:00:06"), QStringLiteral("wifi cam"),
                                 QStringLiteral("127.0.0.1"));
        // Points the row at the simulated camera's port rather than its default.
        vornir.Port = 18543;
        selectSourceRow(*w, addRow(*w, vornir));

        // A wrong login: the window's own message.
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("wrong")});
        // Each prompt takes the next queued login from the front of dialogs.logins.
        button->click();
        // The prompt follows the check that the camera can be reached.
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.prompts.size(), 1, 15000);
        // The Authority kind of prompt is the one asked for a camera's login.
        QCOMPARE(dialogs.prompts[0].kind, LoginPromptKind::Authority);
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), 2, 15000);
        // The message is the camera's name, its address in parentheses, a blank line, then the
        // window's own errorinfo() text.
        QCOMPARE(dialogs.messages[1].text, QStringLiteral("wifi cam (127.0.0.1)\n\n") + w->errorinfo());
        QCOMPARE(dialogs.messages[1].icon, QMessageBox::Warning);

        // The right login opens the Vornir dialog over the window.
        dialogs.logins.push_back({QStringLiteral(" admin "), QLatin1String(kPassword)});
        button->click();
        QTRY_VERIFY_WITH_TIMEOUT(w->findChild<TfrmVornirSetWifi *>(), 15000);
        auto *d = w->findChild<TfrmVornirSetWifi *>();
        QVERIFY(d->isVisible());
        // The dialog is window-modal, blocking the advanced window but not the whole program.
        QCOMPARE(d->windowModality(), Qt::WindowModal);
        QTRY_COMPARE_WITH_TIMEOUT(named<QLineEdit>(d, "edtssid")->text(), QStringLiteral("Old Net"), 15000);
        // Closes the dialog before the next row is selected.
        d->reject();

        // Nothing answering: the cannot-connect message with the address.
        TDevInfo gone = camera(FamilyDaskom, QStringLiteral("00:AB:CD:00:00:99"), QStringLiteral("gone"), QStringLiteral("127.0.0.1"));
        // Port 1, where the simulated host serves no camera, so the reachability check fails.
        gone.Port = 1;
        selectSourceRow(*w, addRow(*w, gone));
        dialogs.logins.push_back({QStringLiteral("admin"), QString()});
        button->click();
        QTRY_COMPARE_WITH_TIMEOUT(dialogs.messages.size(), 3, 20000);
        // The cannot-connect text ends with the address and port that were tried.
        QVERIFY(dialogs.messages[2].text.endsWith(QLatin1String(" http://127.0.0.1:1")));
        // Its password was never asked for: the camera was checked first.
        QCOMPARE(dialogs.prompts.size(), 2);
        QCOMPARE(dialogs.logins.size(), size_t(1));
    }
};

QTEST_MAIN(TestWifiDialogs)
#include "tst_wifi_dialogs.moc"
