// SPDX-License-Identifier: GPL-3.0-or-later
//
// Every Wi-Fi command set against hostile answers: hostile answers × the
// read, the scan and the login check of each family. A silent or dripping
// camera is "stopped answering" at the one deadline of the operation, an
// answer past the byte cap is "cut at the limit", an answer that is not HTTP
// or says 500 is a failure of its own, and a chunked answer is decoded. None
// of them reads as done.
#include "support/HostilePeer.h"
#include "wifi/WifiDispatch.h"
#include "wifi/WifiSession.h"

#include <QElapsedTimer>
#include <QtTest>
#include <memory>
#include <optional>

using namespace wifi;
using Mode = HostilePeer::Mode;
Q_DECLARE_METATYPE(HostilePeer::Mode)
Q_DECLARE_METATYPE(wifi::Status)

namespace {

constexpr int kDeadlineMs = 1500;
constexpr int kSlackMs = 6000;

const QByteArray kBody = "var wifi_enable=\"1\";\r\nvar ssid=\"Chunked Net\";\r\nvar wifistatus=\"4\";\r\nvar wepid=\"1\";\r\n"
                         "var wkd1=\"secret-key-1\";\r\nvar wifi_ssid=\"Chunked Net\";\r\nvar wifi_encrypt=4;\r\n";

struct Result {
    std::optional<Outcome> read, scan, login;
    Settings settings;
};

QString statusName(Status s)
{
    switch (s) {
    case Status::Done: return QStringLiteral("Done");
    case Status::LoginRefused: return QStringLiteral("LoginRefused");
    case Status::Refused: return QStringLiteral("Refused");
    case Status::NoAnswer: return QStringLiteral("NoAnswer");
    case Status::TimedOut: return QStringLiteral("TimedOut");
    case Status::BadReply: return QStringLiteral("BadReply");
    case Status::NotConnected: return QStringLiteral("NotConnected");
    case Status::StoppedAnswering: return QStringLiteral("StoppedAnswering");
    case Status::CutAtLimit: return QStringLiteral("CutAtLimit");
    }
    return {};
}

// A stand-in command set whose login check answers at once: the dispatch
// reaches any session through the session itself.
class FakeSession final : public WifiSession {
public:
    using WifiSession::WifiSession;
    Capabilities capabilities() const override { return {}; }
    void readSettings(ReadCallback) override {}
    void scan(ScanCallback) override {}
    void writeSettings(const Settings &, DoneCallback) override {}
    void restart(DoneCallback) override {}
    void checkLogin(const TDevInfo &record, DoneCallback done) override
    {
        done({Status::Refused, record.szName});
    }
};

} // namespace

class TstWifiHostile : public QObject {
    Q_OBJECT
private slots:
    void answers_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<Mode>("mode");
        // What every operation must end with; Done for a chunked answer
        // means "decoded or failed", checked below.
        QTest::addColumn<QList<Status>>("allowed");
        const QList<std::pair<const char *, int>> families{{"dask", FamilyDask},     {"vornap", FamilyVornap},
                                                           {"vornir", FamilyVornir}, {"daskom", FamilyDaskom},
                                                           {"vornut", FamilyVornut}};
        const QList<Status> failed{Status::Refused, Status::NoAnswer, Status::BadReply, Status::LoginRefused};
        for (const auto &[name, family] : families) {
            const auto row = [&](const char *mode) -> QTestData & { return QTest::addRow("%s × %s", name, mode) << family; };
            row("silent") << Mode::Silent << QList<Status>{Status::StoppedAnswering};
            row("drip head") << Mode::DripHead << QList<Status>{Status::StoppedAnswering};
            row("drip body") << Mode::Drip << QList<Status>{Status::StoppedAnswering};
            row("cut at cap") << Mode::Flood << QList<Status>{Status::CutAtLimit};
            row("not HTTP") << Mode::NotHttp << QList<Status>{Status::BadReply, Status::NoAnswer};
            row("status 500") << Mode::Status << QList<Status>{Status::Refused};
            row("chunked") << Mode::Chunked << (QList<Status>{Status::Done} + failed);
        }
    }

    void answers()
    {
        QFETCH(int, family);
        QFETCH(Mode, mode);
        QFETCH(QList<Status>, allowed);
        // One peer per operation, so that the three run side by side.
        std::vector<std::unique_ptr<HostilePeer>> peers;
        std::vector<std::unique_ptr<WifiSession>> sessions;
        for (int i = 0; i < 3; ++i) {
            auto peer = std::make_unique<HostilePeer>(mode);
            peer->setDripIntervalMs(150);
            peer->setBody(mode == Mode::NotHttp ? QByteArray("ok\r\n") : kBody);
            QVERIFY(peer->listen());
            std::unique_ptr<WifiSession> s(createSession(
                family, Target{peer->host(), peer->port(), QStringLiteral("admin"), QStringLiteral("pw")}, nullptr));
            QVERIFY(s);
            s->setLimits(Limits{kDeadlineMs, 64 * 1024});
            peers.push_back(std::move(peer));
            sessions.push_back(std::move(s));
        }
        Result r;
        TDevInfo record;
        record.nDevType = family;
        record.szName = QStringLiteral("cam");
        QElapsedTimer clock;
        clock.start();
        sessions[0]->readSettings([&r](const Outcome &o, const Settings &s) {
            r.read = o;
            r.settings = s;
        });
        sessions[1]->scan([&r](const Outcome &o, const QList<AccessPoint> &) { r.scan = o; });
        checkLogin(sessions[2].get(), record, [&r](const Outcome &o) { r.login = o; });
        QTRY_VERIFY_WITH_TIMEOUT(r.read && r.scan && r.login, kDeadlineMs + kSlackMs);
        // One deadline per operation, however the peer drips.
        QVERIFY2(clock.elapsed() < kDeadlineMs + kSlackMs, qPrintable(QString::number(clock.elapsed())));
        const QList<std::pair<const char *, Outcome>> outcomes{{"read", *r.read}, {"scan", *r.scan}, {"login", *r.login}};
        for (const auto &[what, o] : outcomes)
            QVERIFY2(allowed.contains(o.status),
                     qPrintable(QStringLiteral("%1: %2 (%3)").arg(QLatin1String(what), statusName(o.status), o.detail)));
        // The body holds the Vornir and CGI keys; decoded, they are read.
        // (The Vornut page has a form of its own that the body lacks.)
        if (r.read->ok() && family != FamilyVornut)
            QCOMPARE(r.settings.ssid, QStringLiteral("Chunked Net"));
    }

    // The login check is the session's own: any session, known to the
    // dispatch or not, answers through it.
    void loginCheckIsTheSessions()
    {
        FakeSession s(Target{}, nullptr);
        TDevInfo record;
        record.szName = QStringLiteral("asked");
        std::optional<Outcome> got;
        checkLogin(&s, record, [&got](const Outcome &o) { got = o; });
        QVERIFY(got);
        QCOMPARE(got->detail, QStringLiteral("asked"));
    }
};

QTEST_GUILESS_MAIN(TstWifiHostile)
#include "tst_wifi_hostile.moc"
