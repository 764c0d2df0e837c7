// lan_actions_window_check: the desktop program's camera actions on a LAN of
// simulated cameras, driven as a person would drive them. It shows the main
// window, waits for a Vornir and a Daskir camera, reads the Daskir camera's
// information from the Others page, sets the Vornir camera's infrared lamp
// and uploads a firmware file to it from the Tools page, and checks its
// outer access through the DDNS service. The Others and Tools pages are
// photographed in English and Korean.
//
//   lan_actions_window_check SCREENSHOT_DIR FIRMWARE_FILE
//       VORNIR_MAC VORNIR_PASSWORD DASKIR_MAC DASKIR_PASSWORD DASKIR_UID DASKIR_VERSION
//
// Prints one line per step ("ok   ..." or "FAIL ..."); the exit code is 0
// only when no check failed. Run it offscreen in the computer's namespace;
// login prompts and message boxes are answered by a fake. What the cameras
// and the service received is for the caller to read in their logs.
#include "LanCheckProgram.h"
#include "LanWindowProbe.h"
#include "support/FakeUserDialogs.h"

#include "discovery/Families.h"
#include "i18n/Language.h"
#include "i18n/ToolsTexts.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/main/TfrmDev.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <optional>

using namespace lanwin;
using lancheck::say;

namespace {

// Every camera answers the window's first search.
constexpr int kListedWithinMs = 8000;
// One action, prompt answered, until its outcome is shown.
constexpr int kActionEndsWithinMs = 20000;

struct Setup {
    QString screenshotDir, firmware;
    QString vornirMac, vornirPassword;
    QString daskirMac, daskirPassword, daskirUid, daskirVersion;
};

class ActionsCheck {
public:
    explicit ActionsCheck(Setup setup) : m_setup(std::move(setup)) {}

    int run()
    {
        TfrmDev window;
        window.resize(1000, 620);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window) || !window.advancedWindow()) {
            fail("start", QStringLiteral("the main window with its advanced window was not shown"));
            return finish();
        }
        m_window = &window;
        m_finder = window.advancedWindow();
        m_tools = m_finder->findChild<CameraToolsPage *>(QStringLiteral("ToolsTabSheet"));
        m_tabs = m_finder->findChild<QTabWidget *>(QStringLiteral("PageControl1"));
        if (!m_tools || !m_tabs) {
            fail("start", QStringLiteral("the advanced window has no Tools page"));
            return finish();
        }
        if (!QTest::qWaitFor([this] { return listed(FamilyVornir, m_setup.vornirMac) && listed(FamilyDaskir, m_setup.daskirMac); },
                             kListedWithinMs)) {
            fail("list", QStringLiteral("Vornir %1 and Daskir %2 expected; the list shows %3")
                             .arg(m_setup.vornirMac, m_setup.daskirMac, describe(shownRows(*m_finder))));
            return finish();
        }
        say(QStringLiteral("ok   list: both cameras listed"));

        getInformation();
        infraredFromTools();
        firmwareUpgrade();
        outerAccessCheck();
        screenshots(m_tools, QStringLiteral("lan_tools"));

        window.close();
        QTest::qWait(10);
        return finish();
    }

