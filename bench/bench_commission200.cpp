// SPDX-License-Identifier: GPL-3.0-or-later
// Commissioning 200 simulated cameras on loopback: the time to find them
// and make the plan, and the time to apply it until every camera was seen
// at its new address. The apply runs cameras side by side; next to its
// time the program prints the slowest single camera (set to verified) and
// the sum of all cameras' times, which is what one camera after another
// would take. The goal: the apply's time stays near the slowest camera's,
// far below the sum.
//
// Run it inside a private network namespace only (it refuses otherwise):
//   unshare -n sh -c 'ip link set lo up && build/bench/bench_commission200'
#include "commission/AddressPlanner.h"
#include "commission/Commissioner.h"
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "model/DevInfoJson.h"
#include "platform/BroadcastTarget.h"
#include "SimulatedCameras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

const QString kPassword = QStringLiteral("bench-pw");

struct Share {
    qint32 family;
    const char *name;
    int count;
};
// Mostly families that set without a confirmation; some of the two that
// confirm one camera at a time.
const Share kShares[] = {{FamilyDask, "dask", 110}, {FamilyVornap, "vornap", 70}, {FamilyDaskom, "daskom", 10},
                         {FamilyVornut, "vornut", 10}};

QJsonArray cameras()
{
    QJsonArray out;
    int n = 0;
    for (const Share &s : kShares) {
        for (int i = 0; i < s.count; ++i, ++n) {
            TDevInfo c;
            c.nDevType = s.family;
            c.szMac = QStringLiteral("00:C0:%1:%2:%3:%4")
                          .arg(s.family, 2, 16, QLatin1Char('0'))
                          .arg(0, 2, 16, QLatin1Char('0'))
                          .arg(i / 256, 2, 16, QLatin1Char('0'))
                          .arg(i % 256, 2, 16, QLatin1Char('0'))
                          .toUpper();
            // Dask cameras write their MAC as twelve digits.
            if (s.family == FamilyDask)
                c.szMac.remove(u':');
            c.szSN = QStringLiteral("SN%1").arg(n, 12, 10, QLatin1Char('0'));
            c.szName = QStringLiteral("factory %1").arg(n);
            c.szIP = QStringLiteral("192.168.1.%1").arg(n % 250 + 2);
            c.szSubMask = QStringLiteral("255.255.255.0");
            c.szGateway = QStringLiteral("192.168.1.1");
            c.szDnsServer = QStringLiteral("192.168.1.1");
            c.Port = quint16(21000 + n);
            QJsonObject o = devInfoToJson(c, QString());
            o.insert(QStringLiteral("family"), QLatin1String(s.name));
            o.insert(QStringLiteral("password"), kPassword);
            out.append(o);
        }
    }
    return out;
}

int total()
{
    int n = 0;
    for (const Share &s : kShares)
        n += s.count;
    return n;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!bench::onlyLoopbackIsUp()) {
        std::fprintf(stderr, "bench_commission200: run me in a private network namespace "
                             "(unshare -n sh -c 'ip link set lo up && ...'); an interface other than lo is up\n");
        return 2;
    }
    BroadcastTarget target;
    target.address = QHostAddress(QStringLiteral("127.255.255.255"));
    BroadcastTarget::setOverride(target);

    const QString simPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CAMSCOUT_SIM);
    bench::SimulatedCameras simulated;
    if (!simulated.start("bench_commission200", simPath, cameras()))
        return 1;
    QProcess &sim = simulated.process;
    // The simulator's log is read as it comes, so that it never blocks.
    QObject::connect(&sim, &QProcess::readyRead, &sim, [&sim]() { sim.readAll(); });

    const int wanted = total();
    QList<qint32> families;
    for (const Share &s : kShares)
        families.append(s.family);
    DiscoverySession session(RowForm::Short, families);

    // Plan: search until every camera is listed, then give out addresses.
    QElapsedTimer clock;
    clock.start();
    {
        QEventLoop loop;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &loop, [&]() {
            if (session.model()->rowCount() >= wanted)
                loop.quit();
        });
        poll.start(20);
        QTimer::singleShot(20000, &loop, &QEventLoop::quit);
        session.start(1000, true);
        loop.exec();
        session.stop();
    }
    QList<PlanCamera> planCameras;
    QList<quint32> listed;
    for (int r = 0; r < session.model()->rowCount(); ++r) {
        const TDevInfo *info = session.model()->record(r);
        planCameras.append({info->nDevType, info->szMac, info->szIP, info->IpAss != 0, info->onvif.endpoint});
    }
    const PlanRequest request{QStringLiteral("10.61.0.10"), QStringLiteral("255.255.0.0"), QStringLiteral("10.61.0.1"),
                              QStringLiteral("10.61.0.1"), QStringLiteral("Cam-{n:03}")};
    // Loopback faces no camera subnet: the neighbour check has nothing to ask.
    const PlanMade made = makePlan(request, planCameras, listed, {}, {});
    const qint64 planMs = clock.elapsed();
    const QList<PlanProblem> problems = checkPlan(made.rows);
    if (planCameras.size() < wanted || !problems.isEmpty()) {
        for (const Share &s : kShares) {
            int listedOfFamily = 0;
            for (const PlanCamera &c : planCameras)
                listedOfFamily += c.family == s.family ? 1 : 0;
            std::fprintf(stderr, "  %s: %d of %d listed\n", s.name, listedOfFamily, s.count);
        }
        std::fprintf(stderr, "bench_commission200: %lld of %d cameras listed, %lld plan problems\n",
                     qlonglong(planCameras.size()), wanted, qlonglong(problems.size()));
        return 1;
    }

    CommissionOptions options;
    options.login = [](qint32) { return Credentials{QStringLiteral("admin"), kPassword}; };
    Commissioner run(&session, made.rows, options);
    clock.restart();
    {
        QEventLoop loop;
        QObject::connect(&run, &Commissioner::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(120000, &loop, &QEventLoop::quit);
        run.start();
        loop.exec();
    }
    const qint64 applyMs = clock.elapsed();
    int verified = 0;
    qint64 slowest = 0, sum = 0;
    for (const RowProgress &p : run.progress()) {
        verified += p.status == RowStatus::Verified ? 1 : 0;
        const qint64 own = p.startedMs < 0 ? 0 : p.elapsedMs - p.startedMs;
        slowest = qMax(slowest, own);
        sum += own;
    }
    std::printf("bench_commission200: %d cameras (110 dask, 70 vornap, 10 daskom, 10 vornut) on loopback\n", wanted);
    std::printf("  plan (search until all listed + addresses): %.2f s\n", double(planMs) / 1000.0);
    std::printf("  apply until verified: %.2f s, %d of %d verified\n", double(applyMs) / 1000.0, verified, wanted);
    std::printf("  slowest camera (set to verified): %.2f s; sum over cameras (one after another): %.2f s\n",
                double(slowest) / 1000.0, double(sum) / 1000.0);
    std::printf("  apply / slowest camera: %.2f; apply / sum: %.3f\n", slowest ? double(applyMs) / double(slowest) : 0.0,
                sum ? double(applyMs) / double(sum) : 0.0);
    return verified == wanted ? 0 : 1;
}
