// Every HTTP and TCP exchange with a camera against peers that never answer,
// drip, flood, hang up at once or answer with garbage: each ends within its
// limit with a failure that says what happened, and memory stays bounded.
#include "discovery/daskir/DaskirCgi.h"
#include "discovery/daskir/DaskirSearcher.h"
#include "discovery/vornir/VornirSearcher.h"
#include "platform/BroadcastTarget.h"
#include "platform/HttpGet.h"
#include "platform/Settings.h"
#include "platform/TcpExchange.h"
#include "support/HostilePeer.h"
#include "support/ProcessMemory.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSettings>
#include <QStandardPaths>
#include <QtTest>
#include <optional>

using Mode = HostilePeer::Mode;
Q_DECLARE_METATYPE(HostilePeer::Mode)

namespace {

constexpr int kLimitMs = 1500;
// Generous slack on a loaded machine: the point is "ends", not "ends fast".
constexpr int kSlackMs = 6000;

template <typename T>
std::optional<T> waitFor(std::optional<T> &slot, int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (!slot && clock.elapsed() < ms)
        QTest::qWait(5);
    return slot;
}

void addModes()
{
    QTest::addColumn<Mode>("mode");
    QTest::newRow("never answers") << Mode::Silent;
    QTest::newRow("drips") << Mode::Drip;
    QTest::newRow("streams 100 MB") << Mode::Flood;
    QTest::newRow("closes at once") << Mode::CloseAtOnce;
    QTest::newRow("garbage status") << Mode::GarbageStatus;
}

std::unique_ptr<HostilePeer> startPeer(Mode mode)
{
    auto peer = std::make_unique<HostilePeer>(mode);
    peer->setDripIntervalMs(200);
    if (!peer->listen())
        qFatal("cannot listen on loopback");
    return peer;
}

} // namespace

class HostilePeersTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initSettingsIdentity();
        QSettings().clear();
    }

    void httpGetEndsInTime_data() { addModes(); }
    void httpGetEndsInTime()
    {
        QFETCH(Mode, mode);
        auto peer = startPeer(mode);
        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        const qint64 rssBefore = residentBytes();

        std::optional<HttpGetResult> out;
        QObject context;
        HttpGetOptions options;
        options.timeoutMs = kLimitMs;
        QElapsedTimer clock;
        clock.start();
        httpGet(&nam, peer->url(), options, &context, [&](const HttpGetResult &r) { out = r; });
        const auto r = waitFor(out, kLimitMs + kSlackMs);
        QVERIFY2(r, "no result: the exchange did not end");
        QVERIFY(clock.elapsed() < kLimitMs + kSlackMs);

        switch (mode) {
        case Mode::Silent:
        case Mode::Drip:
            QVERIFY(!r->ok);
            QVERIFY(r->timedOut);
            QVERIFY2(r->error.contains(QLatin1String("timed out")), qPrintable(r->error));
            QVERIFY(r->text.isEmpty());
            break;
        case Mode::Flood:
            // The first bytes are kept, the rest is never read.
            QVERIFY(r->ok);
            QVERIFY(r->truncated);
            QCOMPARE(r->text.size(), options.maxBytes);
            QVERIFY2(peer->bytesSent() < 50LL * 1024 * 1024, QByteArray::number(peer->bytesSent()));
            break;
        case Mode::CloseAtOnce:
        case Mode::GarbageStatus:
            QVERIFY(!r->ok);
            QVERIFY(!r->timedOut);
            QVERIFY(!r->error.isEmpty());
            break;
        default:
            break;
        }
        QVERIFY2(residentBytes() - rssBefore < 40LL * 1024 * 1024,
                 qPrintable(QStringLiteral("RSS grew by %1 bytes").arg(residentBytes() - rssBefore)));
    }

    void tcpExchangeEndsInTime_data() { addModes(); }
    void tcpExchangeEndsInTime()
    {
        QFETCH(Mode, mode);
        auto peer = startPeer(mode);
        std::optional<TcpExchangeResult> out;
        QObject context;
        QElapsedTimer clock;
        clock.start();
        const qint64 rssBefore = residentBytes();
        tcpExchangeDetailed(peer->host(), peer->port(), "GET / HTTP/1.0\r\n\r\n", 1000, {kLimitMs, kLimitMs, kLimitMs},
                            &context, [&](const TcpExchangeResult &r) { out = r; });
        const auto r = waitFor(out, kLimitMs + kSlackMs);
        QVERIFY2(r, "no result: the exchange did not end");
        QVERIFY(clock.elapsed() < kLimitMs + kSlackMs);
        QCOMPARE(r->lines.size(), 1000);
        if (mode == Mode::Silent || mode == Mode::Drip)
            QVERIFY2(r->timedOut && r->error.contains(QLatin1String("timed out")), qPrintable(r->error));
        if (mode != Mode::Flood)
            QVERIFY(!r->error.isEmpty());
        QVERIFY(residentBytes() - rssBefore < 40LL * 1024 * 1024);
    }

    // The camera's set request ends as a failure in every case: a flood of
    // "ok" is no acceptance, and a drip is a timeout, not a hang.
    void daskirSetFails_data() { addModes(); }
    void daskirSetFails()
    {
        QFETCH(Mode, mode);
        auto peer = startPeer(mode);
        settings::CameraHttpTimeoutMs.set(kLimitMs);
        DeviceListModel list(RowForm::Short);
        TSearchDaskir searcher(&list);
        searcher.setCredentials({QStringLiteral("admin"), QStringLiteral("pw")});
        TDevInfo current;
        current.nDevType = FamilyDaskir;
        current.szMac = QStringLiteral("00:3E:0B:00:00:09");
        current.szIP = QStringLiteral("127.0.0.1");
        current.Port = peer->port();
        current.szSubMask = QStringLiteral("255.0.0.0");
        TDevInfo changed = current;
        changed.szIP = QStringLiteral("127.0.0.2");

        QNetworkAccessManager nam;
        nam.setProxy(QNetworkProxy::NoProxy);
        std::optional<ApplyResult> out;
        QElapsedTimer clock;
        clock.start();
        searcher.SetNetWorkParam(changed, current, &nam, [&](const ApplyResult &r) { out = r; });
        const auto r = waitFor(out, kLimitMs + kSlackMs);
        QVERIFY2(r, "the set did not end");
        QCOMPARE(r->outcome, ApplyOutcome::Failed);
        if (mode == Mode::Silent || mode == Mode::Drip)
            QVERIFY2(r->message.contains(QLatin1String("in time")), qPrintable(r->message));
        // Nothing was taken as accepted, so no restart request followed.
        for (const QByteArray &request : peer->requests())
            QVERIFY(!request.contains(daskir::kRebootPath));
        settings::CameraHttpTimeoutMs.set(8000);
    }

    // The Vornir device-name request (a raw HTTP exchange over TCP) ends
    // within the camera time limit whatever the camera's web server does,
    // and says why where it did not get through.
    void vornirNameRequestEnds_data() { addModes(); }
    void vornirNameRequestEnds()
    {
        QFETCH(Mode, mode);
        auto peer = startPeer(mode);
        BroadcastTarget loopback;
        loopback.address = QHostAddress(QStringLiteral("127.255.255.255"));
        BroadcastTarget::setOverride(loopback);
        DeviceListModel list(RowForm::Short);
        TNewSearchVornir searcher(&list);
        TDevInfo current;
        current.nDevType = FamilyVornir;
        current.szMac = QStringLiteral("00:4E:56:10:00:09");
        current.szIP = QStringLiteral("127.0.0.1");
        current.Port = peer->port();
        std::optional<TcpExchangeResult> out;
        QElapsedTimer clock;
        clock.start();
        searcher.sendDeviceNameRequest(current, QStringLiteral("Renamed"), {QStringLiteral("admin"), QString()},
                                       kLimitMs, [&](const TcpExchangeResult &r) { out = r; });
        const auto r = waitFor(out, 2 * kLimitMs + kSlackMs);
        QVERIFY2(r, "the request did not end");
        QVERIFY(clock.elapsed() < 2 * kLimitMs + kSlackMs);
        // No answer is read, so a peer that never answers or drips still
        // took the request; one that is gone did not.
        if (!r->sent)
            QVERIFY(!r->error.isEmpty());
        BroadcastTarget::setOverride(std::nullopt);
    }

    // A context destroyed mid-transfer ends the exchange without a call.
    void contextGoneEndsQuietly()
    {
        auto peer = startPeer(Mode::Drip);
        QNetworkAccessManager nam;
        bool called = false;
        {
            QObject context;
            HttpGetOptions options;
            options.timeoutMs = 500;
            httpGet(&nam, peer->url(), options, &context, [&](const HttpGetResult &) { called = true; });
            QTest::qWait(300);
        }
        QTest::qWait(800);
        QVERIFY(!called);
    }
};

QTEST_GUILESS_MAIN(HostilePeersTest)
#include "tst_hostile_peers.moc"
