// One search among N simulated cameras on loopback (60, 600 and 2000 by
// default, or the counts given): does the list hold all N after that one
// search, and how long from the search to the complete list, next to a raw
// reference client (a plain system socket with a 4 MiB receive buffer, one
// system call per datagram, that sends the same request and counts the
// cameras in the same replies). Runs of each, interleaved, each client
// going first in every other run; both sockets are bound before the clock
// starts. A run of ours counts as complete when the list holds a row for
// each of the N cameras. Prints the runs that listed all N and the ratio
// of the median times.
//
// Run it inside a private network namespace only (it refuses otherwise):
//   unshare -n sh -c 'ip link set lo up && build/bench/bench_discovery [N...]'
#include "discovery/DiscoverySession.h"
#include "discovery/dask/DaskCodec.h"
#include "model/DevInfoJson.h"
#include "platform/BroadcastTarget.h"
#include "platform/UdpEndpoint.h"
#include "SimulatedCameras.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_cameraCount = 600; // the count of the round being measured
constexpr int kWaitMs = 8000;
const QHostAddress kLoopbackBroadcast(QStringLiteral("127.255.255.255"));

QJsonArray cameras()
{
    QJsonArray out;
    for (int i = 0; i < g_cameraCount; ++i) {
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
        if (list->rowCount() >= g_cameraCount && run.ms < 0) {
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
    if (run.listed < g_cameraCount)
        run.ms = -1;
    return run;
}

Run referenceSearch()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    const int on = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    ::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
    int wanted = 4 * 1024 * 1024;
    if (setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &wanted, sizeof wanted) != 0)
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &wanted, sizeof wanted);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(dask::kPort);
    local.sin_addr.s_addr = htonl(INADDR_ANY);
    ::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
    Run run;
    socklen_t len = sizeof run.bufferBytes;
    getsockopt(fd, SOL_SOCKET, SO_RCVBUF, &run.bufferBytes, &len);
    QSet<QString> seen;
    const QByteArray request = dask::buildSearchRequest();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(dask::kPort);
    to.sin_addr.s_addr = htonl(kLoopbackBroadcast.toIPv4Address());
    static char buffer[65536];
    QElapsedTimer t;
    t.start();
    ::sendto(fd, request.constData(), size_t(request.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
    while (t.elapsed() < kWaitMs && seen.size() < g_cameraCount) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 50) <= 0)
            continue;
        for (;;) {
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT);
            if (n < 0)
                break;
            if (const auto info = dask::parseReply(QByteArray::fromRawData(buffer, qsizetype(n))))
                seen.insert(info->szMac);
        }
    }
    ::close(fd);
    run.listed = int(seen.size());
    if (run.listed >= g_cameraCount)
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
    if (!bench::onlyLoopbackIsUp()) {
        std::fprintf(stderr, "bench_discovery600: run me in a private network namespace "
                             "(unshare -n sh -c 'ip link set lo up && ...'); an interface other than lo is up\n");
        return 2;
    }
    BroadcastTarget target;
    target.address = kLoopbackBroadcast;
    BroadcastTarget::setOverride(target);

    QList<int> counts;
    for (int i = 1; i < argc; ++i)
        if (const int n = QByteArray(argv[i]).toInt(); n > 0)
            counts.append(n);
    if (counts.isEmpty())
        counts = {60, 600, 2000};
    const QString simPath = QStringLiteral(CAMSCOUT_SIM);
    for (const int count : counts) {
        g_cameraCount = count;
        const int runs = count > 1000 ? 5 : 10;
        bench::SimulatedCameras sim;
        if (!sim.start("bench_discovery", simPath, cameras()))
            return 1;
        std::printf("== %d cameras\n", count);
        std::vector<double> ours, reference;
        int oursComplete = 0, referenceComplete = 0;
        for (int i = 0; i < runs; ++i) {
            // Each client goes first in every other run, so that neither gains
            // from the order (a simulator that has just answered, caches).
            Run a, b;
            for (int turn = 0; turn < 2; ++turn) {
                if ((turn == 0) == (i % 2 == 0))
                    a = camscoutSearch();
                else
                    b = referenceSearch();
                QTest::qWait(300 + count / 4); // the sim's echo and late replies drain
                sim.process.readAll();
            }
            if (i == 0)
                std::printf("receive buffer granted: camscout %d bytes, reference %d bytes\n", a.bufferBytes,
                            b.bufferBytes);
            std::printf("run %2d: camscout %4d cameras %7.1f ms   reference %4d cameras %7.1f ms\n", i + 1, a.listed,
                        a.ms, b.listed, b.ms);
            ours.push_back(a.ms);
            reference.push_back(b.ms);
            oursComplete += a.listed >= g_cameraCount;
            referenceComplete += b.listed >= g_cameraCount;
        }
        const double mo = median(ours), mr = median(reference);
        std::printf("all %d listed after one search: camscout %d of %d runs, reference %d of %d runs\n", count,
                    oursComplete, runs, referenceComplete, runs);
        std::printf("median time to the complete list at %d: camscout %.1f ms, reference %.1f ms, ratio %.2f "
                    "(target <= %s)\n",
                    count, mo, mr, mo > 0 && mr > 0 ? mo / mr : -1.0, count <= 60 ? "1.1" : "1.2");
    }
    return 0;
}
