// SPDX-License-Identifier: GPL-3.0-or-later
// "Assign addresses…" in the advanced window, against simulated cameras on
// loopback: several rows selected, a plan made that skips the gateway, an
// apply that ends with every camera verified at its new address, the
// report exported and read back, and an imported plan with a duplicate
// address refused. ONVIF rows are read with one login before their set: a
// refused login sends that camera nothing. Runs inside a network namespace; broadcasts go to
// 127.255.255.255.
#include "tst_advanced_fixture.h"

#include "commission/AddressPlan.h"
#include "i18n/Language.h"
#include "model/MacText.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"
#include "support/FakeUserDialogs.h"
#include "ui/dialogs/AssignAddressesDialog.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace advtest;

namespace {

const char *const kCameras[] = {
    R"({"family":"dask","mac":"0A0B0C0D0E51","name":"d","ip":"192.168.5.51","mask":"255.255.255.0",
        "gateway":"192.168.5.1","password":"pw"})",
    R"({"family":"vornap","mac":"00:1A:2B:3C:4D:52","sn":"00000000000052","name":"v","ip":"192.168.5.52",
        "mask":"255.255.255.0","gateway":"192.168.5.1"})",
    R"({"family":"vornut","mac":"00:1F:54:A0:10:53","sn":"VN0053","name":"n","ip":"192.168.5.53",
        "mask":"255.255.255.0","gateway":"192.168.5.1","password":"pw"})",
};

QStringList column(QTableWidget *t, int c)
{
    QStringList out;
    for (int r = 0; r < t->rowCount(); ++r)
        out << (t->item(r, c) ? t->item(r, c)->text() : QString());
    return out;
}

} // namespace

class TestAssignAddresses : public QObject {
    Q_OBJECT

    std::unique_ptr<SimHost> m_sim;
    QStringList m_log;

private slots:
    void initTestCase()
    {
        initTestSettings();
        lang::setCurrentCode(QStringLiteral("ENU"));
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
        m_sim = std::make_unique<SimHost>([this](const QString &line) { m_log.append(line); });
        for (const char *json : kCameras)
            m_sim->add(*SimHost::configFromJson(QJsonDocument::fromJson(json).object(), true));
    }

    void assignApplyAndReport()
    {
        // A message box would stop the test; none may appear.
        FakeUserDialogs boxes;
        UserDialogs::setCurrent(&boxes);
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.TransFerLan(QStringLiteral("ENU"));
        w.show();
        QTRY_COMPARE_WITH_TIMEOUT(w.session()->model()->rowCount(), 3, 8000);
        auto *assign = child<QPushButton>(w, "btnAssign");
        QVERIFY(!assign->isEnabled());
        w.listView()->selectAll();
        QVERIFY(assign->isEnabled());
        // Several rows: no single camera's details, so no action picks one.
        QCOMPARE(w.selectedRecord(), nullptr);
        QCOMPARE(w.selectedRecords().size(), 3);
        assign->click();
        AssignAddressesDialog *d = w.assignDialog();
        QVERIFY(d);
        QVERIFY(d->isVisible());

        d->findChild<QLineEdit *>("edtStart")->setText("10.62.0.10");
        d->findChild<QLineEdit *>("edtMask")->setText("255.255.255.0");
        d->findChild<QLineEdit *>("edtGateway")->setText("10.62.0.11");
        d->findChild<QLineEdit *>("edtDns")->setText("10.62.0.11");
        d->findChild<QLineEdit *>("edtNameFormat")->setText("Cam-{n:02}");
        d->findChild<QLineEdit *>("edtPassword")->setText("pw");
        QSignalSpy planned(d, &AssignAddressesDialog::planShown);
        d->findChild<QPushButton *>("btnMakePlan")->click();
        // The neighbour check runs meanwhile: the dialog does not wait.
        QVERIFY(!d->findChild<QPushButton *>("btnApply")->isEnabled());
        QVERIFY(planned.wait(5000));
        auto *table = d->findChild<QTableWidget *>("tblPlan");
        QCOMPARE(column(table, 3), (QStringList{"10.62.0.10", "10.62.0.11", "10.62.0.12", "10.62.0.13"}));
        QCOMPARE(column(table, 4).at(1), QStringLiteral("skipped: the gateway"));
        // Loopback faces no 10.62.0.0/24: the addresses were not checked, and it says so.
        QVERIFY2(d->findChild<QLabel *>("lblInfo")->text().contains("could not be checked"),
                 qPrintable(d->findChild<QLabel *>("lblInfo")->text()));
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
            w.TransFerLan(QString::fromLatin1(code));
            QVERIFY(d->grab().save(screenshotPath(QStringLiteral("assign_plan_%1.png").arg(QString::fromLatin1(code).toLower()))));
        }
        w.TransFerLan(QStringLiteral("ENU"));

