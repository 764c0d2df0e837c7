// SPDX-License-Identifier: GPL-3.0-or-later
// An ONVIF camera and a Dask camera on one namespace LAN, camscout-cli on
// the computer: one scan lists both; info reads the ONVIF camera's device
// information through a digest login against a clock seven hours off; a
// set with a wrong password changes nothing; a set moves the camera and the
// next scan finds it at its new address. "apply" reads the ONVIF camera's
// settings with the login before its set: a refused login sends it nothing
// while the Dask row of the same plan moves; with the right login the
// camera is verified at its planned address. A real ONVIF client that nobody
// here wrote (onvif-util, when installed) finds the simulated camera and
// reads its device information.
#include "LanFixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

namespace {

constexpr int kOnvifHost = 60, kDaskHost = 61;
const QString kEndpoint = QStringLiteral("urn:uuid:7d2c1a90-6e5f-4b3a-9c8d-0e1f2a3b4c60");
const QString kPassword = QStringLiteral("lan-onvif-pw");
const QString kNewIp = QStringLiteral("10.77.0.66");

QJsonObject onvifCamera()
{
    return QJsonObject{{"family", "onvif"},       {"mac", "00:4F:56:1F:00:60"}, {"name", "Gate"},
                       {"ip", "10.77.0.60"},      {"mask", "255.255.255.0"},    {"gateway", "10.77.0.1"},
                       {"dns1", "10.77.0.1"},     {"port", 8080},               {"version", "4.2.0"},
                       {"sn", "SIM-ONVIF-0060"},  {"password", kPassword},
                       {"extra", QJsonObject{{"endpoint", kEndpoint}, {"hardware", "SIM-PTZ-9"},
                                             {"manufacturer", "Camscout Simulated"}, {"model", "SIM-PTZ-9"},
                                             {"clock_offset_hours", 7}, {"move_interface", "eth0"}}}};
}

QJsonArray scanRows(const CommandResult &r)
{
    return QJsonDocument::fromJson(r.out).array();
}

std::optional<QJsonObject> rowOf(const QJsonArray &rows, const char *family)
{
    for (const QJsonValue &v : rows)
        if (v.toObject().value("family").toString() == QLatin1String(family))
            return v.toObject();
    return std::nullopt;
}

} // namespace

class LanOnvifTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        QVERIFY2(m_lan->addCameraHost(kOnvifHost, {onvifCamera()}), qPrintable(m_lan->error()));
        const QJsonObject dask{{"family", "dask"}, {"mac", "0A0B0C0D0E61"}, {"name", "dask 61"},
                               {"ip", "10.77.0.61"}, {"mask", "255.255.255.0"}, {"gateway", "10.77.0.1"},
                               {"dns1", "10.77.0.1"}, {"port", 80}, {"password", "pw61"}};
        QVERIFY2(m_lan->addCameraHost(kDaskHost, {dask}), qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    void scanListsBothFamilies()
    {
        const CommandResult r = m_lan->cli({"scan", "--json", "--wait", "3.5"});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonArray rows = scanRows(r);
        const auto onvif = rowOf(rows, "onvif");
        QVERIFY2(onvif, r.out.constData());
        QVERIFY2(rowOf(rows, "dask"), r.out.constData());
        QCOMPARE(onvif->value("endpoint").toString(), kEndpoint);
        QCOMPARE(onvif->value("ip").toString(), QStringLiteral("10.77.0.60"));
        QCOMPARE(onvif->value("port").toInt(), 8080);
        QCOMPARE(onvif->value("name").toString(), QStringLiteral("Gate"));
        QCOMPARE(onvif->value("hardware").toString(), QStringLiteral("SIM-PTZ-9"));
        QCOMPARE(onvif->value("xaddrs").toArray().first().toString(),
                 QStringLiteral("http://10.77.0.60:8080/onvif/device_service"));
    }

    // The real client goes first, while the camera is where it started.
    void realOnvifClientReadsTheSimulatedCamera()
    {
        const QString util = QStandardPaths::findExecutable(QStringLiteral("onvif-util"));
        if (util.isEmpty())
            QSKIP("onvif-util (Debian package onvif-tools) is not installed");
        // It sends its probe by route: the computer's namespace has none
        // for multicast until it is given one.
        m_lan->runOnPc(QStringLiteral("ip"), {"route", "replace", "224.0.0.0/4", "dev", "eth0"});
        const CommandResult found = m_lan->runOnPc(util, {"-a"}, {}, {}, 30000);
        QVERIFY2(found.out.contains("10.77.0.60"),
                 qPrintable(QString::fromUtf8(found.out + found.err) + m_lan->simLog(kOnvifHost)));
        const CommandResult login =
            m_lan->runOnPc(util, {"-u", "admin", "-p", kPassword, "10.77.0.60"}, "quit\n", {}, 30000);
        const QByteArray all = login.out + login.err;
        QVERIFY2(all.contains("SIM-ONVIF-0060"), all.constData());
        QVERIFY2(m_lan->simLog(kOnvifHost).contains(QLatin1String("GetDeviceInformation")),
                 qPrintable(m_lan->simLog(kOnvifHost)));
    }

    // The camera is named by its endpoint reference or by the address it
    // answers with: the same one lookup either way.
    void infoReadsTheDeviceInformation_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::newRow("endpoint") << kEndpoint;
        QTest::newRow("address") << QStringLiteral("10.77.0.60");
    }
    void infoReadsTheDeviceInformation()
    {
        QFETCH(QString, camera);
        const CommandResult r = m_lan->cli({"info", camera, "--json"}, {}, {"CAMSCOUT_PASSWORD=" + kPassword});
        QVERIFY2(r.exitCode == 0, r.err.constData());
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QCOMPARE(o.value("family").toString(), QStringLiteral("onvif"));
        QCOMPARE(o.value("endpoint").toString(), kEndpoint);
        QCOMPARE(o.value("ip").toString(), QStringLiteral("10.77.0.60"));
        QCOMPARE(o.value("manufacturer").toString(), QStringLiteral("Camscout Simulated"));
        QCOMPARE(o.value("model").toString(), QStringLiteral("SIM-PTZ-9"));
        QCOMPARE(o.value("firmware_version").toString(), QStringLiteral("4.2.0"));
        QCOMPARE(o.value("serial_number").toString(), QStringLiteral("SIM-ONVIF-0060"));
        QCOMPARE(o.value("hardware_id").toString(), QStringLiteral("SIM-PTZ-9"));
    }

    void setWithAWrongPasswordIsRefused()
    {
        const CommandResult r =
            m_lan->cli({"set", kEndpoint, "--ip", kNewIp, "--json"}, {}, {QStringLiteral("CAMSCOUT_PASSWORD=wrong")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.startsWith("camscout-cli set: ") && r.err.contains("refused"), r.err.constData());
        // The outcome object, as every acting command prints it with --json.
        const QJsonObject o = QJsonDocument::fromJson(r.out).object();
        QVERIFY2(o.value("outcome").toString() == QLatin1String("refused") && o.value("ok") == QJsonValue(false)
                     && o.value("endpoint").toString() == kEndpoint && o.value("action").toString() == QLatin1String("set"),
                 r.out.constData());
        QVERIFY(!m_lan->simLog(kOnvifHost).contains(QLatin1String("SetNetworkInterfaces")));
    }

    void setMovesTheCamera()
    {
        const CommandResult r = m_lan->cli({"set", kEndpoint, "--ip", kNewIp, "--name", "gate-66"}, {},
                                           {"CAMSCOUT_PASSWORD=" + kPassword});
        QVERIFY2(r.exitCode == 0, (r.out + r.err).constData());
        QVERIFY2(r.out.contains("onvif " + kEndpoint.toUtf8() + ": "), r.out.constData());
        const QString log = m_lan->simLog(kOnvifHost);
        QVERIFY2(log.contains(QLatin1String("SetHostname")) && log.contains(QLatin1String("SystemReboot")),
                 qPrintable(log));

        const CommandResult again = m_lan->cli({"scan", "--json", "--wait", "3.5"});
        const auto onvif = rowOf(scanRows(again), "onvif");
        QVERIFY2(onvif, again.out.constData());
        QCOMPARE(onvif->value("ip").toString(), kNewIp);
        QCOMPARE(onvif->value("name").toString(), QStringLiteral("gate-66"));
        // It answers at its new address.
        const CommandResult info = m_lan->cli({"info", kEndpoint}, {}, {"CAMSCOUT_PASSWORD=" + kPassword});
        QVERIFY2(info.exitCode == 0, info.err.constData());
    }

    // After setMovesTheCamera: the ONVIF camera is at kNewIp.
    void applyReadsTheOnvifCameraFirst()
    {
        const QString plan = m_lan->tempPath(QStringLiteral("onvif-plan.csv"));
        const CommandResult planned = m_lan->cli({"plan", "--from", "10.77.0.70", "--mask", "255.255.255.0",
                                                  "--output", plan, "--wait", "3"});
        QVERIFY2(planned.exitCode == 0, planned.err.constData());
        QFile f(plan);
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(f.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        f.close();
        // Discovery does not tell the ONVIF camera's MAC: its row names it
        // by its current address.
        const QStringList onvifLines = lines.filter(QRegularExpression(QStringLiteral("^onvif,,") + kNewIp));
        QVERIFY2(lines.size() == 3 && onvifLines.size() == 1, qPrintable(lines.join(u'\n')));

        // The Dask camera's password: the ONVIF camera refuses it at the
        // read, and hears no Set.
        const qsizetype heardBefore = m_lan->simLog(kOnvifHost).size();
        const CommandResult refused = m_lan->cli({"apply", plan, "--json", "--wait", "3"}, {}, {"CAMSCOUT_PASSWORD=pw61"});
        QVERIFY2(refused.exitCode == 1, (refused.out + refused.err).constData());
        QHash<QString, QJsonObject> byFamily;
        for (const QJsonValue &v : QJsonDocument::fromJson(refused.out).array())
            byFamily.insert(v["family"].toString(), v.toObject());
        QCOMPARE(byFamily.value("onvif").value("status").toString(), QStringLiteral("refused"));
        QCOMPARE(byFamily.value("onvif").value("detail").toString(),
                 QStringLiteral("The camera refused the settings: wrong user name or password."));
        QCOMPARE(byFamily.value("dask").value("status").toString(), QStringLiteral("verified"));
        const QString heard = m_lan->simLog(kOnvifHost).mid(heardBefore);
        QVERIFY2(heard.contains(QLatin1String("login refused")) && !heard.contains(QLatin1String(" Set")),
                 qPrintable(heard));

        // The ONVIF row alone, with its own login: read, set, verified.
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write((lines.first() + QStringLiteral("\r\n") + onvifLines.first() + QStringLiteral("\r\n")).toUtf8());
        f.close();
        const QString target = onvifLines.first().section(u',', 3, 3);
        const CommandResult applied =
            m_lan->cli({"apply", plan, "--json", "--wait", "3"}, {}, {"CAMSCOUT_PASSWORD=" + kPassword});
        QVERIFY2(applied.exitCode == 0, (applied.out + applied.err).constData());
        const QJsonArray rows = QJsonDocument::fromJson(applied.out).array();
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows[0]["status"].toString(), QStringLiteral("verified"));
        QCOMPARE(rows[0]["ip"].toString(), target);
        const auto onvif = rowOf(scanRows(m_lan->cli({"scan", "--json", "--wait", "3.5"})), "onvif");
        QVERIFY(onvif);
        QCOMPARE(onvif->value("ip").toString(), target);
    }

private:
    std::unique_ptr<LanFixture> m_lan;
};

QTEST_GUILESS_MAIN(LanOnvifTest)
#include "tst_lan_onvif.moc"
