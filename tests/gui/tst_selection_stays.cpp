// SPDX-License-Identifier: GPL-3.0-or-later
// A selection never moves by itself: when the selected camera leaves the
// list, no other row becomes selected, the details keep the user's edits
// greyed under "This camera no longer answers", and Apply sends nothing.
// The cameras are simulated on loopback; the test runs in a namespace.
#include "tst_advanced_fixture.h"

#include "discovery/ApplyCodes.h"
#include "i18n/CameraGoneTexts.h"
#include "i18n/Language.h"
#include "model/MacText.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "ui/common/DeviceListView.h"
#include "ui/main/TfrmDev.h"

#include <QGroupBox>
#include <QJsonDocument>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>
#include <QtTest>

using namespace advtest;

namespace {

constexpr int kCycleMs = 3000;

// Selects a row as a click does: current and selected together. (A current
// row is what an item view hands on to a neighbour.)
void clickRow(QTreeView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
}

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

SimCameraConfig cameraConfig(const char *json)
{
    const auto config = SimHost::configFromJson(QJsonDocument::fromJson(json).object(), true);
    if (!config)
        qFatal("bad camera %s", json);
    return *config;
}

QStringList texts(QStandardItemModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out.append(m.item(r)->text());
    return out;
}

} // namespace

class TestSelectionStays : public QObject {
    Q_OBJECT

