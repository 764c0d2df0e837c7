// The camera actions, the firmware upload and the DDNS client against
// hostile peers: one that never answers, one that drips a byte at a time,
// one that streams 100 MB, one that closes at once and one that answers
// garbage. Every action must end within its limit, report a failure (never
// success) and keep its memory bounded.
#include "camera/CameraExtras.h"
#include "camera/FirmwareUpload.h"
#include "ddns/DdnsClient.h"

#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTimer>
#include <memory>
#include <QtTest>
#include <optional>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A loopback TCP server that plays a broken or hostile camera or service.
// The answer starts once the request head is in.
class HostilePeer final : public QObject {
public:
    enum class Mode { Silent, Drip, Flood, CloseAtOnce, GarbageStatus };

    explicit HostilePeer(Mode mode) : m_mode(mode)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection())
                accept(s);
        });
    }
    bool listen(quint16 port = 0) { return m_server.listen(QHostAddress::LocalHost, port); }
    quint16 port() const { return m_server.serverPort(); }
    QString host() const { return QStringLiteral("127.0.0.1"); }
    void setDripIntervalMs(int ms) { m_dripMs = ms; }

private:
    void accept(QTcpSocket *s)
    {
        s->setParent(this);
        if (m_mode == Mode::CloseAtOnce) {
            s->abort();
            s->deleteLater();
            return;
        }
        auto head = std::make_shared<QByteArray>();
        auto started = std::make_shared<bool>(false);
        connect(s, &QTcpSocket::readyRead, s, [this, s, head, started]() {
            const QByteArray in = s->readAll(); // read and drop: a client that floods us costs nothing
            if (*started)
                return;
            *head += in.left(64 * 1024);
            if (head->contains("\r\n\r\n")) {
                *started = true;
                respond(s);
            }
        });
    }

    void respond(QTcpSocket *s)
    {
        static const QByteArray header = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\n\r\n";
        switch (m_mode) {
        case Mode::Silent:
        case Mode::CloseAtOnce:
            return;
        case Mode::GarbageStatus:
            s->write("SPAM 99 \x01\x02\xff nonsense\r\n\r\n");
            s->disconnectFromHost();
            return;
        case Mode::Drip: {
            s->write(header);
            auto *t = new QTimer(s);
            connect(t, &QTimer::timeout, s, [s]() { s->write("o"); });
            t->start(m_dripMs);
            return;
        }
        case Mode::Flood: {
            s->write(header);
            auto left = std::make_shared<qint64>(100LL * 1024 * 1024);
            const QByteArray chunk(64 * 1024, 'o');
            const auto refill = [s, left, chunk]() {
                while (*left > 0 && s->bytesToWrite() < 256 * 1024 && s->state() == QAbstractSocket::ConnectedState) {
                    s->write(chunk);
                    *left -= chunk.size();
                }
            };
            connect(s, &QTcpSocket::bytesWritten, s, refill);
            refill();
            return;
        }
        }
    }

    Mode m_mode;
    QTcpServer m_server;
    int m_dripMs = 200;
};


// A camera that refuses a file, on its own thread as a real one is: it
// reads the head and some of the body, answers 500 and closes under a
// client that is still writing (the unread body makes the close a reset).
class RefusingPeer {
public:
    RefusingPeer()
    {
        m_listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_listener < 0 || ::bind(m_listener, reinterpret_cast<sockaddr *>(&a), len) != 0
            || ::listen(m_listener, 1) != 0 || ::getsockname(m_listener, reinterpret_cast<sockaddr *>(&a), &len) != 0)
            qFatal("cannot listen");
        m_port = ntohs(a.sin_port);
        m_thread = std::thread([this]() { serve(); });
    }
    ~RefusingPeer()
    {
        ::shutdown(m_listener, SHUT_RDWR);
        m_thread.join();
        ::close(m_listener);
    }
    quint16 port() const { return m_port; }

