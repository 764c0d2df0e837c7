// The list's address hints and doctor on a namespace LAN: a camera at a
// factory address outside the computer's subnet, two cameras sharing one
// address, one at the computer's own address; doctor with a discovery port
// held by another program and an interface that is down.
#include "LanFixture.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

QJsonObject camera(const char *family, const char *mac, const char *ip)
{
    return QJsonObject{{"family", family}, {"mac", mac}, {"name", QStringLiteral("cam %1").arg(QLatin1String(mac).right(2))},
                       {"ip", ip}, {"mask", "255.255.255.0"}, {"gateway", "10.77.0.1"}, {"dns1", "10.77.0.1"},
                       {"port", 80}, {"password", "pw"}};
}

// host number, camera
const QList<std::pair<int, QJsonObject>> kHosts = {
    {31, camera("dask", "0A0B0C0D0E31", "10.77.0.60")},        // shares 10.77.0.60 ...
    {32, camera("vornut", "00:1F:54:A0:10:32", "10.77.0.60")}, // ... with this one
    {33, camera("dask", "0A0B0C0D0E33", "192.168.1.64")},      // factory address, foreign subnet
    {34, camera("vornir", "00:4E:56:10:00:34", "10.77.0.1")},  // the computer's own address
    {35, camera("daskom", "00:2B:3C:4D:5E:35", "10.77.0.35")}, // nothing wrong
};

// Matches the MAC exactly as the camera reports it, so bare and colon forms must be written as in
// kHosts; with no match it returns an empty object, and the compares that follow fail instead of
// crashing.
QJsonObject rowOf(const QJsonArray &rows, const QString &mac)
{
    for (const QJsonValue &v : rows)
        if (v["mac"].toString() == mac)
            return v.toObject();
    return {};
}

} // namespace

class LanHintsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        // With no namespace LAN, every test here is skipped rather than failed.
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        // Each host number gets its own simulator host carrying one camera; a failed add stops the
        // setup and shows the fixture's error.
        for (const auto &[host, cam] : kHosts)
            QVERIFY2(m_lan->addCameraHost(host, QJsonArray{cam}), qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    void scanJsonCarriesTheHints()
    {
        const CommandResult r = m_lan->cli({"scan", "--json", "--wait", "4"});
        QCOMPARE(r.exitCode, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
        // Every simulated camera must appear exactly once, including the unreachable one and both
        // cameras sharing 10.77.0.60.
        QCOMPARE(rows.size(), kHosts.size());

        const QJsonObject foreign = rowOf(rows, "0A0B0C0D0E33");
        QCOMPARE(foreign["reachable"], QJsonValue(false));
        QCOMPARE(foreign["reason"].toString(),
                 QStringLiteral("not in this computer's subnet 10.77.0.0/24 — use One-key set or set its address"));
        QVERIFY(foreign["conflicts"].toArray().isEmpty());

        const QJsonObject first = rowOf(rows, "0A0B0C0D0E31");
        const QJsonObject second = rowOf(rows, "00:1F:54:A0:10:32");
        QCOMPARE(first["reachable"], QJsonValue(true));
        // A shared address is reported on both rows, each naming the other camera's MAC.
        QCOMPARE(first["conflicts"].toArray().size(), 1);
        QCOMPARE(first["conflicts"][0]["with"].toString(), QStringLiteral("camera"));
        QCOMPARE(first["conflicts"][0]["mac"].toString(), QStringLiteral("00:1F:54:A0:10:32"));
        QCOMPARE(second["conflicts"][0]["mac"].toString(), QStringLiteral("0A0B0C0D0E31"));

        const QJsonObject atComputer = rowOf(rows, "00:4E:56:10:00:34");
        QCOMPARE(atComputer["conflicts"].toArray().size(), 1);
        QCOMPARE(atComputer["conflicts"][0]["with"].toString(), QStringLiteral("computer"));
        QCOMPARE(atComputer["conflicts"][0]["interface"].toString(), QStringLiteral("eth0"));

        const QJsonObject fine = rowOf(rows, "00:2B:3C:4D:5E:35");
        QCOMPARE(fine["reachable"], QJsonValue(true));
        QVERIFY(fine["reason"].toString().isEmpty());
        QVERIFY(fine["conflicts"].toArray().isEmpty());
    }

    // A camera simulator on the computer holds the Dask port, and a second
    // interface is down: doctor names both and exits 1.
    void doctorNamesTheHolderAndTheDownInterface()
    {
        // The config puts one Dask camera on a loopback address, so the simulator holds the Dask
        // discovery port on the computer.
        const QString holder = m_lan->tempPath(QStringLiteral("holder.json"));
        QFile f(holder);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(QJsonDocument(QJsonObject{{"cameras", QJsonArray{camera("dask", "0A0B0C0D0E99", "127.0.0.99")}}}).toJson());
        f.close();
        // Exit 90 means the spare veth pair could not be created, and 91 means the simulator did
        // not bind UDP 10000 within 200 polls of 0.1 s; otherwise the script exits with doctor's
        // code.
        const QString script = QStringLiteral(
            "ip link add spare0 type veth peer name spare1 || exit 90\n"
            "%1 --loopback --config %2 2>/dev/null & sim=$!\n"
            // Wait until the simulator holds its port, not a fixed time: a
            // busy machine may take longer to start it.
            "i=0; until ss -Huln 'sport = :10000' | grep -q .; do\n"
            "  i=$((i+1)); [ $i -gt 200 ] && { kill $sim; ip link delete spare0; exit 91; }; sleep 0.1\n"
            "done\n"
            "%3 doctor --json --wait 1; rc=$?\n"
            // The port must be free again before the text run below.
            "kill $sim; wait $sim; ip link delete spare0\n"
            "exit $rc\n").arg(QStringLiteral(CAMSCOUT_SIM), holder, QStringLiteral(CAMSCOUT_CLI));
        const CommandResult r = m_lan->runOnPc(QStringLiteral("sh"), {QStringLiteral("-c"), script});
        QVERIFY2(r.exitCode != 90, r.err.constData());
        QVERIFY2(r.exitCode != 91, "the simulator did not take its port within 20 s");
        // Doctor exits 1 because it found problems: a held port and a down interface.
        QCOMPARE(r.exitCode, 1);
        const QJsonObject report = QJsonDocument::fromJson(r.out).object();
        QVERIFY2(!report.isEmpty(), r.out.constData());
        bool sawPort = false;
        // Every discovery port except 10000 must have been bound by doctor; 10000 must be unbound,
        // with the simulator and its pid named as the first holder.
        for (const QJsonValue &p : report["ports"].toArray()) {
            if (p["port"].toInt() != 10000) {
                QVERIFY2(p["bound"].toBool(), qPrintable(QJsonDocument(p.toObject()).toJson()));
                continue;
            }
            sawPort = true;
            QCOMPARE(p["bound"].toBool(), false);
            QVERIFY2(p["holders"][0].toString().startsWith(QLatin1String("camscout-sim (pid ")),
                     qPrintable(QJsonDocument(p.toObject()).toJson()));
        }
        QVERIFY(sawPort);
        QMap<QString, QString> uses;
        for (const QJsonValue &i : report["interfaces"].toArray())
            uses[i["name"].toString()] = i["use"].toString();
        QCOMPARE(uses.value("eth0"), QStringLiteral("used"));
        // spare0 was created but never brought up, so doctor reports it down.
        QCOMPARE(uses.value("spare0"), QStringLiteral("down"));
        QCOMPARE(uses.value("lo"), QStringLiteral("loopback"));
        QCOMPARE(report["problems"].toBool(), true);

        // The same as text.
        const CommandResult text = m_lan->cli({"doctor", "--wait", "0"});
        // The script has already stopped the simulator and deleted spare0, so this run finds
        // nothing wrong and exits 0.
        QVERIFY2(text.exitCode == 0, (text.out + text.err).constData());
        QVERIFY2(text.out.contains("eth0") && text.out.contains("broadcast leaves here"), text.out.constData());
    }

    void windowMarksTheRows()
    {
#ifndef CAMSCOUT_LAN_HINTS_WINDOW_CHECK
        QSKIP("built without the window program");
#else
        // The window program gets the screenshot directory, runs with the offscreen platform, and
        // is allowed 90000 ms.
        const CommandResult r = m_lan->runOnPc(QStringLiteral(CAMSCOUT_LAN_HINTS_WINDOW_CHECK),
                                               {QStringLiteral(CAMSCOUT_SCREENSHOT_DIR)}, {},
                                               {"QT_QPA_PLATFORM=offscreen"}, 90000);
        // Its output lines are copied into the test log, and its stderr as well when it fails.
        for (const QByteArray &line : r.out.trimmed().split('\n'))
            qInfo("%s", line.constData());
        if (r.exitCode != 0)
            qWarning("%s", r.err.constData());
        QCOMPARE(r.exitCode, 0);
#endif
    }

private:
    // The fixture lives for the whole test case; resetting it in cleanupTestCase tears the LAN
    // down.
    std::unique_ptr<LanFixture> m_lan;
};

// No GUI application is created.
QTEST_GUILESS_MAIN(LanHintsTest)
#include "tst_lan_hints.moc"
