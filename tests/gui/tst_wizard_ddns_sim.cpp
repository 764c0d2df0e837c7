// The wizard's DDNS step against the simulated DDNS service on loopback
// (port 808, inside the test's network namespace): the account check with
// each of the service's answers and with no service at all, and changing
// the account through the dialog.
#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "sim/DdnsServiceSim.h"
#include "support/FakeUserDialogs.h"
#include "ui/main/TfrmDev.h"
#include "ui/wizard/TfrmDNSSet.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QtTest>

class TestWizardDdnsSim : public QObject {
    Q_OBJECT

    std::unique_ptr<DdnsServiceSim> m_service;
    // Lines the simulated service reports as it handles requests. check counts the new ones to
    // learn how many requests one check caused.
    QStringList m_log;

    // A window on the DDNS step, the camera's account typed in.
    static std::unique_ptr<TfrmDev> onDdnsStep(const QString &server, const QString &machineNo)
    {
        auto w = std::make_unique<TfrmDev>();
        w->show();
        // The language is set and applied before anything is typed, so the memo texts compared in
        // check are the English ones.
        lang::setCurrentCode(QStringLiteral("ENU"));
        w->ApplyLan(QStringLiteral("ENU"));
        // btnwizardClick enters the wizard, and showStep(4) goes straight to the DDNS step, with
        // no search or selection first.
        w->btnwizardClick();
        w->showStep(4);
        w->control<QLineEdit>(QStringLiteral("edtserver"))->setText(server);
        w->control<QLineEdit>(QStringLiteral("edtmachineno"))->setText(machineNo);
        return w;
    }

private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initSettingsIdentity();
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
        // Every line the service logs is collected in m_log for the checks below.
        m_service = std::make_unique<DdnsServiceSim>([this](const QString &l) { m_log.append(l); });
        QList<SimDdnsAccount> accounts;
        // The wizard checks with the camera's own DDNS password, which a
        // bare record does not carry: these accounts have none.
        accounts.append({QStringLiteral("ab1234"), QString(), true, false, false});
        // This row differs from ab1234 only in its fourth field, and check_data expects this
        // account to be reported as expired.
        accounts.append({QStringLiteral("old5678"), QString(), true, true, false});
        // The only account with a password. The wizard checks without one, so check_data expects
        // "has no auth", while modifyRegistersTheAccount types pw9 and is accepted.
        accounts.append({QStringLiteral("secret9"), QStringLiteral("pw9"), true, false, false});
        m_service->setAccounts(accounts);
        // Stops the whole test case with the service's own error text if port 808 on loopback
        // cannot be bound.
        QVERIFY2(m_service->listen(QHostAddress::LocalHost, 808), qPrintable(m_service->errorString()));
    }

    void check_data()
    {
        QTest::addColumn<QString>("server");
        QTest::addColumn<QString>("machineNo");
        QTest::addColumn<QString>("memo");
        QTest::newRow("accepted") << "127.0.0.1" << "ab1234"
                                  << "Obtaining DDNS options from device... Succeed\nThe device has been checked successfully !";
        QTest::newRow("expired") << "127.0.0.1" << "old5678"
                                 << "Obtaining DDNS options from device... Failed\nThe device has been checked failedly!: Account has expired";
        QTest::newRow("no such account") << "127.0.0.1" << "nobody"
                                         << "Obtaining DDNS options from device... Failed\nThe device has been checked failedly!: NO ID";
        QTest::newRow("wrong password") << "127.0.0.1" << "secret9"
                                        << "Obtaining DDNS options from device... Failed\nThe device has been checked failedly!: has no auth";
        QTest::newRow("no service") << "127.0.0.2" << "ab1234"
                                    << "Obtaining DDNS options from device... Failed\nThe device has been checked failedly!: could not reach the DDNS server";
    }

    void check()
    {
        QFETCH(QString, server);
        QFETCH(QString, machineNo);
        QFETCH(QString, memo);
        FakeUserDialogs dialogs;
        auto w = onDdnsStep(server, machineNo);
        auto *btn1 = w->control<QPushButton>(QStringLiteral("btn1"));
        auto *mmo1 = w->control<QPlainTextEdit>(QStringLiteral("mmo1"));
        // The memo starts with older text, so the comparison proves that a check replaces the memo
        // rather than appending to it.
        mmo1->setPlainText(QStringLiteral("an earlier check"));
        // The log size before the click, so that only requests from this check are counted.
        const qsizetype asked = m_log.size();
        w->btn1Click();
        w->btn1Click(); // before the timer fired: still one check
        // The long timeout leaves room for the no-service row, where the wizard has to give up on
        // an address that never answers.
        QTRY_COMPARE_WITH_TIMEOUT(mmo1->toPlainText(), memo, 25000);
        QVERIFY(btn1->isEnabled());
        QVERIFY(!QApplication::overrideCursor());
        // A short pause after the memo settles lets a late second request reach the log before
        // counting.
        QTest::qWait(100);
        // Exactly one request reaches the service when it is reachable, despite the double click,
        // and none for 127.0.0.2.
        QCOMPARE(m_log.size() - asked, server == QLatin1String("127.0.0.1") ? 1 : 0);
    }

    void modifyRegistersTheAccount()
    {
        FakeUserDialogs dialogs;
        auto w = onDdnsStep(QStringLiteral("127.0.0.1"), QStringLiteral("secret9"));
        w->btnmodifyClick();
        auto *dialog = w->findChild<TfrmDNSSet *>();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        dialog->findChild<QLineEdit *>(QStringLiteral("edtserver"))->setText(QStringLiteral("127.0.0.1"));
        dialog->findChild<QLineEdit *>(QStringLiteral("edtmachine"))->setText(QStringLiteral("secret9"));
        dialog->findChild<QLineEdit *>(QStringLiteral("edtno"))->setText(QStringLiteral("pw9"));
        // The QPointer turns null when the dialog is deleted, which is how the test sees it
        // released after the service accepts.
        QPointer<TfrmDNSSet> alive(dialog);
        dialog->btnokClick();
        // Closed and released once the service accepted.
        QTRY_VERIFY_WITH_TIMEOUT(alive.isNull(), 25000);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages.first().text, QStringLiteral("The DDNS account was changed."));
        // The service's last line must name the registration of secret9 and end in Update-OK, so
        // the password pw9 typed in the dialog was the one sent.
        QVERIFY(m_log.last().contains(QLatin1String("registration of \"secret9\"")));
        QVERIFY(m_log.last().endsWith(QLatin1String("Update-OK")));
    }
};

QTEST_MAIN(TestWizardDdnsSim)
#include "tst_wizard_ddns_sim.moc"
