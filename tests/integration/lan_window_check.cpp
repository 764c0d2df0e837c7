// lan_window_check: the desktop program's main window on a LAN of simulated
// cameras, driven as a person would drive it. It shows the window, waits one
// search cycle for every expected camera, selects one and goes through the
// seven languages, moves another through Apply, and exports the list.
//
//   lan_window_check EXPECTED.json SCREENSHOT_DIR
//
// EXPECTED.json is described in LanWindowPlan.h. Every failed check prints
// one line starting with "FAIL"; the exit code is 0 only when none failed.
// Run it offscreen in the computer's namespace of the LAN; message boxes and
// login prompts are answered by a fake, the export's save dialog by a chooser.
#include "LanWindowPlan.h"
#include "LanCheckProgram.h"
#include "LanWindowProbe.h"
#include "support/FakeUserDialogs.h"

#include "i18n/Language.h"
#include "model/MacText.h"
#include "ui/advanced/ExportFileDialog.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/main/TfrmDev.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

using namespace lanwin;
using lancheck::say;

namespace {

// The window searches on showing and then every 3 s: every camera must be
// there before the second search has had time to bring anything new.
constexpr int kFirstCycleMs = 4500;
// A confirmed change clears the list and searches again; allow a few cycles.
constexpr int kApplyShowsWithinMs = 10000;
// The family's own time to confirm a set command, and some slack.
constexpr int kApplyEndsWithinMs = 5000;

class WindowCheck {
public:
    WindowCheck(Plan plan, QString screenshotDir) : m_plan(std::move(plan)), m_screenshotDir(std::move(screenshotDir))
    {
    }

    int run()
    {
        TfrmDev window;
        window.resize(900, 560);
        QElapsedTimer sinceShown;
        sinceShown.start();
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            fail("start", QStringLiteral("the main window was not shown"));
        m_window = &window;
        m_finder = window.advancedWindow();
        if (!m_finder) {
            fail("start", QStringLiteral("showing the main window embedded no advanced window"));
            return finish();
        }

        listsEveryCamera(sinceShown);
        computerPageShowsTheAdapter();
        detailsInEveryLanguage();
        applyMovesTheCamera();
        exportWritesTheList();

        window.close();
        QTest::qWait(10); // the advanced window goes with a deferred delete
        m_finder = nullptr;
        return finish();
    }

private:
    void fail(const char *step, const QString &what)
    {
        say(QStringLiteral("FAIL %1: %2").arg(QLatin1String(step), what));
        ++m_failures;
    }
    // Says what a step saw, unless one of its checks failed since it began.
    void pass(const char *step, int failuresBefore, const QString &what)
    {
        if (m_failures == failuresBefore)
            say(QStringLiteral("ok   %1: %2").arg(QLatin1String(step), what));
    }

    int finish()
    {
        say(m_failures == 0 ? QStringLiteral("lan_window_check: every check passed")
                            : QStringLiteral("lan_window_check: %1 check(s) failed").arg(m_failures));
        return m_failures == 0 ? 0 : 1;
    }

    QString expectedText(const ExpectedCamera &c) const
    {
        return QStringLiteral("%1 \"%2\" %3 (%4)").arg(c.familyName, c.caption, c.ip, c.mac);
    }

    // Each camera once, with its caption and address, and nothing else.
    bool everyCameraListed() const
    {
        for (const ExpectedCamera &c : m_plan.cameras) {
            const QList<ShownRow> rows = rowsOf(*m_finder, c.family, c.mac);
            if (rows.size() != 1 || rows[0].caption != c.caption || rows[0].ip != c.ip)
                return false;
        }
        return shownRows(*m_finder).size() == m_plan.cameras.size();
    }

    void reportListFailures(const char *step)
    {
        for (const ExpectedCamera &c : m_plan.cameras) {
            const QList<ShownRow> rows = rowsOf(*m_finder, c.family, c.mac);
            if (rows.size() != 1 || rows[0].caption != c.caption || rows[0].ip != c.ip)
                fail(step, QStringLiteral("%1 expected; the list shows %2").arg(expectedText(c), describe(rows)));
        }
        const QList<ShownRow> all = shownRows(*m_finder);
        if (all.size() != m_plan.cameras.size())
            fail(step, QStringLiteral("the list has %1 rows, expected %2: %3")
                           .arg(all.size())
                           .arg(m_plan.cameras.size())
                           .arg(describe(all)));
    }

