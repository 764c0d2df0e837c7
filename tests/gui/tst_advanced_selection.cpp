// Selecting a row of each family sets the details pages as the window's
// selection rules say; deselecting disables them; the Vornap query answers
// reach only the selected camera's pages.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace advtest;

// One expected state for each control checked in selectionSetsControls, plus the inner and outer
// access address texts. netEntry is the expected cbbnettype index: 1 on the DHCP rows and 2 on the
// fixed rows of the table. An empty outer address also means the outer-address buttons must be
// disabled.
struct Expected {
    bool netTypeShown;
    int netEntry;
    bool addressEnabled;
    bool radiosShown;
    bool fixChecked;
    bool fixEnabled;
    bool autoEnabled;
    bool dnsEnabled;
    bool dns2Enabled;
    bool nameReadOnly;
    bool nameEnabled;
    bool webVersionShown;
    bool setUidEnabled;
    QString inner;
    QString outer;
};
// Both types are registered so they can serve as QTest data columns.
Q_DECLARE_METATYPE(Expected)
Q_DECLARE_METATYPE(TDevInfo)

class TestAdvancedSelection : public QObject {
    Q_OBJECT


private slots:
    // Language and broadcast target are set once because no test in this class changes them.
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QStringLiteral("ENU"));
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    // The Expected initialisers follow the field order of the struct, so a reordered field
    // silently changes what every row asserts.
    void selectionSetsControls_data()
    {
        QTest::addColumn<TDevInfo>("info");
        QTest::addColumn<Expected>("expected");

        TDevInfo dask = camera(FamilyDask, QStringLiteral("001A2B3C4D01"), QStringLiteral("Lobby"),
                               QStringLiteral("192.168.1.21"));
        dask.szDDnsUser = QStringLiteral("lobby01");
        dask.szDDnsServer = QStringLiteral("ddns.example.net");
        QTest::newRow("Dask, fixed, DDNS with dots")
            << dask
            << Expected{false, 2, true, false, true, true, false, true, false, true, true, false, false,
                        QStringLiteral("http://192.168.1.21"), QStringLiteral("http://lobby01.example.net")};

        TDevInfo daskom = camera(FamilyDaskom, QStringLiteral("00-11-22-33-44-55"), QStringLiteral("Gate"),
                                 QStringLiteral("192.168.1.22"));
        daskom.Port = 8080;
        QTest::newRow("Daskom: no network type, no DNS choice")
            << daskom
            << Expected{false, 2, true, false, true, true, true, true, true, false, true, false, false,
                        QStringLiteral("http://192.168.1.22:8080"), QString()};

        // Daskir shows the network type and the radios; fixed addressing leaves the auto radio
        // disabled and both DNS fields enabled.
        TDevInfo daskir = camera(FamilyDaskir, QStringLiteral("00:3E:0B:12:34:01"), QStringLiteral("Hall"),
                                 QStringLiteral("192.168.1.31"));
        daskir.Port = 18081;
        QTest::newRow("Daskir, fixed")
            << daskir
            << Expected{true, 2, true, true, true, true, false, true, true, false, true, false, false,
                        QStringLiteral("http://192.168.1.31:18081"), QString()};

        // The DDNS server "vornirddns" has no dot, and the expected outer host is
        // "yard042.ddns.test", not a part of the server text. DHCP disables the address fields and
        // the fix radio.
        TDevInfo vornirDhcp = camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:02"), QStringLiteral("Yard"),
                                     QStringLiteral("192.168.1.42"));
        vornirDhcp.Port = 8092;
        vornirDhcp.IpAss = 1;
        vornirDhcp.nCHCount = 1;
        vornirDhcp.szDDnsUser = QStringLiteral("yard042");
        vornirDhcp.szDDnsServer = QStringLiteral("vornirddns");
        // Automatic DNS: the radio was already on when the DHCP step chose
        // it, so the second DNS field keeps the enabled state of step 18.
        QTest::newRow("Vornir, DHCP, DDNS server without dot")
            << vornirDhcp
            << Expected{true, 1, false, true, false, false, true, false, true, false, true, false, true,
                        QStringLiteral("http://192.168.1.42:8092"), QStringLiteral("http://yard042.ddns.test")};

        TDevInfo vornirFixed = camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:01"), QStringLiteral("Hall"),
                                      QStringLiteral("192.168.1.41"));
        QTest::newRow("Vornir, fixed")
            << vornirFixed
            << Expected{true, 2, true, true, true, true, false, true, true, false, true, false, true,
                        QStringLiteral("http://192.168.1.41"), QString()};

        // The row names call the first character of szPPPoeUser the DHCP flag. Set here with IpAss
        // 1, it gives the DHCP layout with the name field disabled, the web version shown and Set
        // UID disabled.
        TDevInfo vornapAuto = camera(FamilyVornap, QStringLiteral("00:0A:0B:0C:0D:01"), QStringLiteral("Shop"),
                                     QStringLiteral("192.168.1.51"));
        vornapAuto.IpAss = 1;
        vornapAuto.szPPPoeUser = QString(QChar(char16_t(1)));
        QTest::newRow("Vornap, DHCP flag 1")
            << vornapAuto
            << Expected{true, 1, false, true, false, false, true, false, true, false, false, true, false,
                        QStringLiteral("http://192.168.1.51"), QString()};

        // The same camera with the flag and IpAss at 0 gives the fixed layout; the name stays
        // disabled and the web version stays shown.
        TDevInfo vornapFixed = vornapAuto;
        vornapFixed.IpAss = 0;
        vornapFixed.szPPPoeUser = QString(QChar(char16_t(0)));
        QTest::newRow("Vornap, DHCP flag 0")
            << vornapFixed
            << Expected{true, 2, true, true, true, true, false, true, true, false, false, true, false,
                        QStringLiteral("http://192.168.1.51"), QString()};

        TDevInfo vornut = camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                 QStringLiteral("192.168.1.61"));
        vornut.szDDnsUser = QStringLiteral("door");
        vornut.szDDnsServer = QStringLiteral("a.b.c");
        QTest::newRow("Vornut, fixed, server from its first dot")
            << vornut
            << Expected{true, 2, true, true, true, true, false, true, true, false, true, false, false,
                        QStringLiteral("http://192.168.1.61"), QStringLiteral("http://door.b.c")};
    }

    // Hidden controls are checked with !isHidden rather than isVisible, because isVisible also
    // depends on the parent tab page being shown, while isHidden reflects only the widget's own
    // flag.
    void selectionSetsControls()
    {
        QFETCH(TDevInfo, info);
        QFETCH(Expected, expected);

        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        selectSourceRow(w, addRow(w, info));
        // Confirms that the selection landed on the added record before the control states are
        // compared.
        QCOMPARE(w.selectedRecord()->szMac, info.szMac);

        QCOMPARE(!child<QComboBox>(w, "cbbnettype")->isHidden(), expected.netTypeShown);
        QCOMPARE(!child<QLabel>(w, "Label4")->isHidden(), expected.netTypeShown);
        QCOMPARE(child<QComboBox>(w, "cbbnettype")->currentIndex(), expected.netEntry);
        QCOMPARE(child<QLineEdit>(w, "edtip")->isEnabled(), expected.addressEnabled);
        QCOMPARE(child<QLineEdit>(w, "edtnetmask")->isEnabled(), expected.addressEnabled);
        QCOMPARE(child<QLabel>(w, "Label6")->isEnabled(), expected.addressEnabled);
        QCOMPARE(!child<QRadioButton>(w, "rbfix")->isHidden(), expected.radiosShown);
        QCOMPARE(!child<QRadioButton>(w, "rbauto")->isHidden(), expected.radiosShown);
        QCOMPARE(child<QRadioButton>(w, "rbfix")->isChecked(), expected.fixChecked);
        QCOMPARE(child<QRadioButton>(w, "rbfix")->isEnabled(), expected.fixEnabled);
        QCOMPARE(child<QRadioButton>(w, "rbauto")->isEnabled(), expected.autoEnabled);
        QCOMPARE(child<QLineEdit>(w, "edtmaindnsserver")->isEnabled(), expected.dnsEnabled);
        QCOMPARE(child<QLabel>(w, "Label11")->isEnabled(), expected.dnsEnabled);
        QCOMPARE(child<QLineEdit>(w, "edtseconddnsserver")->isEnabled(), expected.dns2Enabled);
        QCOMPARE(child<QLabel>(w, "Label13")->isEnabled(), expected.dns2Enabled);
        QCOMPARE(child<QLineEdit>(w, "edtname")->isReadOnly(), expected.nameReadOnly);
        QCOMPARE(child<QLineEdit>(w, "edtname")->isEnabled(), expected.nameEnabled);
        QCOMPARE(!child<QLineEdit>(w, "edtwebversion")->isHidden(), expected.webVersionShown);
        QCOMPARE(!child<QLabel>(w, "lbl1")->isHidden(), expected.webVersionShown);
        QCOMPARE(child<QPushButton>(w, "SetUiDBtn")->isEnabled(), expected.setUidEnabled);
        QCOMPARE(child<QLineEdit>(w, "edtnetin")->text(), expected.inner);
        QCOMPARE(child<QLineEdit>(w, "edtnetout")->text(), expected.outer);
        // The outer open and check buttons are enabled exactly when an outer address is shown.
        QCOMPARE(child<QPushButton>(w, "btnopenout")->isEnabled(), !expected.outer.isEmpty());
        QCOMPARE(child<QPushButton>(w, "btncheckout")->isEnabled(), !expected.outer.isEmpty());

        // The values every family shows alike.
        QCOMPARE(child<QLineEdit>(w, "edtname")->text(), info.szName);
        // For rows that do not set Port, this compares against the port from the fixture's camera
        // helper.
        QCOMPARE(child<QSpinBox>(w, "httpport")->value(), int(info.Port));
        QCOMPARE(child<QLineEdit>(w, "edtip")->text(), info.szIP);
        QCOMPARE(child<QLineEdit>(w, "edtgateway")->text(), info.szGateway);
        QCOMPARE(child<QLineEdit>(w, "edtseconddnsserver")->text(), info.szDnsServer2);
        QCOMPARE(child<QLineEdit>(w, "lblMac")->text(), info.szMac);
        // Opening the inner address and choosing the card stay enabled for every family.
        QVERIFY(child<QPushButton>(w, "btnopenin")->isEnabled());
        QVERIFY(child<QComboBox>(w, "cmbCards")->isEnabled());
    }

    // A row is selected first so that every field holds a value; clearing the selection must then
    // empty or reset each field, not merely leave it untouched.
    void noSelectionDisablesEveryDetail()
    {
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        TDevInfo dask = camera(FamilyDask, QStringLiteral("00 1A 2B 3C 4D 02"), QStringLiteral("Lobby"),
                               QStringLiteral("192.168.1.21"));
        dask.szDDnsUser = QStringLiteral("lobby01");
        dask.szDDnsServer = QStringLiteral("ddns.example.net");
        selectSourceRow(w, addRow(w, dask));
        // Blanks of a MAC text show as zeros.
        QCOMPARE(child<QLineEdit>(w, "lblMac")->text(), QStringLiteral("0001A02B03C04D002"));

        // The loop below visits every descendant widget of every tab page, not only the direct
        // children, and reports the object name of any widget still enabled.
        clearSelection(w);
        QVERIFY(!w.selectedRecord());
        auto *pages = child<QTabWidget>(w, "PageControl1");
        for (int i = 0; i < pages->count(); ++i)
            for (QWidget *c : pages->widget(i)->findChildren<QWidget *>())
                QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
        QVERIFY(!child<QPushButton>(w, "btnapply")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "btnFill")->isEnabled());
        for (const char *name : {"edtname", "edtnetin", "edtnetout", "lblMac", "edDDnsPwd", "edVersion"})
            QVERIFY2(child<QLineEdit>(w, name)->text().isEmpty(), name);
        for (const char *name : {"edtip", "edtnetmask", "edtgateway", "edtmaindnsserver", "edtseconddnsserver"})
            QCOMPARE(child<QLineEdit>(w, name)->text(), QStringLiteral("0.0.0.0"));
    }

    void outerAddressGoesWithTheRowWithout()
    {
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        TDevInfo with = camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                               QStringLiteral("192.168.1.61"));
        with.szDDnsUser = QStringLiteral("door");
        with.szDDnsServer = QStringLiteral("x.example");
        TDevInfo without = with;
        without.szMac = QStringLiteral("00:50:C2:00:00:02");
        without.szDDnsServer.clear(); // a user alone is not enough
        const int a = addRow(w, with);
        const int b = addRow(w, without);
        selectSourceRow(w, a);
        QCOMPARE(child<QLineEdit>(w, "edtnetout")->text(), QStringLiteral("http://door.example"));
        selectSourceRow(w, b);
        QVERIFY(child<QLineEdit>(w, "edtnetout")->text().isEmpty());
        QVERIFY(!child<QPushButton>(w, "btnopenout")->isEnabled());
        QVERIFY(!child<QPushButton>(w, "btncheckout")->isEnabled());
    }

    // After Apply the camera answers with its new address: the access
    // addresses follow at once, while what the user typed stays.
    void accessAddressesFollowTheCamerasAnswer()
    {
        // The record is changed in place and announced with notifyRecordChanged, as a camera
        // answer would do. The inner address is rebuilt from the new szIP, while the name typed by
        // the user is not overwritten with the stored name.
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        const int row = addRow(w, camera(FamilyDask, QStringLiteral("00:11:22:33:44:01"), QStringLiteral("Door"),
                                         QStringLiteral("192.168.0.55")));
        selectSourceRow(w, row);
        QCOMPARE(child<QLineEdit>(w, "edtnetin")->text(), QStringLiteral("http://192.168.0.55"));
        child<QLineEdit>(w, "edtname")->setText(QStringLiteral("typed"));
        DeviceListModel *model = w.session()->model();
        model->record(row)->szIP = QStringLiteral("192.168.1.55");
        model->notifyRecordChanged(row);
        QCOMPARE(child<QLineEdit>(w, "edtnetin")->text(), QStringLiteral("http://192.168.1.55"));
        QCOMPARE(child<QLineEdit>(w, "edtname")->text(), QStringLiteral("typed"));
    }

    // The count below the list follows the rows, not only the search cycle.
    void countFollowsTheRows()
    {
        // Find empties the list first, so the label ends in 0 before any row is added. Only the
        // last character is checked, which leaves the label wording free.
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        w.btnsearchClick();
        auto *count = child<QLabel>(w, "lblDevNum");
        QVERIFY(count->text().endsWith(u'0'));
        // Six Dask rows with MACs ending 01 to 06 and addresses .61 to .66, added without any
        // search cycle.
        for (int i = 1; i <= 6; ++i)
            addRow(w, camera(FamilyDask, QStringLiteral("00:11:22:33:44:0%1").arg(i), QStringLiteral("cam"),
                             QStringLiteral("192.168.1.%1").arg(60 + i)));
        QVERIFY2(count->text().endsWith(u'6'), qPrintable(count->text()));
        // Removing a row directly from the model must update the label as well.
        w.session()->model()->removeRowAt(0);
        QVERIFY2(count->text().endsWith(u'5'), qPrintable(count->text()));
    }

    // cbbnettypeChange is called by the test after each setCurrentIndex instead of relying on a
    // signal. Index 1 (DHCP) disables the address, forces the auto radio and disables the fix
    // radio and the main DNS field.
    void networkTypeChoiceDrivesAddressAndDns()
    {
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        selectSourceRow(w, addRow(w, camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                            QStringLiteral("192.168.1.61"))));
        auto *type = child<QComboBox>(w, "cbbnettype");
        type->setCurrentIndex(1);
        w.cbbnettypeChange();
        QVERIFY(!child<QLineEdit>(w, "edtip")->isEnabled());
        QVERIFY(child<QRadioButton>(w, "rbauto")->isChecked());
        QVERIFY(!child<QRadioButton>(w, "rbfix")->isEnabled());
        QVERIFY(!child<QLineEdit>(w, "edtmaindnsserver")->isEnabled());

        // PPPoE leaves the DNS choice as it is.
        type->setCurrentIndex(0);
        w.cbbnettypeChange();
        QVERIFY(child<QRadioButton>(w, "rbauto")->isChecked());
        QVERIFY(!child<QLineEdit>(w, "edtip")->isEnabled());

        // Index 2 (fixed) enables the address and both DNS fields, checks the fix radio and
        // disables the auto radio.
        type->setCurrentIndex(2);
        w.cbbnettypeChange();
        QVERIFY(child<QLineEdit>(w, "edtip")->isEnabled());
        QVERIFY(child<QRadioButton>(w, "rbfix")->isChecked());
        QVERIFY(!child<QRadioButton>(w, "rbauto")->isEnabled());
        QVERIFY(child<QLineEdit>(w, "edtmaindnsserver")->isEnabled());
        QVERIFY(child<QLineEdit>(w, "edtseconddnsserver")->isEnabled());
    }

    // Camera answers are modelled by writing into a model record and calling deviceRecordChanged
    // with that record.
    void vornapAnswersReachOnlyTheSelectedCamera()
    {
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.Timer1()->stop();
        w.show();
        TDevInfo shop = camera(FamilyVornap, QStringLiteral("00:0A:0B:0C:0D:01"), QStringLiteral("Shop"),
                               QStringLiteral("192.168.1.51"));
        TDevInfo store = shop;
        store.szMac = QStringLiteral("00:0A:0B:0C:0D:02");
        const int a = addRow(w, shop);
        const int b = addRow(w, store);
        selectSourceRow(w, a);

        // record(a) returns the model's own record, so these writes change the row itself, and
        // deviceRecordChanged then shows them.
        PTDevInfo selected = w.session()->model()->record(a);
        selected->szVersion = QStringLiteral("V7.1");
        selected->szDDnsPwd = QStringLiteral("secret");
        selected->szPwd = QStringLiteral("W3.2");
        selected->szDDnsUser = QStringLiteral("shop");
        selected->szDDnsServer = QStringLiteral("srv.example");
        w.deviceRecordChanged(selected);
        QCOMPARE(child<QLineEdit>(w, "edVersion")->text(), QStringLiteral("V7.1"));
        QCOMPARE(child<QLineEdit>(w, "edDDnsPwd")->text(), QStringLiteral("secret"));
        // The web version field shows szPwd for this family.
        QCOMPARE(child<QLineEdit>(w, "edtwebversion")->text(), QStringLiteral("W3.2"));
        QCOMPARE(child<QLineEdit>(w, "edtnetout")->text(), QStringLiteral("http://shop.example"));
        QVERIFY(child<QPushButton>(w, "btnopenout")->isEnabled());

        // A late answer about the other camera leaves the pages alone.
        PTDevInfo other = w.session()->model()->record(b);
        other->szVersion = QStringLiteral("V9.9");
        // The update for row b is ignored because b is not selected, so the version field keeps
        // the selected camera's value.
        w.deviceRecordChanged(other);
        QCOMPARE(child<QLineEdit>(w, "edVersion")->text(), QStringLiteral("V7.1"));
    }
};

// QTEST_MAIN supplies main(), so this class runs as its own test executable.
QTEST_MAIN(TestAdvancedSelection)
#include "tst_advanced_selection.moc"
