// One search among 600 simulated cameras on loopback: does the list hold
// all 600 after that one search, and how long from the search to the
// complete list, next to a raw reference client (a plain socket with a
// 4 MiB receive buffer that sends the same request and counts the
// cameras in the same replies). Ten runs of each, interleaved, each
// client going first in every other run; both sockets are bound before
// the clock starts. A run of ours counts as complete when the list holds
// a row for each of the 600 cameras. Prints the runs that listed all 600
// and the ratio of the median times.
//
// Run it inside a private network namespace only (it refuses otherwise):
//   unshare -n sh -c 'ip link set lo up && build/bench/bench_discovery600'
#include "discovery/DiscoverySession.h"
#include "discovery/dask/DaskCodec.h"
#include "model/DevInfoJson.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkDatagram>
#include <QNetworkInterface>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <sys/socket.h>

namespace {

constexpr int kCameras = 600;
constexpr int kRuns = 10;
constexpr int kWaitMs = 5000;
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

bool onlyLoopbackIsUp()
{
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces())
        if ((itf.flags() & QNetworkInterface::IsUp) && !(itf.flags() & QNetworkInterface::IsLoopBack))
            return false;
    return true;
}

QJsonArray cameras()
{
    QJsonArray out;
    for (int i = 0; i < kCameras; ++i) {
        TDevInfo c;
        c.nDevType = FamilyDask;
        c.szMac = QStringLiteral("00DA%1").arg(i, 8, 16, QLatin1Char('0')).toUpper();
        c.szName = QStringLiteral("cam %1").arg(i);
        c.szIP = QStringLiteral("10.60.%1.%2").arg(i / 250).arg(i % 250 + 1);
        c.szSubMask = QStringLiteral("255.255.0.0");
        c.szGateway = QStringLiteral("10.60.0.1");
        c.Port = quint16(20000 + i); // each simulated camera serves its pages on a port of its own
        QJsonObject o = devInfoToJson(c, QString());
        o.insert(QStringLiteral("family"), QStringLiteral("dask"));
        out.append(o);
    }
    return out;
}

struct Run {
    int listed = 0;
    double ms = -1;      // time to the complete list; -1 when it never was
    int bufferBytes = 0; // the receive buffer the kernel granted the socket
};

Run camscoutSearch()
{
    DiscoverySession session(RowForm::Short, {FamilyDask});
    DeviceListModel *list = session.model();
    // The searcher's socket is bound before the clock starts, as the
    // reference client's is: a running session binds once and keeps its
    // sockets from one search to the next.
    const std::shared_ptr<UdpEndpoint> endpoint = UdpEndpoint::acquire(dask::kPort);
    if (!endpoint->bind())
        return {};
    Run run;
    run.bufferBytes = endpoint->receiveBufferBytes();
    // The event loop sleeps between datagrams, as the window's does.
    QEventLoop loop;
    QTimer::singleShot(kWaitMs, &loop, &QEventLoop::quit);
    QElapsedTimer t;
    QObject::connect(list, &QAbstractItemModel::rowsInserted, &loop, [&]() {
        if (list->rowCount() >= kCameras && run.ms < 0) {
            run.ms = double(t.nsecsElapsed()) / 1e6;
            loop.quit();
        }
    });
    t.start();
    session.search();
    loop.exec();
    // Counted are rows that hold one of the simulated cameras, each once.
    QSet<QString> listed;
    for (int r = 0; r < list->rowCount(); ++r)
        if (const PTDevInfo rec = list->record(r); rec && rec->nDevType == FamilyDask && rec->szMac.startsWith(u"00DA"))
            listed.insert(rec->szMac);
    run.listed = int(listed.size());
    if (run.listed < kCameras)
        run.ms = -1;
    return run;
}

