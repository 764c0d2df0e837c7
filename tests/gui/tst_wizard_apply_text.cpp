// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard tells the outcome of a set in the same words as the advanced
// window and the command line, in the current language: the result's code
// and arguments decide, never the family's English detail.
#include "i18n/ApplyTexts.h"
#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "support/FakeUserDialogs.h"
#include "ui/main/TfrmDev.h"

#include <QStandardPaths>
#include <QtTest>

// Registers ApplyResult with Qt's meta-type system, so a QTest data column can hold it and QFETCH
// can take it back out.
Q_DECLARE_METATYPE(ApplyResult)

namespace {

// Sets the code and args by hand and always keeps the same English detail. The test below checks
// that this detail never reaches the dialog, so the text shown can only come from the code and
// args.
ApplyResult result(ApplyOutcome outcome, ApplyCode code, QStringList args = {})
{
    ApplyResult r(outcome, QStringLiteral("English detail for logs"));
    r.code = code;
    r.args = std::move(args);
    return r;
}

} // namespace

class TestWizardApplyText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initSettingsIdentity();
        QSettings().clear();
        // Broadcasts go to the loopback broadcast address, so the window built in each row sends
        // its traffic on loopback.
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    void outcomeInTheCurrentLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<ApplyResult>("outcome");
        QTest::addColumn<int>("icon");
        struct Case {
            const char *name;
            ApplyResult r;
            QMessageBox::Icon icon;
        };
        const Case cases[] = {
            {"sent", result(ApplyOutcome::Sent, ApplyCode::Sent), QMessageBox::Information},
            {"accepted", result(ApplyOutcome::Accepted, ApplyCode::Accepted), QMessageBox::Information},
            {"wrong password", result(ApplyOutcome::Refused, ApplyCode::WrongPassword), QMessageBox::Critical},
            {"not confirmed", result(ApplyOutcome::NotConfirmed, ApplyCode::NotConfirmed, {"3"}), QMessageBox::Warning},
            {"send failed", result(ApplyOutcome::Failed, ApplyCode::SendFailed, {"No route"}), QMessageBox::Critical},
            {"too long", result(ApplyOutcome::Invalid, ApplyCode::TooLong, {"30", "24"}), QMessageBox::Warning},
        };
        // Each of the three language codes is crossed with each of the six cases, giving eighteen
        // rows named like "KOREA wrong password". The icon is stored as an int, so the column
        // needs no meta-type of its own.
        for (const char *language : {"ENU", "KOREA", "Rus"})
            for (const Case &c : cases)
                QTest::addRow("%s %s", language, c.name) << QString::fromLatin1(language) << c.r << int(c.icon);
    }

    void outcomeInTheCurrentLanguage()
    {
        QFETCH(QString, language);
        QFETCH(ApplyResult, outcome);
        QFETCH(int, icon);
        // The language is set before TfrmDev is built, and the expected text is worked out with
        // the same code, so the window and applyResultText must agree for that language.
        lang::setCurrentCode(language);
        FakeUserDialogs dialogs;
        TfrmDev w;
        w.applyFinished(FamilyVornir, outcome);
        // Each result must raise exactly one message. Its icon is fixed by the case: Information
        // for sent and accepted, Critical for refused or failed, Warning for not confirmed or too
        // long.
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, applyResultText(outcome, language));
        QCOMPARE(int(dialogs.messages[0].icon), icon);
        QVERIFY(!dialogs.messages[0].text.contains(QLatin1String("English detail")));
    }
};

QTEST_MAIN(TestWizardApplyText)
#include "tst_wizard_apply_text.moc"
