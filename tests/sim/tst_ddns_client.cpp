// The DDNS client and the outer-access check against the simulated DDNS
// service on loopback (port 808 inside the test's own namespace). Service
// host names never reach a resolver: the client's proxy points at the
// simulated service, which answers requests in proxy form.
#include "camera/OuterAccessCheck.h"
#include "ddns/DdnsClient.h"
#include "i18n/AdvancedTexts.h"
#include "sim/DdnsServiceSim.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QtTest>
#include <optional>

// Registers the verdict enum with the meta-type system, which addColumn and QFETCH need to carry
// it in the outerAccess data table.
Q_DECLARE_METATYPE(OuterAccessVerdict)

namespace {

// Runs an asynchronous call and blocks until it reports: start receives a callback that stores the
// result, and the event loop is spun in 10 ms steps until a result arrives or limitMs passes. With
// the default 30000 ms, a call that never reports aborts the whole run through qFatal instead of
// failing one test.
template <typename T, typename Start>
T await(Start start, int limitMs = 30000)
{
    std::optional<T> out;
    start([&out](const T &r) { out = r; });
    QElapsedTimer clock;
    clock.start();
    while (!out && clock.elapsed() < limitMs)
        QTest::qWait(10);
    if (!out)
        qFatal("no result within %d ms", limitMs);
    return *out;
}

} // namespace

// The service, manager and client are created anew by init before each test function and deleted
// by cleanup after it, so no state carries over between tests or data rows.
class TstDdnsClient : public QObject {
    Q_OBJECT
    QStringList m_log;
    DdnsServiceSim *m_service = nullptr;
    QNetworkAccessManager *m_nam = nullptr;
    DdnsClient *m_client = nullptr;

private slots:
    // Clearing the log and starting a new service here makes m_log hold only the requests of the
    // current test. In the registration rows, old01 answers Expired and off01 answers Disabled.
    void init()
    {
        m_log.clear();
        m_service = new DdnsServiceSim([this](const QString &l) { m_log << l; }, this);
        m_service->setAccounts({
            {QStringLiteral("lobby01"), QStringLiteral("lobbypw"), true, false, false},
            {QStringLiteral("door01"), QStringLiteral("door-secret"), false, false, false},
            {QStringLiteral("old01"), QStringLiteral("x"), false, true, false},
            {QStringLiteral("off01"), QStringLiteral("x"), false, false, true},
            {QStringLiteral("blank01"), QString(), false, false, false},
        });
        QVERIFY2(m_service->listen(QHostAddress::LocalHost, 808), qPrintable(m_service->errorString()));
        m_nam = new QNetworkAccessManager(this);
        m_client = new DdnsClient(m_nam, this);
    }
    // The client is deleted before the manager it was given. Deleting the service closes its
    // listener, so the next init can listen on port 808 again.
    void cleanup()
    {
        delete m_client;
        delete m_nam;
        delete m_service;
    }

    // A key of -1 means no error is expected. Other keys are stored as the int value of
    // DdnsErrorKey because the column is an int.
    void registration_data()
    {
        QTest::addColumn<QString>("machine");
        QTest::addColumn<QString>("password");
        QTest::addColumn<bool>("exact");
        QTest::addColumn<int>("key");
        QTest::newRow("accepted") << "lobby01" << "lobbypw" << true << -1;
        QTest::newRow("wrong password") << "lobby01" << "nope" << false << int(DdnsErrorKey::NoAuth);
        QTest::newRow("unknown") << "nobody" << "x" << false << int(DdnsErrorKey::NoId);
        QTest::newRow("expired") << "old01" << "x" << false << int(DdnsErrorKey::Expired);
        QTest::newRow("disabled") << "off01" << "x" << false << int(DdnsErrorKey::Disabled);
    }
    void registration()
    {
        QFETCH(QString, machine);
        QFETCH(QString, password);
        QFETCH(bool, exact);
        QFETCH(int, key);
        const auto r = await<DdnsRegistrationResult>([&](auto done) {
            m_client->registerAccount(QStringLiteral("127.0.0.1"), machine, password, EmptyPassword::AsEmpty, done);
        });
        QVERIFY2(r.answered, qPrintable(r.error));
        QCOMPARE(r.reading.exactUpdateOk, exact);
        QCOMPARE(r.reading.error.has_value(), key >= 0);
        if (key >= 0)
            QCOMPARE(int(*r.reading.error), key);

        // The check must agree with the registration. For example, the "expired" row has a key of
        // 0 or more, so ok must be false and a reason must be present.
        const auto c = await<DdnsCheckResult>(
            [&](auto done) { m_client->checkDdns(QStringLiteral("127.0.0.1"), machine, password, done); });
        QCOMPARE(c.ok, key < 0);
        QCOMPARE(c.reason.has_value(), key >= 0);
    }

