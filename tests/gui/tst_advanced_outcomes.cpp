// What the advanced window tells after Apply and when its selection goes:
// every outcome in the current language, refusals before the login prompt,
// and no stale details once Find or a confirmed Apply empties the list.
#include "tst_advanced_fixture.h"

#include "i18n/AdvancedTexts.h"
#include "i18n/ApplyTexts.h"
#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "support/FakeUserDialogs.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace advtest;

// Registers ApplyResult with Qt's meta-type system, so QTest::addColumn<ApplyResult> and QFETCH
// can carry it through the data table of everyOutcomeIsShown.
Q_DECLARE_METATYPE(ApplyResult)

namespace {

// Finds a child widget by object name and type and returns null when none matches. Callers
// dereference the result at once, so every name passed in must exist in the window with that
// widget type.
template <class W>
W *child(QWidget &w, const char *name)
{
    return w.findChild<W *>(QLatin1String(name));
}

// Stops Timer1 before showing, so no timer-driven search cycle runs behind the test and only the
// slots the test calls change the window. The unique_ptr gives each data row a fresh window that
// is destroyed when the test function returns.
std::unique_ptr<TfrmDevFinder> openWindow()
{
    auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
    w->Timer1()->stop();
    w->show();
    return w;
}

// Bundles the outcome with the code, field and arguments that applyResultText uses to choose and
// fill its message. Field defaults to SetField::None and args to empty; the "too long" row, for
// example, passes SetField::Name with {"30", "24"}.
ApplyResult result(ApplyOutcome outcome, ApplyCode code, SetField field = SetField::None, QStringList args = {})
{
    ApplyResult r(outcome);
    r.code = code;
    r.field = field;
    r.args = std::move(args);
    return r;
}

} // namespace

class TestAdvancedOutcomes : public QObject {
    Q_OBJECT
private slots:
    // Settings are initialised once. Broadcasts go to the loopback broadcast address, so any
    // search the window starts stays on the local host.
    void initTestCase()
    {
        initTestSettings();
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    // init runs before every test function and every data row, so it undoes the language that the
    // previous row of everyOutcomeIsShown or refusedBeforeTheLoginPrompt switched to.
    void init() { lang::setCurrentCode(QStringLiteral("ENU")); }

    // Three ways the selected row can go: the search button, an Accepted apply result, or clearing
    // the model directly.
    void selectionDisappears_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Find") << "find";
        QTest::newRow("confirmed Apply") << "apply";
        QTest::newRow("list reset") << "reset";
    }

    void selectionDisappears()
    {
        QFETCH(QString, how);
        auto w = openWindow();
        TDevInfo cam = camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:01"), QStringLiteral("Hall"),
                              QStringLiteral("192.168.1.41"));
        cam.nCnt = 1;
        // addRow returns the source row index that selectSourceRow expects.
        selectSourceRow(*w, addRow(*w, cam));
        // Before the row goes, the name field shows the camera and Apply is enabled, so the checks
        // afterwards prove a change rather than a default state.
        QCOMPARE(child<QLineEdit>(*w, "edtname")->text(), QStringLiteral("Hall"));
        QVERIFY(child<QPushButton>(*w, "btnapply")->isEnabled());

        // Created before the action, so any message box that the accepted apply raises is recorded
        // by the fake instead of blocking the test.
        FakeUserDialogs dialogs;
        if (how == QLatin1String("find"))
            w->btnsearchClick();
        else if (how == QLatin1String("apply"))
            w->applyFinished(cam, result(ApplyOutcome::Accepted, ApplyCode::Accepted));
        else
            w->session()->model()->clear();