    // a. Within one cycle of showing, every camera with its label and address.
    void listsEveryCamera(const QElapsedTimer &sinceShown)
    {
        const int left = int(std::max<qint64>(0, kFirstCycleMs - sinceShown.elapsed()));
        if (QTest::qWaitFor([this] { return everyCameraListed(); }, left))
            pass("a", m_failures, QStringLiteral("all %1 cameras listed %2 ms after showing")
                          .arg(m_plan.cameras.size())
                          .arg(sinceShown.elapsed()));
        else
            reportListFailures("a");
    }

    // a. The Current computer page lists the computer's adapter on the
    // cameras' segment (read once the window has shown).
    void computerPageShowsTheAdapter()
    {
        auto *cards = m_finder->findChild<QComboBox *>(QStringLiteral("cmbCards"));
        auto *ip = m_finder->findChild<QLineEdit *>(QStringLiteral("edCurIP"));
        if (!cards || !ip || cards->count() < 1 || !ip->text().startsWith(QLatin1String("10.77.0.")))
            fail("a", QStringLiteral("the Current computer page shows %1 adapter(s), the first at \"%2\"; "
                                     "expected this computer's adapter on 10.77.0.0/24")
                          .arg(cards ? cards->count() : -1)
                          .arg(ip ? ip->text() : QString()));
        else
            say(QStringLiteral("ok   a: the Current computer page shows %1 at %2")
                    .arg(cards->currentText(), ip->text()));
    }

    bool selectCamera(const char *step, const ExpectedCamera &c)
    {
        const QList<ShownRow> rows = rowsOf(*m_finder, c.family, c.mac);
        if (rows.isEmpty()) {
            fail(step, QStringLiteral("cannot select %1: not listed").arg(expectedText(c)));
            return false;
        }
        clickRow(*m_finder, rows.first().viewRow);
        const PTDevInfo selected = m_finder->selectedRecord();
        if (!selected || selected->nDevType != c.family || selected->szMac != rows.first().mac) {
            fail(step, QStringLiteral("clicking the row of %1 did not select it").arg(expectedText(c)));
            return false;
        }
        return true;
    }

    void screenshot(const QString &code)
    {
        QTest::qWait(50); // let the layouts settle on the new texts
        const QString path = QDir(m_screenshotDir).filePath(QStringLiteral("lan_window_%1.png").arg(code));
        if (!QDir().mkpath(m_screenshotDir) || !m_window->grab().save(path))
            fail("b", QStringLiteral("could not save the screenshot ") + path);
    }

