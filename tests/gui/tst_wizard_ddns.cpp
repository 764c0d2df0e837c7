// The DDNS account dialog: what it shows for each family, that the password
// never shows, what OK hands to the DDNS service and how each answer ends.
#include "i18n/Language.h"
#include "i18n/WizardTexts.h"
#include "support/FakeUserDialogs.h"
#include "ui/wizard/TfrmDNSSet.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Builds a camera record that carries a whole DDNS account, stored password included. That lets
// the tests show the password is never copied into the dialog.
TDevInfo cameraWithAccount(qint32 family)
{
    TDevInfo i;
    i.nDevType = family;
    i.szIP = QStringLiteral("192.168.1.71");
    i.szDDnsUser = QStringLiteral("hall71");
    i.szDDnsServer = QStringLiteral("ddns.example.net");
    i.szDDnsPwd = QStringLiteral("camera-secret");
    return i;
}

// One call the registrar received, with the server, machine number and password in the order the
// dialog passed them.
struct Sent {
    QString server, machineNo, password;
};

} // namespace

class TestWizardDdns : public QObject {
    Q_OBJECT

    std::unique_ptr<FakeUserDialogs> m_dialogs;
    QList<Sent> m_sent;
    std::optional<TfrmDNSSet::Outcome> m_answer; // nothing: the answer is held back
    // Holds the registrar's completion callback while m_answer is empty, so a test can finish the
    // registration later by calling it.
    TfrmDNSSet::Done m_pending;

    // Records every call. When an answer is set, it calls done at once, inside btnokClick, so the
    // result can be checked right after the click; otherwise it parks done in m_pending.
    TfrmDNSSet::Registrar registrar()
    {
        return [this](const QString &s, const QString &m, const QString &p, TfrmDNSSet::Done done) {
            m_sent.append({s, m, p});
            if (m_answer)
                done(*m_answer);
            else
                m_pending = done;
        };
    }

private slots:
    void init()
    {
        // A fresh FakeUserDialogs for each test keeps its message list empty at the start; cleanup
        // destroys it after each test.
        m_dialogs = std::make_unique<FakeUserDialogs>();
        m_sent.clear();
        m_answer.reset();
        m_pending = nullptr;
        lang::setCurrentCode(QStringLiteral("ENU"));
    }
    void cleanup() { m_dialogs.reset(); }

    void showsTheAccountButNeverThePassword()
    {
        TfrmDNSSet dialog(registrar());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Set Dns Server"));
        // For a Dask camera, the fields come from the record's own account (ddns.example.net,
        // hall71), and the step's server and machine values are ignored.
        dialog.SetValue(cameraWithAccount(FamilyDask), QStringLiteral("step.example"), QStringLiteral("step01"));
        auto *edtno = dialog.findChild<QLineEdit *>(QStringLiteral("edtno"));
        // edtno is the password field: it is masked and stays empty, even though the record
        // carries szDDnsPwd.
        QCOMPARE(edtno->echoMode(), QLineEdit::Password);
        QVERIFY(edtno->text().isEmpty());
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtserver"))->text(), QStringLiteral("ddns.example.net"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtmachine"))->text(), QStringLiteral("hall71"));
        // A Vornap camera's account is the one its reports put on the step.
        dialog.SetValue(cameraWithAccount(FamilyVornap), QStringLiteral("step.example"), QStringLiteral("step01"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtserver"))->text(), QStringLiteral("step.example"));
        QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("edtmachine"))->text(), QStringLiteral("step01"));
        QVERIFY(edtno->text().isEmpty());
    }

    void okRegistersAndEnds_data()
    {
        QTest::addColumn<int>("outcome");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<QString>("told");
        const WizardNavTexts t = wizardNavTextsFor(QStringLiteral("ENU"));
        QTest::newRow("accepted") << int(TfrmDNSSet::Outcome::Accepted) << true << t.ddnsSaved;
        QTest::newRow("refused") << int(TfrmDNSSet::Outcome::Refused) << false << t.ddnsNotSaved;
        // The unreachable text is compared trimmed, so the dialog must show ddnsUnreachable
        // without its surrounding whitespace.
        QTest::newRow("unreachable") << int(TfrmDNSSet::Outcome::Unreachable) << false << t.ddnsUnreachable.trimmed();
    }

    void okRegistersAndEnds()
    {
        QFETCH(int, outcome);
        QFETCH(bool, closes);
        QFETCH(QString, told);
        TfrmDNSSet dialog(registrar());
        // Empty step values for a Daskom camera: the comparisons below prove the server and
        // machine number sent come from the record.
        dialog.SetValue(cameraWithAccount(FamilyDaskom), {}, {});
        dialog.show();
        dialog.findChild<QLineEdit *>(QStringLiteral("edtno"))->setText(QStringLiteral(" new pass "));
        // Setting the answer before OK makes the registrar finish within btnokClick, so the
        // message, visibility and cursor can be checked right away.
        m_answer = TfrmDNSSet::Outcome(outcome);
        dialog.btnokClick();
        QCOMPARE(m_sent.size(), 1);
        QCOMPARE(m_sent.first().server, QStringLiteral("ddns.example.net"));
        QCOMPARE(m_sent.first().machineNo, QStringLiteral("hall71"));
        QCOMPARE(m_sent.first().password, QStringLiteral(" new pass ")); // as typed
        QCOMPARE(m_dialogs->messages.size(), 1);
        QCOMPARE(m_dialogs->messages.first().text, told);
        // Only Accepted closes the dialog. Refused and Unreachable leave it open, and in every
        // case the busy cursor is gone afterwards.
        QCOMPARE(dialog.isVisible(), !closes);
        QVERIFY(!QApplication::overrideCursor());
    }

    void oneRegistrationAtATime()
    {
        TfrmDNSSet dialog(registrar());
        dialog.SetValue(cameraWithAccount(FamilyDask), {}, {});
        dialog.show();
        // With no answer set, the first click parks done in m_pending. The second click comes
        // while the first is pending and must not reach the registrar again.
        dialog.btnokClick();
        dialog.btnokClick(); // still waiting for the service
        QCOMPARE(m_sent.size(), 1);
        QVERIFY(!dialog.findChild<QPushButton *>(QStringLiteral("btnok"))->isEnabled());
        // While the service is pending, OK stays disabled and an override cursor is set. Answering
        // through m_pending clears the cursor, and Accepted hides the dialog.
        QVERIFY(QApplication::overrideCursor());
        m_pending(TfrmDNSSet::Outcome::Accepted);
        QVERIFY(!QApplication::overrideCursor());
        QVERIFY(!dialog.isVisible());
    }

    void textsFollowTheLanguage()
    {
        // Each of the five codes must give the caption from dnsSetTextsFor. The Korean strings
        // checked afterwards pin the actual table entries, not just agreement with the same
        // lookup.
        for (const char *code : {"CHS", "KOREA", "TKY", "portu", "Rus"}) {
            lang::setCurrentCode(QLatin1String(code));
            TfrmDNSSet dialog(registrar());
            QCOMPARE(dialog.windowTitle(), dnsSetTextsFor(QLatin1String(code)).caption);
        }
        lang::setCurrentCode(QStringLiteral("KOREA"));
        TfrmDNSSet dialog(registrar());
        QCOMPARE(dialog.windowTitle(), QStringLiteral("유동IP도메인설정"));
        QCOMPARE(dialog.findChild<QPushButton *>(QStringLiteral("btnok"))->text(), QStringLiteral("확인"));
    }
};

QTEST_MAIN(TestWizardDdns)
#include "tst_wizard_ddns.moc"
