// The computer's adapter records: default gateways from the kernel's route
// table, name servers from the resolver configuration and their split rule,
// and which interfaces make a record.
#include "platform/Adapters.h"
#include "support/Fixtures.h"

#include <QtTest>
#include <cstring>

namespace {

// Reads a fixture under adapters/ as UTF-8 text, the form the parsers take.
QString fixture(const QString &name)
{
    return QString::fromUtf8(rawFixture(QStringLiteral("adapters/") + name));
}

// Builds the facts of one interface: its name, whether it is up, whether it is loopback, and its
// IPv4 (address, mask) pairs. Loopback defaults to false, so only lo sets it.
InterfaceFacts itf(const QString &name, bool up, QList<std::pair<QString, QString>> ipv4, bool loopback = false)
{
    return InterfaceFacts{name, up, loopback, std::move(ipv4)};
}

} // namespace

class TestAdapters : public QObject {
    Q_OBJECT
private slots:
    // The same routes as a little-endian and a big-endian kernel write them.
    void defaultGatewaysFromRouteTable_data()
    {
        // The byte order is kept as an int in the data column and converted back to
        // QSysInfo::Endian in the test.
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("byteOrder");
        QTest::newRow("little-endian") << "route.txt" << int(QSysInfo::LittleEndian);
        QTest::newRow("big-endian") << "route-bigendian.txt" << int(QSysInfo::BigEndian);
    }

    void defaultGatewaysFromRouteTable()
    {
        QFETCH(QString, file);
        QFETCH(int, byteOrder);
        // The byte order is given explicitly, so both fixtures are read the way their kernel wrote
        // them, whatever machine runs the test.
        const QMap<QString, QString> gw = parseDefaultGateways(fixture(file), QSysInfo::Endian(byteOrder));
        // eth0: its one default route; wlan0: the lower metric of two; not
        // docker0 (no gateway flag), tun0 (not up), eth1 (bad hex) or br0
        // (not a default route).
        QCOMPARE(gw, (QMap<QString, QString>{{QStringLiteral("eth0"), QStringLiteral("192.168.1.1")},
                                             {QStringLiteral("wlan0"), QStringLiteral("10.0.1.1")}}));
        // Empty text yields an empty map; this call uses the default byte order.
        QVERIFY(parseDefaultGateways(QString()).isEmpty());
    }

    // What this machine's kernel writes is read in this machine's order.
    void routeTableOfThisMachine()
    {
        // Copies the gateway bytes into a word as this machine lays them out. On a little-endian
        // machine the word is 0x0101A8C0 and prints as "0101A8C0"; on a big-endian one it prints
        // as "C0A80101". Either way, the default order must read the word back as 192.168.1.1.
        quint32 word = 0;
        const unsigned char gateway[4] = {192, 168, 1, 1};
        std::memcpy(&word, gateway, 4);
        // Padded to eight uppercase hex digits, so a high zero byte keeps its place in the column.
        const QString hex = QString::number(word, 16).rightJustified(8, u'0').toUpper();
        // A single default route: destination and mask are zero, and flags 0003 set both the up
        // and the gateway bits.
        const QString table = QStringLiteral("Iface\tDestination\tGateway\tFlags\tRefCnt\tUse\tMetric\tMask\n"
                                             "eth0\t00000000\t%1\t0003\t0\t0\t0\t00000000\n")
                                  .arg(hex);
        QCOMPARE(parseDefaultGateways(table).value(QStringLiteral("eth0")), QStringLiteral("192.168.1.1"));
    }

    void nameServersFromResolverConfiguration()
    {
        // Three servers, in file order.
        QCOMPARE(parseNameServers(fixture(QStringLiteral("resolv.conf"))),
                 (QStringList{QStringLiteral("192.168.1.1"), QStringLiteral("10.1.1.1"), QStringLiteral("9.9.9.9")}));
        // A commented-out line and a nameserver line with no address are both skipped.
        QVERIFY(parseNameServers(QStringLiteral("#nameserver 1.2.3.4\nnameserver\n")).isEmpty());
    }

