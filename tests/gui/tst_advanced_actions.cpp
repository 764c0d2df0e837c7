// The advanced window's own actions on rows it is given: the list order and
// count, the port warning, fill from the computer, the open buttons, the
// Vornut confirmation, the export file and the current-computer page.
#include "tst_advanced_fixture.h"

#include "camera/ExportList.h"
#include "discovery/vornir/VornirSearcher.h"
#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "support/FakeUserDialogs.h"
#include "ui/advanced/BrowserOpen.h"
#include "ui/advanced/ExportFileDialog.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace advtest;

// Drives TfrmDevFinder through its click handlers, using rows the fixture adds straight to the
// list model rather than rows from real searches. It checks the list's sort order and count, the
// empty-port warning, Fill from the computer's adapter, the open buttons, the Vornut confirmation
// reply and the export file. Each test builds its own window through openWindow. A FakeUserDialogs
// that the test creates before acting records messages and login prompts. Web addresses go to the
// opener that initTestCase installs, and init empties that list before each test. Export tests put
// their own file chooser in place and reset it right after the click.
class TestAdvancedActions : public QObject {
    Q_OBJECT


    static std::unique_ptr<TfrmDevFinder> openWindow(const QList<AdapterRecord> &cards = oneAdapter())
    {
        auto w = std::make_unique<TfrmDevFinder>(cards, nullptr);
        // The aging timer is stopped so rows only age when a test calls Timer1Timer itself;
        // otherwise a tick could drop rows in the middle of an assertion.
        w->Timer1()->stop();
        w->show();
        return w;
    }

