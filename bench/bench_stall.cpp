// SPDX-License-Identifier: GPL-3.0-or-later
// Does the advanced window stall while a large list refreshes? The window
// lists N simulated cameras on loopback that answer every search cycle; a
// 10 ms timer on its GUI thread measures the longest gap between two of its
// ticks over four cycles after the list first filled. Beside it, a bare Qt
// window showing a table of the same size with the same probe: the floor
// this machine gives. Then the window's idle CPU with 600 cameras (rows that
// answer but do not change). Prints the figures and their ratios.
//
// Run it inside a private network namespace only (it refuses otherwise):
//   unshare -n sh -c 'ip link set lo up && build/bench/bench_stall'
// Options: --idle-seconds S (default 60), --sizes 600,2000.
#include "model/DevInfoJson.h"
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "discovery/DiscoverySession.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "SimulatedCameras.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QProcess>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {

constexpr int kProbeMs = 10;
constexpr int kCycles = 4;
constexpr int kCycleMs = 3000;

QJsonArray cameras(int n)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i) {
        TDevInfo c;
        c.nDevType = FamilyDask;
        c.szMac = QStringLiteral("00DB%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
        c.szName = QStringLiteral("cam %1").arg(i);
        // Every tenth camera shares its address with the one before it, so
        // the list has conflicts to mark.
        const int a = i % 10 == 9 ? i - 1 : i;
        c.szIP = QStringLiteral("10.61.%1.%2").arg(a / 250).arg(a % 250 + 1);
        c.szSubMask = QStringLiteral("255.255.0.0");
        c.szGateway = QStringLiteral("10.61.0.1");
        c.Port = quint16(20000 + i);
        QJsonObject o = devInfoToJson(c, QString());
        o.insert(QStringLiteral("family"), QStringLiteral("dask"));
        out.append(o);
    }
    return out;
}

// The longest gap between two ticks of a 10 ms timer while the event loop
// runs for ms.
double longestGap(int ms)
{
    QElapsedTimer clock;
    qint64 last = -1;
    double worst = 0;
    QTimer probe;
    probe.setTimerType(Qt::PreciseTimer);
    probe.setInterval(kProbeMs);
    QObject::connect(&probe, &QTimer::timeout, [&]() {
        const qint64 now = clock.nsecsElapsed();
        if (last >= 0)
            worst = std::max(worst, double(now - last) / 1e6);
        last = now;
    });
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    clock.start();
    probe.start();
    loop.exec();
    return worst;
}

double cpuSeconds()
{
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

QList<AdapterRecord> loopbackCard()
{
    return {AdapterRecord{QStringLiteral("lo"), QStringLiteral("127.0.0.1"), QStringLiteral("127.0.0.1"),
                          QStringLiteral("255.0.0.0"), QString(), QString()}};
}

// Waits until the window lists n rows (or 20 s pass); the time it took.
double waitForRows(TfrmDevFinder &w, int n)
{
    QElapsedTimer t;
    t.start();
    while (w.session()->model()->rowCount() < n && t.elapsed() < 20000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return w.session()->model()->rowCount() >= n ? double(t.elapsed()) : -1;
}

double bareWindowGap(int n)
{
    QStandardItemModel model(n, 3);
    for (int r = 0; r < n; ++r)
        for (int c = 0; c < 3; ++c)
            model.setItem(r, c, new QStandardItem(QStringLiteral("cam %1 10.61.%2.%3").arg(r).arg(r / 250).arg(c)));
    QTableView view;
    view.setModel(&model);
    view.resize(900, 600);
    view.show();
    QCoreApplication::processEvents();
    return longestGap(kCycles * kCycleMs);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!bench::onlyLoopbackIsUp()) {
        std::fprintf(stderr, "bench_stall: run me in a private network namespace "
                             "(unshare -n sh -c 'ip link set lo up && ...'); an interface other than lo is up\n");
        return 2;
    }
    QStandardPaths::setTestModeEnabled(true);
    initSettingsIdentity();
    int idleSeconds = 60;
    QList<int> sizes{600, 2000};
    QString simPath = QStringLiteral(CAMSCOUT_SIM);
    const QStringList args = app.arguments();
    for (int i = 1; i + 1 < args.size(); i += 2) {
        if (args[i] == QLatin1String("--idle-seconds"))
            idleSeconds = args[i + 1].toInt();
        else if (args[i] == QLatin1String("--sizes")) {
            sizes.clear();
            for (const QString &s : args[i + 1].split(u','))
                sizes.append(s.toInt());
        } else if (args[i] == QLatin1String("--sim"))
            simPath = args[i + 1];
    }
    BroadcastTarget target;
    target.address = QHostAddress(QStringLiteral("127.255.255.255"));
    BroadcastTarget::setOverride(target);

    for (int n : sizes) {
        bench::SimulatedCameras sim;
        if (!sim.start("bench_stall", simPath, cameras(n)))
            return 1;
        double gap = -1, fill = -1, idle = -1;
        {
            TfrmDevFinder w(loopbackCard(), nullptr);
            w.resize(900, 600);
            w.show();
            fill = waitForRows(w, n);
            if (fill >= 0) {
                longestGap(kCycleMs); // the first full cycle after the fill settles
                gap = longestGap(kCycles * kCycleMs);
                if (n == 600 && idleSeconds > 0) {
                    const double before = cpuSeconds();
                    QElapsedTimer t;
                    t.start();
                    QEventLoop loop;
                    QTimer::singleShot(idleSeconds * 1000, &loop, &QEventLoop::quit);
                    loop.exec();
                    idle = 100.0 * (cpuSeconds() - before) / (double(t.nsecsElapsed()) / 1e9);
                }
            }
        }
        const double bare = bareWindowGap(n);
        const double goal = std::max(50.0, 2.5 * bare);
        std::printf("N=%d: list filled in %.0f ms; longest GUI gap over %d cycles: window %.1f ms, bare window %.1f ms, "
                    "ratio %.2f (goal <= %.0f ms)\n",
                    n, fill, kCycles, gap, bare, bare > 0 ? gap / bare : -1.0, goal);
        if (idle >= 0)
            std::printf("N=%d: window idle CPU over %d s: %.2f %% of a core (goal <= 0.5 %%)\n", n, idleSeconds, idle);
        std::fflush(stdout);
    }
    return 0;
}
