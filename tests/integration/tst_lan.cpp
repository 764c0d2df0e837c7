// camscout-cli against simulated cameras on a namespace LAN, with the
// default broadcast address: what a user on a real network would see.
#include "LanFixture.h"

#include <QJsonDocument>
#include <QtTest>

namespace {

struct CameraHost {
    int host;           // the namespace is 10.77.0.<host>
    QJsonObject camera; // as camscout-sim reads it
};

QList<CameraHost> cameraHosts()
{
    return {
        {11, QJsonObject{{"family", "dask"}, {"mac", "0A0B0C0D0E11"}, {"name", "Dask long"}, {"ip", "192.168.7.11"},
                         {"mask", "255.255.255.0"}, {"gateway", "192.168.7.1"}, {"dns1", "192.168.7.1"}, {"port", 80},
                         {"version", "1.0.0.1:2.0.0.2"}, {"dhcp", 1}, {"ddns_user", "lanuser"},
                         {"ddns_server", "ddns.example.org"}, {"password", "pw11"}}},
        {12, QJsonObject{{"family", "dask"}, {"mac", "0A0B0C0D0E12"}, {"name", "Dask short"}, {"ip", "10.77.0.12"},
                         {"mask", "255.255.255.0"}, {"gateway", "10.77.0.1"}, {"dns1", "10.77.0.1"}, {"port", 8080},
                         {"version", "1.0.0.1:2.0.0.3"}, {"short_reply", true}, {"password", "pw12"}}},
    };
}

QJsonArray scan(const LanFixture &lan)
{
    const CommandResult r = lan.cli({"scan", "--json", "--wait", "4"});
    if (r.exitCode != 0)
        qWarning() << "scan failed" << r.exitCode << r.err;
    return QJsonDocument::fromJson(r.out).array();
}

QJsonObject rowOf(const QJsonArray &rows, const QString &family, const QString &mac)
{
    for (const QJsonValue &v : rows)
        if (v["family"].toString() == family && v["mac"].toString() == mac)
            return v.toObject();
    return {};
}

} // namespace

class LanTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        m_lan = std::make_unique<LanFixture>();
        if (!m_lan->unavailableReason().isEmpty())
            QSKIP(qPrintable(QStringLiteral("namespace LAN not available: ") + m_lan->unavailableReason()));
        for (const CameraHost &h : cameraHosts())
            QVERIFY2(m_lan->addCameraHost(h.host, QJsonArray{h.camera}), qPrintable(m_lan->error()));
    }
    void cleanupTestCase() { m_lan.reset(); }

    void scanFindsEveryCamera()
    {
        const QJsonArray rows = scan(*m_lan);
        QCOMPARE(rows.size(), cameraHosts().size());
        for (const CameraHost &h : cameraHosts()) {
            const QJsonObject row = rowOf(rows, h.camera["family"].toString(), h.camera["mac"].toString());
            QVERIFY2(!row.isEmpty(), qPrintable(h.camera["mac"].toString()));
            for (const char *key : {"name", "ip", "mask", "gateway", "dns1", "port", "version"})
                QCOMPARE(row[key], h.camera[key]);
        }
        // The long reply carries DHCP and DDNS; the short one says 2.
        const QJsonObject longRow = rowOf(rows, "dask", "0A0B0C0D0E11");
        QCOMPARE(longRow["dhcp"].toInt(), 1);
        QCOMPARE(longRow["ddns_user"].toString(), QStringLiteral("lanuser"));
        QCOMPARE(longRow["label"].toString(), QStringLiteral("Dask"));
        QCOMPARE(rowOf(rows, "dask", "0A0B0C0D0E12")["dhcp"].toInt(), 2);
    }

    void malformedAddressIsRefusedAndNothingSent()
    {
        const CommandResult r = m_lan->cli({"set", "0A0B0C0D0E11", "--ip", "10.77.0", "--wait", "1"}, {},
                                           {"CAMSCOUT_PASSWORD=pw11"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY2(r.err.contains("IP address"), r.err.constData());
        QTest::qWait(300);
        QVERIFY(!m_lan->simLog(11).contains(QLatin1String("set request")));
    }

    void unknownMacIsNotFound()
    {
        const CommandResult r = m_lan->cli({"set", "FFFFFFFFFFFF", "--ip", "10.77.0.99", "--wait", "1"});
        QCOMPARE(r.exitCode, 2);
        QVERIFY(r.err.contains("no camera"));
    }

    void setMovesTheCamera()
    {
        const CommandResult r = m_lan->cli({"set", "0A0B0C0D0E11", "--family", "dask", "--ip", "10.77.0.111", "--mask",
                                            "255.255.0.0", "--gateway", "10.77.0.1", "--password-stdin", "--wait", "3"},
                                           "pw11\n");
        QVERIFY2(r.exitCode == 0, r.err.constData());
        QVERIFY(r.out.contains("sent"));
        QTRY_VERIFY(m_lan->simLog(11).contains(QLatin1String("set applied")));
        const QJsonObject row = rowOf(scan(*m_lan), "dask", "0A0B0C0D0E11");
        QCOMPARE(row["ip"].toString(), QStringLiteral("10.77.0.111"));
        QCOMPARE(row["mask"].toString(), QStringLiteral("255.255.0.0"));
    }

private:
    std::unique_ptr<LanFixture> m_lan;
};

QTEST_GUILESS_MAIN(LanTest)
#include "tst_lan.moc"