    // b. The selected camera's details, kept through every language of the
    // main window's list while the texts change.
    void detailsInEveryLanguage()
    {
        const int failuresBefore = m_failures;
        const ExpectedCamera &c = m_plan.cameras[m_plan.selected];
        if (!selectCamera("b", c))
            return;
        const ShownDetails expected{c.ip, c.name, c.port};
        const ShownDetails selected = shownDetails(*m_finder);
        if (selected != expected)
            fail("b", QStringLiteral("selecting %1 shows %2, expected %3")
                          .arg(expectedText(c), describe(selected), describe(expected)));

        auto *cbblan = m_window->control<QComboBox>(QStringLiteral("cbblan"));
        cbblan->setFocus();
        QList<QStringList> captions;
        for (int index = 0; index < lang::kListSize; ++index) {
            // Home goes to the first language, each Down to the next one.
            QTest::keyClick(cbblan, index == 0 ? Qt::Key_Home : Qt::Key_Down);
            const QString code = lang::codeForIndex(index);
            const QString entry = lang::entryText(index);
            if (cbblan->currentIndex() != index || lang::currentCode() != code)
                fail("b", QStringLiteral("choosing \"%1\" left the list at %2 and the language at %3")
                              .arg(entry)
                              .arg(cbblan->currentIndex())
                              .arg(lang::currentCode()));
            const PTDevInfo record = m_finder->selectedRecord();
            if (!record || record->nDevType != c.family)
                fail("b", QStringLiteral("after choosing \"%1\" the camera is no longer selected").arg(entry));
            if (shownDetails(*m_finder) != selected)
                fail("b", QStringLiteral("after choosing \"%1\" the details show %2, before %3")
                              .arg(entry, describe(shownDetails(*m_finder)), describe(selected)));
            const QStringList tabs = tabCaptions(*m_finder);
            if (tabs.isEmpty() || tabs.contains(QString()))
                fail("b", QStringLiteral("\"%1\" leaves a tab without caption: %2").arg(entry, tabs.join(u'|')));
            for (int earlier = 0; earlier < captions.size(); ++earlier)
                if (captions[earlier] == tabs)
                    fail("b", QStringLiteral("\"%1\" shows the same tab captions as \"%2\": %3")
                                  .arg(entry, lang::entryText(earlier), tabs.join(u'|')));
            captions.append(tabs);
            if (code == QLatin1String(lang::ENU) || code == QLatin1String(lang::KOREA))
                screenshot(code);
        }
        pass("b", failuresBefore, QStringLiteral("%1 details kept through %2 languages; tabs: %3")
                      .arg(expectedText(c))
                      .arg(captions.size())
                      .arg([&] {
                          QStringList firsts;
                          for (const QStringList &t : captions)
                              firsts.append(t.value(0));
                          return firsts.join(u'/');
                      }()));
        // Back to English for the rest.
        QTest::keyClick(cbblan, Qt::Key_Home);
    }

    // c. A new address typed into edtip and the main window's Apply: the
    // camera shows at its new address within a few cycles.
    void applyMovesTheCamera()
    {
        const int failuresBefore = m_failures;
        ExpectedCamera &c = m_plan.cameras[m_plan.applied];
        if (!selectCamera("c", c))
            return;
        auto *edtip = m_finder->findChild<QLineEdit *>(QStringLiteral("edtip"));
        typeInto(edtip, m_plan.newIp);
        if (edtip->text() != m_plan.newIp)
            fail("c", QStringLiteral("typing the new address left edtip at \"%1\"").arg(edtip->text()));

        auto *btnNext = m_window->control<QPushButton>(QStringLiteral("btnNext"));
        if (!btnNext->isEnabled()) {
            fail("c", QStringLiteral("Apply (btnNext) is greyed out with %1 selected").arg(expectedText(c)));
            return;
        }
        m_dialogs.logins.push_back({m_plan.user, m_plan.password});
        const qsizetype promptsBefore = m_dialogs.prompts.size();
        const qsizetype messagesBefore = m_dialogs.messages.size();
        QElapsedTimer sinceApply;
        sinceApply.start();
        QTest::mouseClick(btnNext, Qt::LeftButton);
        if (m_dialogs.prompts.size() != promptsBefore + 1)
            fail("c", QStringLiteral("Apply asked for %1 logins, expected one")
                          .arg(m_dialogs.prompts.size() - promptsBefore));

        if (!QTest::qWaitFor([this] { return !m_finder->applyRunning(); }, kApplyEndsWithinMs))
            fail("c", QStringLiteral("Apply still waits for the camera after %1 ms").arg(kApplyEndsWithinMs));
        else if (!btnNext->isEnabled())
            fail("c", QStringLiteral("Apply (btnNext) stays greyed out after the camera answered"));

        const auto moved = [this, &c] {
            const QList<ShownRow> rows = rowsOf(*m_finder, c.family, c.mac);
            return rows.size() == 1 && rows[0].ip == m_plan.newIp && rows[0].caption == c.caption;
        };
        const bool shown = QTest::qWaitFor(moved, kApplyShowsWithinMs);
        for (qsizetype i = messagesBefore; i < m_dialogs.messages.size(); ++i)
            if (m_dialogs.messages[i].icon == QMessageBox::Warning || m_dialogs.messages[i].icon == QMessageBox::Critical)
                fail("c", QStringLiteral("Apply showed the warning \"%1\"").arg(m_dialogs.messages[i].text));
        if (!shown) {
            fail("c", QStringLiteral("%1 moved to %2 is not listed there after %3 ms; the list shows %4")
                          .arg(expectedText(c), m_plan.newIp)
                          .arg(kApplyShowsWithinMs)
                          .arg(describe(rowsOf(*m_finder, c.family, c.mac))));
            return;
        }
        pass("c", failuresBefore, QStringLiteral("%1 listed at %2 %3 ms after Apply")
                      .arg(expectedText(c), m_plan.newIp)
                      .arg(sinceApply.elapsed()));
        c.ip = m_plan.newIp;
    }

