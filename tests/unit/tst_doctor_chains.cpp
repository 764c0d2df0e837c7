// SPDX-License-Identifier: GPL-3.0-or-later
// The doctor follows a datagram into the chains a firewall jumps or goes
// to (nft text and JSON, iptables user chains), and where it cannot judge
// a rule that may let the datagram in it says "could not tell", never
// "drops".
#include "discovery/doctor/DoctorLines.h"
#include "discovery/doctor/DoctorParsers.h"
#include "i18n/DoctorTexts.h"
#include "support/Fixtures.h"

#include <QtTest>

namespace {

const QList<quint16> kCameraPorts = {10000, 9999, 8600, 12222, 10111, 7999};

using Ports = QList<quint16>;

// Twelve chains, each jumping six times (behind an interface match) to the
// next, the last accepting 10000: a walk that followed every jump anew
// would take 6^12 steps.
QByteArray fannedOutJumps()
{
    QByteArray text = "table inet f {\n";
    constexpr int kLevels = 12;
    for (int level = 0; level < kLevels; ++level) {
        text += "chain c" + QByteArray::number(level) + " {\n";
        for (int i = 0; i < 6; ++i)
            text += "iifname \"eth1\" jump c" + QByteArray::number(level + 1) + "\n";
        text += "}\n";
    }
    text += "chain c" + QByteArray::number(kLevels) + " {\n udp dport 10000 accept\n }\n";
    text += "chain input {\n type filter hook input priority 0; policy drop;\n jump c0\n }\n}\n";
    return text;
}

} // namespace

class TestDoctorChains : public QObject {
    Q_OBJECT
private slots:
    void chains_data()
    {
        QTest::addColumn<QString>("tool");
        QTest::addColumn<QByteArray>("rules");
        QTest::addColumn<Ports>("dropped");
        QTest::addColumn<Ports>("unsure");
        // input (policy drop) jumps to "cameras", which lets 10000, 9999
        // and 8600-8700 in and drops 7999; 12222 is let in only behind an
        // interface match (could not tell); 10111 meets the policy.
        QTest::newRow("nft JSON, jump and goto") << "nft-json" << rawFixture(QStringLiteral("doctor/nft-jump.json"))
                                                 << Ports{10111, 7999} << Ports{12222};
        QTest::newRow("nft text, jump and goto") << "nft" << rawFixture(QStringLiteral("doctor/nft-jump.conf"))
                                                 << Ports{10111, 7999} << Ports{12222};
        // The same in iptables, and 10111 sent to a chain that is not there.
        QTest::newRow("iptables user chains") << "iptables" << rawFixture(QStringLiteral("doctor/iptables-chains.txt"))
                                              << Ports{7999} << Ports{12222, 10111};
        QTest::newRow("nft, jump to a chain that accepts all") << "nft"
            << QByteArray("table inet f {\n chain ok {\n accept\n }\n chain input {\n type filter hook input priority 0; "
                          "policy drop;\n jump ok\n }\n}\n")
            << Ports{} << Ports{};
        QTest::newRow("nft, jump to nowhere") << "nft"
            << QByteArray("table inet f {\n chain input {\n type filter hook input priority 0; policy drop;\n jump gone\n }\n}\n")
            << Ports{} << kCameraPorts;
        QTest::newRow("nft, jumps in a loop") << "nft"
            << QByteArray("table inet f {\n chain a {\n jump b\n }\n chain b {\n jump a\n }\n chain input {\n type filter hook "
                          "input priority 0; policy drop;\n jump a\n }\n}\n")
            << Ports{} << kCameraPorts;
        QTest::newRow("nft, many jumps to the same chains") << "nft" << fannedOutJumps()
                                                           << Ports{9999, 8600, 12222, 10111, 7999} << Ports{10000};
        QTest::newRow("nft, named set") << "nft"
            << QByteArray("table inet f {\n chain input {\n type filter hook input priority 0; policy drop;\n udp dport @cams "
                          "accept\n }\n}\n")
            << Ports{} << kCameraPorts;
        QTest::newRow("nft, goto ends the calling chain") << "nft"
            << QByteArray("table inet f {\n chain c {\n udp dport 10000 accept\n }\n chain input {\n type filter hook input "
                          "priority 0; policy accept;\n goto c\n udp dport 9999 drop\n }\n}\n")
            << Ports{} << Ports{};
        QTest::newRow("iptables, RETURN then policy") << "iptables"
            << QByteArray("-P INPUT DROP\n-N X\n-A INPUT -j X\n-A X -j RETURN\n-A X -p udp --dport 10000 -j ACCEPT\n")
            << kCameraPorts << Ports{};
        QTest::newRow("nft JSON, not JSON") << "nft-json" << QByteArray("table inet f {") << Ports{} << Ports{};
    }

    void chains()
    {
        QFETCH(QString, tool);
        QFETCH(QByteArray, rules);
        QFETCH(Ports, dropped);
        QFETCH(Ports, unsure);
        FirewallVerdicts v;
        if (tool == QLatin1String("nft-json")) {
            const auto got = nftJsonVerdicts(rules, kCameraPorts);
            if (!got) {
                QVERIFY(dropped.isEmpty() && unsure.isEmpty());
                return;
            }
            v = *got;
        } else if (tool == QLatin1String("nft")) {
            v = nftVerdicts(QString::fromUtf8(rules), kCameraPorts);
        } else {
            v = iptablesVerdicts(QString::fromUtf8(rules), kCameraPorts);
        }
        QCOMPARE(v.dropped, dropped);
        QCOMPARE(v.unsure, unsure);
    }

    // An unsure port is said as such, in every language, and is not a
    // problem the doctor reports as found.
    void unsureIsSaid()
    {
        DoctorReport r;
        r.broadcastAddress = QStringLiteral("255.255.255.255");
        r.interfaces = {{QStringLiteral("eth0"), InterfaceUse::Used, {QStringLiteral("10.0.0.2/24")}}};
        FirewallCheck f;
        f.source = QStringLiteral("nftables");
        f.readable = true;
        f.read = QStringLiteral("nft -j list ruleset");
        f.unsure = {12222};
        r.firewalls = {f};
        QVERIFY(!r.hasProblems());
        const QString en = doctorReportText(r, QStringLiteral("ENU"));
        QVERIFY2(en.contains(QStringLiteral("nftables: could not tell whether UDP ports 12222 are let in")), qPrintable(en));
        QVERIFY(!en.contains(QStringLiteral("DROPS")));
        for (const QString &code : doctorLanguageCodes())
            QVERIFY(!doctorPhraseText(DoctorPhrase::FirewallUnsure, code).isEmpty());
        // Sure drops and unsure ports each get their line.
        r.firewalls[0].dropped = {7999};
        const QString both = doctorReportText(r, QStringLiteral("ENU"));
        QVERIFY(both.contains(QStringLiteral("DROPS UDP ports 7999")));
        QVERIFY(both.contains(QStringLiteral("could not tell whether UDP ports 12222")));
        QVERIFY(r.hasProblems());
    }
};

QTEST_GUILESS_MAIN(TestDoctorChains)
#include "tst_doctor_chains.moc"
