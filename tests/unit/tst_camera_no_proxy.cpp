// Every exchange with a camera goes straight to the camera, whatever proxy
// the application or the environment names: a proxy would be handed the
// camera's login and cannot reach a LAN address anyway. The "camera" here
// listens on an address of its own added to the test's private namespace
// (Qt never proxies loopback peers, so 127.0.0.1 would prove nothing); the
// application proxy is a listener that records every connection.
#include "camera/CameraExtras.h"
#include "camera/FirmwareUpload.h"
#include "discovery/Families.h"
#include "platform/RawHttpExchange.h"
#include "platform/TcpExchange.h"
#include "platform/TcpReach.h"
#include "platform/UdpEndpoint.h"
#include "wifi/GenericWifiSession.h"

#include <QNetworkInterface>
#include <QNetworkProxy>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Inside the test's own namespace only; see initTestCase.
const QString kCameraAddress = QStringLiteral("10.213.0.1");

// Accepts connections and counts them; answers each request with a short
// HTTP reply (or, as the proxy, closes at once).
class Listener final : public QObject {
public:
    enum class Role { Camera, Proxy };
    explicit Listener(Role role) : m_role(role)
    {
        connect(&m_server, &QTcpServer::newConnection, this, [this]() {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                ++connections;
                s->setParent(this);
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
                if (m_role == Role::Proxy) {
                    s->abort();
                    continue;
                }
                connect(s, &QTcpSocket::readyRead, s, [s]() {
                    s->readAll();
                    const QByteArray body = "var uid=\"CAMERA\";\r\nok\r\n";
                    s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    bool listen(const QString &address)
    {
        m_server.setProxy(QNetworkProxy::NoProxy);
        return m_server.listen(QHostAddress(address));
    }
    quint16 port() const { return m_server.serverPort(); }
    int connections = 0;

private:
    Role m_role;
    QTcpServer m_server;
};

// One way the program talks to a camera: starts it against host:port and
// calls done once it has ended (by answer, refusal or time limit).
using Exchange = std::function<void(QObject *context, const QString &host, quint16 port, std::function<void()> done)>;

TDevInfo cameraAt(qint32 family, const QString &host, quint16 port)
{
    TDevInfo c;
    c.nDevType = family;
    c.szIP = host;
    c.Port = port;
    c.szMac = QStringLiteral("00:11:22:33:44:55");
    return c;
}

} // namespace

Q_DECLARE_METATYPE(Exchange)

class TstCameraNoProxy : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // Sets the application proxy, runs the exchange to the camera and
    // returns how many connections the camera and the proxy saw.
    std::pair<int, int> runThroughProxy(QNetworkProxy::ProxyType type, const Exchange &exchange)
    {
        Listener camera(Listener::Role::Camera), proxy(Listener::Role::Proxy);
        if (!camera.listen(kCameraAddress) || !proxy.listen(QStringLiteral("127.0.0.1")))
            qFatal("cannot listen");
        QNetworkProxy::setApplicationProxy(QNetworkProxy(type, QStringLiteral("127.0.0.1"), proxy.port()));
        QObject context;
        bool ended = false;
        exchange(&context, kCameraAddress, camera.port(), [&ended]() { ended = true; });
        if (!QTest::qWaitFor([&ended]() { return ended; }, 10000))
            qWarning("the exchange did not end within 10 s");
        QTest::qWait(50); // a late connection to either would still be counted
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        return {camera.connections, proxy.connections};
    }

private slots:
    void initTestCase()
    {
        // The camera's address is added to this process's own network
        // namespace (tests/isolated.sh makes one with only loopback in it);
        // never to a namespace that has real interfaces.
        for (const QNetworkInterface &i : QNetworkInterface::allInterfaces())
            if (!(i.flags() & QNetworkInterface::IsLoopBack))
                QSKIP("needs a network namespace of its own with loopback only (run it through tests/isolated.sh)");
        QProcess ip;
        ip.start(QStringLiteral("ip"), {"addr", "add", kCameraAddress + QStringLiteral("/32"), "dev", "lo"});
        if (!ip.waitForFinished(5000) || ip.exitCode() != 0)
            QSKIP(qPrintable(QStringLiteral("cannot add %1 to lo: %2").arg(kCameraAddress,
                                                                          QString::fromLocal8Bit(ip.readAllStandardError()))));
    }
    void cleanup() { QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy); }

    // The proxy is live: a socket that leaves the choice to Qt goes to it.
    // Without this the test below would prove nothing.
    void aSocketLeftToQtUsesTheProxy()
    {
        const auto [camera, proxy] = runThroughProxy(QNetworkProxy::HttpProxy, [](QObject *context, const QString &host,
                                                                                   quint16 port, std::function<void()> done) {
            auto *s = new QTcpSocket(context);
            QObject::connect(s, &QTcpSocket::connected, context, done);
            QObject::connect(s, &QTcpSocket::errorOccurred, context, done);
            s->connectToHost(host, port);
        });
        QCOMPARE(camera, 0);
        QVERIFY(proxy >= 1);
    }

    void cameraExchangesGoStraightToTheCamera_data()
    {
        QTest::addColumn<Exchange>("exchange");
        QTest::newRow("CGI exchange") << Exchange([](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            tcpExchange(host, port, "GET / HTTP/1.0\r\n\r\n", 2, {2000, 2000}, ctx,
                        [done](const QStringList &) { done(); });
        });
        QTest::newRow("raw HTTP exchange") << Exchange([](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            RawExchangeLimits limits;
            limits.deadlineMs = 2000;
            rawHttpExchange(host, port, "GET / HTTP/1.0\r\n\r\n", limits, ctx, [done](const RawExchangeResult &) { done(); });
        });
        QTest::newRow("Wi-Fi page") << Exchange([](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            auto *session = new wifi::GenericWifiSession(wifi::generic::Variant::Dask,
                                                         {host, port, QStringLiteral("admin"), QStringLiteral("pw")}, ctx);
            session->readParams([done](const wifi::Outcome &, const wifi::generic::Params &) { done(); });
        });
        QTest::newRow("extras over CGI") << Exchange([](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            auto *extras = new CameraExtras(ctx);
            extras->getModel(cameraAt(FamilyVornir, host, port), {QStringLiteral("admin"), QStringLiteral("pw")},
                             [done](const ExtrasResult &) { done(); });
        });
        QTest::newRow("extras over HTTP") << Exchange([](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            auto *extras = new CameraExtras(ctx);
            extras->getInformation(cameraAt(FamilyDaskir, host, port), Credentials{QStringLiteral("admin"), QStringLiteral("pw")},
                                   [done](const CameraInformation &) { done(); });
        });
        QTest::newRow("firmware upload") << Exchange([this](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            const QString path = m_dir.filePath(QStringLiteral("fw.bin"));
            QFile f(path);
            if (f.open(QIODevice::WriteOnly))
                f.write(QByteArray(1000, 'f'));
            f.close();
            auto *upload = new FirmwareUpload(ctx);
            QObject::connect(upload, &FirmwareUpload::finished, ctx, done);
            upload->start({host, port, QStringLiteral("admin"), QStringLiteral("pw")}, path);
        });
        QTest::newRow("outer address reach") << Exchange([](QObject *ctx, const QString &host, quint16 port, std::function<void()> done) {
            probeTcpReach(host, port, 2000, ctx, [done](const TcpReachResult &) { done(); });
        });
    }
    void cameraExchangesGoStraightToTheCamera()
    {
        QFETCH(Exchange, exchange);
        for (const QNetworkProxy::ProxyType type : {QNetworkProxy::HttpProxy, QNetworkProxy::Socks5Proxy}) {
            const auto [camera, proxy] = runThroughProxy(type, exchange);
            QVERIFY2(camera >= 1, qPrintable(QStringLiteral("proxy type %1: the camera saw no connection").arg(type)));
            QVERIFY2(proxy == 0, qPrintable(QStringLiteral("proxy type %1: the proxy saw %2 connections").arg(type).arg(proxy)));
        }
    }

    // Discovery's UDP socket ignores a SOCKS proxy too: it binds and sends
    // on the computer's own interfaces.
    void discoveryIgnoresTheProxy()
    {
        Listener proxy(Listener::Role::Proxy);
        QVERIFY(proxy.listen(QStringLiteral("127.0.0.1")));
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::Socks5Proxy, QStringLiteral("127.0.0.1"), proxy.port()));
        const std::shared_ptr<UdpEndpoint> endpoint = UdpEndpoint::acquire(0);
        QVERIFY2(endpoint->bind(), qPrintable(endpoint->errorString()));
        QVERIFY(endpoint->boundPort() != 0);
        QTest::qWait(100);
        QCOMPARE(proxy.connections, 0);
    }
};

QTEST_GUILESS_MAIN(TstCameraNoProxy)
#include "tst_camera_no_proxy.moc"
