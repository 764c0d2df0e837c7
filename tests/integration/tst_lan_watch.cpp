// SPDX-License-Identifier: GPL-3.0-or-later
// "camscout-cli scan --follow --json" as a watch on a namespace LAN: one
// line per event as cameras appear, change and stop answering, until the
// watch is told to stop.
#include "LanFixture.h"

#include <QElapsedTimer>
#include <QJsonDocument>
#include <QtTest>
#include <csignal>

namespace {

QJsonObject camera(const char *family, int host, const char *mac, const char *name)
{
    return QJsonObject{{"family", family},        {"mac", mac},
                       {"name", name},            {"ip", QStringLiteral("10.77.0.%1").arg(host)},
                       {"mask", "255.255.255.0"}, {"gateway", "10.77.0.1"},
                       {"dns1", "10.77.0.1"},     {"port", 80},
                       {"password", QStringLiteral("pw%1").arg(host)}};
}

// Reads the watch's lines as they come.
class WatchLines {
public:
    explicit WatchLines(QProcess *p) : m_process(p) {}

    // The next event of this camera, waiting up to timeoutMs; empty when
    // none came. Every line read is kept in seen().
    QJsonObject next(const QString &event, const QString &mac, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < timeoutMs) {
            while (m_process->canReadLine()) {
                const QByteArray line = m_process->readLine();
                m_seen += line;
                QJsonParseError error{};
                const QJsonObject o = QJsonDocument::fromJson(line, &error).object();
                if (error.error != QJsonParseError::NoError)
                    m_bad += line;
                m_events.append(o);
                if (!line.startsWith("{\"event\":"))
                    m_bad += line; // the event comes first
                if (o["event"].toString() == event && o["mac"].toString() == mac)
                    return o;
            }
            m_process->waitForReadyRead(200);
        }
        return {};
    }
    QByteArray seen() const { return m_seen; }
    bool anyEvent(const QString &event, const QString &mac) const
    {
        for (const QJsonObject &o : m_events)
            if (o["event"].toString() == event && o["mac"].toString() == mac)
                return true;
        return false;
    }
    QByteArray unparsed() const { return m_bad; }

private:
    QProcess *m_process;
    QByteArray m_seen, m_bad;
    QList<QJsonObject> m_events;
};

} // namespace

class LanWatchTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        QVERIFY2(m_lan->addCameraHost(21, QJsonArray{camera("daskom", 21, "00:2B:3C:4D:5E:21", "WatchOne")}),
                 qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    void newChangedGone()
    {
        std::unique_ptr<QProcess> watch = m_lan->startOnPc(QStringLiteral(CAMSCOUT_CLI), {"scan", "--follow", "--json"});
        WatchLines lines(watch.get());
        const auto context = [&]() {
            return QStringLiteral("watch printed:\n%1\nstderr:\n%2")
                .arg(QString::fromUtf8(lines.seen()), QString::fromUtf8(watch->readAllStandardError()));
        };

        // A camera already there is new at once, with the row's keys.
        const QJsonObject first = lines.next("new", "00:2B:3C:4D:5E:21", 10000);
        QVERIFY2(!first.isEmpty(), qPrintable(context()));
        QCOMPARE(first["family"].toString(), QStringLiteral("daskom"));
        QCOMPARE(first["name"].toString(), QStringLiteral("WatchOne"));
        QCOMPARE(first["ip"].toString(), QStringLiteral("10.77.0.21"));

        // A camera that starts answering while the watch runs.
        QVERIFY2(m_lan->addCameraHost(22, QJsonArray{camera("dask", 22, "0A0B0C0D0E22", "WatchTwo")}),
                 qPrintable(m_lan->error()));
        QVERIFY2(!lines.next("new", "0A0B0C0D0E22", 10000).isEmpty(), qPrintable(context()));

        // Renamed (a Daskom camera takes a new name): the same row, changed.
        const CommandResult set = m_lan->cli({"set", "00:2B:3C:4D:5E:21", "--name", "WatchRenamed", "--wait", "2"}, {},
                                             {"CAMSCOUT_PASSWORD=pw21"});
        QVERIFY2(set.exitCode == 0, (set.out + set.err).constData());
        const QJsonObject changed = lines.next("changed", "00:2B:3C:4D:5E:21", 15000);
        QVERIFY2(!changed.isEmpty(), qPrintable(context()));
        QCOMPARE(changed["name"].toString(), QStringLiteral("WatchRenamed"));

        // Stopped: gone once its row's lifetime ran out (a Dask row's is five
        // cycles), with its last row.
        QCOMPARE(m_lan->stopSimHost(22), 0);
        const QJsonObject gone = lines.next("gone", "0A0B0C0D0E22", 30000);
        QVERIFY2(!gone.isEmpty(), qPrintable(context()));
        QCOMPARE(gone["name"].toString(), QStringLiteral("WatchTwo"));

        // Every line is one compact JSON object, its event first; the camera that still
        // answers never went.
        QVERIFY2(lines.unparsed().isEmpty(), lines.unparsed().constData());
        QVERIFY(!lines.anyEvent("gone", "00:2B:3C:4D:5E:21"));
        QVERIFY(!lines.seen().contains("\n\n"));

        // A watch ends when told to, and that is a normal end.
        ::kill(pid_t(watch->processId()), SIGTERM);
        QVERIFY(watch->waitForFinished(5000));
        QCOMPARE(watch->exitStatus(), QProcess::NormalExit);
        QCOMPARE(watch->exitCode(), 0);
    }

private:
    std::unique_ptr<LanFixture> m_lan;
};

QTEST_GUILESS_MAIN(LanWatchTest)
#include "tst_lan_watch.moc"