    // The stub address is replaced only when the upstream list is non-empty. A resolv.conf with
    // real servers ignores the upstream list. A stub next to a real server keeps both, in file
    // order.
    void nameServersBehindTheResolvedStub_data()
    {
        QTest::addColumn<QString>("resolvConf");
        QTest::addColumn<QString>("upstream");
        QTest::addColumn<QStringList>("expected");
        const QString stub = fixture(QStringLiteral("resolv-stub.conf"));
        const QString upstream = fixture(QStringLiteral("resolved-upstream.conf"));
        QTest::newRow("stub: the upstream servers")
            << stub << upstream << QStringList{QStringLiteral("192.168.1.1"), QStringLiteral("10.1.1.1")};
        QTest::newRow("stub without upstream list") << stub << QString() << QStringList{QStringLiteral("127.0.0.53")};
        QTest::newRow("real servers are kept") << fixture(QStringLiteral("resolv.conf")) << upstream
                                               << QStringList{QStringLiteral("192.168.1.1"), QStringLiteral("10.1.1.1"),
                                                              QStringLiteral("9.9.9.9")};
        QTest::newRow("stub beside a real server")
            << QStringLiteral("nameserver 127.0.0.53\nnameserver 9.9.9.9\n") << upstream
            << QStringList{QStringLiteral("127.0.0.53"), QStringLiteral("9.9.9.9")};
        QTest::newRow("no configuration") << QString() << upstream << QStringList{};
    }

    void nameServersBehindTheResolvedStub()
    {
        QFETCH(QString, resolvConf);
        QFETCH(QString, upstream);
        QFETCH(QStringList, expected);
        QCOMPARE(effectiveNameServers(resolvConf, upstream), expected);
    }

    // What a camera is offered as its name server: never a loopback address
    // (this computer's own resolver), the servers behind it or the gateway
    // instead. The adapter is built from the same texts, as readAdapters()
    // builds it.
    void cameraNameServerIsNeverLoopback_data()
    {
        QTest::addColumn<QString>("resolvConf");
        QTest::addColumn<QString>("upstream");
        QTest::addColumn<QString>("gateway");
        QTest::addColumn<QString>("expected");
        const QString stub = fixture(QStringLiteral("resolv-stub.conf"));
        const QString upstream = fixture(QStringLiteral("resolved-upstream.conf"));
        const QString gw = QStringLiteral("192.168.1.254");
        // Each row gives what a camera is offered. A loopback or unspecified resolver gives way to
        // resolved's first upstream server when there is one, otherwise to a real server next to
        // it, and otherwise to the adapter's gateway.
        QTest::newRow("resolved stub: its first upstream server") << stub << upstream << gw << "192.168.1.1";
        QTest::newRow("resolved stub without upstream: the gateway") << stub << QString() << gw << gw;
        QTest::newRow("local resolver 127.0.0.1: the gateway")
            << QStringLiteral("nameserver 127.0.0.1\n") << QString() << gw << gw;
        QTest::newRow("local resolver beside resolved's upstream list")
            << QStringLiteral("nameserver 127.0.0.1\n") << upstream << gw << "192.168.1.1";
        QTest::newRow("stub beside a real server") << QStringLiteral("nameserver 127.0.0.53\nnameserver 9.9.9.9\n")
                                                   << QString() << gw << "9.9.9.9";
        QTest::newRow("real servers") << fixture(QStringLiteral("resolv.conf")) << upstream << gw << "192.168.1.1";
        QTest::newRow("no resolver at all: the gateway") << QString() << QString() << gw << gw;
        // With the stub and no upstream list, and no gateway either, the camera is offered an
        // empty string.
        QTest::newRow("nothing a camera could use") << stub << QString() << QString() << QString();
        QTest::newRow("unspecified server skipped") << QStringLiteral("nameserver 0.0.0.0\n") << QString() << gw << gw;
    }

    void cameraNameServerIsNeverLoopback()
    {
        QFETCH(QString, resolvConf);
        QFETCH(QString, upstream);
        QFETCH(QString, gateway);
        QFETCH(QString, expected);
        // The gateway map stays empty in the row without a gateway, so the adapter record has
        // none.
        QMap<QString, QString> gateways;
        if (!gateway.isEmpty())
            gateways.insert(QStringLiteral("eth0"), gateway);
        // One up interface with one address, given the effective name servers, so exactly one
        // record comes out.
        const QList<AdapterRecord> records =
            buildAdapterRecords({itf(QStringLiteral("eth0"), true, {{"192.168.1.20", "255.255.255.0"}})}, gateways,
                                effectiveNameServers(resolvConf, upstream));
        QCOMPARE(records.size(), 1);
        // cameraNameServer takes the record together with the raw resolver texts, because the
        // record alone may hold only a loopback server.
        QCOMPARE(cameraNameServer(records.first(), resolvConf, upstream), expected);
    }

