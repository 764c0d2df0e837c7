// The two login prompts: length limits, masks, keyboard rules, texts per
// language, and the real dialogs interface showing them.
#include "i18n/Language.h"
#include "i18n/LoginPromptTexts.h"
#include "support/NamedControl.h"
#include "ui/common/UserDialogs.h"
#include "ui/dialogs/TfrmAuthInput.h"
#include "ui/dialogs/Tfrmauthority.h"
#include "../support/ScriptCheck.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

QStringList textsOf(QDialog *d, const char *user, const char *pwd, const char *ok, const char *cancel)
{
    return {d->windowTitle(), named<QLabel>(d, user)->text(), named<QLabel>(d, pwd)->text(),
            named<QPushButton>(d, ok)->text(), named<QPushButton>(d, cancel)->text()};
}

QStringList asList(const LoginPromptTexts &t)
{
    return {t.caption, t.userLabel, t.passwordLabel, t.ok, t.cancel};
}

// Uses open() rather than exec(), so the dialog is shown window-modal without blocking and the
// test can go on sending keys. The window must also be active, because the key clicks and focus
// checks need it. A failed QVERIFY here leaves only this helper, so the calling test keeps running
// with the failure already recorded.
void showAndActivate(QDialog *d)
{
    d->open();
    QApplication::setActiveWindow(d);
    QVERIFY(QTest::qWaitForWindowActive(d));
}

} // namespace

class TestPrompts : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanup();

    void lengthLimitsAndMasks_data();
    void lengthLimitsAndMasks();
    void authInputEnterAndEscapeInPassword_data();
    void authInputEnterAndEscapeInPassword();
    void authInputKeysInUserBoxAreOrdinary();
    void authorityEnterMovesFocus();
    void authInputTextsAtEachShowing_data();
    void authInputTextsAtEachShowing();
    void authorityTextsAtCreation_data();
    void authorityTextsAtCreation();
    void everyLanguageHasItsOwnPromptTexts_data();
    void everyLanguageHasItsOwnPromptTexts();
    void promptsFitTheirTexts();
    void realDialogsShowThePrompts();
    void screenshots();
};

// The screenshot directory is created once for the whole run, so every grab().save() in
// screenshots() has a place to write to; mkpath also succeeds when the directory already exists.
void TestPrompts::initTestCase()
{
    QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR));
}

// Each test function sets a language of its own; going back to the build's default stops one
// test's language from leaking into the next.
void TestPrompts::cleanup()
{
    lang::setCurrentCode(lang::buildDefaultCode());
}

// The column "kept" is the length each box allows. Forty letters are typed, which is more than
// AuthInput's 13 and exactly authority's 40, so both limits are reached.
void TestPrompts::lengthLimitsAndMasks_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("kept");
    QTest::addColumn<bool>("masked");
    QTest::newRow("edUser") << "AuthInput" << "edUser" << 13 << false;
    QTest::newRow("edPwd") << "AuthInput" << "edPwd" << 13 << true;
    QTest::newRow("edtuser") << "authority" << "edtuser" << 40 << false;
    QTest::newRow("edtpwd") << "authority" << "edtpwd" << 40 << true;
}

void TestPrompts::lengthLimitsAndMasks()
{
    QFETCH(QString, dialog);
    QFETCH(QString, edit);
    QFETCH(int, kept);
    QFETCH(bool, masked);
    TfrmAuthInput authInput;
    Tfrmauthority authority;
    // Both prompts are built in every row, but only the one named by the row is checked.
    QDialog *d = dialog == QLatin1String("AuthInput") ? static_cast<QDialog *>(&authInput) : &authority;
    auto *e = named<QLineEdit>(d, qPrintable(edit));
    QTest::keyClicks(e, QString(40, QLatin1Char('a')));
    QCOMPARE(e->text().size(), kept);
    QCOMPARE(e->echoMode() == QLineEdit::Password, masked);
    // A pre-filled text obeys the same limit.
    e->setText(QString(14, QLatin1Char('b')));
    // Text set in code is cut the same way as typed text: 14 letters keep 13 in AuthInput and all
    // 14 (qMin(40, 14)) in authority.
    QCOMPARE(e->text().size(), qMin(kept, 14));
}