    void checkSendsBlankForEmptyPassword()
    {
        const auto c = await<DdnsCheckResult>(
            [&](auto done) { m_client->checkDdns(QStringLiteral("127.0.0.1"), QStringLiteral("blank01"), QString(), done); });
        QVERIFY(c.ok);
    }

    void noServiceIsFailureWithoutReason()
    {
        m_client->setTimeoutMs(3000);
        const auto c = await<DdnsCheckResult>(
            [&](auto done) { m_client->checkDdns(QStringLiteral("127.0.0.2"), QStringLiteral("x"), QStringLiteral("y"), done); });
        QVERIFY(!c.ok);
        QVERIFY(!c.reason);
        QVERIFY(!c.error.isEmpty());
    }

    // An empty log proves that the malformed server name was refused before any request reached
    // the service.
    void invalidServerSendsNothing()
    {
        const auto r = await<DdnsRegistrationResult>([&](auto done) {
            m_client->registerAccount(QStringLiteral("a/b"), QStringLiteral("x"), QStringLiteral("y"),
                                      EmptyPassword::AsEmpty, done);
        });
        QVERIFY(r.invalidServer);
        QVERIFY(!r.answered);
        QVERIFY(m_log.isEmpty());
    }

    // The requests column is the expected number of log lines, one for each request the service
    // saw. The door01 rows take two requests, and a name without a dot takes none and is
    // NotChecked.
    void outerAccess_data()
    {
        QTest::addColumn<QString>("outer");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("password");
        QTest::addColumn<OuterAccessVerdict>("verdict");
        QTest::addColumn<int>("requests");
        QTest::newRow("online") << "http://lobby01.ddns.example.net" << "lobby01" << "" << OuterAccessVerdict::Online << 1;
        QTest::newRow("no account") << "http://ghost.ddns.example.net" << "ghost" << "" << OuterAccessVerdict::NoAccount << 1;
        QTest::newRow("not logged in") << "http://door01.ddns.example.net" << "door01" << "door-secret"
                                       << OuterAccessVerdict::NotLoggedIn << 2;
        QTest::newRow("wrong password") << "http://door01.ddns.example.net" << "door01" << "guess"
                                        << OuterAccessVerdict::WrongPassword << 2;
        QTest::newRow("no dot: nothing sent") << "http://door01" << "door01" << "" << OuterAccessVerdict::NotChecked << 0;
    }
    void outerAccess()
    {
        QFETCH(QString, outer);
        QFETCH(QString, account);
        QFETCH(QString, password);
        QFETCH(OuterAccessVerdict, verdict);
        QFETCH(int, requests);
        // The proxy is set on each run because init gives every row a new manager.
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.1"), 808));
        const auto r = await<OuterAccessResult>(
            [&](auto done) { checkOuterAccess(m_client, outer, account, password, done); });
        QCOMPARE(r.verdict, verdict);
        QCOMPARE(m_log.size(), requests);
        // Every verdict reached through at least one request must have a non-empty English
        // message. The NotChecked row, which sends nothing, is exempt.
        QVERIFY(!outerAccessMessage(verdict, advanced_texts::english().messages).isEmpty() || requests == 0);
    }

    // The proxy points at an address where nothing listens, so the check ends in ConnectFailure.
    // The exact English text for that verdict is compared.
    void outerAccessWithoutServiceIsConnectFailure()
    {
        m_client->setTimeoutMs(3000);
        m_nam->setProxy(QNetworkProxy(QNetworkProxy::HttpProxy, QStringLiteral("127.0.0.2"), 808));
        const auto r = await<OuterAccessResult>([&](auto done) {
            checkOuterAccess(m_client, QStringLiteral("http://a.ddns.example"), QStringLiteral("a"), QString(), done);
        });
        QCOMPARE(r.verdict, OuterAccessVerdict::ConnectFailure);
        QCOMPARE(outerAccessMessage(r.verdict, advanced_texts::english().messages),
                 QStringLiteral("Error: could not connect the DDNS server"));
    }
};

// Uses a QCoreApplication and no GUI, which is enough for the network and event-loop work these
// tests do.
QTEST_GUILESS_MAIN(TstDdnsClient)
#include "tst_ddns_client.moc"
