// lan_wizard_check: the window program started as "camscout --wizard" on a
// LAN of simulated cameras, walked as a person would: step 1, Next, every
// expected camera listed on step 2, one chosen, Next, the one-key set on
// step 3, the camera back with its address in the computer's subnet, then
// the Mode button and the advanced mode.
//
//   lan_wizard_check PLAN.json SCREENSHOT_DIR
//
// PLAN.json: {"cameras": [{"family": "dask", "mac": "..."}, ...],
//             "move": {"family": "dask", "mac": "...", "password": "...", "expect_ip": "..."}}
// Every failed check prints a line starting with "FAIL"; the exit code is 0
// only when none failed. Run offscreen in the computer's namespace.
#include "LanCheckProgram.h"
#include "support/FakeUserDialogs.h"

#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "i18n/Language.h"
#include "model/MacText.h"
#include "ui/main/TfrmDev.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTest>
#include <QTreeView>

using lancheck::say;

namespace {

// Step 2 searches at once and every second.
constexpr int kListedWithinMs = 6000;
// The set, its confirmation wait, and the search after it.
constexpr int kMovedWithinMs = 15000;

int g_failures = 0;

void check(bool ok, const QString &what)
{
    if (!ok)
        ++g_failures;
    say((ok ? QStringLiteral("ok   ") : QStringLiteral("FAIL ")) + what);
}

int findRow(const DeviceListModel *model, qint32 family, const QString &mac)
{
    for (int r = 0; r < model->rowCount(); ++r) {
        const TDevInfo *info = model->record(r);
        if (info && info->nDevType == family && NormalizeMac(info->szMac) == NormalizeMac(mac))
            return r;
    }
    return -1;
}

bool waitFor(const std::function<bool()> &condition, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!condition()) {
        if (t.elapsed() > ms)
            return false;
        QTest::qWait(50);
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    lancheck::isolateSettings();
    if (argc != 3) {
        say(QStringLiteral("usage: lan_wizard_check PLAN.json SCREENSHOT_DIR"));
        return 2;
    }
    QFile planFile(QString::fromLocal8Bit(argv[1]));
    if (!planFile.open(QIODevice::ReadOnly)) {
        say(QStringLiteral("FAIL cannot read the plan"));
        return 2;
    }
    const QJsonObject plan = QJsonDocument::fromJson(planFile.readAll()).object();
    const QString shots = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(shots);

    FakeUserDialogs dialogs;
    TfrmDev window;
    window.setStartMode(TfrmDev::StartMode::Wizard); // as "--wizard" does
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        say(QStringLiteral("FAIL the window was not shown"));
        return 1;
    }
    lang::setCurrentCode(QStringLiteral("ENU"));
    window.ApplyLan(QStringLiteral("ENU"));
    check(window.wizardStep() == 1, QStringLiteral("starts on step 1 (step %1)").arg(window.wizardStep()));
    window.grab().save(shots + QStringLiteral("/lan_wizard_step1.png"));

    QTest::mouseClick(window.control(QStringLiteral("btnNext")), Qt::LeftButton);
    check(window.wizardStep() == 2, QStringLiteral("Next leads to step 2"));
    const DeviceListModel *list = window.wizardSession()->model();
    for (const QJsonValue &v : plan[QStringLiteral("cameras")].toArray()) {
        const QString family = v[QStringLiteral("family")].toString();
        const QString mac = v[QStringLiteral("mac")].toString();
        const qint32 code = familyFromName(family).value_or(-1);
        check(waitFor([&]() { return findRow(list, code, mac) >= 0; }, kListedWithinMs),
              QStringLiteral("step 2 lists the %1 camera %2").arg(family, mac));
    }
    window.grab().save(shots + QStringLiteral("/lan_wizard_step2.png"));

    const QJsonObject move = plan[QStringLiteral("move")].toObject();
    const qint32 family = familyFromName(move[QStringLiteral("family")].toString()).value_or(-1);
    const QString mac = move[QStringLiteral("mac")].toString();
    const QString expectIp = move[QStringLiteral("expect_ip")].toString();
    const int row = findRow(list, family, mac);
    if (row < 0) {
        say(QStringLiteral("FAIL the camera to move is not listed"));
        return 1;
    }
    auto *view = window.control<QTreeView>(QStringLiteral("lvdata"));
    auto *proxy = qobject_cast<QSortFilterProxyModel *>(view->model());
    const QModelIndex index = proxy->mapFromSource(list->index(row, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    QTest::mouseClick(window.control(QStringLiteral("btnNext")), Qt::LeftButton);
    check(window.wizardStep() == 3, QStringLiteral("the chosen camera leads to step 3"));
    auto *edtip = window.control<QLineEdit>(QStringLiteral("edtip"));
    const QString before = edtip->text();
    say(QStringLiteral("     step 3 shows %1").arg(before));

    dialogs.logins.push_back({QStringLiteral("admin"), move[QStringLiteral("password")].toString()});
    QTest::mouseClick(window.control(QStringLiteral("btnQset")), Qt::LeftButton);
    check(dialogs.prompts.size() == 1, QStringLiteral("the one-key set asks for the camera's login"));
    const bool moved = waitFor([&]() { return edtip->text() == expectIp; }, kMovedWithinMs);
    check(moved, QStringLiteral("step 3 shows the camera at %1 (shows %2)").arg(expectIp, edtip->text()));
    for (const auto &m : dialogs.messages)
        say(QStringLiteral("     told: %1").arg(m.text));
    check(!dialogs.messages.isEmpty(), QStringLiteral("the result of the set was told"));
    window.grab().save(shots + QStringLiteral("/lan_wizard_step3.png"));

    QTest::mouseClick(window.control(QStringLiteral("btnmode")), Qt::LeftButton);
    QTest::mouseClick(window.control(QStringLiteral("btnadvance")), Qt::LeftButton);
    check(window.isAdvancedMode() && window.wizardStep() == 0, QStringLiteral("Mode, Advance Mode: back in the advanced mode"));
    window.close();
    return g_failures == 0 ? 0 : 1;
}