// Keys are stored as int, and the test casts them back to Qt::Key. The main Return key and the
// keypad Enter both accept, while Escape rejects.
void TestPrompts::authInputEnterAndEscapeInPassword_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("result");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(QDialog::Accepted);
    QTest::newRow("Enter") << int(Qt::Key_Enter) << int(QDialog::Accepted);
    QTest::newRow("Escape") << int(Qt::Key_Escape) << int(QDialog::Rejected);
}

// Closing from the password box, by any of the three keys, still leaves the preset user and the
// typed password readable from the hidden dialog.
void TestPrompts::authInputEnterAndEscapeInPassword()
{
    QFETCH(int, key);
    QFETCH(int, result);
    TfrmAuthInput d;
    d.setUser(QStringLiteral("admin"));
    showAndActivate(&d);
    auto *edPwd = named<QLineEdit>(&d, "edPwd");
    edPwd->setFocus();
    QTest::keyClicks(edPwd, QStringLiteral("secret"));
    QTest::keyClick(edPwd, Qt::Key(key));
    // The key click closes the dialog at once, so no wait is needed before checking.
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), result);
    QCOMPARE(d.user(), QStringLiteral("admin"));
    QCOMPARE(d.password(), QStringLiteral("secret"));
}

// In AuthInput only the password box reacts to Return; in the user box Return neither accepts nor
// closes the dialog.
void TestPrompts::authInputKeysInUserBoxAreOrdinary()
{
    TfrmAuthInput d;
    showAndActivate(&d);
    auto *edUser = named<QLineEdit>(&d, "edUser");
    edUser->setFocus();
    QTest::keyClicks(edUser, QStringLiteral("  admin "));
    QTest::keyClick(edUser, Qt::Key_Return);
    QVERIFY(d.isVisible());
    // Texts come back as typed: trimming is the caller's.
    QCOMPARE(d.user(), QStringLiteral("  admin "));
    // Closes the dialog that open() left showing, so no modal window is left over for the next
    // test.
    d.reject();
}

// In the authority prompt, Enter moves the focus through user, then password, then OK, and only
// Enter on OK accepts.
void TestPrompts::authorityEnterMovesFocus()
{
    Tfrmauthority d;
    d.setUser(QStringLiteral("admin"));
    showAndActivate(&d);
    auto *edtuser = named<QLineEdit>(&d, "edtuser");
    auto *edtpwd = named<QLineEdit>(&d, "edtpwd");
    auto *btnok = named<QPushButton>(&d, "btnok");
    // The password box has the focus when the dialog opens.
    QTRY_COMPARE(QApplication::focusWidget(), edtpwd);

    // The focus is put back in the user box, because the dialog opened with the password box
    // focused.
    edtuser->setFocus();
    QTest::keyClick(edtuser, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), edtpwd);
    QTest::keyClicks(edtpwd, QStringLiteral("pw"));
    QTest::keyClick(edtpwd, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), btnok);
    QVERIFY(d.isVisible());
    // A second Enter presses OK.
    QTest::keyClick(btnok, Qt::Key_Return);
    QVERIFY(!d.isVisible());
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(d.password(), QStringLiteral("pw"));
}

// Every listed code is expected to have a row of its own, since the optional is dereferenced
// without a check. "RUS" and "Rus" are distinct codes, each with its own row.
void TestPrompts::authInputTextsAtEachShowing_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    const QStringList design = asList(authInputDesignTexts());
    for (const char *code : {"ENU", "CHS", "CHT", "KOREA", "TKY", "PLK", "RUS", "Rus", "portu"})
        QTest::newRow(code) << QString::fromLatin1(code) << asList(*authInputTextsFor(QLatin1String(code)));
    // A code without a row keeps the design texts.
    QTest::newRow("unknown") << QStringLiteral("xx") << design;
}