private:
    void serve()
    {
        const int c = ::accept(m_listener, nullptr, nullptr);
        if (c < 0)
            return;
        QByteArray in;
        char buf[16 * 1024];
        while (in.size() < 256 * 1024) {
            const ssize_t n = ::recv(c, buf, sizeof buf, 0);
            if (n <= 0)
                break;
            in.append(buf, n);
        }
        static const char answer[] = "HTTP/1.1 500 Internal Server Error\r\nContent-Length: 0\r\n\r\n";
        (void)::send(c, answer, sizeof answer - 1, MSG_NOSIGNAL);
        ::close(c);
    }

    int m_listener = -1;
    quint16 m_port = 0;
    std::thread m_thread;
};

constexpr int kLimitMs = 2000;
// What a finished action may take beyond its limit on a loaded machine.
constexpr int kSlackMs = 8000;

qint64 residentKiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

template <typename T, typename Start>
std::optional<T> await(Start start, int limitMs)
{
    std::optional<T> out;
    start([&out](const T &r) { out = r; });
    QElapsedTimer clock;
    clock.start();
    while (!out && clock.elapsed() < limitMs)
        QTest::qWait(20);
    return out;
}

TDevInfo cameraAt(const HostilePeer &peer, qint32 family)
{
    TDevInfo i;
    i.nDevType = family;
    i.szMac = QStringLiteral("00:4E:56:20:00:01");
    i.szIP = peer.host();
    i.Port = peer.port();
    return i;
}

enum class Streams { Included, Left };

void addModes(Streams streams = Streams::Included)
{
    QTest::addColumn<HostilePeer::Mode>("mode");
    QTest::newRow("never answers") << HostilePeer::Mode::Silent;
    if (streams == Streams::Included) {
        QTest::newRow("drips") << HostilePeer::Mode::Drip;
        QTest::newRow("streams 100 MB") << HostilePeer::Mode::Flood;
    }
    QTest::newRow("closes at once") << HostilePeer::Mode::CloseAtOnce;
    QTest::newRow("garbage status") << HostilePeer::Mode::GarbageStatus;
}

std::unique_ptr<HostilePeer> startPeer(HostilePeer::Mode mode)
{
    auto peer = std::make_unique<HostilePeer>(mode);
    peer->setDripIntervalMs(200);
    if (!peer->listen())
        qFatal("cannot listen");
    return peer;
}

} // namespace

Q_DECLARE_METATYPE(HostilePeer::Mode)

class TstActionsHostile : public QObject {
    Q_OBJECT
private slots:
    void cameraSetting_data() { addModes(); }
    void cameraSetting()
    {
        QFETCH(HostilePeer::Mode, mode);
        auto peer = startPeer(mode);
        CameraExtras extras;
        extras.setTimeoutMs(kLimitMs);
        const qint64 before = residentKiB();
        const auto r = await<ExtrasResult>(
            [&](auto d) { extras.setInfrared(cameraAt(*peer, FamilyVornir), {}, InfraredMode::Auto, d); },
            kLimitMs * 3 + kSlackMs);
        QVERIFY2(r.has_value(), "the action never ended");
        // The drip and the flood begin with "200 OK", which is how these
        // cameras say yes; but an answer that never ends (stopped at the
        // deadline) or runs past the cap is no answer to judge.
        QVERIFY(r->outcome != ExtrasOutcome::Done);
        QVERIFY(residentKiB() - before < 64 * 1024);
    }

    // The pages and the DDNS queries go through the shared HTTP fetch, which
    // ends a dripping or endless answer at its deadline or its byte cap.
    void cameraPage_data() { addModes(); }
    void cameraPage()
    {
        QFETCH(HostilePeer::Mode, mode);
        auto peer = startPeer(mode);
        CameraExtras extras;
        extras.setTimeoutMs(kLimitMs);
        const qint64 before = residentKiB();
        const auto r = await<CameraInformation>(
            [&](auto d) { extras.getInformation(cameraAt(*peer, FamilyDaskir), Credentials{}, d); },
            kLimitMs * 3 + kSlackMs);
        QVERIFY2(r.has_value(), "the action never ended");
        QVERIFY(!r->version);
        QVERIFY(residentKiB() - before < 64 * 1024);
    }