Run referenceSearch()
{
    QUdpSocket socket;
    socket.bind(QHostAddress::AnyIPv4, dask::kPort, QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint);
    int wanted = 4 * 1024 * 1024;
    const int fd = int(socket.socketDescriptor());
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &wanted, sizeof wanted) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &wanted, sizeof wanted);
    Run run;
    socklen_t len = sizeof run.bufferBytes;
    getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &run.bufferBytes, &len);
    QSet<QString> seen;
    QElapsedTimer t;
    t.start();
    socket.writeDatagram(dask::buildSearchRequest(), kLoopbackBroadcast, dask::kPort);
    while (t.elapsed() < kWaitMs && seen.size() < kCameras) {
        if (!socket.waitForReadyRead(50))
            continue;
        while (socket.hasPendingDatagrams()) {
            const QNetworkDatagram d = socket.receiveDatagram();
            if (const auto info = dask::parseReply(d.data()))
                seen.insert(info->szMac);
        }
    }
    run.listed = int(seen.size());
    if (run.listed >= kCameras)
        run.ms = double(t.nsecsElapsed()) / 1e6;
    return run;
}

double median(std::vector<double> v)
{
    v.erase(std::remove(v.begin(), v.end(), -1.0), v.end());
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (!onlyLoopbackIsUp()) {
        std::fprintf(stderr, "bench_discovery600: run me in a private network namespace "
                             "(unshare -n sh -c 'ip link set lo up && ...'); an interface other than lo is up\n");
        return 2;
    }
    BroadcastTarget target;
    target.address = kLoopbackBroadcast;
    BroadcastTarget::setOverride(target);

    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("cameras.json"));
    QFile f(config);
    f.open(QIODevice::WriteOnly);
    f.write(QJsonDocument(QJsonObject{{"cameras", cameras()}}).toJson());
    f.close();

    const QString simPath = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(CAMSCOUT_SIM);
    QProcess sim;
    sim.setProcessChannelMode(QProcess::MergedChannels);
    sim.start(simPath, {QStringLiteral("--loopback"), QStringLiteral("--config"), config});
    QByteArray simOut;
    for (int i = 0; i < 1200 && !simOut.contains("cameras ready"); ++i) {
        sim.waitForReadyRead(50);
        simOut += sim.readAll();
    }
    if (!simOut.contains("cameras ready")) {
        std::fprintf(stderr, "bench_discovery600: %s did not start: %s\n", qPrintable(simPath), simOut.constData());
        return 1;
    }

    std::vector<double> ours, reference;
    int oursComplete = 0, referenceComplete = 0;
    for (int i = 0; i < kRuns; ++i) {
        // Each client goes first in every other run, so that neither gains
        // from the order (a simulator that has just answered, caches).
        Run a, b;
        for (int turn = 0; turn < 2; ++turn) {
            if ((turn == 0) == (i % 2 == 0))
                a = camscoutSearch();
            else
                b = referenceSearch();
            QTest::qWait(300); // the sim's echo and late replies drain
            sim.readAll();
        }
        if (i == 0)
            std::printf("receive buffer granted: camscout %d bytes, reference %d bytes\n", a.bufferBytes, b.bufferBytes);
        std::printf("run %2d: camscout %3d cameras %7.1f ms   reference %3d cameras %7.1f ms\n", i + 1, a.listed, a.ms,
                    b.listed, b.ms);
        ours.push_back(a.ms);
        reference.push_back(b.ms);
        oursComplete += a.listed >= kCameras;
        referenceComplete += b.listed >= kCameras;
    }
    const double mo = median(ours), mr = median(reference);
    std::printf("all %d listed after one search: camscout %d of %d runs, reference %d of %d runs\n", kCameras,
                oursComplete, kRuns, referenceComplete, kRuns);
    std::printf("median time to the complete list: camscout %.1f ms, reference %.1f ms, ratio %.2f (target <= 1.2)\n",
                mo, mr, mo > 0 && mr > 0 ? mo / mr : -1.0);
    sim.kill();
    sim.waitForFinished(2000);
    return 0;
}