// The dialog is built before the language is set, so the texts must be applied when the dialog is
// shown, not when it is created.
void TestPrompts::authInputTextsAtEachShowing()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    TfrmAuthInput d;
    lang::setCurrentCode(code);
    d.show();
    QCOMPARE(textsOf(&d, "Label1", "Label2", "btnOK", "btnCancel"), texts);
    d.hide();
    // The next showing takes the language current then.
    lang::setCurrentCode(QStringLiteral("KOREA"));
    d.show();
    QCOMPARE(textsOf(&d, "Label1", "Label2", "btnOK", "btnCancel"), asList(*authInputTextsFor("KOREA")));
    d.hide();
}

// An unknown code falls back to the English row here, not to design texts as AuthInput does.
void TestPrompts::authorityTextsAtCreation_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    const QStringList english = asList(*authorityTextsFor(QStringLiteral("ENU")));
    for (const char *code : {"ENU", "CHS", "CHT", "KOREA", "TKY", "portu", "Rus"})
        QTest::newRow(code) << QString::fromLatin1(code) << asList(*authorityTextsFor(QLatin1String(code)));
    QTest::newRow("unknown") << QStringLiteral("xx") << english;
}

// The language is set before construction and changed to CHT before showing, yet the row's own
// texts must still appear.
void TestPrompts::authorityTextsAtCreation()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    lang::setCurrentCode(code);
    Tfrmauthority d;
    // Set once when created: a later change does not reach it.
    lang::setCurrentCode(QStringLiteral("CHT"));
    d.show();
    QCOMPARE(textsOf(&d, "lbl1", "lbl2", "btnok", "btncancel"), texts);
    QCOMPARE(d.windowTitle(), texts.first());
    d.hide();
}

// There is one row for each pair of list language and prompt, named for example "ENU AuthInput".
void TestPrompts::everyLanguageHasItsOwnPromptTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("prompt");
    for (int i = 0; i < lang::kListSize; ++i)
        for (const char *prompt : {"AuthInput", "authority"})
            QTest::addRow("%s %s", qPrintable(lang::codeForIndex(i)), prompt) << lang::codeForIndex(i)
                                                                              << QString::fromLatin1(prompt);
}

void TestPrompts::everyLanguageHasItsOwnPromptTexts()
{
    // Every language of the list has a row of its own for both prompts, the
    // prompt shows that row, and no text of it is another language's (in
    // script, or taken whole from a row of another language).
    QFETCH(QString, code);
    QFETCH(QString, prompt);
    const bool authInput = prompt == QLatin1String("AuthInput");
    const auto rowFor = [authInput](const QString &c) {
        return authInput ? authInputTextsFor(c) : authorityTextsFor(c);
    };
    const std::optional<LoginPromptTexts> own = rowFor(code);
    // The test fails here when the language has no row for this prompt, before anything below
    // dereferences it.
    QVERIFY2(own, "no row of its own");
    lang::setCurrentCode(code);
    // Both dialogs are built after the language is set, because authority takes its texts only at
    // creation.
    TfrmAuthInput a;
    Tfrmauthority b;
    QDialog *d = authInput ? static_cast<QDialog *>(&a) : &b;
    d->show();
    const QStringList shown = authInput ? textsOf(d, "Label1", "Label2", "btnOK", "btnCancel")
                                        : textsOf(d, "lbl1", "lbl2", "btnok", "btncancel");
    d->hide();
    QCOMPARE(shown, asList(*own));
    // Collects every other language's texts for the same prompt. Each of those rows is
    // dereferenced, so a language without a row also fails its own test row.
    QStringList others;
    for (int i = 0; i < lang::kListSize; ++i)
        if (lang::codeForIndex(i) != code)
            others += asList(*rowFor(lang::codeForIndex(i)));
    for (const QString &text : shown) {
        // foreignLetters gives back the letters of a text that do not belong to this code's
        // script; it must give back none.
        QVERIFY2(scriptcheck::foreignLetters(text, code).isEmpty(), qPrintable(text));
        // Texts languages write alike ("OK", "取消") are no sign of a
        // borrowed row.
        const bool shared = QString(text).remove(u'&').size() <= 2;
        // The length is counted without the mnemonic '&'. "&OK" counts 2 and is allowed to repeat
        // across languages, while "Cancel" counts 6 and must not appear in any other language's
        // row.
        QVERIFY2(shared || !others.contains(text), qPrintable(text));
    }
}

