// The main window: start in the saved (or the build's) language and mode, the language list and
// its setting, the mode check box, the bottom bar and closing.
#include "support/FakeUserDialogs.h"

#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "i18n/Language.h"
#include "i18n/MainWindowTexts.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/main/TfrmDev.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QHeaderView>
#include <QScrollBar>
#include <QTreeView>
#include <QLabel>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedLayout>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTest>

namespace {

QVariant storedSetting(const char *key)
{
    QSettings s;
    s.sync();
    return s.value(QLatin1String(key));
}

// The text a table row put on the window, read back from where it shows.
QString shownText(const TfrmDev &w, const TextRow &row)
{
    if (qstrcmp(row.target, mainwin::kCaptionTarget) == 0)
        return w.windowTitle();
    if (qstrcmp(row.target, mainwin::kTitleTarget) == 0)
        return QGuiApplication::applicationDisplayName();
    if (const int column = mainwin::columnOf(row.target); column >= 0)
        return w.wizardListModel()->headerData(column, Qt::Horizontal).toString();
    QWidget *c = w.control(QLatin1String(row.target));
    if (auto *b = qobject_cast<QAbstractButton *>(c))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(c))
        return l->text();
    if (c) {
        auto *tabs = w.control<QTabWidget>(QStringLiteral("pgc1"));
        return tabs->tabText(tabs->indexOf(c));
    }
    return QStringLiteral("<no control %1>").arg(QLatin1String(row.target));
}

MainWindowMessages messagesOf(const QString &code)
{
    MainWindowMessages m;
    for (const TextRow &row : *mainwin::textsFor(code))
        m.take(row);
    return m;
}

// When the advanced window hides, was the main window still up?
class HideOrder : public QObject {
public:
    HideOrder(QWidget *main) : m_main(main) {}
    bool mainVisibleWhenHidden = false;
    bool hidden = false;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Hide && !hidden) {
            hidden = true;
            mainVisibleWhenHidden = m_main->isVisible();
        }
        return false;
    }

private:
    QWidget *m_main;
};

} // namespace

class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void startsWithTheSavedChoices_data();
    void startsWithTheSavedChoices();
    void titleHoldsOneLanguage();
    void designTextsBeforeAnyLanguage();
    void everyTextOfATable_data();
    void everyTextOfATable();
    void choosingRussianWritesTheSettingAndSwitches();
    void programmaticSelectionWritesNothing();
    void uncoveredCodeLeavesTexts();
    void modeCheckBoxWritesMode();
    void firstShowingEmbedsTheAdvancedWindow();
    void wizardButtonLeavesTheAdvancedWindow();
    void wizardStepsShowTheLanguageChosenBeforeThem();
    void escapeCloses();
    void closingClosesTheAdvancedWindowFirst();
    void everyPageFitsTheStartSize_data();
    void everyPageFitsTheStartSize();
    void screenshots();

private:
    FakeUserDialogs *m_dialogs = nullptr;
};

void TestMainWindow::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
    initSettingsIdentity();
    m_dialogs = new FakeUserDialogs;
    QDir().mkpath(QStringLiteral(CAMSCOUT_SCREENSHOT_DIR));
}

void TestMainWindow::init()
{
    QSettings s;
    s.clear();
    s.sync();
}

void TestMainWindow::startsWithTheSavedChoices_data()
{
    QTest::addColumn<QVariant>("language"); // invalid: nothing saved
    QTest::addColumn<QVariant>("mode");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("advanced");
    // Without a valid saved choice the window speaks the desktop's language
    // when it can (tst_first_language_* run this under set languages).
    const QString firstStart = lang::codeForIndex(lang::firstStartIndex(QLocale::system().uiLanguages()));
    QTest::newRow("nothing saved") << QVariant() << QVariant() << firstStart << true;
    QTest::newRow("English, mode choice") << QVariant(0) << QVariant(0) << QStringLiteral("ENU") << false;
    QTest::newRow("Russian, advanced") << QVariant(6) << QVariant(1) << QStringLiteral("Rus") << true;
    QTest::newRow("out of range") << QVariant(42) << QVariant(1) << firstStart << true;
}