    void ddnsQuery_data() { addModes(); }
    void ddnsQuery()
    {
        QFETCH(HostilePeer::Mode, mode);
        // The registration goes straight to port 808 (never through a
        // proxy): the peer listens there.
        auto peer = std::make_unique<HostilePeer>(mode);
        peer->setDripIntervalMs(200);
        if (!peer->listen(808))
            QSKIP("port 808 cannot be opened here");
        QNetworkAccessManager nam;
        DdnsClient client(&nam);
        client.setTimeoutMs(kLimitMs);
        const qint64 before = residentKiB();
        const auto r = await<DdnsCheckResult>(
            [&](auto d) { client.checkDdns(peer->host(), QStringLiteral("A"), QStringLiteral("B"), d); },
            kLimitMs + kSlackMs);
        QVERIFY2(r.has_value(), "the check never ended");
        // The flood's filler holds no error key: an answer cut at the cap
        // must still not pass for an accepted registration.
        QVERIFY(!r->ok);
        QVERIFY(residentKiB() - before < 64 * 1024);
    }

    void firmwareUpload_data() { addModes(); }
    void firmwareUpload()
    {
        QFETCH(HostilePeer::Mode, mode);
        auto peer = startPeer(mode);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fw.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(512 * 1024, 'u'));
        f.close();
        FirmwareUpload upload;
        upload.setLimits({kLimitMs, kLimitMs, kLimitMs, 32 * 1024});
        QSignalSpy done(&upload, &FirmwareUpload::finished);
        const qint64 before = residentKiB();
        upload.start({peer->host(), peer->port(), QStringLiteral("admin"), QString()}, path);
        QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kLimitMs * 3 + 512 * 1000 / 32 + kSlackMs);
        const auto r = done.at(0).at(0).value<FirmwareResult>();
        // The drip and the flood start with "200 OK" before the file is in:
        // the upload goes on, and that answer counts once the file is out.
        // Nothing else is an answer.
        if (mode == HostilePeer::Mode::Flood || mode == HostilePeer::Mode::Drip) {
            QCOMPARE(r.outcome, FirmwareOutcome::Accepted);
            QCOMPARE(r.bytesSent, r.totalBytes);
        }
        else
            QVERIFY(r.outcome == FirmwareOutcome::NoAnswer || r.outcome == FirmwareOutcome::Failed);
        QVERIFY(residentKiB() - before < 64 * 1024);
    }

    // The refusal must reach the user whichever comes first: the answer
    // being read, or the next write failing on the closed connection.
    void firmwareRefusalKeepsItsStatus()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("fw.bin"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QByteArray(4 * 1024 * 1024, 'u'));
        f.close();
        for (int round = 0; round < 12; ++round) {
            RefusingPeer peer;
            FirmwareUpload upload;
            upload.setLimits({kLimitMs, kLimitMs, kLimitMs, 32 * 1024});
            QSignalSpy done(&upload, &FirmwareUpload::finished);
            upload.start({QStringLiteral("127.0.0.1"), peer.port(), QStringLiteral("admin"), QString()}, path);
            QTRY_COMPARE_WITH_TIMEOUT(done.size(), 1, kLimitMs * 3 + kSlackMs);
            const auto r = done.at(0).at(0).value<FirmwareResult>();
            const QString seen = QStringLiteral("round %1: outcome %2, status %3, %4")
                                     .arg(round).arg(int(r.outcome)).arg(r.httpStatus).arg(r.detail);
            QVERIFY2(r.outcome == FirmwareOutcome::Refused, qPrintable(seen));
            QVERIFY2(r.httpStatus == 500, qPrintable(seen));
            QVERIFY2(r.bytesSent < r.totalBytes, qPrintable(seen));
        }
    }
};

QTEST_GUILESS_MAIN(TstActionsHostile)
#include "tst_actions_hostile.moc"
