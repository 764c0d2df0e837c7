// The doctor's readers: who holds a port (ss), which interfaces the
// broadcast uses, and which camera ports a host firewall drops as nft,
// iptables and ufw print their rules; and the report built from them.
#include "discovery/doctor/DoctorParsers.h"
#include "discovery/doctor/DoctorReport.h"
#include "i18n/DoctorTexts.h"
#include "support/Fixtures.h"

#include <QJsonArray>
#include <QtTest>

namespace {

// Reads a fixture under doctor/ and decodes it as UTF-8.
QString fixture(const char *name)
{
    return QString::fromUtf8(rawFixture(QStringLiteral("doctor/") + QLatin1String(name)));
}

// The firewall readers report dropped ports in the order of this list, as each expected list below
// shows.
const QList<quint16> kCameraPorts = {10000, 9999, 8600, 12222, 10111, 7999};

} // namespace

class TestDoctor : public QObject {
    Q_OBJECT
private slots:
    void holdersFromSs()
    {
        const QMap<quint16, QStringList> h = parseSsHolders(fixture("ss-udp.txt"));
        // One port can have several holders, listed in the order the ss output gives them.
        QCOMPARE(h.value(10000), (QStringList{QStringLiteral("camscout-sim (pid 4242)"), QStringLiteral("camscout-cli (pid 77)")}));
        QCOMPARE(h.value(7999), (QStringList{QStringLiteral("nc (pid 51)"), QStringLiteral("nc (pid 52)")}));
        QCOMPARE(h.value(8600), QStringList{QStringLiteral("another program")});
        QCOMPARE(h.value(5353), QStringList{QStringLiteral("avahi-daemon (pid 600)")});
        // Ports that no process holds are absent from the map, and empty input gives an empty map.
        QVERIFY(!h.contains(12222));
        QVERIFY(parseSsHolders(QString()).isEmpty());
    }

    void interfaces()
    {
        // The outcomes below show the fields as name, up, loopback, broadcast and IPv4 addresses:
        // eth1 is down, wlan0 has no address, and tun0 has no broadcast.
        const QList<DoctorInterfaceFacts> facts = {
            {QStringLiteral("lo"), true, true, false, {QStringLiteral("127.0.0.1/8")}},
            {QStringLiteral("eth0"), true, false, true, {QStringLiteral("192.168.1.20/24")}},
            {QStringLiteral("eth1"), false, false, true, {QStringLiteral("10.0.0.2/24")}},
            {QStringLiteral("wlan0"), true, false, true, {}},
            {QStringLiteral("tun0"), true, false, false, {QStringLiteral("10.8.0.2/32")}},
            {QStringLiteral("br0"), true, false, true, {QStringLiteral("172.17.0.1/16")}},
        };
        const auto uses = [](const QList<InterfaceCheck> &checks) {
            QList<InterfaceUse> u;
            for (const InterfaceCheck &c : checks)
                u.append(c.use);
            return u;
        };
        // With no interface chosen, every interface that passes each test is Used: eth0 and br0
        // here.
        QCOMPARE(uses(judgeInterfaces(facts, {})),
                 (QList<InterfaceUse>{InterfaceUse::Loopback, InterfaceUse::Used, InterfaceUse::Down, InterfaceUse::NoIPv4,
                                      InterfaceUse::NoBroadcast, InterfaceUse::Used}));
        // Once eth0 is chosen, br0, which would otherwise be used, becomes NotChosen.
        QCOMPARE(uses(judgeInterfaces(facts, QStringLiteral("eth0"))).last(), InterfaceUse::NotChosen);
        // Each check carries the interface's addresses into the report.
        QCOMPARE(judgeInterfaces(facts, {})[1].addresses, QStringList{QStringLiteral("192.168.1.20/24")});
    }