        QSignalSpy finished(d, &AssignAddressesDialog::applyFinished);
        d->findChild<QPushButton *>("btnApply")->click();
        QVERIFY(d->applying());
        QVERIFY(finished.wait(30000));
        QCOMPARE(column(table, 4), (QStringList{"verified", "skipped: the gateway", "verified", "verified"}));
        QCOMPARE(d->findChild<QLabel *>("lblSummary")->text(), QStringLiteral("3 of 3 cameras verified"));
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
            w.TransFerLan(QString::fromLatin1(code));
            QVERIFY(d->grab().save(screenshotPath(QStringLiteral("assign_done_%1.png").arg(QString::fromLatin1(code).toLower()))));
        }
        w.TransFerLan(QStringLiteral("ENU"));
        QCOMPARE(m_log.filter("set applied").size(), 1);
        QCOMPARE(m_log.filter("write applied").size(), 1);
        QCOMPARE(m_log.filter("setip applied").size(), 1);

        // The report reads back as a plan: its status columns are ours.
        QTemporaryDir dir;
        const QString report = dir.filePath("report.csv");
        QVERIFY(d->exportReport(report));
        QFile f(report);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(f.readAll());
        QCOMPARE(text.count(QLatin1String(",verified,")), 3);
        QVERIFY(readPlan(text).problems.isEmpty());

        // A plan giving one address twice is shown as refused, and cannot be applied.
        const QString bad = dir.filePath("bad.csv");
        QFile b(bad);
        QVERIFY(b.open(QIODevice::WriteOnly));
        b.write("family,mac,ip,mask\r\ndask,0A0B0C0D0E51,10.62.0.30,255.255.255.0\r\n"
                "vornut,00:1F:54:A0:10:53,10.62.0.30,255.255.255.0\r\n");
        b.close();
        QVERIFY(!d->importPlan(bad));
        QVERIFY(d->findChild<QLabel *>("lblInfo")->text().contains("line 3, column ip: 10.62.0.30 is already given out on line 2"));
        QVERIFY(!d->findChild<QPushButton *>("btnApply")->isEnabled());
        QVERIFY(boxes.messages.isEmpty());
        UserDialogs::setCurrent(nullptr);
    }

    // Two ONVIF cameras and a Dask camera in one plan, the ONVIF login
    // asked once and right for one of the two: that one is read, moved and
    // verified, the other refused with nothing set, the Dask camera moved
    // as ever.
    void onvifRowsReadFirstWithOneLogin()
    {
        SimHost onvifSims([this](const QString &line) { m_log.append(line); });
        for (const QJsonValue &v : QJsonDocument::fromJson(onvifDemoCameras()).array())
            onvifSims.add(*SimHost::configFromJson(v.toObject(), true));
        FakeUserDialogs boxes;
        UserDialogs::setCurrent(&boxes);
        TfrmDevFinder w(oneAdapter(), nullptr);
        w.TransFerLan(QStringLiteral("ENU"));
        w.show();
        const DeviceListModel &model = *w.session()->model();
        QTRY_VERIFY_WITH_TIMEOUT(model.rowCount() == 5, 8000);
        const QString lobby = QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-004f561f0001");
        const QString bay = QStringLiteral("urn:uuid:5f5a4e1c-0000-4000-8000-004f561f0002");
        QItemSelection chosen;
        for (int r = 0; r < model.rowCount(); ++r) {
            const TDevInfo *info = model.record(r);
            if (info->nDevType == FamilyOnvif || NormalizeMac(info->szMac) == QLatin1String("0A0B0C0D0E51"))
                chosen.select(viewIndexOf(w, r), viewIndexOf(w, r));
        }
        w.listView()->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        QCOMPARE(w.selectedRecords().size(), 3);
        child<QPushButton>(w, "btnAssign")->click();
        AssignAddressesDialog *d = w.assignDialog();
        QVERIFY(d);
        d->findChild<QLineEdit *>("edtStart")->setText("10.63.0.10");
        d->findChild<QLineEdit *>("edtMask")->setText("255.255.255.0");
        d->findChild<QLineEdit *>("edtGateway")->clear();
        d->findChild<QLineEdit *>("edtDns")->clear();
        d->findChild<QLineEdit *>("edtPassword")->setText("pw");
        QSignalSpy planned(d, &AssignAddressesDialog::planShown);
        d->findChild<QPushButton *>("btnMakePlan")->click();
        QVERIFY(planned.wait(5000));
        QCOMPARE(d->planRows().size(), 3);

        // The ONVIF login is asked once, when Apply is clicked.
        const qsizetype logFrom = m_log.size();
        boxes.logins.push_back({QStringLiteral("admin"), QStringLiteral("onvif-lobby")});
        QSignalSpy finished(d, &AssignAddressesDialog::applyFinished);
        d->findChild<QPushButton *>("btnApply")->click();
        QCOMPARE(boxes.prompts.size(), 1);
        QCOMPARE(boxes.prompts[0].user, QStringLiteral("admin"));
        QVERIFY(boxes.prompts[0].password.isEmpty());
        QVERIFY(d->applying());
        QVERIFY(finished.wait(30000));
        QCOMPARE(boxes.prompts.size(), 1);

        // The table lists the plan's rows in address order, which is the
        // plan's order here: nothing was skipped.
        auto *table = d->findChild<QTableWidget *>("tblPlan");
        const QStringList statuses = column(table, 4);
        QCOMPARE(statuses.size(), 3);
        QString lobbyAt;
        for (int i = 0; i < 3; ++i) {
            const PlanRow &row = d->planRows()[i];
            if (row.endpoint == bay) {
                QCOMPARE(statuses[i], QStringLiteral("refused: The camera refused the settings: wrong user name or password."));
                QVERIFY(column(table, 1)[i].isEmpty()); // never read
            } else {
                QVERIFY2(statuses[i] == QLatin1String("verified"), qPrintable(statuses.join(u'|')));
                if (row.endpoint == lobby) {
                    lobbyAt = row.ip;
                    QCOMPARE(column(table, 1)[i], QStringLiteral("00:4F:56:1F:00:01")); // read before its set
                }
            }
        }
        QVERIFY(!lobbyAt.isEmpty());
        QCOMPARE(d->findChild<QLabel *>("lblSummary")->text(), QStringLiteral("2 of 3 cameras verified"));
        for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
            w.TransFerLan(QString::fromLatin1(code));
            QVERIFY(d->grab().save(screenshotPath(QStringLiteral("assign_onvif_%1.png").arg(QString::fromLatin1(code).toLower()))));
        }
        w.TransFerLan(QStringLiteral("ENU"));
        const QStringList heard = m_log.mid(logFrom);
        // The refused camera got no Set call; the other one read its
        // settings before the one it needed.
        const QStringList bayHeard = heard.filter(QStringLiteral("00:4F:56:1F:00:02"));
        QVERIFY2(bayHeard.filter(QStringLiteral(" Set")).isEmpty() && !bayHeard.filter("login refused").isEmpty(),
                 qPrintable(bayHeard.join(u'\n')));
        const QStringList lobbyHeard = heard.filter(QStringLiteral("00:4F:56:1F:00:01"));
        const qsizetype read = lobbyHeard.indexOf(QRegularExpression(QStringLiteral(".*GetNetworkDefaultGateway$")));
        const qsizetype set = lobbyHeard.indexOf(QRegularExpression(QStringLiteral(".*SetNetworkInterfaces$")));
        QVERIFY2(read >= 0 && set > read, qPrintable(lobbyHeard.join(u'\n')));
        QCOMPARE(lobbyHeard.filter(QStringLiteral(" Set")).size(), 1); // the address only: the rest is the camera's
        QCOMPARE(heard.filter("set applied").size(), 1); // the Dask camera
        for (const SimCamera *c : onvifSims.cameras()) {
            const TDevInfo &info = c->info();
            QCOMPARE(info.szIP, info.szName == QLatin1String("Lobby") ? lobbyAt : QStringLiteral("127.0.0.1"));
        }
        // The report names the camera read by its MAC and the other by its
        // address, and reads back as a plan.
        QTemporaryDir dir;
        QVERIFY(d->exportReport(dir.filePath("report.csv")));
        QFile f(dir.filePath("report.csv"));
        QVERIFY(f.open(QIODevice::ReadOnly));
        const PlanRead back = readPlan(QString::fromUtf8(f.readAll()));
        QVERIFY(back.problems.isEmpty());
        QStringList macs;
        for (const PlanRow &r : back.rows)
            macs << r.mac;
        macs.sort();
        QCOMPARE(macs, (QStringList{"", "00:4F:56:1F:00:01", "0A0B0C0D0E51"}));
        QVERIFY(boxes.messages.isEmpty());
        UserDialogs::setCurrent(nullptr);
    }
};

QTEST_MAIN(TestAssignAddresses)
#include "tst_assign_addresses.moc"
