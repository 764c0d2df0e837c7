// SPDX-License-Identifier: GPL-3.0-or-later
// Commissioning a site on a namespace LAN: four cameras of different
// families at factory addresses outside the computer's subnet, and a plain
// host inside the range that answers ARP but runs no camera. "plan" must
// skip the host's address, "apply" must move every camera with each row
// verified, and a rescan must list each camera at its planned address. A
// plan that gives one address twice is refused with nothing sent.
#include "LanFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

const QString kPassword = QStringLiteral("site-pw");
const QStringList kPasswordEnv{QStringLiteral("CAMSCOUT_PASSWORD=site-pw")};
constexpr int kPlainHost = 11;

struct SiteCamera {
    int host;
    const char *family;
    const char *mac;
    const char *factoryIp;
    const char *setLine; // what the camera logs once per address set it takes
};

const SiteCamera kCameras[] = {
    {41, "dask", "0A0B0C0D0E41", "192.168.1.108", "set applied"},
    {42, "daskom", "00:2B:3C:4D:5E:42", "192.168.1.109", "command 9 applied"},
    {43, "vornir", "00:4E:56:10:00:43", "192.168.0.178", "command netconf applied"},
    {44, "vornut", "00:1F:54:A0:10:44", "192.168.1.188", "setip applied"},
};

QJsonObject cameraJson(const SiteCamera &c)
{
    return QJsonObject{{"family", c.family},        {"mac", c.mac},        {"name", QStringLiteral("factory %1").arg(c.host)},
                       {"ip", c.factoryIp},         {"mask", "255.255.255.0"}, {"gateway", "192.168.1.1"},
                       {"dns1", "192.168.1.1"},     {"port", 80},          {"password", kPassword}};
}

QString macDigits(const QString &mac)
{
    return QString(mac).remove(u':').toUpper();
}

} // namespace

class LanCommissionTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        for (const SiteCamera &c : kCameras)
            QVERIFY2(m_lan->addCameraHost(c.host, {cameraJson(c)}), qPrintable(m_lan->error()));
        // A host without cameras: its kernel answers ARP at 10.77.0.11.
        QVERIFY2(m_lan->addCameraHost(kPlainHost, {}), qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    // A plan giving one address twice is refused before the search: exit 2,
    // both rows named, and no camera hears a command.
    void duplicateAddressSendsNothing()
    {
        const QString path = m_lan->tempPath(QStringLiteral("duplicate.csv"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("family,mac,ip,mask\r\n"
                "dask,0A0B0C0D0E41,10.77.0.20,255.255.255.0\r\n"
                "vornut,00:1F:54:A0:10:44,10.77.0.20,255.255.255.0\r\n");
        f.close();
        QList<qsizetype> before;
        for (const SiteCamera &c : kCameras)
            before << m_lan->simLog(c.host).size();
        const CommandResult r = m_lan->cli({"apply", path, "--wait", "2"}, {}, kPasswordEnv);
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("line 3, column ip: 10.77.0.20 is already given out on line 2"), r.err.constData());
        QTest::qWait(500);
        for (int i = 0; i < 4; ++i) {
            const QString fresh = m_lan->simLog(kCameras[i].host).mid(before[i]);
            for (const char *command : {"set request", "command ", "setip", "write request"})
                QVERIFY2(!fresh.contains(QLatin1String(command)), qPrintable(fresh));
        }
    }

    // plan, then apply: every camera moves, every row is verified, each
    // camera took exactly one address set, and a rescan finds it there.
    void planAndApplyMoveEveryCamera()
    {
        const QString plan = m_lan->tempPath(QStringLiteral("site.csv"));
        QElapsedTimer clock;
        clock.start();
        const CommandResult planned = m_lan->cli({"plan", "--from", "10.77.0.10", "--mask", "255.255.255.0", "--gateway",
                                                  "10.77.0.1", "--dns1", "10.77.0.1", "--name-format", "Cam-{n:02}",
                                                  "--output", plan, "--wait", "3"});
        const qint64 planMs = clock.elapsed();
        QVERIFY2(planned.exitCode == 0, planned.err.constData());
        QVERIFY2(planned.err.contains("skipped 10.77.0.11: in use by "), planned.err.constData());
        QFile f(plan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QString csv = QString::fromUtf8(f.readAll());
        // List order: by family, then address; the host's address is skipped.
        const QStringList expectedIps{"10.77.0.10", "10.77.0.12", "10.77.0.13", "10.77.0.14"};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(csv.contains(QStringLiteral(",%1,%2,255.255.255.0,10.77.0.1,10.77.0.1,")
                                      .arg(QLatin1String(kCameras[i].factoryIp), expectedIps[i])),
                     qPrintable(csv));
        QVERIFY2(!csv.contains(QLatin1String("10.77.0.11")), qPrintable(csv));
        // The same plan as JSON: the plan's columns as keys, null where the
        // camera keeps its own value.
        const CommandResult asJson = m_lan->cli({"plan", "--from", "10.77.0.10", "--mask", "255.255.255.0",
                                                 "--gateway", "10.77.0.1", "--json", "--wait", "3"});
        QVERIFY2(asJson.exitCode == 0, asJson.err.constData());
        const QJsonArray jsonRows = QJsonDocument::fromJson(asJson.out).array();
        QCOMPARE(jsonRows.size(), 4);
        for (int i = 0; i < 4; ++i) {
            const QJsonObject row = jsonRows[i].toObject();
            QCOMPARE(row.value("family").toString(), QLatin1String(kCameras[i].family));
            QCOMPARE(row.value("current_ip").toString(), QLatin1String(kCameras[i].factoryIp));
            QCOMPARE(row.value("ip").toString(), expectedIps[i]);
            QCOMPARE(row.value("gateway").toString(), QStringLiteral("10.77.0.1"));
            QVERIFY2(row.value("dns1").isNull() && row.value("name").isNull() && row.value("dhcp").isNull(),
                     asJson.out.constData());
        }

        QList<qsizetype> before;
        for (const SiteCamera &c : kCameras)
            before << m_lan->simLog(c.host).size();
        clock.restart();
        const CommandResult applied = m_lan->cli({"apply", plan, "--json", "--wait", "3"}, {}, kPasswordEnv);
        const qint64 applyMs = clock.elapsed();
        QVERIFY2(applied.exitCode == 0, (applied.out + applied.err).constData());
        const QJsonArray rows = QJsonDocument::fromJson(applied.out).array();
        QCOMPARE(rows.size(), 4);
        for (const QJsonValue &v : rows)
            QVERIFY2(v["status"].toString() == QLatin1String("verified"), applied.out.constData());
        qInfo("four cameras commissioned: plan %.1f s, apply %.1f s, together %.1f s", double(planMs) / 1000.0,
              double(applyMs) / 1000.0, double(planMs + applyMs) / 1000.0);
        for (int i = 0; i < 4; ++i) {
            const QString fresh = m_lan->simLog(kCameras[i].host).mid(before[i]);
            QVERIFY2(fresh.count(QLatin1String(kCameras[i].setLine)) == 1, qPrintable(fresh));
        }

        const CommandResult scan = m_lan->cli({"scan", "--json", "--wait", "4"});
        QCOMPARE(scan.exitCode, 0);
        QHash<QString, QString> ipByMac;
        for (const QJsonValue &v : QJsonDocument::fromJson(scan.out).array())
            ipByMac.insert(macDigits(v["mac"].toString()), v["ip"].toString());
        for (int i = 0; i < 4; ++i)
            QCOMPARE(ipByMac.value(macDigits(QLatin1String(kCameras[i].mac))), expectedIps[i]);
    }

private:
    std::unique_ptr<LanFixture> m_lan;
};

QTEST_GUILESS_MAIN(LanCommissionTest)
#include "tst_lan_commission.moc"
