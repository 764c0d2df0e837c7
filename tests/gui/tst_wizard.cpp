// The setup wizard without cameras: reaching it and leaving it, the five
// steps with Back and Next, the choice of a camera on step 2, the list's
// order, the IP step's one-key set and manual dialog, the Vornut boxes, the
// links and the cache-clearing commands.
#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "discovery/OneKeySet.h"
#include "i18n/Language.h"
#include "i18n/MainWindowTexts.h"
#include "i18n/WaitTexts.h"
#include "i18n/WizardTexts.h"
#include "platform/BroadcastTarget.h"
#include "platform/DetachedProcess.h"
#include "platform/Settings.h"
#include "support/FakeUserDialogs.h"
#include "support/SilentCamera.h"
#include "ui/advanced/AddressMarks.h"
#include "ui/advanced/BrowserOpen.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/CameraWait.h"
#include "ui/main/TfrmDev.h"
#include "ui/wizard/SetupWizard.h"
#include "ui/wizard/TfrmDNSSet.h"
#include "ui/wizard/TfrmManualSetIP.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QSpinBox>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QIcon>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

namespace {

QList<AdapterRecord> computerOn(const char *ip)
{
    return {AdapterRecord{QStringLiteral("eth0"), QStringLiteral("192.168.1.1"), QLatin1String(ip),
                          QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.2"), QStringLiteral("8.8.4.4")}};
}

TDevInfo camera(qint32 family, const char *mac, const char *name, const char *ip)
{
    TDevInfo i;
    i.nDevType = family;
    i.szMac = QLatin1String(mac);
    i.szName = QLatin1String(name);
    i.szIP = QLatin1String(ip);
    i.szSubMask = QStringLiteral("255.255.255.0");
    i.szGateway = QStringLiteral("192.168.0.1");
    i.szDnsServer = QStringLiteral("192.168.0.1");
    i.Port = 81;
    i.szDDnsUser = QStringLiteral("ab1234");
    i.szDDnsServer = QStringLiteral("ddns.example.net");
    i.nCnt = 5;
    return i;
}

// Appends the camera to the wizard session's source model as a long-form row and hands the model
// ownership of a heap copy of the record. It returns the source row, which callers must map
// through the view's sort proxy before selecting.
int addRow(TfrmDev &w, const TDevInfo &info)
{
    DeviceListModel *model = w.wizardSession()->model();
    return model->appendRow(QStringLiteral("Cam"), DeviceListModel::subItemsFor(info, RowForm::Long),
                            std::make_unique<TDevInfo>(info));
}

QTreeView *lvdata(TfrmDev &w)
{
    return w.control<QTreeView>(QStringLiteral("lvdata"));
}

// Maps the source row through the proxy because after a column sort the view's order differs from
// arrival order. It replaces any earlier selection with the whole row, which is what Next on step
// 2 takes as the chosen camera.
void selectSourceRow(TfrmDev &w, int row)
{
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(lvdata(w)->model());
    lvdata(w)->selectionModel()->select(proxy->mapFromSource(w.wizardSession()->model()->index(row, 0)),
                                        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// Reads through the view's own model, the proxy, so the result is in displayed order rather than
// arrival order.
QStringList shownColumn(TfrmDev &w, int column)
{
    QStringList out;
    QAbstractItemModel *m = lvdata(w)->model();
    for (int r = 0; r < m->rowCount(); ++r)
        out.append(m->index(r, column).data().toString());
    return out;
}

// The client area stacks one panel per step or mode, so its current widget tells which one the
// window shows.
QWidget *currentPanel(TfrmDev &w)
{
    auto *stack = qobject_cast<QStackedLayout *>(w.findChild<QWidget *>(QStringLiteral("clientArea"))->layout());
    return stack->currentWidget();
}

// Switches the window's language as the list does, without storing the
// choice: tests running beside this one read the same settings.
void useLanguage(TfrmDev &w, const char *code)
{
    // The code is set before the window and the advanced window are retranslated, so anything they
    // look up while applying reads the new language.
    lang::setCurrentCode(QLatin1String(code));
    w.ApplyLan(QLatin1String(code));
    if (TfrmDevFinder *finder = w.advancedWindow())
        finder->TransFerLan(QLatin1String(code));
}

QString edit(TfrmDev &w, const char *name)
{
    return w.control<QLineEdit>(QLatin1String(name))->text();
}

QString button(TfrmDev &w, const char *name)
{
    return w.control<QPushButton>(QLatin1String(name))->text();
}

} // namespace

// Qt Test fixture: initTestCase runs once before all tests, and init and cleanup run around each
// test function. Both windows and dialogs report to the fake dialogs and to the two capture hooks
// installed below.
class TestWizard : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeUserDialogs> m_dialogs;
    // Addresses handed to the web-address opener hook, in click order.
    QStringList m_opened;
    // Each detached start, recorded as the program followed by its arguments.
    QList<QStringList> m_commands;

    // A window showing the wizard's first step, on a computer at ip.
    std::unique_ptr<TfrmDev> openWizard(const char *ip = "192.168.1.10")
    {
        // The start mode is set before show so the first panel shown is the wizard's step 1.
        auto w = std::make_unique<TfrmDev>();
        w->setComputerAdapters(computerOn(ip));
        w->setStartMode(TfrmDev::StartMode::Wizard);
        w->show();
        // A helper that returns a value cannot use QVERIFY, whose failure path is a bare return,
        // so it aborts the whole run instead.
        if (!QTest::qWaitForWindowExposed(w.get()))
            qFatal("window not shown");
        useLanguage(*w, "ENU"); // every start is in the build's language
        return w;
    }

    // Steps 1 and 2 walked with this camera chosen: the window shows step 3.
    std::unique_ptr<TfrmDev> atIpStep(const TDevInfo &info, const char *computerIp = "192.168.1.10")
    {
        // The first Next leads to the list. The camera is added and selected there, and the second
        // Next takes it as the chosen camera.
        auto w = openWizard(computerIp);
        w->btnNextClick();
        selectSourceRow(*w, addRow(*w, info));
        w->btnNextClick();
        // A failure here ends the run for the same reason as in openWizard.
        if (w->wizardStep() != 3)
            qFatal("not on step 3");
        return w;
    }

private slots:
    void initTestCase()
    {
        // Qt's test mode sends settings and standard paths to test locations instead of the user's
        // own.
        QStandardPaths::setTestModeEnabled(true);
        initSettingsIdentity();
        // Starts from an empty settings store so no stored choice from an earlier run affects the
        // steps.
        QSettings().clear();
        settings::DdnsDomainSuffix.set(QStringLiteral(".ddns.test"));
        // Points the broadcast target at the loopback broadcast address rather than a real
        // interface's.
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
        // Clicks on links are collected in m_opened, so tests compare exact addresses instead of
        // opening a browser.
        setWebAddressOpener([this](const QString &a) { m_opened.append(a); });
        // Each detached start is collected as one list, so the cache test can compare the commands
        // and their arguments.
        setDetachedStarter([this](const QString &p, const QStringList &args) { m_commands.append(QStringList{p} + args); });
    }

    void init()
    {
        // A fresh fake per test: messages, prompts and queued logins from one test never reach the
        // next.
        m_dialogs = std::make_unique<FakeUserDialogs>();
        m_opened.clear();
        m_commands.clear();
        // Several tests switch the current code; each test begins in ENU.
        lang::setCurrentCode(QStringLiteral("ENU"));
    }

    void cleanup() { m_dialogs.reset(); }

    // Without a start mode the window opens on the advanced panel, and the mode button leads to
    // the choice between wizard and advanced mode.
    void modeButtonLeadsToTheWizardAndBack()
    {
        TfrmDev w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        useLanguage(w, "ENU");
        QCOMPARE(currentPanel(w), w.control(QStringLiteral("pnladvance")));
        QVERIFY(!w.control(QStringLiteral("btnmode"))->isHidden());
        QCOMPARE(button(w, "btnmode"), QStringLiteral("&Mode"));

        // One click to the mode choice: its caption shows in the top band,
        // and Find/Apply rest while the advanced window is covered.
        QTest::mouseClick(w.control(QStringLiteral("btnmode")), Qt::LeftButton);
        QCOMPARE(currentPanel(w), w.control(QStringLiteral("Panel5")));
        QCOMPARE(w.control<QLabel>(QStringLiteral("Label1"))->text(), QStringLiteral("Select Mode"));
        // On the mode choice Back has nothing to go to and stays disabled.
        QVERIFY(!w.control(QStringLiteral("btnprev"))->isEnabled());

        QTest::mouseClick(w.control(QStringLiteral("btnwizard")), Qt::LeftButton);
        QCOMPARE(w.wizardStep(), 1);
        QVERIFY(!w.isAdvancedMode());
        QCOMPARE(currentPanel(w), w.control(QStringLiteral("pnlconnect")));

        // And back: mode choice, Advance Mode, the same advanced window.
        TfrmDevFinder *finder = w.advancedWindow();
        QTest::mouseClick(w.control(QStringLiteral("btnmode")), Qt::LeftButton);
        QTest::mouseClick(w.control(QStringLiteral("btnadvance")), Qt::LeftButton);
        QVERIFY(w.isAdvancedMode());
        // Step 0 stands for advanced mode, where no wizard step is shown.
        QCOMPARE(w.wizardStep(), 0);
        QCOMPARE(w.advancedWindow(), finder);
        QCOMPARE(currentPanel(w), w.control(QStringLiteral("pnladvance")));
        // The same two buttons serve as Back/Next in the wizard and as Find/Apply in advanced
        // mode, and their captions are switched back.
        QCOMPARE(button(w, "btnprev"), QStringLiteral("&Find"));
        QCOMPARE(button(w, "btnNext"), QStringLiteral("&Apply"));
        QVERIFY(w.control(QStringLiteral("btnNext"))->isEnabled());
        QVERIFY(w.control(QStringLiteral("Label1"))->isHidden());
        // The list refresh timer runs only on step 2, so it must be stopped here.
        QVERIFY(!w.wizardTimer()->isActive());
        w.close();
    }

    void stepsInOrderWithBackAndNext()
    {
        auto w = openWizard();
        const MainWindowMessages &m = w->messages();
        // Indexed by step - 1, like panels below.
        const QString captions[] = {m.strfirst, m.strsec, m.strthird, m.strforth, m.strfifth};
        const char *const panels[] = {"pnlconnect", "pnlsearch", "pnlsetip", "pnlcheckdns", "pnlport"};
        auto *label1 = w->control<QLabel>(QStringLiteral("Label1"));
        auto *back = w->control<QPushButton>(QStringLiteral("btnprev"));

        QCOMPARE(w->wizardStep(), 1);
        // The expected caption contains a full-width colon, and the comparison is exact.
        QCOMPARE(label1->text(), QStringLiteral("Step 1：Connect cable"));
        QCOMPARE(back->text(), QStringLiteral("< &Back"));
        QVERIFY(!back->isEnabled());
        QCOMPARE(button(*w, "btnNext"), QStringLiteral("&Next >"));

        w->btnNextClick();
        // A camera is chosen before the loop because Next from step 2 refuses to advance without a
        // selection.
        selectSourceRow(*w, addRow(*w, camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55")));
        for (int step = 2; step <= 5; ++step) {
            QCOMPARE(w->wizardStep(), step);
            QCOMPARE(currentPanel(*w), w->control(QLatin1String(panels[step - 1])));
            QCOMPARE(label1->text(), captions[step - 1]);
            // The list refreshes only on its own step.
            QCOMPARE(w->wizardTimer()->isActive(), step == 2);
            QVERIFY(back->isEnabled());
            // The walk stops on 5 because Next there is Finish, which opens a question box.
            if (step < 5)
                w->btnNextClick();
        }
        // No box was shown anywhere between steps 1 and 5.
        QVERIFY(m_dialogs->messages.isEmpty());
        QCOMPARE(button(*w, "btnNext"), QStringLiteral("&Finish"));

        // Back walks 4, 3, 2, 1, and the timer is on again only when the list step returns.
        for (int step = 4; step >= 1; --step) {
            w->btnprevClick();
            QCOMPARE(w->wizardStep(), step);
            QCOMPARE(label1->text(), captions[step - 1]);
            QCOMPARE(w->wizardTimer()->isActive(), step == 2);
        }
        w->btnprevClick(); // nothing before the first step
        QCOMPARE(w->wizardStep(), 1);
        w->close();
        // Closing the window stops the list refresh as well.
        QVERIFY(!w->wizardTimer()->isActive());
    }

    void finishAsksForAnotherCamera()
    {
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55"));
        // showStep jumps straight to the last step without walking 4.
        w->showStep(5);
        m_dialogs->answerYes = true;
        w->btnNextClick();
        // Finish asks with strfinish. Yes returns to the list with its rows cleared, ready for
        // another camera.
        QCOMPARE(m_dialogs->messages.last().text, w->messages().strfinish);
        QCOMPARE(w->wizardStep(), 2);
        QCOMPARE(w->wizardSession()->model()->rowCount(), 0);
        m_dialogs->answerYes = false;
        w->showStep(5);
        w->btnNextClick();
        // No leaves the wizard for the advanced panel.
        QVERIFY(w->isAdvancedMode());
        QCOMPARE(currentPanel(*w), w->control(QStringLiteral("pnladvance")));
    }

    void nextFromStep2NeedsACamera()
    {
        auto w = openWizard();
        w->btnNextClick();
        // The row is added but not selected, so the next Next must be refused.
        const int row = addRow(*w, camera(FamilyDaskom, "00:2B:3C:4D:5E:01", "Yard", "192.168.0.60"));
        w->btnNextClick();
        QCOMPARE(w->wizardStep(), 2);
        QCOMPARE(m_dialogs->messages.size(), 1);
        // Refused with the navigation text needSelection and still on step 2.
        QCOMPARE(m_dialogs->messages.first().text, wizardNavTextsFor(QStringLiteral("ENU")).needSelection);

        selectSourceRow(*w, row);
        w->btnNextClick();
        QCOMPARE(w->wizardStep(), 3);
        // Data() holds the chosen camera, and the step's fields are filled from it.
        QCOMPARE(w->Data().szMac, QStringLiteral("00:2B:3C:4D:5E:01"));
        // The steps show the chosen camera and the computer's adapter.
        QCOMPARE(edit(*w, "edtip"), QStringLiteral("192.168.0.60"));
        QCOMPARE(edit(*w, "edtport"), QStringLiteral("81"));
        QCOMPARE(edit(*w, "edtsubmask"), QStringLiteral("255.255.255.0"));
        QCOMPARE(edit(*w, "edtgateway"), QStringLiteral("192.168.0.1"));
        QCOMPARE(edit(*w, "edtdnsserver"), QStringLiteral("192.168.0.1"));
        QCOMPARE(edit(*w, "edturlin"), QStringLiteral("http://192.168.0.60:81"));
        // Another subnet than the computer's: the camera cannot be opened yet.
        QCOMPARE(w->control<QLabel>(QStringLiteral("lblhint"))->text(), w->messages().strlblhintf);
        QCOMPARE(edit(*w, "edtmachineno"), QStringLiteral("ab1234"));
        QCOMPARE(edit(*w, "edtserver"), QStringLiteral("ddns.example.net"));
        QCOMPARE(edit(*w, "edt3"), QStringLiteral("http://192.168.0.60:81"));
        QCOMPARE(edit(*w, "edt1"), QStringLiteral("192.168.0.60"));
        QCOMPARE(edit(*w, "edt2"), QStringLiteral("81"));
        // The router field shows the computer adapter's gateway, not the camera's 192.168.0.1.
        QCOMPARE(edit(*w, "edtroute"), QStringLiteral("192.168.1.1"));
        QCOMPARE(edit(*w, "edtouturl"), QStringLiteral("http://ab1234.example.net"));
        QCOMPARE(edit(*w, "edturl"), QStringLiteral("http://192.168.0.60:81"));
    }

    void reachableCameraGetsTheOpenHint()
    {
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.1.55"));
        QCOMPARE(w->control<QLabel>(QStringLiteral("lblhint"))->text(), w->messages().strlblhints);
        QCOMPARE(w->control<QLabel>(QStringLiteral("lbl22"))->text(), w->messages().strlbl22s);
    }

    void sortingByColumn()
    {
        auto w = openWizard();
        w->btnNextClick();
        addRow(*w, camera(FamilyDask, "00:00:00:00:00:01", "bravo", "192.168.1.9"));
        addRow(*w, camera(FamilyDask, "00:00:00:00:00:02", "Alpha", "192.168.1.10"));
        addRow(*w, camera(FamilyDask, "00:00:00:00:00:03", "charlie", "192.168.1.100"));
        // The arrival order is kept so the fourth-column sort can be checked against it.
        const QStringList arrival = shownColumn(*w, 1);

        w->lvdataColumnClick(2); // a new column sorts ascending
        QCOMPARE(shownColumn(*w, 2), (QStringList{"192.168.1.9", "192.168.1.10", "192.168.1.100"}));
        w->lvdataColumnClick(2); // the same column again reverses
        QCOMPARE(shownColumn(*w, 2), (QStringList{"192.168.1.100", "192.168.1.10", "192.168.1.9"}));
        w->lvdataColumnClick(1); // names ignore case
        QCOMPARE(shownColumn(*w, 1), (QStringList{"Alpha", "bravo", "charlie"}));
        // From the fourth column on every row compares equal.
        w->lvdataColumnClick(3);
        // Only the row count is checked, since equal rows leave no order to compare.
        QCOMPARE(shownColumn(*w, 1).size(), arrival.size());
        // Clicking a header does the same.
        QTest::mouseClick(lvdata(*w)->header()->viewport(), Qt::LeftButton, {},
                          QPoint(lvdata(*w)->header()->sectionViewportPosition(2) + 5, 5));
        QCOMPARE(shownColumn(*w, 2), (QStringList{"192.168.1.9", "192.168.1.10", "192.168.1.100"}));
    }

    void oneKeyMovesIntoTheComputersSubnet_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("cameraIp");
        QTest::addColumn<QString>("computerIp");
        // The password the login prompt is expected to open with for this family.
        QTest::addColumn<QString>("prefill");
        QTest::newRow("dask") << int(FamilyDask) << "192.168.0.55" << "192.168.1.10" << "";
        QTest::newRow("vornir, default password") << int(FamilyVornir) << "10.0.5.7" << "192.168.1.10" << "plumo";
    }

    void oneKeyMovesIntoTheComputersSubnet()
    {
        QFETCH(int, family);
        QFETCH(QString, cameraIp);
        QFETCH(QString, computerIp);
        QFETCH(QString, prefill);
        auto w = atIpStep(camera(family, "00:11:22:33:44:55", "Door", qPrintable(cameraIp)), qPrintable(computerIp));
        // A padded answer is queued for the login prompt. The prompt record checked below holds
        // the values the prompt opened with, not this answer.
        m_dialogs->logins.push_back({QStringLiteral(" admin "), QStringLiteral(" pw ")});
        w->btnQsetClick();
        QCOMPARE(m_dialogs->prompts.size(), 1);
        QCOMPARE(m_dialogs->prompts.first().user, QStringLiteral("admin"));
        // The password field's opening value depends on the family: empty for the first row, the
        // given text for the second.
        QCOMPARE(m_dialogs->prompts.first().password, prefill);
        // The proposed address comes from proposeOneKey for the same pair, while MAC and mask
        // carry over unchanged from the chosen camera.
        QCOMPARE(w->newData().szIP, proposeOneKey(cameraIp, computerIp).newIp);
        QCOMPARE(w->newData().szMac, w->Data().szMac);
        QCOMPARE(w->newData().szSubMask, w->Data().szSubMask);
    }

    void oneKeyWithNothingToChange()
    {
        // A camera already in the computer's subnet gives one-key nothing to change.
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.1.55"));
        w->btnQsetClick();
        // No login is asked for; a single warning with strqhint is shown, and no new address is
        // proposed.
        QVERIFY(m_dialogs->prompts.isEmpty());
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first().text, w->messages().strqhint);
        QCOMPARE(m_dialogs->messages.first().icon, QMessageBox::Warning);
        QVERIFY(w->newData().szIP.isEmpty());
    }

    void oneKeyCancelledSendsNothing()
    {
        // No login is queued, so the fake prompt is answered as cancelled.
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55"));
        w->btnQsetClick(); // no login answer: cancelled
        // The prompt was shown once, but no message follows and the button stays usable.
        QCOMPARE(m_dialogs->prompts.size(), 1);
        QVERIFY(m_dialogs->messages.isEmpty());
        QVERIFY(w->control(QStringLiteral("btnQset"))->isEnabled());
    }

    void manualDialogCopyButtons()
    {
        lang::setCurrentCode(QStringLiteral("ENU"));
        TDevInfo cam = camera(FamilyVornut, "00:11:22:33:44:55", "Door", "10.0.5.7");
        // The dialog takes the camera and the computer's adapter. The edt2–edt8 fields show the
        // adapter's address, mask, gateway and DNS.
        TfrmManualSetIP dialog(cam, computerOn("192.168.1.10").first());
        auto e = [&dialog](const char *name) { return dialog.findChild<QLineEdit *>(QLatin1String(name)); };
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Set IP by Manual"));
        QCOMPARE(e("edt2")->text(), QStringLiteral("192.168.1.10"));
        QCOMPARE(e("edt4")->text(), QStringLiteral("255.255.255.0"));
        QCOMPARE(e("edt6")->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(e("edt8")->text(), QStringLiteral("192.168.1.2"));

        dialog.btn1Click(); // only the third number
        QCOMPARE(e("edtip")->text(), QStringLiteral("10.0.1.7"));
        QCOMPARE(e("edtsubmask")->text(), QStringLiteral("255.255.255.0"));
        QCOMPARE(e("edtgateway")->text(), QStringLiteral("192.168.0.1"));
        e("edtip")->setText(QStringLiteral("172.16.9.44"));
        dialog.btn5Click();
        QCOMPARE(e("edtip")->text(), QStringLiteral("172.16.1.44"));
        QCOMPARE(e("edtgateway")->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(e("edtdnsserver")->text(), QStringLiteral("192.168.1.2"));

        dialog.findChild<QSpinBox *>(QStringLiteral("seport"))->setValue(8080);
        // OK accepts the dialog. NData carries the edited address, port and gateway, while other
        // fields, checked on the serial, come from the camera.
        dialog.btnokClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.NData().szIP, QStringLiteral("172.16.1.44"));
        QCOMPARE(dialog.NData().Port, quint16(8080));
        QCOMPARE(dialog.NData().szGateway, QStringLiteral("192.168.1.1"));
        QCOMPARE(dialog.NData().szSN, cam.szSN);
    }

    void manualDialogRefusesAMalformedAddress()
    {
        TfrmManualSetIP dialog(camera(FamilyDask, "00:11:22:33:44:55", "Door", "10.0.5.7"),
                               computerOn("192.168.1.10").first());
        dialog.show();
        auto *ip = dialog.findChild<QLineEdit *>(QStringLiteral("edtip"));
        ip->clear();
        // The address is emptied first so that OK meets a malformed address.
        dialog.btn1Click(); // an emptied address stays malformed
        // OK is refused: the dialog stays open and one message names the current IP field. After a
        // well-formed address it accepts.
        dialog.btnokClick();
        QVERIFY(dialog.isVisible());
        QCOMPARE(m_dialogs->messages.size(), 1);
        QVERIFY(m_dialogs->messages.first().text.contains(QLatin1String("Current IP")));
        ip->setText(QStringLiteral("10.0.5.8"));
        dialog.btnokClick();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }

    void manualDialogTextsInEveryLanguage()
    {
        // Each non-English code must give its own caption from manualSetIpTextsFor rather than the
        // English one.
        for (const char *code : {"CHS", "KOREA", "TKY", "Rus"}) {
            lang::setCurrentCode(QLatin1String(code));
            TfrmManualSetIP dialog(camera(FamilyDask, "00:11:22:33:44:55", "Door", "10.0.5.7"),
                                   computerOn("192.168.1.10").first());
            QCOMPARE(dialog.windowTitle(), manualSetIpTextsFor(QLatin1String(code)).caption);
            QVERIFY(dialog.windowTitle() != QLatin1String("Set IP by Manual"));
        }
    }

    void vornutBoxes_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<int>("boxes");
        QTest::addColumn<int>("icon");
        // A 200 reply gives one box without an icon, a 401 gives one critical box, and any other
        // status gives none.
        QTest::newRow("accepted") << "CTP/1.0 200 OK\r\nCSeq: 1\r\n" << 1 << int(QMessageBox::NoIcon);
        QTest::newRow("wrong login") << "CTP/1.0 401 Unauthorized\r\n" << 1 << int(QMessageBox::Critical);
        QTest::newRow("anything else") << "CTP/1.0 500 Internal Error\r\n" << 0 << 0;
    }

    void vornutBoxes()
    {
        QFETCH(QString, reply);
        QFETCH(int, boxes);
        QFETCH(int, icon);
        // Korean is set before the window is built, so the box caption is checked in Korean.
        lang::setCurrentCode(QStringLiteral("KOREA"));
        TfrmDev w;
        w.vornutConfirmation(reply);
        QCOMPARE(m_dialogs->messages.size(), boxes);
        if (boxes) {
            QCOMPARE(int(m_dialogs->messages.first().icon), icon);
            QCOMPARE(m_dialogs->messages.first().caption, QStringLiteral("알림"));
            // Success shows strVornutshint and failure strVornutfhint.
            QCOMPARE(m_dialogs->messages.first().text,
                     icon == int(QMessageBox::NoIcon) ? w.messages().strVornutshint : w.messages().strVornutfhint);
        }
    }

    void linksOpenTheirAddresses()
    {
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55"));
        // Clicked in this order: the camera's inside URL, the router, the outside URL, then the
        // camera URL twice more.
        for (const char *link : {"lbl21", "lbl30", "lbl31", "lbl32", "lbl38"})
            QTest::mouseClick(w->control(QLatin1String(link)), Qt::LeftButton);
        QCOMPARE(m_opened, (QStringList{"http://192.168.0.55:81", "http://192.168.1.1", "http://ab1234.example.net",
                                        "http://192.168.0.55:81", "http://192.168.0.55:81"}));
    }

    void cacheButtonStartsTheLinuxCommands()
    {
        // The cache button is hidden, yet its handler still runs when called directly.
        TfrmDev w;
        QVERIFY(w.control(QStringLiteral("ClsBtn"))->isHidden());
        w.ClsBtnClick();
        // Two detached commands in order: the neighbour (ARP) table flush and the systemd-resolved
        // cache flush.
        QCOMPARE(m_commands, (QList<QStringList>{{"ip", "neigh", "flush", "all"}, {"resolvectl", "flush-caches"}}));
    }

    void outsideCheckWithoutAnAddressFails()
    {
        TDevInfo cam = camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55");
        // Without a DDNS user the outside URL stays empty and the check cannot connect.
        cam.szDDnsUser.clear();
        auto w = atIpStep(cam);
        w->showStep(5);
        QVERIFY(edit(*w, "edtouturl").isEmpty());
        w->btncheckClick();
        // The text is compared exactly, including the tab, the full-width comma and the missing
        // space before the server name.
        QCOMPARE(w->control<QPlainTextEdit>(QStringLiteral("mmoinfo"))->toPlainText(),
                 QStringLiteral("Checking...\tFailed，Can not connect the serverddns.example.net"));
    }

    void outsideCheckConnects()
    {
        // A listener on loopback stands for the camera behind the router.
        QTcpServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55"));
        w->showStep(5);
        auto *url = w->control<QLineEdit>(QStringLiteral("edtouturl"));
        auto *memo = w->control<QPlainTextEdit>(QStringLiteral("mmoinfo"));
        // The outside URL is pointed at the listener's port on 127.0.0.1.
        url->setText(QStringLiteral("http://127.0.0.1:%1").arg(server.serverPort()));
        w->btncheckClick();
        // The check runs asynchronously: right after the click only the opening text is shown and
        // the button is disabled.
        QCOMPARE(memo->toPlainText(), QStringLiteral("Checking...\t"));
        QVERIFY(!w->control(QStringLiteral("btncheck"))->isEnabled()); // one check at a time
        QTRY_COMPARE_WITH_TIMEOUT(memo->toPlainText(), QStringLiteral("Checking...\tSuccessfully"), 15000);
        QVERIFY(w->control(QStringLiteral("btncheck"))->isEnabled());

        // Once the listener closes, the same port refuses the connection and the check reports
        // Failed.
        const quint16 closedPort = server.serverPort();
        server.close();
        url->setText(QStringLiteral("http://127.0.0.1:%1").arg(closedPort));
        w->btncheckClick();
        QTRY_VERIFY_WITH_TIMEOUT(memo->toPlainText().contains(QLatin1String("Failed")), 15000);
    }

    void listMarksCamerasOutsideTheSubnetAndConflicts()
    {
        // The computer is at 192.168.1.10/24.
        auto w = openWizard();
        w->btnNextClick();
        const int foreign = addRow(*w, camera(FamilyDask, "00:11:22:33:44:01", "Factory", "192.168.0.55"));
        const int twinA = addRow(*w, camera(FamilyDask, "00:11:22:33:44:02", "Twin A", "192.168.1.71"));
        const int twinB = addRow(*w, camera(FamilyVornir, "00:11:22:33:44:03", "Twin B", "192.168.1.71"));
        const int fine = addRow(*w, camera(FamilyDask, "00:11:22:33:44:04", "Fine", "192.168.1.72"));
        auto *proxy = qobject_cast<QSortFilterProxyModel *>(lvdata(*w)->model());
        const auto cell = [&](int row, int column) {
            return proxy->mapFromSource(w->wizardSession()->model()->index(row, column));
        };
        // A mark is any icon in the address column's decoration role.
        const auto marked = [&](int row) { return !cell(row, 2).data(Qt::DecorationRole).value<QIcon>().isNull(); };
        // The marks come after the list has settled, so the first check is retried until they
        // appear.
        QTRY_VERIFY(marked(foreign));
        QVERIFY(marked(twinA) && marked(twinB));
        QVERIFY(!marked(fine));
        // The foreign row's tooltip names the computer's subnet, and each twin's tooltip names the
        // other twin's MAC.
        QVERIFY(cell(foreign, 0).data(Qt::ToolTipRole).toString().contains(QLatin1String("192.168.1.0/24")));
        QVERIFY(cell(twinA, 1).data(Qt::ToolTipRole).toString().contains(QLatin1String("00:11:22:33:44:03")));
        // In the window's language.
        useLanguage(*w, "Rus");
        // Retranslating the window also retranslates the tooltips already on the rows.
        QVERIFY2(cell(foreign, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("подсети")),
                 qPrintable(cell(foreign, 0).data(Qt::ToolTipRole).toString()));
        w->close();
    }

    void modeButtonRestsOnTheModeChoice()
    {
        auto w = openWizard();
        auto *btnmode = w->control<QPushButton>(QStringLiteral("btnmode"));
        QVERIFY(btnmode->isEnabled());
        w->btnmodeClick();
        // The mode button is disabled while the mode choice is shown and enabled again once a mode
        // is picked.
        QVERIFY(!btnmode->isEnabled());
        w->btnwizardClick();
        QVERIFY(btnmode->isEnabled());
        w->close();
    }

    void manualDialogTabsThroughTheReadOnlyFieldsLast()
    {
        for (const char *code : {"ENU", "Rus"}) {
            lang::setCurrentCode(QLatin1String(code));
            TDevInfo cam = camera(FamilyDask, "00:11:22:33:44:55", "Door", "10.0.5.7");
            cam.szSubMask = QStringLiteral("255.255.255.0");
            AdapterRecord adapter = computerOn("192.168.1.10").first();
            // The longest dotted mask is set so the width check below is made against the widest
            // address.
            adapter.mask = QStringLiteral("255.255.255.255");
            TfrmManualSetIP dialog(cam, adapter);
            dialog.show();
            QVERIFY(QTest::qWaitForWindowExposed(&dialog));
            QStringList order;
            QWidget *w = dialog.findChild<QLineEdit *>(QStringLiteral("edtip"));
            // Follows the focus chain from edtip until it comes back round, stopping after 40
            // widgets. Only visible, tab-focusable, named widgets outside Qt's own "qt_" internals
            // are kept.
            for (int i = 0; i < 40 && !order.contains(w->objectName()); ++i) {
                if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && !w->objectName().isEmpty()
                    && !w->objectName().startsWith(QLatin1String("qt_")))
                    order.append(w->objectName());
                w = w->nextInFocusChain();
            }
            const qsizetype cancel = order.indexOf(QStringLiteral("btncancel"));
            // Cancel must appear after the first field, and the four read-only adapter fields must
            // come after Cancel.
            QVERIFY2(cancel > 0, qPrintable(order.join(u' ')));
            for (const char *readOnly : {"edt2", "edt4", "edt6", "edt8"})
                QVERIFY2(order.indexOf(QLatin1String(readOnly)) > cancel, qPrintable(order.join(u' ')));
            QCOMPARE(order.first(), QStringLiteral("edtip"));
            // Every address shows whole, from its start.
            for (const char *name : {"edtip", "edtsubmask", "edt2", "edt4", "edt6", "edt8"}) {
                auto *e = dialog.findChild<QLineEdit *>(QLatin1String(name));
                QVERIFY2(e->width() >= e->fontMetrics().horizontalAdvance(QStringLiteral("255.255.255.255")), name);
                QCOMPARE(e->cursorPosition(), 0);
            }
            QVERIFY(dialog.grab().save(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR "/manual_%1.png").arg(QLatin1String(code))));
        }
    }

    void redetectShowsItsWaitAndCanBeCancelled()
    {
        // A DDNS service that takes the connection and never answers.
        QTcpServer silent;
        QVERIFY(silent.listen(QHostAddress(QStringLiteral("127.0.0.1")), 808));
        // Guarded pointers read as null once a socket is deleted, and the closing check below
        // accepts that.
        QList<QPointer<QTcpSocket>> peers;
        connect(&silent, &QTcpServer::newConnection, this, [&]() {
            while (QTcpSocket *s = silent.nextPendingConnection())
                peers.append(s);
        });
        auto w = atIpStep(camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55"));
        w->showStep(4);
        w->control<QLineEdit>(QStringLiteral("edtserver"))->setText(QStringLiteral("127.0.0.1"));
        // The wait widget belongs to the step 4 panel.
        auto *wait = w->control(QStringLiteral("pnlcheckdns"))->findChild<CameraWait *>();
        QVERIFY(wait);
        auto *memo = w->control<QPlainTextEdit>(QStringLiteral("mmo1"));
        auto *btn1 = w->control<QPushButton>(QStringLiteral("btn1"));

        w->btn1Click();
        QTRY_VERIFY(wait->isVisible());
        QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("cameraWaitText"))->text(),
                 QStringLiteral("Waiting for the camera…"));
        QCOMPARE(memo->toPlainText(), w->messages().strcheckdns1); // never an empty memo
        // The test waits until the service holds the connection, so Cancel meets an open exchange.
        QTRY_COMPARE(peers.size(), 1);
        QTest::mouseClick(wait->findChild<QPushButton *>(QStringLiteral("cameraWaitCancel")), Qt::LeftButton);
        // Cancel restores everything: the wait is hidden, btn1 is enabled, no override cursor
        // remains and the memo ends with the cancel text.
        QVERIFY(!wait->isVisible());
        QVERIFY(btn1->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY2(memo->toPlainText().endsWith(QLatin1String("Cancelled: the camera's answer is no longer awaited.")),
                 qPrintable(memo->toPlainText()));
        // The exchange itself ended: the service sees the connection close.
        QTRY_VERIFY(!peers.first() || peers.first()->state() != QAbstractSocket::ConnectedState);

        // Silent until the overall limit.
        wait->setLimitMs(400);
        w->btn1Click();
        QTRY_VERIFY(wait->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(btn1->isEnabled(), 5000);
        // The limit ends the exchange with "stopped answering" in the memo, and the cursor is
        // restored again.
        QVERIFY2(memo->toPlainText().contains(QLatin1String("stopped answering")), qPrintable(memo->toPlainText()));
        QVERIFY(!QApplication::overrideCursor());
        w->close();
    }

    // The one-key set against a camera that takes the connection and says
    // nothing (or drips): the wait shows under the buttons, Cancel closes
    // the exchange and nothing more reaches the camera, and a silent camera
    // ends at the overall limit; each end is told under the camera's name.
    void oneKeyShowsItsWaitAndCanBeCancelled_data()
    {
        QTest::addColumn<bool>("drips");
        QTest::newRow("silent") << false;
        QTest::newRow("dripping") << true;
    }

    void oneKeyShowsItsWaitAndCanBeCancelled()
    {
        QFETCH(bool, drips);
        SilentCamera silent(drips);
        // The camera points at the silent camera's loopback port, so step 3 targets it.
        TDevInfo info = camera(FamilyDaskir, "00:11:22:33:44:66", "Door", "127.0.0.1");
        info.Port = silent.port();
        auto w = atIpStep(info);
        // The wait widget belongs to the step 3 panel.
        auto *wait = w->control(QStringLiteral("pnlsetip"))->findChild<CameraWait *>();
        QVERIFY(wait);
        auto *btnQset = w->control<QPushButton>(QStringLiteral("btnQset"));

        // A queued login lets the prompt pass straight to the exchange.
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("pw")});
        w->btnQsetClick();
        // The wait shows and the button is disabled right away, before any reply.
        QVERIFY(wait->isVisible());
        QVERIFY(!btnQset->isEnabled());
        // The test waits until the camera has received bytes, so Cancel interrupts an exchange
        // already under way.
        QTRY_VERIFY(silent.received() > 0);
        QTest::mouseClick(wait->findChild<QPushButton *>(QStringLiteral("cameraWaitCancel")), Qt::LeftButton);
        QVERIFY(!wait->isVisible());
        QVERIFY(btnQset->isEnabled());
        QVERIFY(!w->wizard()->applyRunning());
        QVERIFY(!QApplication::overrideCursor());
        // The message names the camera as name and address, then a blank line, then the outcome,
        // and it carries a warning icon.
        QCOMPARE(m_dialogs->messages.last().text,
                 QStringLiteral("Door (127.0.0.1)\n\nCancelled: the camera's answer is no longer awaited."));
        QCOMPARE(m_dialogs->messages.last().icon, QMessageBox::Warning);
        QTRY_VERIFY(silent.allClosed());
        // Counts are taken once all connections are closed. After 400 ms they must be unchanged:
        // no new connection, no further bytes and no further message.
        const qsizetype connections = silent.connections();
        const qint64 received = silent.received();
        const qsizetype told = m_dialogs->messages.size();
        QTest::qWait(400);
        QCOMPARE(silent.connections(), connections);
        QCOMPARE(silent.received(), received);
        QCOMPARE(m_dialogs->messages.size(), told);

        // Silent until the overall limit.
        wait->setLimitMs(600);
        m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("pw")});
        w->btnQsetClick();
        QVERIFY(wait->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(btnQset->isEnabled(), 5000);
        QVERIFY2(m_dialogs->messages.last().text.startsWith(QLatin1String("Door (127.0.0.1)\n\nThe camera stopped answering")),
                 qPrintable(m_dialogs->messages.last().text));
        QCOMPARE(m_dialogs->messages.last().icon, QMessageBox::Warning);
        QTRY_VERIFY(silent.allClosed());
        QVERIFY(!QApplication::overrideCursor());

        // The step while it waits, in four languages.
        if (!drips) {
            const QString englishHint = w->control<QLabel>(QStringLiteral("lblhint"))->text();
            for (const char *code : {"ENU", "KOREA", "Rus", "portu"}) {
                useLanguage(*w, code);
                // The step's hints, set when the camera was chosen, follow the language.
                QCOMPARE(w->control<QLabel>(QStringLiteral("lblhint"))->text(), w->messages().strlblhintf);
                QCOMPARE(w->control<QLabel>(QStringLiteral("lbl22"))->text(), w->messages().strlbl22f);
                if (QLatin1String(code) != QLatin1String("ENU"))
                    QVERIFY(w->control<QLabel>(QStringLiteral("lblhint"))->text() != englishHint);
                // Each language starts a one-key set so the wait text shows in that language. The
                // wait is cancelled before the next round.
                m_dialogs->logins.push_back({QStringLiteral("admin"), QStringLiteral("pw")});
                w->btnQsetClick();
                QCOMPARE(wait->findChild<QLabel *>(QStringLiteral("cameraWaitText"))->text(),
                         waitTextsFor(QLatin1String(code)).waiting);
                QApplication::processEvents();
                QVERIFY(w->grab().save(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR "/wizard_onekey_wait_%1.png")
                                           .arg(QLatin1String(code))));
                wait->cancel();
            }
            // English is restored before the window closes.
            useLanguage(*w, "ENU");
        }
        w->close();
    }

    void screenshots()
    {
        // Every step, the mode choice and the two dialogs, in English,
        // Korean and Russian, with a camera chosen.
        const QString dir = QStringLiteral(CAMSCOUT_SCREENSHOT_DIR);
        // The screenshot folder may not exist yet.
        QDir().mkpath(dir);
        for (const char *code : {"ENU", "KOREA", "Rus"}) {
            auto w = openWizard();
            useLanguage(*w, code);
            const QString prefix = dir + QStringLiteral("/wizard_%1_").arg(QLatin1String(code));
            // A short wait lets the window paint before it is grabbed.
            QTest::qWait(30);
            QVERIFY(w->grab().save(prefix + QStringLiteral("step1.png")));
            w->btnNextClick();
            TDevInfo a = camera(FamilyDask, "00:11:22:33:44:55", "Door", "192.168.0.55");
            // A version is set so the list row has a value in that field.
            a.szVersion = QStringLiteral("1.2.3.4");
            selectSourceRow(*w, addRow(*w, a));
            // A second row in the computer's subnet sits beside the chosen foreign camera, so step
            // 2 shows both marked and unmarked rows.
            addRow(*w, camera(FamilyVornir, "00:4E:56:10:00:09", "Yard", "192.168.1.71"));
            // The marks come once the list has rested.
            QTest::qWait(AddressMarks::kSettleMs + 100);
            QVERIFY(w->grab().save(prefix + QStringLiteral("step2.png")));
            for (int step = 3; step <= 5; ++step) {
                w->btnNextClick();
                // The memo on step 4 gets sample check text so its screenshot is not empty.
                if (step == 4)
                    w->control<QPlainTextEdit>(QStringLiteral("mmo1"))->setPlainText(
                        w->messages().strcheckdns1 + w->messages().strcg + u'\n' + w->messages().strcheckdns2);
                QTest::qWait(30);
                QVERIFY(w->grab().save(prefix + QStringLiteral("step%1.png").arg(step)));
            }
            w->btnmodeClick();
            QTest::qWait(30);
            QVERIFY(w->grab().save(prefix + QStringLiteral("mode.png")));

            TfrmManualSetIP manual(a, computerOn("192.168.1.10").first());
            manual.show();
            QTest::qWait(30);
            QVERIFY(manual.grab().save(prefix + QStringLiteral("manual.png")));
            // The DNS dialog is built with a default registrar and no parent, then given the
            // camera and two empty values.
            TfrmDNSSet dns(TfrmDNSSet::Registrar{}, nullptr);
            dns.SetValue(a, {}, {});
            dns.show();
            QTest::qWait(30);
            QVERIFY(dns.grab().save(prefix + QStringLiteral("dnsset.png")));
            w->close();
        }
    }
};

// Creates the application QtTest needs for widgets and runs every private slot in order.
QTEST_MAIN(TestWizard)
#include "tst_wizard.moc"