// 274 by 147 and 246 by 143 are the smallest sizes the prompts may have.
void TestPrompts::promptsFitTheirTexts()
{
    // At least the design size, larger where a language needs it, and no
    // label cut short.
    for (const QString &code : {QStringLiteral("ENU"), QStringLiteral("RUS"), QStringLiteral("TKY"),
                                QStringLiteral("KOREA"), QStringLiteral("PLK")}) {
        lang::setCurrentCode(code);
        TfrmAuthInput a;
        a.show();
        QVERIFY(a.width() >= 274 && a.height() >= 147);
        for (const char *name : {"Label1", "Label2"}) {
            auto *l = named<QLabel>(&a, name);
            // A label narrower than its size hint would show its text cut off.
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(code + QLatin1Char(' ') + l->text()));
        }
        a.hide();
        Tfrmauthority b;
        b.show();
        QVERIFY(b.width() >= 246 && b.height() >= 143);
        b.hide();
    }
}

// askLogin blocks in the dialog's own loop. The zero-delay timer fires inside that loop, so the
// lambda finds the open prompt as the active modal widget, reads it and closes it.
void TestPrompts::realDialogsShowThePrompts()
{
    // No fake installed: askLogin shows the real prompt, pre-filled.
    lang::setCurrentCode(QStringLiteral("ENU"));
    QString seenUser, seenPwd, seenClass;
    QTimer::singleShot(0, this, [&] {
        QWidget *d = QApplication::activeModalWidget();
        QVERIFY(d);
        seenClass = QString::fromLatin1(d->metaObject()->className());
        seenUser = named<QLineEdit>(d, "edUser")->text();
        seenPwd = named<QLineEdit>(d, "edPwd")->text();
        // Clicking OK ends the modal loop, and askLogin returns the fields as they are at that
        // moment.
        named<QPushButton>(d, "btnOK")->click();
    });
    const std::optional<LoginAnswer> a =
        UserDialogs::current().askLogin(nullptr, LoginPromptKind::AuthInput, QStringLiteral("admin"),
                                        QStringLiteral("plumo"));
    QCOMPARE(seenClass, QStringLiteral("TfrmAuthInput"));
    QCOMPARE(seenUser, QStringLiteral("admin"));
    QCOMPARE(seenPwd, QStringLiteral("plumo"));
    QVERIFY(a);
    QCOMPARE(a->user, QStringLiteral("admin"));
    QCOMPARE(a->password, QStringLiteral("plumo"));

    // Clicking Cancel makes askLogin return an empty optional. The class name shows that the
    // authority kind opens a Tfrmauthority.
    QTimer::singleShot(0, this, [&] {
        QWidget *d = QApplication::activeModalWidget();
        QVERIFY(d);
        seenClass = QString::fromLatin1(d->metaObject()->className());
        named<QPushButton>(d, "btncancel")->click();
    });
    const std::optional<LoginAnswer> b =
        UserDialogs::current().askLogin(nullptr, LoginPromptKind::Authority, QStringLiteral("admin"), QString());
    QCOMPARE(seenClass, QStringLiteral("Tfrmauthority"));
    QVERIFY(!b);
}

// For each language, both prompts are pre-filled and saved under names such as
// prompt_authinput_KOREA.png.
void TestPrompts::screenshots()
{
    const QString dir = QStringLiteral(CAMSCOUT_SCREENSHOT_DIR);
    for (const char *code : {"KOREA", "ENU", "RUS", "Rus", "TKY", "CHT", "portu"}) {
        lang::setCurrentCode(QLatin1String(code));
        TfrmAuthInput a;
        a.setUser(QStringLiteral("admin"));
        a.setPassword(QStringLiteral("plumo"));
        a.show();
        QVERIFY(a.grab().save(dir + QStringLiteral("/prompt_authinput_%1.png").arg(QLatin1String(code))));
        a.hide();
        Tfrmauthority b;
        b.setUser(QStringLiteral("admin"));
        b.setPassword(QStringLiteral("plumo"));
        b.show();
        QVERIFY(b.grab().save(dir + QStringLiteral("/prompt_authority_%1.png").arg(QLatin1String(code))));
        b.hide();
    }
}

QTEST_MAIN(TestPrompts)
#include "tst_prompts.moc"
