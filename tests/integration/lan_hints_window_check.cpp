// Run by tst_lan_hints in the computer's namespace: the advanced window on
// the LAN marks the camera outside the subnet and the addresses used twice
// (icon and tooltip), leaves the other rows unmarked, and is photographed
// in English, Korean and Russian. Prints one line per check; exits 1 when
// one failed.
#include "LanCheckProgram.h"

#include "discovery/DiscoverySession.h"
#include "i18n/Language.h"
#include "ui/advanced/TfrmDevFinder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QIcon>
#include <QLabel>
#include <QTextStream>
#include <QTreeView>
#include <QtTest>

namespace {

// Counts the failed checks; main turns any non-zero count into exit code 1, so a single failing
// check fails the whole run.
int g_failed = 0;

// Prints one line per check, with "ok   " and "FAIL " the same width so the descriptions line up,
// and counts the check when it failed.
void check(bool ok, const QString &what)
{
    QTextStream(stdout) << (ok ? "ok   " : "FAIL ") << what << "\n";
    if (!ok)
        ++g_failed;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    lancheck::isolateSettings();
    // Screenshots go to the directory given as the first argument, or to the temporary directory
    // when there is none. The result of mkpath is not checked; a directory that cannot be made
    // shows up later as failed screenshot checks.
    const QString shots = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::tempPath();
    QDir().mkpath(shots);

    // The tooltip phrases checked below are English, so English is chosen before the window is
    // built and shown.
    lang::setCurrentCode(QString::fromLatin1(lang::ENU));
    TfrmDevFinder window;
    window.resize(1000, 520);
    window.show();

    // This holds the list's model, not the view; every row, column and role below is read from it.
    QAbstractItemModel *view = window.listView()->model();
    QElapsedTimer t;
    t.start();
    // Polls every 100 ms until five rows are listed or 20 s have passed. On a timeout the
    // row-count check reports how many rows were seen.
    while (view->rowCount() < 5 && t.elapsed() < 20000)
        QTest::qWait(100);
    QTest::qWait(300); // marks are worked out once per burst of replies
    check(view->rowCount() == 5, QStringLiteral("five cameras listed (%1)").arg(view->rowCount()));

    QMap<QString, int> rowOfIp;
    int marked = 0;
    // Column 2 holds the address and carries the mark icon as its decoration. The tooltip is read
    // from column 0; an unmarked row's tooltip must equal column 0's own text.
    for (int r = 0; r < view->rowCount(); ++r) {
        const QString ip = view->index(r, 2).data().toString();
        const QString tip = view->index(r, 0).data(Qt::ToolTipRole).toString();
        const bool icon = !view->index(r, 2).data(Qt::DecorationRole).value<QIcon>().isNull();
        marked += icon ? 1 : 0;
        if (ip == QLatin1String("192.168.1.64"))
            check(icon && tip.contains(QLatin1String("not in this computer's subnet 10.77.0.0/24")),
                  QStringLiteral("foreign camera marked: ") + tip);
        else if (ip == QLatin1String("10.77.0.60"))
            check(icon && tip.contains(QLatin1String("is also used by the camera")),
                  QStringLiteral("shared address marked: ") + tip);
        else if (ip == QLatin1String("10.77.0.1"))
            check(icon && tip.contains(QLatin1String("this computer's own address (eth0)")),
                  QStringLiteral("computer's address marked: ") + tip);
        else
            check(!icon && tip == view->index(r, 0).data().toString(), QStringLiteral("%1 unmarked").arg(ip));
    }
    // Counted apart from the branches above: with five rows, four marks leave exactly one unmarked
    // row.
    check(marked == 4, QStringLiteral("four rows marked (%1)").arg(marked));
    QLabel *link = window.findChild<QLabel *>(QStringLiteral("lblWhyNotListed"));
    // A missing label fails this check just as a visible one does.
    check(link && !link->isVisible(), QStringLiteral("no \"why is my camera not listed\" link while cameras answer"));

    // TransFerLan switches the window's texts. The 50 ms wait lets the layout catch up before the
    // grab. The file name uses the code in lower case.
    for (const char *code : {lang::ENU, lang::KOREA, lang::Rus}) {
        window.TransFerLan(QString::fromLatin1(code));
        QTest::qWait(50);
        const QString path = shots + QStringLiteral("/lan_hints_%1.png").arg(QString::fromLatin1(code).toLower());
        check(window.grab().save(path), QStringLiteral("screenshot ") + path);
    }
    // The loop already ended on Russian. Setting it again keeps the tooltip check below from
    // depending on the loop's order.
    window.TransFerLan(QString::fromLatin1(lang::Rus));
    for (int r = 0; r < view->rowCount(); ++r)
        if (view->index(r, 2).data().toString() == QLatin1String("192.168.1.64"))
            check(view->index(r, 0).data(Qt::ToolTipRole).toString().contains(QStringLiteral("не в подсети")),
                  QStringLiteral("tooltip follows the language"));
    return g_failed ? 1 : 0;
}