void TestMainWindow::startsWithTheSavedChoices()
{
    QFETCH(QVariant, language);
    QFETCH(QVariant, mode);
    QFETCH(QString, code);
    QFETCH(bool, advanced);
    {
        QSettings s;
        if (language.isValid())
            s.setValue(QStringLiteral("Language"), language);
        if (mode.isValid())
            s.setValue(QStringLiteral("Mode"), mode);
    }
    lang::setCurrentCode(QStringLiteral("CHT"));

    TfrmDev w;
    QCOMPARE(lang::currentCode(), code);
    auto *cbblan = w.control<QComboBox>(QStringLiteral("cbblan"));
    QCOMPARE(cbblan->count(), 7);
    QCOMPARE(cbblan->currentIndex(), lang::indexForCode(code));
    QCOMPARE(w.windowTitle(), mainwin::captionFor(code));
    QCOMPARE(QGuiApplication::applicationDisplayName(), mainwin::applicationTitleFor(code));
    if (code == QLatin1String("KOREA"))
        QCOMPARE(w.control<QAbstractButton>(QStringLiteral("btnprev"))->text(), QStringLiteral("검색(&F)"));

    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.isAdvancedMode(), advanced);
    QCOMPARE(w.control<QCheckBox>(QStringLiteral("chkadvance"))->isChecked(), advanced);
    // Without the advanced mode the mode choice is what shows.
    QCOMPARE(w.control(QStringLiteral("Panel5"))->isVisible(), !advanced);
    QCOMPARE(w.advancedWindow() != nullptr, advanced);
    // Reading the choices does not rewrite them.
    QCOMPARE(storedSetting("Language"), language);
    QCOMPARE(storedSetting("Mode"), mode);
    w.close();
}

void TestMainWindow::titleHoldsOneLanguage()
{
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // Han, Hangul and Cyrillic letters tell the languages apart.
    const auto scripts = [](const QString &text) {
        QSet<QChar::Script> out;
        for (QChar c : text)
            if (c.script() == QChar::Script_Han || c.script() == QChar::Script_Hangul
                || c.script() == QChar::Script_Cyrillic)
                out.insert(c.script());
        return out;
    };
    for (const QString &code : mainwin::codes()) {
        w.control<QComboBox>(QStringLiteral("cbblan"))->setCurrentIndex(lang::indexForCode(code));
        w.cbblanChange(lang::indexForCode(code));
        // What the title bar shows: the caption joined with the application title.
        const QString bar = w.windowHandle()->title() + QStringLiteral(" \u2014 ")
            + QGuiApplication::applicationDisplayName();
        const QSet<QChar::Script> expected =
            scripts(mainwin::captionFor(code) + mainwin::applicationTitleFor(code));
        QCOMPARE(scripts(bar), expected);
        QCOMPARE(w.windowHandle()->title(), mainwin::captionFor(code));
    }
    w.close();
}

void TestMainWindow::designTextsBeforeAnyLanguage()
{
    // Controls outside the table keep their own texts; the rest are set.
    TfrmDev w;
    QCOMPARE(w.control<QAbstractButton>(QStringLiteral("ClsBtn"))->text(), QStringLiteral("清除ARP"));
    QVERIFY(w.control(QStringLiteral("ClsBtn"))->isHidden());
    QVERIFY(w.control(QStringLiteral("Label1"))->isHidden());
    for (const char *panel : {"pnlconnect", "pnlsearch", "pnlsetip", "pnlcheckdns", "pnlport"})
        QVERIFY2(w.control(QLatin1String(panel))->isHidden(), panel);
    QVERIFY(w.control<QCheckBox>(QStringLiteral("chkadvance"))->isChecked());
    // Find and Apply are there but off until the advanced window is embedded.
    for (const char *name : {"btnprev", "btnNext"}) {
        QVERIFY(!w.control(QLatin1String(name))->isHidden());
        QVERIFY(!w.control(QLatin1String(name))->isEnabled());
    }
}

void TestMainWindow::everyTextOfATable_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : mainwin::codes())
        QTest::newRow(qPrintable(code)) << code;
}

void TestMainWindow::everyTextOfATable()
{
    QFETCH(QString, code);
    TfrmDev w;
    w.ApplyLan(code);
    for (const TextRow &row : *mainwin::textsFor(code)) {
        if (MainWindowMessages().take(row))
            continue;
        QCOMPARE(shownText(w, row), QString::fromUtf8(row.text));
    }
    QCOMPARE(w.messages(), messagesOf(code));
    QCOMPARE(w.control<QComboBox>(QStringLiteral("cbblan"))->currentIndex(), lang::indexForCode(code));
}