        // QTRY_VERIFY keeps processing events while it polls, so the check still passes if the
        // selection is dropped through queued handling rather than immediately.
        QTRY_VERIFY(!w->selectedRecord());
        QTRY_VERIFY(!child<QPushButton>(*w, "btnapply")->isEnabled());
        QVERIFY(child<QLineEdit>(*w, "edtname")->text().isEmpty());
        QVERIFY(!child<QLineEdit>(*w, "edtname")->isEnabled());
        QVERIFY(!child<QPushButton>(*w, "btnopenin")->isEnabled());
        QCOMPARE(child<QLineEdit>(*w, "edtip")->text(), QStringLiteral("0.0.0.0"));
    }

    // Ten cases in two languages give 20 rows. The expected text comes from applyResultText in the
    // same language, so the test checks that the window uses that text with the right prefix,
    // caption and icon, not the wording itself.
    void everyOutcomeIsShown_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<ApplyResult>("outcome");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("warning");
        struct Case {
            const char *name;
            ApplyResult r;
            bool warning;
        };
        // Only Sent and Accepted are informational; every other case expects a warning.
        const Case cases[] = {
            {"sent", result(ApplyOutcome::Sent, ApplyCode::Sent), false},
            {"accepted", result(ApplyOutcome::Accepted, ApplyCode::Accepted), false},
            {"refused", result(ApplyOutcome::Refused, ApplyCode::Refused), true},
            {"wrong password", result(ApplyOutcome::Refused, ApplyCode::WrongPassword), true},
            {"not confirmed", result(ApplyOutcome::NotConfirmed, ApplyCode::NotConfirmed, SetField::None, {"3"}), true},
            {"send failed", result(ApplyOutcome::Failed, ApplyCode::SendFailed, SetField::None, {"No route"}), true},
            {"restart failed", result(ApplyOutcome::Failed, ApplyCode::RestartFailed, SetField::None, {"timed out"}), true},
            {"nothing to change", result(ApplyOutcome::Invalid, ApplyCode::NothingToChange), true},
            {"too long", result(ApplyOutcome::Invalid, ApplyCode::TooLong, SetField::Name, {"30", "24"}), true},
            {"comma", result(ApplyOutcome::Invalid, ApplyCode::BreaksCommand, SetField::Password), true},
        };
        // Row names combine the language and the case, for example "KOREA too long".
        for (const char *language : {"ENU", "KOREA"})
            for (const Case &c : cases)
                QTest::addRow("%s %s", language, c.name)
                    << QString::fromLatin1(language) << c.r << applyResultText(c.r, QLatin1String(language)) << c.warning;
    }

    void everyOutcomeIsShown()
    {
        QFETCH(QString, language);
        QFETCH(ApplyResult, outcome);
        QFETCH(QString, shown);
        QFETCH(bool, warning);
        lang::setCurrentCode(language);
        auto w = openWindow();
        FakeUserDialogs dialogs;
        w->applyFinished(camera(FamilyDask, QStringLiteral("001A2B3C4D01"), QStringLiteral("Lobby"),
                                QStringLiteral("192.168.1.21")),
                         outcome);
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("Lobby (192.168.1.21)\n\n") + shown);
        // The caption is compared against the message texts of the same language, so a caption
        // left in English fails the Korean rows.
        const AdvancedMessageTexts &texts = advancedTextsFor(language)->messages;
        QCOMPARE(dialogs.messages[0].caption, warning ? texts.warningCaption : texts.informationCaption);
        QCOMPARE(dialogs.messages[0].icon, warning ? QMessageBox::Warning : QMessageBox::Information);
        // The Korean outcome text must not contain the English word "camera", which would show
        // that English text had been used.
        if (language == QLatin1String("KOREA"))
            QVERIFY2(!shown.contains(QLatin1String("camera")), qPrintable(shown));
    }

    // Three refusals, each on a different family: a name change on Daskir, an unchanged name on
    // Vornir, and a comma in the name on Daskom. All expected texts are Russian.
    void refusedBeforeTheLoginPrompt_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shownRussian");
        QTest::newRow("Daskir name") << int(FamilyDaskir) << "Gate"
                                     << "Камеры этого семейства не могут изменить поле «имя устройства». Ничего не отправлено.";
        QTest::newRow("Vornir nothing") << int(FamilyVornir) << "Hall"
                                        << "Нечего менять: значения совпадают с текущими значениями камеры. "
                                           "Ничего не отправлено.";
        QTest::newRow("Daskom comma") << int(FamilyDaskom) << "Hall,2"
                                      << "Поле «имя устройства» содержит запятую, управляющий символ или начальную "
                                         "кавычку, которые камера прочтёт неверно. Ничего не отправлено.";
    }

    void refusedBeforeTheLoginPrompt()
    {
        QFETCH(int, family);
        QFETCH(QString, name);
        QFETCH(QString, shownRussian);
        // "Rus" selects the language of the expected texts in this table.
        lang::setCurrentCode(QStringLiteral("Rus"));
        auto w = openWindow();
        TDevInfo cam = camera(family, QStringLiteral("00:4E:56:10:00:01"), QStringLiteral("Hall"),
                              QStringLiteral("192.168.1.41"));
        cam.IpAss = family == FamilyDaskom ? 2 : 0;
        selectSourceRow(*w, addRow(*w, cam));
        child<QLineEdit>(*w, "edtname")->setText(name);
        FakeUserDialogs dialogs;
        // A login answer is queued, so the apply could have gone on if the window had prompted;
        // the empty prompts list and the idle apply then show that the refusal came first.
        dialogs.logins.push_back({QStringLiteral("admin"), QStringLiteral("pw")});
        w->btnapplyClick();
        QVERIFY(dialogs.prompts.isEmpty());
        QCOMPARE(dialogs.messages.size(), 1);
        // The prefix uses the camera's stored name "Hall", not the text typed into the field.
        QCOMPARE(dialogs.messages[0].text, QStringLiteral("Hall (192.168.1.41)\n\n") + shownRussian);
        QVERIFY(!w->applyRunning());
    }
};

// QTEST_MAIN supplies main(), so this class runs as its own test executable.
QTEST_MAIN(TestAdvancedOutcomes)
#include "tst_advanced_outcomes.moc"