private:
    template <class W>
    W *control(const char *name) const
    {
        W *w = m_finder->findChild<W *>(QLatin1String(name));
        if (!w)
            qFatal("no control %s", name);
        return w;
    }

    bool listed(qint32 family, const QString &mac) const { return rowsOf(*m_finder, family, mac).size() == 1; }

    void fail(const char *step, const QString &what)
    {
        say(QStringLiteral("FAIL %1: %2").arg(QLatin1String(step), what));
        ++m_failures;
    }

    int finish()
    {
        say(m_failures == 0 ? QStringLiteral("lan_actions_window_check: every check passed")
                            : QStringLiteral("lan_actions_window_check: %1 check(s) failed").arg(m_failures));
        return m_failures == 0 ? 0 : 1;
    }

    bool select(const char *step, qint32 family, const QString &mac)
    {
        const QList<ShownRow> rows = rowsOf(*m_finder, family, mac);
        if (rows.size() != 1) {
            fail(step, QStringLiteral("%1 is not listed once: %2").arg(mac, describe(rows)));
            return false;
        }
        clickRow(*m_finder, rows.first().viewRow);
        QApplication::processEvents(); // the Tools page follows the selection queued
        const PTDevInfo record = m_finder->selectedRecord();
        if (!record || record->nDevType != family) {
            fail(step, QStringLiteral("clicking the row of %1 did not select it").arg(mac));
            return false;
        }
        return true;
    }

    // Brings up the page that holds a control, as a person clicks its tab.
    void showPageOf(QWidget *control)
    {
        for (int i = 0; i < m_tabs->count(); ++i)
            if (m_tabs->widget(i)->isAncestorOf(control))
                m_tabs->setCurrentIndex(i);
    }

    // Clicks an action's button, with the login its prompt is answered with
    // (none for an action without a prompt), and waits for the outcome;
    // false (after a FAIL line) when the button could not be clicked or the
    // action did not end.
    bool runAction(const char *step, QPushButton *button, const std::optional<QString> &password)
    {
        showPageOf(button);
        if (!button->isEnabled()) {
            fail(step, QStringLiteral("%1 is greyed out: %2").arg(button->objectName(), button->toolTip()));
            return false;
        }
        if (password)
            m_dialogs.logins.push_back({QStringLiteral("admin"), *password});
        m_messagesBefore = m_dialogs.messages.size();
        QTest::mouseClick(button, Qt::LeftButton);
        if (!QTest::qWaitFor([this] { return m_tools->busyCount() == 0 && !m_tools->upgradeRunning(); },
                             kActionEndsWithinMs)) {
            fail(step, QStringLiteral("%1 still waits after %2 ms").arg(button->objectName()).arg(kActionEndsWithinMs));
            return false;
        }
        return true;
    }

    // The messages the last action showed, without the line that names the
    // camera an outcome is about.
    QStringList newMessages() const
    {
        QStringList out;
        for (qsizetype i = m_messagesBefore; i < m_dialogs.messages.size(); ++i) {
            const QString &t = m_dialogs.messages[i].text;
            const qsizetype cut = t.indexOf(QStringLiteral("\n\n"));
            out.append(cut >= 0 ? t.mid(cut + 2) : t);
        }
        return out;
    }

    void chooseLanguage(const char *code)
    {
        auto *cbblan = m_window->control<QComboBox>(QStringLiteral("cbblan"));
        cbblan->setFocus();
        QTest::keyClick(cbblan, Qt::Key_Home);
        for (int i = 0; i < lang::kListSize && lang::currentCode() != QLatin1String(code); ++i)
            QTest::keyClick(cbblan, Qt::Key_Down);
        if (lang::currentCode() != QLatin1String(code))
            fail("language", QStringLiteral("could not choose %1 in cbblan").arg(QLatin1String(code)));
    }

    // The page in English and in Korean, back in English afterwards.
    void screenshots(QWidget *page, const QString &name)
    {
        m_tabs->setCurrentWidget(page);
        for (const char *code : {lang::ENU, lang::KOREA}) {
            chooseLanguage(code);
            QTest::qWait(50); // let the layouts settle on the new texts
            const QString path = QDir(m_setup.screenshotDir)
                                     .filePath(QStringLiteral("%1_%2.png").arg(name, QString::fromLatin1(code).toLower()));
            if (!QDir().mkpath(m_setup.screenshotDir) || !m_window->grab().save(path))
                fail("screenshot", QStringLiteral("could not save ") + path);
            else
                say(QStringLiteral("ok   screenshot: ") + path);
        }
        chooseLanguage(lang::ENU);
    }

    // Get Information on the Daskir camera fills the UID, its length and
    // the version on the Others page.
    void getInformation()
    {
        if (!select("info", FamilyDaskir, m_setup.daskirMac))
            return;
        auto *uid = control<QLineEdit>("UIDEdit");
        auto *length = control<QLabel>("LbUIDLen");
        auto *version = control<QLineEdit>("edVersion");
        uid->clear();
        version->clear();
        if (!runAction("info", control<QPushButton>("GetParamBtn"), m_setup.daskirPassword))
            return;
        if (uid->text() != m_setup.daskirUid || length->text() != QString::number(m_setup.daskirUid.size())
            || !length->isVisible() || version->text() != m_setup.daskirVersion) {
            fail("info", QStringLiteral("UIDEdit \"%1\" (LbUIDLen %2, %3), edVersion \"%4\"; expected \"%5\", \"%6\"; "
                                        "messages: %7")
                             .arg(uid->text(), length->text(), length->isVisible() ? "shown" : "hidden", version->text(),
                                  m_setup.daskirUid,
                                  m_setup.daskirVersion, newMessages().join(u'|')));
            return;
        }
        say(QStringLiteral("ok   info: UIDEdit %1, edVersion %2").arg(uid->text(), version->text()));
        screenshots(m_tabs->currentWidget(), QStringLiteral("lan_others"));
    }

    // The infrared lamp forced off from the Tools page.
    void infraredFromTools()
    {
        if (!select("infrared", FamilyVornir, m_setup.vornirMac))
            return;
        m_tabs->setCurrentWidget(m_tools);
        control<QComboBox>("RedCBox")->setCurrentIndex(2);
        if (!runAction("infrared", control<QPushButton>("InfraRedBtn"), m_setup.vornirPassword))
            return;
        const QString expected = toolsTextsFor(QLatin1String(lang::ENU)).infraredSet;
        if (newMessages() != QStringList{expected})
            fail("infrared", QStringLiteral("the window said \"%1\", expected \"%2\"").arg(newMessages().join(u'|'), expected));
        else
            say(QStringLiteral("ok   infrared: ") + expected);
    }

    // The firmware file goes to the Vornir camera; the progress bar moves
    // through the upload and ends full.
    void firmwareUpgrade()
    {
        if (!select("firmware", FamilyVornir, m_setup.vornirMac))
            return;
        auto *bar = control<QProgressBar>("ProBarUpgrade");
        typeInto(control<QLineEdit>("edtSFireware"), m_setup.firmware);
        QList<int> shown;
        const QMetaObject::Connection watch =
            QObject::connect(bar, &QProgressBar::valueChanged, [&shown](int v) { shown.append(v); });
        const bool ended = runAction("firmware", control<QPushButton>("btnUpgrade"), m_setup.vornirPassword);
        QObject::disconnect(watch);
        if (!ended)
            return;
        const QString expected = toolsTextsFor(QLatin1String(lang::ENU)).upgradeDone.arg(QStringLiteral("HTTP/1.1 200 OK"));
        const bool between = std::any_of(shown.begin(), shown.end(), [bar](int v) { return v > bar->minimum() && v < bar->maximum(); });
        QStringList values;
        for (int v : shown)
            values.append(QString::number(v));
        if (newMessages() != QStringList{expected})
            fail("firmware", QStringLiteral("the window said \"%1\", expected \"%2\"").arg(newMessages().join(u'|'), expected));
        else if (bar->value() != bar->maximum() || !between)
            fail("firmware", QStringLiteral("ProBarUpgrade showed %1 and stands at %2 of %3")
                                 .arg(values.join(u' '))
                                 .arg(bar->value())
                                 .arg(bar->maximum()));
        else
            say(QStringLiteral("ok   firmware: ProBarUpgrade went %1; %2").arg(values.join(u' '), expected));

        // The outcome under the bar follows a change of language.
        auto *state = control<QLabel>("lblUpgradeState");
        chooseLanguage(lang::KOREA);
        const QString korean =
            toolsTextsFor(QLatin1String(lang::KOREA)).upgradeDone.arg(QStringLiteral("HTTP/1.1 200 OK"));
        if (state->text() != korean)
            fail("firmware", QStringLiteral("in Korean lblUpgradeState says \"%1\", expected \"%2\"").arg(state->text(), korean));
        chooseLanguage(lang::ENU);
    }

    // The outer-access check asks the DDNS service named by the camera's
    // outer address; the camera's account is online there.
    void outerAccessCheck()
    {
        if (!select("outside", FamilyVornir, m_setup.vornirMac))
            return;
        const QString outer = control<QLineEdit>("edtnetout")->text();
        if (!runAction("outside", control<QPushButton>("btncheckout"), std::nullopt))
            return;
        const QStringList messages = newMessages();
        if (messages.size() != 1 || !messages.first().startsWith(QLatin1String("Check successfully.")))
            fail("outside", QStringLiteral("checking %1 said \"%2\"").arg(outer, messages.join(u'|')));
        else
            say(QStringLiteral("ok   outside: %1 \"%2\"").arg(outer, messages.first().trimmed()));
    }

    Setup m_setup;
    FakeUserDialogs m_dialogs;
    TfrmDev *m_window = nullptr;
    TfrmDevFinder *m_finder = nullptr;
    CameraToolsPage *m_tools = nullptr;
    QTabWidget *m_tabs = nullptr;
    qsizetype m_messagesBefore = 0;
    int m_failures = 0;
};

} // namespace

int main(int argc, char **argv)
{
    lancheck::chooseOffscreenPlatform();
    QApplication app(argc, argv);
    lancheck::isolateSettings();

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 9) {
        std::fprintf(stderr, "usage: lan_actions_window_check SCREENSHOT_DIR FIRMWARE_FILE VORNIR_MAC VORNIR_PASSWORD "
                             "DASKIR_MAC DASKIR_PASSWORD DASKIR_UID DASKIR_VERSION\n");
        return 2;
    }
    ActionsCheck check({args[1], args[2], args[3], args[4], args[5], args[6], args[7], args[8]});
    return check.run();
}
