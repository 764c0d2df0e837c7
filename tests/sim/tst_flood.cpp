// A flood of random and mutated datagrams at every discovery port while
// the demo cameras answer: no crash, memory stays flat, every camera is
// still listed and nothing that is no camera becomes a row. Runs a few
// seconds here; CAMSCOUT_FLOOD_SECONDS=30 runs the full-length version.
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"
#include "support/FixtureFormats.h"
#include "support/ProcessMemory.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QThread>
#include <QtTest>
#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Real datagrams of every family, from the fixtures. Set commands are left
// out: a mutated one that still carries a camera's MAC and login would
// really reconfigure that simulated camera.
QList<QByteArray> seedDatagrams()
{
    QList<QByteArray> out;
    QDirIterator it(QStringLiteral(CAMSCOUT_TEST_DATA), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = QFileInfo(path).fileName();
        if (isFixtureNote(path) || name.startsWith(QLatin1String("set_")) || name.startsWith(QLatin1String("cmd_")))
            continue;
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            out.append(decodeFixture(path, f.readAll()));
    }
    return out;
}

// Sends from its own thread, paced to a rate, until stopped.
class Flooder final : public QThread {
public:
    Flooder(QList<QByteArray> seeds, int perSecond) : m_seeds(std::move(seeds)), m_perSecond(perSecond) {}
    void stop() { m_stop = true; }
    qint64 sent() const { return m_sent; }

protected:
    void run() override
    {
        const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
        const quint16 ports[] = {10000, 9999, 8600, 12222, 10111, 7999, 8002};
        QRandomGenerator rng(4242); // fixed seed: a failure can be replayed
        QElapsedTimer clock;
        clock.start();
        QByteArray d;
        while (!m_stop) {
            // Keep to the rate: never ahead of perSecond × elapsed.
            if (m_sent > clock.elapsed() * m_perSecond / 1000) {
                QThread::usleep(200);
                continue;
            }
            if (rng.bounded(2) == 0) {
                d = m_seeds[int(rng.bounded(qsizetype(m_seeds.size())))];
                for (int n = int(rng.bounded(6)) + 1; n > 0 && !d.isEmpty(); --n)
                    d[int(rng.bounded(qsizetype(d.size())))] = char(rng.bounded(256));
                if (rng.bounded(8) == 0)
                    d.truncate(int(rng.bounded(qsizetype(d.size()) + 1)));
            } else {
                d.resize(int(rng.bounded(1400)));
                for (char &c : d)
                    c = char(rng.bounded(256));
            }
            sockaddr_in to{};
            to.sin_family = AF_INET;
            to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            to.sin_port = htons(ports[rng.bounded(int(std::size(ports)))]);
            ::sendto(fd, d.constData(), size_t(d.size()), 0, reinterpret_cast<sockaddr *>(&to), sizeof to);
            ++m_sent;
        }
        ::close(fd);
    }

private:
    QList<QByteArray> m_seeds;
    int m_perSecond;
    std::atomic<bool> m_stop{false};
    std::atomic<qint64> m_sent{0};
};

} // namespace

class FloodTest : public QObject {
    Q_OBJECT
private slots:
    void camerasSurviveAFlood()
    {
        const int seconds = qEnvironmentVariableIntValue("CAMSCOUT_FLOOD_SECONDS") > 0
                                ? qEnvironmentVariableIntValue("CAMSCOUT_FLOOD_SECONDS")
                                : 4;
        BroadcastTarget t;
        t.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(t);

        SimHost host(SimLog{});
        host.loadDemo(true);
        DiscoverySession session(RowForm::Short, allFamilyCodes());
        DeviceListModel *list = session.model();
        session.start(); // the window's cycle, and with it the rows' lifetimes
        // Every family has answered (some demo cameras answer no search).
        const auto everyFamilyListed = [list]() {
            QSet<qint32> families;
            for (int r = 0; r < list->rowCount(); ++r)
                families.insert(list->record(r)->nDevType);
            return families.size() == allFamilyCodes().size();
        };
        QTRY_VERIFY_WITH_TIMEOUT(everyFamilyListed(), 20000);
        QTest::qWait(3500); // every camera answered at least once more
        QList<std::pair<qint32, QString>> real;
        for (int r = 0; r < list->rowCount(); ++r)
            real.append({list->record(r)->nDevType, rowKeyOf(*list->record(r))}); // MAC, or ONVIF endpoint

        const QList<QByteArray> seeds = seedDatagrams();
        QVERIFY(!seeds.isEmpty());
        Flooder flood(seeds, 25000);
        flood.start();
        QTest::qWait(1000); // warm-up: buffers and caches reach their size
        const qint64 rssStart = residentBytes();
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < (seconds - 1) * 1000)
            QTest::qWait(100);
        const qint64 rssEnd = residentBytes();
        flood.stop();
        flood.wait();
        const double rate = double(flood.sent()) / seconds;
        qInfo("flood: %lld datagrams in %d s (%.0f/s), RSS %+.1f MB, %d rows", qint64(flood.sent()), seconds, rate,
              double(rssEnd - rssStart) / 1e6, list->rowCount());

        QVERIFY2(rssEnd - rssStart <= 10 * 1000 * 1000,
                 qPrintable(QStringLiteral("RSS grew by %1 bytes").arg(rssEnd - rssStart)));
        // Every row names a camera; every simulated camera is still listed.
        QTest::qWait(1500);
        for (int r = 0; r < list->rowCount(); ++r)
            QVERIFY2(replyNamesACamera(*list->record(r)),
                     qPrintable(list->record(r)->szIP + u' ' + list->record(r)->szMac));
        QStringList missing;
        for (const auto &[family, mac] : real)
            if (list->rowsOf(family, mac).isEmpty())
                missing.append(QStringLiteral("%1 %2").arg(familyName(family), mac));
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("%1 of %2 cameras gone: %3")
                                                   .arg(missing.size()).arg(real.size()).arg(missing.join(u','))));
    }
};

QTEST_GUILESS_MAIN(FloodTest)
#include "tst_flood.moc"