    QStringList m_log;

private slots:
    void initTestCase()
    {
        initTestSettings();
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    void init()
    {
        lang::setCurrentCode(QStringLiteral("ENU"));
        m_log.clear();
    }

    // The list itself, as both the advanced window and the wizard use it,
    // behind a sorting proxy as they do; the advanced list takes several
    // rows at once, the wizard's one.
    void removedSelectionSelectsNothing_data()
    {
        QTest::addColumn<bool>("several");
        QTest::addColumn<QString>("selected"); // rows clicked, Ctrl held after the first
        QTest::addColumn<int>("removed");
        QTest::addColumn<QString>("stillSelected");
        QTest::addColumn<int>("leaving"); // selectedRowLeaving signals
        QTest::newRow("first goes") << false << "a" << 0 << "" << 1;
        QTest::newRow("middle goes") << false << "b" << 1 << "" << 1;
        QTest::newRow("last goes") << false << "c" << 2 << "" << 1;
        QTest::newRow("another row goes") << false << "b" << 0 << "b" << 0;
        QTest::newRow("several: the only one goes") << true << "b" << 1 << "" << 1;
        QTest::newRow("several: one of three goes") << true << "abc" << 1 << "ac" << 1;
        QTest::newRow("several: one of two goes") << true << "ca" << 2 << "a" << 1;
        QTest::newRow("several: the last clicked goes") << true << "ab" << 1 << "a" << 1;
        QTest::newRow("several: an unselected row goes") << true << "ab" << 2 << "ab" << 0;
    }

    void removedSelectionSelectsNothing()
    {
        QFETCH(bool, several);
        QFETCH(QString, selected);
        QFETCH(int, removed);
        QFETCH(QString, stillSelected);
        QFETCH(int, leaving);
        QStandardItemModel model;
        for (const char *t : {"a", "b", "c", "d"})
            model.appendRow(new QStandardItem(QLatin1String(t)));
        QSortFilterProxyModel proxy;
        proxy.setSourceModel(&model);
        proxy.sort(0);
        DeviceListView view;
        view.setModel(&proxy);
        view.setSelectionMode(several ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QSignalSpy leavingSpy(&view, &DeviceListView::selectedRowLeaving);

        for (qsizetype i = 0; i < selected.size(); ++i) {
            const QModelIndex index = proxy.index(selected[i].unicode() - u'a', 0);
            view.scrollTo(index);
            QTest::mouseClick(view.viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              view.visualRect(index).center());
        }
        QCOMPARE(view.selectionModel()->selectedRows().size(), selected.size());
        model.removeRow(removed);

        QString shown;
        for (const QModelIndex &i : view.selectionModel()->selectedRows())
            shown.append(i.data().toString());
        std::sort(shown.begin(), shown.end());
        QCOMPARE(shown, stillSelected);
        QCOMPARE(leavingSpy.size(), leaving);
        // Nor does a key press pick up from a neighbour made current: the
        // current row, if any, is one the user chose.
        const QModelIndex current = view.currentIndex();
        if (current.isValid())
            QVERIFY2(stillSelected.contains(current.data().toString()), qPrintable(current.data().toString()));
        QCOMPARE(texts(model).size(), 3);
    }

    // In the advanced window several cameras may be selected (for "Assign
    // addresses…"); the details show only for exactly one. One of them
    // leaving only narrows the selection: no other camera is added to it,
    // and the details follow what is still selected.
    void oneOfSeveralSelectedLeaves_data()
    {
        QTest::addColumn<QStringList>("chosen");
        QTest::addColumn<QStringList>("stillChosen");
        QTest::newRow("two, one left") << QStringList{"Gate", "Lobby"} << QStringList{"Lobby"};
        QTest::newRow("three, two left") << QStringList{"Gate", "Lobby", "Hall"} << QStringList{"Hall", "Lobby"};
    }

    void oneOfSeveralSelectedLeaves()
    {
        QFETCH(QStringList, chosen);
        QFETCH(QStringList, stillChosen);
        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        w->Timer1()->stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        const char *names[] = {"Gate", "Hall", "Lobby", "Yard"};
        for (int i = 0; i < 4; ++i) {
            TDevInfo c = camera(FamilyDask, QStringLiteral("02A0A00000%1").arg(80 + i), QString::fromLatin1(names[i]),
                                QStringLiteral("192.168.1.%1").arg(80 + i));
            c.nCnt = i == 0 ? 1 : 5; // Gate misses its next cycle
            addRow(*w, c);
        }
        const auto rowOf = [&w](const QString &name) {
            const DeviceListModel *model = w->session()->model();
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->record(r)->szName == name)
                    return viewIndexOf(*w, r);
            return QModelIndex();
        };
        QTreeView *view = w->listView();
        for (qsizetype i = 0; i < chosen.size(); ++i) {
            const QModelIndex index = rowOf(chosen[i]);
            view->scrollTo(index);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              view->visualRect(index).center());
        }
        QCOMPARE(w->selectedRecords().size(), chosen.size());
        QVERIFY(!w->selectedRecord());

        FakeUserDialogs dialogs;
        w->Timer1Timer();
        QCOMPARE(w->session()->model()->rowCount(), 3);

        QStringList names2;
        for (const TDevInfo &r : w->selectedRecords())
            names2.append(r.szName);
        names2.sort();
        QCOMPARE(names2, stillChosen);
        QVERIFY(!w->cameraGone());
        QVERIFY(dialogs.messages.isEmpty());
        auto *edtip = child<QLineEdit>(*w, "edtip");
        if (stillChosen.size() == 1) {
            QCOMPARE(w->selectedRecord()->szName, stillChosen.first());
            QCOMPARE(child<QLineEdit>(*w, "edtname")->text(), stillChosen.first());
            QVERIFY(edtip->isEnabled());
            QVERIFY(child<QPushButton>(*w, "btnapply")->isEnabled());
        } else {
            QVERIFY(!w->selectedRecord());
            QVERIFY(!edtip->isEnabled());
            QVERIFY(!child<QPushButton>(*w, "btnapply")->isEnabled());
            // The main bar's Apply goes to exactly one chosen camera or nowhere.
            dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("admin")});
            w->btnapplyClick();
            QVERIFY(dialogs.prompts.isEmpty());
            QVERIFY(!w->applyRunning());
        }
    }

    void wizardListIsTheSameList()
    {
        TfrmDev w;
        w.setComputerAdapters(oneAdapter());
        w.setStartMode(TfrmDev::StartMode::Wizard);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        auto *lvdata = w.control<QTreeView>(QStringLiteral("lvdata"));
        QVERIFY(lvdata);
        QVERIFY(qobject_cast<DeviceListView *>(lvdata));
    }

    // Select, edit, the camera ages out: the edits stay, greyed, under the
    // notice; Apply and the buttons that end in it send nothing; another
    // row chosen by the user shows that camera again.
    void agedOutCameraKeepsItsEdits_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"ENU", "KOREA", "Rus", "portu"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void agedOutCameraKeepsItsEdits()
    {
        QFETCH(QString, code);
        lang::setCurrentCode(code);
        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        w->Timer1()->stop();
        w->resize(713, 389);
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        TDevInfo gate = camera(FamilyDask, QStringLiteral("02A0A0000071"), QStringLiteral("Gate"),
                               QStringLiteral("192.168.1.71"));
        TDevInfo lobby = camera(FamilyDask, QStringLiteral("02A0A0000072"), QStringLiteral("Lobby"),
                                QStringLiteral("192.168.1.72"));
        gate.nCnt = 1;
        lobby.nCnt = 5;
        const int gateRow = addRow(*w, gate);
        addRow(*w, lobby);
        clickRow(w->listView(), viewIndexOf(*w, gateRow));
        QCOMPARE(w->selectedRecord()->szName, QStringLiteral("Gate"));
        const QString details = child<QGroupBox>(*w, "GroupBox1")->title();
        child<QLineEdit>(*w, "edtip")->setText(QStringLiteral("192.168.1.99"));

        FakeUserDialogs dialogs;
        w->Timer1Timer(); // Gate's last cycle
        QCOMPARE(w->session()->model()->rowCount(), 1);

        QVERIFY(!w->selectedRecord());
        QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
        QVERIFY(w->cameraGone());
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("192.168.1.99"));
        QCOMPARE(child<QLineEdit>(*w, "edtname")->text(), QStringLiteral("Gate"));
        QVERIFY(!child<QLineEdit>(*w, "edtip")->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "btnapply")->isEnabled());
        const CameraGoneTexts gone = cameraGoneTextsFor(code);
        QCOMPARE(child<QGroupBox>(*w, "GroupBox1")->title(), gone.banner);
        QVERIFY(dialogs.messages.isEmpty());

        QVERIFY(QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR)));
        QVERIFY(w->grab().save(screenshotPath(QStringLiteral("advanced-gone-%1.png").arg(code))));

        // The main window's Apply (always enabled) and the two buttons that
        // end in Apply.
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("admin")});
        w->btnapplyClick();
        w->btnsetipClick();
        w->btnFillClick();
        QVERIFY(dialogs.prompts.isEmpty());
        QVERIFY(!w->applyRunning());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, gone.applyRefused);
        QCOMPARE(dialogs.messages[0].icon, QMessageBox::Warning);
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("192.168.1.99"));

        // Another camera's reply, a search cycle and a language applied
        // again leave the notice where it is.
        w->Timer1Timer();
        w->TransFerLan(code);
        QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(child<QGroupBox>(*w, "GroupBox1")->title(), gone.banner);

        // Back in the list and chosen again: the typed values are still there.
        gate.nCnt = 5;
        const int back = addRow(*w, gate);
        QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
        clickRow(w->listView(), viewIndexOf(*w, back));
        QCOMPARE(w->selectedRecord()->szName, QStringLiteral("Gate"));
        QVERIFY(!w->cameraGone());
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("192.168.1.99"));
        QVERIFY(child<QPushButton>(*w, "btnapply")->isEnabled());
        QCOMPARE(child<QGroupBox>(*w, "GroupBox1")->title(), details);

        // Another camera chosen by the user shows that camera.
        clickRow(w->listView(), viewIndexOf(*w, findRow(*w, FamilyDask, QStringLiteral("02A0A0000072"))));
        QCOMPARE(w->selectedRecord()->szName, QStringLiteral("Lobby"));
        QVERIFY(!w->cameraGone());
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("192.168.1.72"));
        QVERIFY(child<QLineEdit>(*w, "edtip")->isEnabled());
        QVERIFY(child<QPushButton>(*w, "btnapply")->isEnabled());
        QCOMPARE(child<QGroupBox>(*w, "GroupBox1")->title(), details);
    }

    // The fault as seen: an address typed for one Dask camera reached
    // another. Two simulated Dask cameras; the edited one stops answering.
    void noCommandLeavesForAnotherCamera()
    {
        const SimLog log = [this](const QString &line) { m_log.append(line); };
        auto gateSim = std::make_unique<SimHost>(log);
        gateSim->add(cameraConfig(R"({"family":"dask","mac":"02A0A0000073","name":"Gate","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"password":"admin"})"));
        SimHost lobbySim(log);
        lobbySim.add(cameraConfig(R"({"family":"dask","mac":"02A0A0000074","name":"Lobby","ip":"127.0.0.1",
            "mask":"255.0.0.0","gateway":"127.0.0.1","dns1":"127.0.0.1","port":80,"password":"admin"})"));

        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        w->Timer1()->stop();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QTRY_VERIFY_WITH_TIMEOUT(findRow(*w, FamilyDask, "02A0A0000073") >= 0 &&
                                     findRow(*w, FamilyDask, "02A0A0000074") >= 0,
                                 kCycleMs);
        clickRow(w->listView(), viewIndexOf(*w, findRow(*w, FamilyDask, "02A0A0000073")));
        QCOMPARE(w->selectedRecord()->szName, QStringLiteral("Gate"));
        child<QLineEdit>(*w, "edtip")->setText(QStringLiteral("127.0.0.9"));

        gateSim.reset();
        FakeUserDialogs dialogs;
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("admin")});
        // Cycles until Gate has aged out; Lobby answers each one.
        for (int tick = 0; tick < 8 && findRow(*w, FamilyDask, "02A0A0000073") >= 0; ++tick) {
            w->Timer1Timer();
            QTest::qWait(150);
        }
        QCOMPARE(findRow(*w, FamilyDask, "02A0A0000073"), -1);
        QVERIFY(findRow(*w, FamilyDask, "02A0A0000074") >= 0);
        QVERIFY(w->listView()->selectionModel()->selectedRows().isEmpty());
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("127.0.0.9"));

        w->btnapplyClick();
        QVERIFY(dialogs.prompts.isEmpty());
        QTest::qWait(300);
        for (const QString &line : std::as_const(m_log))
            QVERIFY2(!line.contains(QLatin1String("set ")), qPrintable(line));
    }

    // An outcome names the camera it went to, whatever is selected by then.
    void outcomeNamesItsCamera()
    {
        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        w->Timer1()->stop();
        w->show();
        TDevInfo gate = camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:71"), QStringLiteral("Vornir Gate"),
                               QStringLiteral("192.168.1.71"));
        FakeUserDialogs dialogs;
        ApplyResult r(ApplyOutcome::Refused);
        r.code = ApplyCode::WrongPassword;
        w->applyFinished(gate, r);
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY2(dialogs.messages[0].text.startsWith(QLatin1String("Vornir Gate (192.168.1.71)\n\n")),
                 qPrintable(dialogs.messages[0].text));
        QCOMPARE(cameraLine(QStringLiteral("  "), QStringLiteral("10.0.0.2")), QStringLiteral("10.0.0.2"));
    }
};

QTEST_MAIN(TestSelectionStays)
#include "tst_selection_stays.moc"