    // Every address the window hands to the web opener, in order. It is filled by the lambda from
    // initTestCase and cleared by init, so each test sees only its own openings.
    QStringList m_opened;

private slots:
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QStringLiteral("ENU"));
        // A loopback broadcast target keeps the searches that the window starts from depending on
        // the computer's real network.
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
        setWebAddressOpener([this](const QString &a) { m_opened.append(a); });
    }

    void init() { m_opened.clear(); }

    void listKeepsDescendingFamilyOrder()
    {
        auto w = openWindow();
        // Six families, so i % 6 repeats them twice over the 12 rows: cam 5 and cam 11 both get
        // FamilyVornut, the family the list puts first.
        const qint32 families[] = {FamilyDask, FamilyDaskir, FamilyVornir, FamilyVornap, FamilyDaskom, FamilyVornut};
        for (int i = 0; i < 12; ++i)
            addRow(*w, camera(families[i % 6], QStringLiteral("00:00:00:00:00:%1").arg(i, 2, 10, QLatin1Char('0')),
                              QStringLiteral("cam %1").arg(i), QStringLiteral("192.168.1.%1").arg(i + 10)));
        // Descending caption order. " Daskir" carries a leading space from shortCaption, which
        // puts it after "Dask" at the end.
        const QStringList expected = {"Vornut", "Vornut", "Vornir", "Vornir", "Sorap",   "Sorap",
                                      "Daskom", "Daskom", "Dask",   "Dask",   " Daskir", " Daskir"};
        QCOMPARE(shownCaptions(*w), expected);
        // Equal captions keep their arrival order.
        QCOMPARE(w->listView()->model()->index(0, 1).data().toString(), QStringLiteral("cam 5"));
        QCOMPARE(w->listView()->model()->index(1, 1).data().toString(), QStringLiteral("cam 11"));
    }

    // Checks that sorting holds while rows are merged in place, and that the selection follows its
    // record rather than its position. The timings are only logged, never asserted.
    void thousandRowsStaySortedAndSelected()
    {
        auto w = openWindow();
        DeviceListModel *model = w->session()->model();
        const qint32 families[] = {FamilyDask, FamilyDaskir, FamilyVornir, FamilyVornap, FamilyDaskom, FamilyVornut};
        QElapsedTimer clock;
        clock.start();
        // (i * 7) % 6 equals i % 6, so the families still cycle evenly. Row 999 gets address
        // 10.0.3.249.
        for (int i = 0; i < 1000; ++i)
            addRow(*w, camera(families[(i * 7) % 6], QStringLiteral("MAC%1").arg(i), QStringLiteral("cam %1").arg(i),
                              QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250)));
        const qint64 insertMs = clock.elapsed();
        selectSourceRow(*w, 500);
        // A pointer to the record behind source row 500. It is compared after the merges to prove
        // that the same record is still selected.
        const PTDevInfo chosen = w->selectedRecord();

        // Replies that change rows in place: only the changed rows move.
        RowRules rules;
        rules.devType = FamilyDask;
        rules.captionShort = rules.captionLong = QStringLiteral("Dask");
        rules.lifeMatched = rules.lifeReplaced = rules.lifeNew = 5;
        // Only the IP is listed as the short form's change test, so each reply below counts as a
        // change to a row that is already there.
        rules.changeTestShort = {DevField::szIP};
        clock.restart();
        // Each round gives every Dask row a new 172.16.round.x address. Rows whose caption did not
        // change must keep their place.
        for (int round = 0; round < 3; ++round)
            for (int r = 0; r < model->rowCount(); ++r)
                if (const TDevInfo *rec = model->record(r); rec && rec->nDevType == FamilyDask) {
                    TDevInfo reply = *rec;
                    reply.szIP = QStringLiteral("172.16.%1.%2").arg(round).arg(r % 250);
                    model->merge(rules, reply);
                }
        const qint64 mergeMs = clock.elapsed();
        qInfo("1000 rows: inserted in %lld ms, three rounds of changed replies merged in %lld ms", insertMs, mergeMs);

        const QStringList captions = shownCaptions(*w);
        QCOMPARE(captions.size(), 1000);
        // Each neighbouring pair must compare at or below zero, which means the whole list is in
        // ListViewCompare order.
        for (int i = 1; i < captions.size(); ++i)
            QVERIFY(ListViewCompare(captions[i - 1], captions[i]) <= 0);
        QCOMPARE(w->selectedRecord(), chosen);

        // A row whose caption changes moves to its new place.
        const int last = model->rowCount() - 1;
        // Column 0 is the caption. "Zeta" sorts ahead of every family caption in this descending
        // order, so the row must move to the top.
        model->setText(last, 0, QStringLiteral("Zeta"));
        QCOMPARE(shownCaptions(*w).first(), QStringLiteral("Zeta"));
    }

    void searchNowShowsZeroAtOnce()
    {
        auto w = openWindow();
        addRow(*w, camera(FamilyDask, QStringLiteral("001A2B3C4D01"), QStringLiteral("Lobby"),
                          QStringLiteral("192.168.1.21")));
        // Search empties the list and resets the count label at once, without waiting for any
        // reply.
        w->btnsearchClick();
        QCOMPARE(w->session()->model()->rowCount(), 0);
        QCOMPARE(child<QLabel>(*w, "lblDevNum")->text(), QStringLiteral("Count: 0"));
    }

    // The last camera leaves: nothing is selected, its details stay greyed
    // (tst_selection_stays covers the notice and Apply).
    void agedOutSelectionGreysTheDetails()
    {
        auto w = openWindow();
        TDevInfo last = camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                               QStringLiteral("192.168.1.61"));
        // camera() sets nCnt to 5. A count of 1 makes this the row that the single timer tick
        // below removes.
        last.nCnt = 1;
        selectSourceRow(*w, addRow(*w, last));
        QCOMPARE(child<QLineEdit>(*w, "edtname")->text(), QStringLiteral("Door"));
        w->Timer1Timer();
        QCOMPARE(w->session()->model()->rowCount(), 0);
        QVERIFY(!w->selectedRecord());
        // The details of the removed camera stay in the fields but are disabled, so they can no
        // longer be edited or applied.
        QVERIFY(w->cameraGone());
        QCOMPARE(child<QLineEdit>(*w, "edtname")->text(), QStringLiteral("Door"));
        QVERIFY(!child<QLineEdit>(*w, "edtname")->isEnabled());
        QCOMPARE(child<QLabel>(*w, "lblDevNum")->text(), QStringLiteral("Count: 0"));
    }

    void eachShowingTakesANewClientId()
    {
        auto w = openWindow();
        auto *vornir = qobject_cast<TNewSearchVornir *>(w->session()->searcher(FamilyVornir));
        QVERIFY(vornir);
        const QString first = vornir->ClientID();
        // An upper-case hexadecimal GUID in 8-4-4-4-12 groups.
        static const QRegularExpression guid(QStringLiteral("^[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}$"));
        QVERIFY2(guid.match(first).hasMatch(), qPrintable(first));
        // Hiding and showing the window again must produce a new ID that matches the same pattern.
        w->hide();
        w->show();
        QVERIFY(vornir->ClientID() != first);
        QVERIFY(guid.match(vornir->ClientID()).hasMatch());
    }

    void emptyPortWarnsAndSendsNothing()
    {
        auto w = openWindow();
        selectSourceRow(*w, addRow(*w, camera(FamilyDaskir, QStringLiteral("00:3E:0B:12:34:01"),
                                              QStringLiteral("Hall"), QStringLiteral("192.168.1.31"))));
        // Clearing the spin box's inner line edit leaves it without a value, which a setValue call
        // could not do.
        child<QSpinBox>(*w, "httpport")->findChild<QLineEdit *>()->clear();
        FakeUserDialogs dialogs;
        w->btnapplyClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("Please input HTTP port. "));
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Warning "));
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::Warning);
        // No login prompt, so Apply stopped at the warning before reaching the camera.
        QVERIFY(dialogs.prompts.isEmpty());
        QVERIFY(!w->applyRunning());
    }

    // With nothing selected, each of the five actions returns before showing a dialog or opening
    // an address.
    void withoutSelectionActionsDoNothing()
    {
        auto w = openWindow();
        FakeUserDialogs dialogs;
        w->btnapplyClick();
        w->btnFillClick();
        w->btnsetipClick();
        w->btnopeninClick();
        w->btnopenoutClick();
        QVERIFY(dialogs.messages.isEmpty());
        QVERIFY(dialogs.prompts.isEmpty());
        QVERIFY(m_opened.isEmpty());
    }

    void fillProposesTheComputersNetwork()
    {
        auto w = openWindow();
        selectSourceRow(*w, addRow(*w, camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                              QStringLiteral("10.0.0.57"))));
        QVERIFY(child<QPushButton>(*w, "btnFill")->isEnabled());
        // FakeUserDialogs answers Yes by default. Its login prompt is then cancelled, so the Apply
        // that follows the fill stops at the prompt.
        FakeUserDialogs dialogs; // Yes to the question, then the login prompt is cancelled
        w->btnFillClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(dialogs.messages[0].text.startsWith(QStringLiteral("Sure to configurate IP Camera")));
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("Information "));
        // The camera's last octet 57 is kept on the adapter's 192.168.1.x network. Mask, gateway
        // and both DNS servers come from oneAdapter.
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("192.168.1.57"));
        QCOMPARE(child<QLineEdit>(*w, "edtnetmask")->text(), QStringLiteral("255.255.255.0"));
        QCOMPARE(child<QLineEdit>(*w, "edtgateway")->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(child<QLineEdit>(*w, "edtmaindnsserver")->text(), QStringLiteral("192.168.1.2"));
        QCOMPARE(child<QLineEdit>(*w, "edtseconddnsserver")->text(), QStringLiteral("8.8.8.8"));
        QCOMPARE(dialogs.prompts.size(), 1); // the fill ends in Apply
    }

    void fillWithoutComputerDnsUsesTheGateway()
    {
        QList<AdapterRecord> cards = oneAdapter();
        cards[0].dns1 = QStringLiteral("  ");
        auto w = openWindow(cards);
        selectSourceRow(*w, addRow(*w, camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                              QStringLiteral("10.0.0.57"))));
        FakeUserDialogs dialogs;
        w->btnFillClick();
        QCOMPARE(child<QLineEdit>(*w, "edtmaindnsserver")->text(), QStringLiteral("192.168.1.1"));
        QCOMPARE(child<QLineEdit>(*w, "edtseconddnsserver")->text(), QStringLiteral("192.168.1.1"));
    }

    void fillNeedsFixedIpAndConsent()
    {
        auto w = openWindow();
        TDevInfo dhcp = camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                               QStringLiteral("10.0.0.57"));
        // An IpAss of 1 is refused by Fill as not being a fixed IP: only the message appears, and
        // the address stays 10.0.0.57.
        dhcp.IpAss = 1;
        selectSourceRow(*w, addRow(*w, dhcp));
        FakeUserDialogs dialogs;
        w->btnFillClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text,
                 QStringLiteral("The network is not \"Fixed IP\", this operation could not be done."));
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("10.0.0.57"));

        // Answering No to the question changes nothing either.
        child<QComboBox>(*w, "cbbnettype")->setCurrentIndex(2);
        dialogs.answerYes = false;
        w->btnFillClick();
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("10.0.0.57"));
        QVERIFY(dialogs.prompts.isEmpty());
    }

    void noAdapterLeavesFillDisabled()
    {
        // With no adapters, the adapter box and the current-computer fields stay empty, and Fill
        // stays disabled even with a row selected.
        auto w = openWindow({});
        QCOMPARE(child<QComboBox>(*w, "cmbCards")->count(), 0);
        selectSourceRow(*w, addRow(*w, camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                              QStringLiteral("10.0.0.57"))));
        for (const char *name : {"edCurIP", "edCurSubmask", "edCurGate", "edCurDNS", "edCurDNS2"})
            QVERIFY(child<QLineEdit>(*w, name)->text().isEmpty());
        QVERIFY(!child<QPushButton>(*w, "btnFill")->isEnabled());
    }

    void choosingAnotherAdapterShowsIt()
    {
        QList<AdapterRecord> cards = oneAdapter();
        // The fields follow oneAdapter's order: name, gateway, IP, mask, then the two DNS servers.
        // The gateway is left empty here so that edCurGate must come out empty.
        cards.append(AdapterRecord{QStringLiteral("wlan0"), QString(), QStringLiteral("10.1.2.3"),
                                   QStringLiteral("255.0.0.0"), QStringLiteral("10.0.0.53"), QString()});
        auto w = openWindow(cards);
        auto *combo = child<QComboBox>(*w, "cmbCards");
        QCOMPARE(combo->count(), 2);
        QCOMPARE(combo->itemText(1), QStringLiteral("wlan0"));
        QCOMPARE(child<QLineEdit>(*w, "edCurIP")->text(), QStringLiteral("192.168.1.20"));
        combo->setCurrentIndex(1);
        // The change handler is called directly after the index moves; the asserts then read the
        // second adapter's values.
        w->cmbCardsChange();
        QCOMPARE(child<QLineEdit>(*w, "edCurIP")->text(), QStringLiteral("10.1.2.3"));
        QCOMPARE(child<QLineEdit>(*w, "edCurSubmask")->text(), QStringLiteral("255.0.0.0"));
        QVERIFY(child<QLineEdit>(*w, "edCurGate")->text().isEmpty());
        QCOMPARE(child<QLineEdit>(*w, "edCurDNS")->text(), QStringLiteral("10.0.0.53"));
    }

    void openButtonsOpenWebAddressesOnly()
    {
        auto w = openWindow();
        TDevInfo cam = camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                              QStringLiteral("192.168.1.10"));
        cam.Port = 8080;
        cam.szDDnsUser = QStringLiteral("door");
        cam.szDDnsServer = QStringLiteral("srv.example.org");
        const int row = addRow(*w, cam);
        selectSourceRow(*w, row);
        w->btnopeninClick();
        w->btnopenoutClick();
        emit w->listView()->doubleClicked(viewIndexOf(*w, row));
        QCOMPARE(m_opened, (QStringList{QStringLiteral("http://192.168.1.10:8080"),
                                        QStringLiteral("http://door.example.org"),
                                        QStringLiteral("http://192.168.1.10:8080")}));

        // Whatever else stands in the field is not handed to the desktop.
        m_opened.clear();
        child<QLineEdit>(*w, "edtnetin")->setText(QStringLiteral("file:///etc/passwd"));
        w->btnopeninClick();
        child<QLineEdit>(*w, "edtnetout")->setText(QStringLiteral("http://"));
        w->btnopenoutClick();
        QVERIFY(m_opened.isEmpty());
    }

    void vornutConfirmationShowsItsResult_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("shown");
        QTest::newRow("accepted") << "CTP/1.0 200 OK\r\nCSeq:1\r\n" << QStringLiteral("设置成功!");
        QTest::newRow("wrong login") << "CTP/1.0 401 Unauthorized\r\n" << QStringLiteral("设置失败，用户名或密码错误!");
        // A status other than 200 or 401 shows no message at all.
        QTest::newRow("anything else") << "CTP/1.0 500 Error\r\n" << QString();
    }

    void vornutConfirmationShowsItsResult()
    {
        QFETCH(QString, reply);
        QFETCH(QString, shown);
        auto w = openWindow();
        FakeUserDialogs dialogs;
        // The reply text goes straight to the handler, without any network traffic.
        w->vornutConfirmation(reply);
        if (shown.isEmpty()) {
            QVERIFY(dialogs.messages.isEmpty());
            return;
        }
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, shown);
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("提示"));
    }

    void exportWritesTheListInScreenOrder()
    {
        auto w = openWindow();
        // The three MACs use dashes, colons and a spaced form, so the expected file fixes how each
        // one is written out.
        addRow(*w, camera(FamilyVornir, QStringLiteral("00-4e-56-10-00-01"), QStringLiteral("Hall"),
                          QStringLiteral("192.168.1.41")));
        addRow(*w, camera(FamilyVornap, QStringLiteral("00:0a:0b:0c:0d:01"), QStringLiteral("Shop"),
                          QStringLiteral("192.168.1.51")));
        addRow(*w, camera(FamilyVornut, QStringLiteral("0050c2 00001"), QStringLiteral("Door"),
                          QStringLiteral("192.168.1.61")));
        QVERIFY(!child<QPushButton>(*w, "spbExport")->isHidden());

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("out.txt"));
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The old file is longer than the export. An exact byte match below proves the old content
        // is replaced rather than partly overwritten.
        old.write("older and longer content that must go\r\n\r\n\r\n\r\n");
        old.close();
        QString preset;
        setExportFileChooser([&](const QString &name) {
            preset = name;
            return path;
        });
        child<QPushButton>(*w, "spbExport")->click();
        // The default chooser is restored at once, so later tests do not reuse a lambda that
        // captures this test's locals.
        setExportFileChooser({});
        // The chooser is offered ipcam.txt as the proposed name.
        QCOMPARE(preset, QStringLiteral("ipcam.txt"));

        QFile written(path), expected(testDataPath(QStringLiteral("export/three-rows.txt")));
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(expected.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected.readAll());
    }

    void cancelledExportWritesNothing()
    {
        auto w = openWindow();
        addRow(*w, camera(FamilyVornir, QStringLiteral("00-4e-56-10-00-01"), QStringLiteral("Hall"),
                          QStringLiteral("192.168.1.41")));
        bool asked = false;
        setExportFileChooser([&](const QString &) {
            asked = true;
            // An empty path means the user cancelled: no file is written and no message appears.
            return QString();
        });
        FakeUserDialogs dialogs;
        w->spbExportClick();
        setExportFileChooser({});
        QVERIFY(asked);
        QVERIFY(dialogs.messages.isEmpty());
    }
};

// QtTest runs the private slots in the order they are declared, and calls init before each one.
QTEST_MAIN(TestAdvancedActions)
#include "tst_advanced_actions.moc"