    // d. The export action writes one CR LF line per row, in screen order:
    // number, export label, name, address, MAC, separated by TABs.
    void exportWritesTheList()
    {
        const int failuresBefore = m_failures;
        if (!QTest::qWaitFor([this] { return everyCameraListed(); }, kFirstCycleMs)) {
            reportListFailures("d");
            return;
        }
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("export.txt"));
        QString preset;
        setExportFileChooser([&](const QString &name) {
            preset = name;
            return path;
        });
        const QList<ShownRow> rows = shownRows(*m_finder);
        m_finder->findChild<QPushButton *>(QStringLiteral("spbExport"))->click();
        setExportFileChooser({});
        if (preset != QLatin1String("ipcam.txt"))
            fail("d", QStringLiteral("the save dialog was preset to \"%1\", expected \"ipcam.txt\"").arg(preset));

        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            fail("d", QStringLiteral("the export wrote no file: ") + file.errorString());
            return;
        }
        const QByteArray content = file.readAll();
        if (!content.endsWith("\r\n") || content.count('\n') != content.count("\r\n")
            || content.count('\r') != content.count("\r\n")) {
            fail("d", QStringLiteral("lines do not all end with CR LF: ") + QString::fromLatin1(content.toPercentEncoding("\t ")));
            return;
        }
        const QStringList lines = QString::fromUtf8(content.chopped(2)).split(QStringLiteral("\r\n"));
        if (lines.size() != rows.size())
            fail("d", QStringLiteral("%1 lines for %2 rows").arg(lines.size()).arg(rows.size()));
        for (int i = 0; i < std::min(lines.size(), rows.size()); ++i) {
            const QString &line = lines[i];
            const ExpectedCamera *c = cameraOf(rows[i]);
            if (!c) {
                fail("d", QStringLiteral("row %1 %2 is no expected camera").arg(i + 1).arg(describe(rows[i])));
                continue;
            }
            const QString expected = QStringList{QString::number(i + 1), c->exportLabel, c->name, c->ip, c->mac}.join(u'\t');
            if (line != expected)
                fail("d", QStringLiteral("line %1 is \"%2\", expected \"%3\"").arg(i + 1).arg(line, expected));
        }
        pass("d", failuresBefore, QStringLiteral("%1 lines exported in screen order").arg(lines.size()));
    }

    const ExpectedCamera *cameraOf(const ShownRow &row) const
    {
        for (const ExpectedCamera &c : m_plan.cameras)
            if (c.family == row.family && NormalizeMac(c.mac) == NormalizeMac(row.mac))
                return &c;
        return nullptr;
    }

    Plan m_plan;
    QString m_screenshotDir;
    FakeUserDialogs m_dialogs;
    TfrmDev *m_window = nullptr;
    TfrmDevFinder *m_finder = nullptr;
    int m_failures = 0;
};

} // namespace

int main(int argc, char **argv)
{
    lancheck::chooseOffscreenPlatform();
    QApplication app(argc, argv);
    // The language choice writes a setting: keep it away from the user's own.
    lancheck::isolateSettings();

    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: lan_window_check EXPECTED.json SCREENSHOT_DIR\n");
        return 2;
    }
    QString error;
    std::optional<Plan> plan = readPlan(args[1], &error);
    if (!plan) {
        std::fprintf(stderr, "lan_window_check: %s\n", qUtf8Printable(error));
        return 2;
    }
    WindowCheck check(std::move(*plan), args[2]);
    return check.run();
}