    void splitRule_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("primary");
        QTest::addColumn<QString>("secondary");
        QTest::newRow("blank between") << "192.168.1.1 10.1.1.1" << "192.168.1.1" << "10.1.1.1";
        QTest::newRow("comma between") << "10.1.1.1,10.1.1.2" << "10.1.1.1" << "10.1.1.2";
        QTest::newRow("one server") << "10.1.1.1" << "10.1.1.1" << "";
        QTest::newRow("second shorter than 7") << "10.1.1.1 1.1.1" << "10.1.1.1" << "";
        QTest::newRow("second of exactly 7") << "10.1.1.1 1.1.1.1" << "10.1.1.1" << "1.1.1.1";
        QTest::newRow("third is ignored") << "1.1.1.1,2.2.2.2,3.3.3.3" << "1.1.1.1" << "2.2.2.2";
        QTest::newRow("comma and blank") << "1.1.1.1, 2.2.2.2" << "1.1.1.1" << "";
        QTest::newRow("empty") << "" << "" << "";
    }

    void splitRule()
    {
        QFETCH(QString, text);
        QFETCH(QString, primary);
        QFETCH(QString, secondary);
        const auto [a, b] = splitNameServers(text);
        QCOMPARE(a, primary);
        QCOMPARE(b, secondary);
    }

    void recordsForUsableInterfaces()
    {
        const QList<InterfaceFacts> interfaces = {
            itf(QStringLiteral("lo"), true, {{QStringLiteral("127.0.0.1"), QStringLiteral("255.0.0.0")}}, true),
            itf(QStringLiteral("eth0"), true,
                {{QStringLiteral("192.168.1.20"), QStringLiteral("255.255.255.0")},
                 {QStringLiteral("192.168.7.5"), QStringLiteral("255.255.0.0")}}),
            itf(QStringLiteral("eth1"), false, {{QStringLiteral("10.9.9.9"), QStringLiteral("255.0.0.0")}}),
            itf(QStringLiteral("wlan0"), true, {{QStringLiteral("10.0.1.7"), QStringLiteral("255.255.255.0")}}),
            itf(QStringLiteral("dummy0"), true, {{QStringLiteral("0.0.0.0"), QStringLiteral("0.0.0.0")}}),
            itf(QStringLiteral("v6only"), true, {}),
        };
        const QList<AdapterRecord> records =
            buildAdapterRecords(interfaces, parseDefaultGateways(fixture(QStringLiteral("route.txt")), QSysInfo::LittleEndian),
                                parseNameServers(fixture(QStringLiteral("resolv.conf"))));
        // eth0 keeps only its first address, 192.168.1.20. Gateways come from route.txt, and both
        // records take the first two of resolv.conf's three servers, dropping 9.9.9.9.
        const QList<AdapterRecord> expected = {
            {QStringLiteral("eth0"), QStringLiteral("192.168.1.1"), QStringLiteral("192.168.1.20"),
             QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.1"), QStringLiteral("10.1.1.1")},
            {QStringLiteral("wlan0"), QStringLiteral("10.0.1.1"), QStringLiteral("10.0.1.7"),
             QStringLiteral("255.255.255.0"), QStringLiteral("192.168.1.1"), QStringLiteral("10.1.1.1")},
        };
        QCOMPARE(records, expected);
    }

    void recordWithoutGatewayOrNameServers()
    {
        // With no gateway and one name server, the interface still makes a record: gateway and
        // dns2 stay empty.
        const QList<AdapterRecord> records = buildAdapterRecords(
            {itf(QStringLiteral("enp3s0"), true, {{QStringLiteral("172.16.0.2"), QStringLiteral("255.255.0.0")}})},
            {}, {QStringLiteral("172.16.0.1")});
        QCOMPARE(records.size(), 1);
        QVERIFY(records[0].gateway.isEmpty());
        QCOMPARE(records[0].dns1, QStringLiteral("172.16.0.1"));
        QVERIFY(records[0].dns2.isEmpty());
    }
};

// QTEST_MAIN gives these tests a full application object, as the tests of this family use.
QTEST_MAIN(TestAdapters)
#include "tst_adapters.moc"