void TestMainWindow::choosingRussianWritesTheSettingAndSwitches()
{
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto *cbblan = w.control<QComboBox>(QStringLiteral("cbblan"));
    cbblan->setFocus();
    // "Русский" is the last entry.
    QTest::keyClick(cbblan, Qt::Key_End);

    QCOMPARE(cbblan->currentText(), QStringLiteral("Русский"));
    QCOMPARE(lang::currentCode(), QStringLiteral("Rus"));
    QCOMPARE(storedSetting("Language"), QVariant(6));
    QCOMPARE(w.windowTitle(), QStringLiteral("Искать IP камеру"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Поиск IP камеры."));
    for (const TextRow &row : *mainwin::textsFor(QStringLiteral("Rus"))) {
        if (!MainWindowMessages().take(row))
            QCOMPARE(shownText(w, row), QString::fromUtf8(row.text));
    }
    QCOMPARE(w.messages(), messagesOf(QStringLiteral("Rus")));

    // Find re-applies the current language and writes nothing.
    QSettings().remove(QStringLiteral("Language"));
    w.btnprevClick();
    QCOMPARE(w.windowTitle(), QStringLiteral("Искать IP камеру"));
    QVERIFY(!storedSetting("Language").isValid());
    w.close();
}

void TestMainWindow::programmaticSelectionWritesNothing()
{
    TfrmDev w;
    w.ApplyLan(QStringLiteral("CHT"));
    auto *cbblan = w.control<QComboBox>(QStringLiteral("cbblan"));
    QCOMPARE(cbblan->currentIndex(), 2);
    cbblan->setCurrentIndex(5);
    QVERIFY(!storedSetting("Language").isValid());
    QVERIFY(!storedSetting("Mode").isValid());
    // A selection made in code is no choice: the language stays.
    QCOMPARE(lang::currentCode(), lang::codeForIndex(lang::firstStartIndex(QLocale::system().uiLanguages())));
}

void TestMainWindow::uncoveredCodeLeavesTexts()
{
    TfrmDev w;
    w.ApplyLan(QStringLiteral("ENU"));
    for (const char *code : {"RUS", "PLK", "enu"}) {
        w.ApplyLan(QLatin1String(code));
        QCOMPARE(w.windowTitle(), QStringLiteral("Search Tool"));
        QCOMPARE(w.control<QAbstractButton>(QStringLiteral("btnclose"))->text(), QStringLiteral("&Close"));
        QCOMPARE(w.control<QComboBox>(QStringLiteral("cbblan"))->currentIndex(), 0);
    }
}

void TestMainWindow::modeCheckBoxWritesMode()
{
    TfrmDev w;
    auto *chk = w.control<QCheckBox>(QStringLiteral("chkadvance"));
    chk->setFocus();
    chk->click();
    QVERIFY(!chk->isChecked());
    QCOMPARE(storedSetting("Mode"), QVariant(0));
    chk->click();
    QCOMPARE(storedSetting("Mode"), QVariant(1));
    QVERIFY(!storedSetting("Language").isValid());
}

void TestMainWindow::firstShowingEmbedsTheAdvancedWindow()
{
    TfrmDev w;
    QVERIFY(!w.advancedWindow());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QVERIFY(w.isAdvancedMode());
    TfrmDevFinder *finder = w.advancedWindow();
    QVERIFY(finder);
    QCOMPARE(finder->parentWidget(), w.control(QStringLiteral("pnladvance")));
    QVERIFY(finder->isVisible());
    QCOMPARE(finder->size(), w.control(QStringLiteral("pnladvance"))->size());
    QVERIFY(w.control<QCheckBox>(QStringLiteral("chkadvance"))->isChecked());
    for (const char *name : {"btnprev", "btnNext"})
        QVERIFY(w.control(QLatin1String(name))->isEnabled());

    // The advanced-mode button reuses the one window.
    w.btnadvanceClick();
    QCOMPARE(w.advancedWindow(), finder);
    // Showing again (a restore) creates nothing new.
    w.hide();
    w.show();
    QCOMPARE(w.advancedWindow(), finder);
    w.close();
}

void TestMainWindow::wizardButtonLeavesTheAdvancedWindow()
{
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    TfrmDevFinder *finder = w.advancedWindow();
    w.btnwizardClick();
    QVERIFY(!w.isAdvancedMode());
    // The bottom bar keeps acting on the advanced window, and choosing the
    // wizard asks for nothing and sends nothing.
    QCOMPARE(w.advancedWindow(), finder);
    QVERIFY(w.control(QStringLiteral("btnNext"))->isEnabled());
    QVERIFY(m_dialogs->prompts.isEmpty());
    w.close();
}

void TestMainWindow::wizardStepsShowTheLanguageChosenBeforeThem()
{
    // An advanced start leaves the wizard's steps unseen; the last language
    // chosen meanwhile is the one they show when the wizard opens.
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    w.cbblanChange(lang::indexForCode(QStringLiteral("Rus")));
    w.cbblanChange(lang::indexForCode(QStringLiteral("ENU")));
    w.btnwizardClick();
    QCOMPARE(w.wizardStep(), 1);
    QVERIFY(w.control(QStringLiteral("pnlconnect"))->isVisible());
    // The step panels' own controls (the bars around them name the step).
    int checked = 0;
    for (const TextRow &row : *mainwin::textsFor(QStringLiteral("ENU"))) {
        QWidget *c = w.control(QLatin1String(row.target));
        bool onAStep = false;
        for (const char *panel : {"pnlconnect", "pnlsearch", "pnlsetip", "pnlcheckdns", "pnlport"})
            onAStep = onAStep || (c && w.control(QLatin1String(panel))->isAncestorOf(c));
        if (!onAStep)
            continue;
        QCOMPARE(shownText(w, row), QString::fromUtf8(row.text));
        ++checked;
    }
    QVERIFY(checked > 40);
    QCOMPARE(w.wizardListModel()->headerData(0, Qt::Horizontal).toString(),
             mainwin::textOf(*mainwin::textsFor(QStringLiteral("ENU")), "lvdata:0"));
    w.close();
}

void TestMainWindow::escapeCloses()
{
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QPointer<TfrmDevFinder> finder = w.advancedWindow();
    QTest::keyClick(&w, Qt::Key_Escape);
    QVERIFY(!w.isVisible());
    QTRY_VERIFY(finder.isNull());
    QVERIFY(!QApplication::overrideCursor());
}

void TestMainWindow::closingClosesTheAdvancedWindowFirst()
{
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QPointer<TfrmDevFinder> finder = w.advancedWindow();
    HideOrder order(&w);
    finder->installEventFilter(&order);
    // As the title bar's close box does.
    QVERIFY(w.close());
    QVERIFY(order.hidden);
    QVERIFY(order.mainVisibleWhenHidden);
    QVERIFY(!w.advancedWindow());
    QTRY_VERIFY(finder.isNull());
}

void TestMainWindow::everyPageFitsTheStartSize_data()
{
    QTest::addColumn<int>("language");
    for (int i = 0; i < lang::kListSize; ++i)
        QTest::newRow(qPrintable(lang::codeForIndex(i))) << i;
}

// The window measures only what it shows at start: the other tabs of the
// advanced window and the mode choice count from their first showing on.
// In every language each tab fits the size the window starts with, so
// showing one moves nothing; the mode choice and every wizard step show
// whole in that same size: the window never jumps.
void TestMainWindow::everyPageFitsTheStartSize()
{
    QFETCH(int, language);
    {
        QSettings s;
        s.setValue(QStringLiteral("Language"), language);
        s.setValue(QStringLiteral("Mode"), 1);
    }
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCoreApplication::processEvents();
    const QSize start = w.size();
    const auto fits = [](QWidget *page) {
        const QSize need = page->minimumSizeHint();
        return need.width() <= page->width() && need.height() <= page->height();
    };
    auto *tabs = w.advancedWindow()->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    auto *details = w.advancedWindow()->findChild<QWidget *>(QStringLiteral("GroupBox1"));
    const QRect detailsAtStart = details->geometry();
    const auto sizes = [](QWidget *page) {
        return QStringLiteral("%1: needs %2x%3, has %4x%5")
            .arg(page->objectName())
            .arg(page->minimumSizeHint().width()).arg(page->minimumSizeHint().height())
            .arg(page->width()).arg(page->height());
    };
    QVERIFY2(fits(tabs->widget(0)), qPrintable(sizes(tabs->widget(0))));
    for (int i = 1; i < tabs->count(); ++i) {
        tabs->setCurrentIndex(i);
        QCoreApplication::processEvents();
        QWidget *page = tabs->currentWidget();
        QVERIFY2(fits(page), qPrintable(sizes(page)));
        // Nothing moves: neither the window nor the split beside the list.
        QCOMPARE(w.size(), start);
        QVERIFY2(details->geometry() == detailsAtStart, qPrintable(page->objectName()));
    }
    QTest::mouseClick(w.control<QPushButton>(QStringLiteral("btnmode")), Qt::LeftButton);
    QCoreApplication::processEvents();
    QWidget *modePanel = w.control(QStringLiteral("Panel5"));
    QVERIFY(modePanel->isVisible());
    QVERIFY(fits(modePanel));
    QCOMPARE(w.size(), start);
    w.btnwizardClick();
    for (int step = 1; step <= 5; ++step) {
        w.showStep(step);
        QCoreApplication::processEvents();
        QCOMPARE(w.size(), start);
    }

    // At the window's smallest size the list still shows a whole address
    // (the widest there is, with its mark) and its column captions whole.
    w.btnadvanceClick();
    TfrmDevFinder *finder = w.advancedWindow();
    TDevInfo widest;
    widest.nDevType = FamilyDaskom;
    widest.szName = QStringLiteral("A camera with a name far longer than any list is wide");
    widest.szIP = QStringLiteral("255.255.255.255");
    widest.szSubMask = QStringLiteral("255.255.255.0");
    // Enough rows for the list to scroll: its scroll bar takes room too.
    for (int i = 0; i < 40; ++i) {
        widest.szMac = QStringLiteral("00:11:22:33:44:%1").arg(i, 2, 10, QLatin1Char('0'));
        finder->session()->model()->appendRow(QStringLiteral("Daskom"),
                                              DeviceListModel::subItemsFor(widest, RowForm::Short),
                                              std::make_unique<TDevInfo>(widest));
    }
    w.resize(w.minimumSizeHint());
    QCoreApplication::processEvents();
    QTreeView *list = finder->listView();
    QVERIFY(list->verticalScrollBar()->isVisible());
    QHeaderView *header = list->header();
    const int viewport = list->viewport()->width();
    QVERIFY2(header->sectionViewportPosition(2) + header->sectionSize(2) <= viewport,
             qPrintable(QStringLiteral("address column ends at %1, the list shows %2")
                            .arg(header->sectionViewportPosition(2) + header->sectionSize(2)).arg(viewport)));
    QVERIFY(header->sectionSize(2) >= static_cast<QAbstractItemView *>(list)->sizeHintForColumn(2));
    for (int column = 0; column < 3; ++column)
        QVERIFY2(header->sectionSize(column) >= header->sectionSizeHint(column), qPrintable(QString::number(column)));
    w.close();
}

void TestMainWindow::screenshots()
{
    // Every language: the mode-choice panel and the step panels (before the
    // advanced window covers the client area), and the running window after
    // choosing the language in the list.
    const QString dir = QStringLiteral(CAMSCOUT_SCREENSHOT_DIR);
    for (const QString &code : mainwin::codes()) {
        TfrmDev w;
        w.ApplyLan(code);
        w.btnmodeClick();
        w.resize(713, 501);
        QVERIFY(w.grab().save(dir + QStringLiteral("/main_%1.png").arg(code)));
        auto *stack = qobject_cast<QStackedLayout *>(w.findChild<QWidget *>(QStringLiteral("clientArea"))->layout());
        for (const char *panel : {"pnlconnect", "pnlsearch", "pnlsetip", "pnlcheckdns", "pnlport"}) {
            stack->setCurrentWidget(w.control(QLatin1String(panel)));
            QVERIFY(w.grab().save(dir + QStringLiteral("/main_%1_%2.png").arg(code, QLatin1String(panel))));
        }
    }
    TfrmDev w;
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    for (const QString &code : mainwin::codes()) {
        w.cbblanChange(lang::indexForCode(code));
        QTest::qWait(50); // let the layouts settle on the new texts
        QVERIFY(w.grab().save(dir + QStringLiteral("/running_%1.png").arg(code)));
    }
    w.close();
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