    void firewalls_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QString>("rules");
        QTest::addColumn<QList<quint16>>("dropped");
        // Accepted: 10000, 9999, 8600 (a range), 12222 (from one subnet: may
        // be the cameras'); dropped: 10111 by the policy, 7999 by a rule.
        QTest::newRow("nft, policy drop") << "nft" << fixture("nft-drop.conf") << QList<quint16>{10111, 7999};
        QTest::newRow("nft, policy accept") << "nft" << fixture("nft-open.conf") << QList<quint16>{};
        QTest::newRow("nft, no input chain") << "nft" << QStringLiteral("table ip nat {\n chain postrouting {\n type nat hook postrouting priority 100; policy accept;\n }\n}\n") << QList<quint16>{};
        QTest::newRow("nft, empty ruleset") << "nft" << QString() << QList<quint16>{};
        // With policy accept, a catch-all drop rule after the one accept drops every other camera
        // port.
        QTest::newRow("nft, catch-all drop rule")
            << "nft" << QStringLiteral("table inet f {\n chain input {\n type filter hook input priority 0; policy accept;\n udp dport 10000 accept\n counter drop\n }\n}\n")
            << QList<quint16>{9999, 8600, 12222, 10111, 7999};
        QTest::newRow("iptables") << "iptables" << fixture("iptables-S.txt") << QList<quint16>{8600, 10111, 7999};
        QTest::newRow("iptables, open") << "iptables" << QStringLiteral("-P INPUT ACCEPT\n") << QList<quint16>{};
        // Empty iptables text gives no dropped ports rather than a failure.
        QTest::newRow("iptables, unreadable") << "iptables" << QString() << QList<quint16>{};
        QTest::newRow("ufw") << "ufw" << fixture("ufw-status.txt") << QList<quint16>{12222, 10111, 7999};
        QTest::newRow("ufw, inactive") << "ufw" << QStringLiteral("Status: inactive\n") << QList<quint16>{};
    }

    void firewalls()
    {
        QFETCH(QString, tool);
        QFETCH(QString, rules);
        QFETCH(QList<quint16>, dropped);
        QList<quint16> got;
        if (tool == QLatin1String("nft"))
            got = nftDroppedPorts(rules, kCameraPorts);
        else if (tool == QLatin1String("iptables"))
            got = iptablesDroppedPorts(rules, kCameraPorts);
        else {
            bool active = true;
            // The ufw reader also reports through the pointer whether the firewall is active; the
            // test expects true only when the text says "Status: active".
            got = ufwDroppedPorts(rules, kCameraPorts, &active);
            QCOMPARE(active, rules.contains(QLatin1String("Status: active")));
        }
        QCOMPARE(got, dropped);
    }

    void report()
    {
        DoctorReport r;
        PortCheck dask;
        dask.port = 10000;
        dask.family = QStringLiteral("Dask");
        dask.bound = true;
        PortCheck vornut;
        vornut.port = 7999;
        vornut.family = QStringLiteral("Vornut");
        vornut.error = QStringLiteral("Address in use");
        vornut.holders = {QStringLiteral("nc (pid 51)")};
        // One port bound and one refused with a known holder, so the report shows both kinds of
        // line.
        r.ports = {dask, vornut};
        r.broadcastAddress = QStringLiteral("255.255.255.255");
        r.interfaces = {{QStringLiteral("eth0"), InterfaceUse::Used, {QStringLiteral("10.77.0.1/24")}},
                        {QStringLiteral("eth1"), InterfaceUse::Down, {}}};
        FirewallCheck ufw;
        ufw.source = QStringLiteral("ufw");
        ufw.readable = true;
        ufw.dropped = {10111};
        ufw.read = QStringLiteral("ufw status verbose");
        r.firewalls = {ufw};
        r.camerasListed = 0;
        // The last field is the count of replies not understood, shown as "2 not understood" and
        // as "unparsed" in the JSON.
        r.replies = {{QStringLiteral("vornut"), 0, 2}};
        QVERIFY(r.hasProblems());
        const QString text = doctorReportText(r, QStringLiteral("ENU"));
        for (const char *expected : {"7999", "IN USE", "nc (pid 51)", "eth1", "skipped: down", "eth0", "broadcast leaves here",
                                     "DROPS UDP ports 10111", "2 not understood"})
            QVERIFY2(text.contains(QLatin1String(expected)), expected);
        const QJsonObject json = doctorJson(r);
        QCOMPARE(json["ports"].toArray()[1].toObject()["bound"].toBool(), false);
        // The JSON gives each port a purpose built from its family name.
        QCOMPARE(json["ports"].toArray()[1].toObject()["purpose"].toString(), QStringLiteral("Vornut replies"));
        QCOMPARE(json["ports"].toArray()[1].toObject()["holders"].toArray()[0].toString(), QStringLiteral("nc (pid 51)"));
        QCOMPARE(json["interfaces"].toArray()[1].toObject()["use"].toString(), QStringLiteral("down"));
        QCOMPARE(json["firewalls"].toArray()[0].toObject()["dropped_ports"].toArray()[0].toInt(), 10111);
        QCOMPARE(json["scan"].toObject()["replies"].toArray()[0].toObject()["unparsed"].toInt(), 2);

        DoctorReport clean;
        clean.interfaces = {{QStringLiteral("eth0"), InterfaceUse::Used, {}}};
        QVERIFY(!clean.hasProblems());
        // A report with no replies leaves the scan object out of the JSON.
        QVERIFY(!doctorJson(clean).contains("scan"));
        QVERIFY(doctorReportText(clean, QStringLiteral("ENU")).contains(QLatin1String("No problem found")));
        DoctorReport noInterface;
        // A default report with no interfaces counts as having problems.
        QVERIFY(noInterface.hasProblems());
    }
};

QTEST_MAIN(TestDoctor)
#include "tst_doctor.moc"
