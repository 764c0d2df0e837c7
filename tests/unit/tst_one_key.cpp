// The one-key proposal and the choice of the computer's adapter towards a
// camera.
#include "discovery/OneKeySet.h"

#include <QNetworkInterface>
#include <QtTest>

namespace {

// Tests proposeOneKey, which suggests a camera address on the computer's network,
// adapterTowardsCamera, which picks the computer's adapter for a camera, and sameSubnet. This
// helper builds an AdapterRecord from literals: name, gateway, address and mask in that order,
// with the last two fields left empty. Proposals are checked by kind and new address in two
// tables. The first has no mask, so only the third number decides; the second adds the computer's
// mask, so the subnet decides.
AdapterRecord adapter(const char *name, const char *ip, const char *mask, const char *gateway = "")
{
    return {QLatin1String(name), QLatin1String(gateway), QLatin1String(ip), QLatin1String(mask), {}, {}};
}

} // namespace

class TestOneKey : public QObject {
    Q_OBJECT
private slots:
    void proposal_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("newIp");
        const int move = int(OneKeyProposal::Kind::Move);
        const int there = int(OneKeyProposal::Kind::AlreadyThere);
        const int invalid = int(OneKeyProposal::Kind::Invalid);
        QTest::newRow("third number taken over") << "192.168.0.55" << "192.168.1.10" << move << "192.168.1.55";
        QTest::newRow("only the third number changes") << "10.0.5.7" << "192.168.1.10" << move << "10.0.1.7";
        // When the third numbers already match, the kind is AlreadyThere and the address comes
        // back unchanged, even if the first two numbers differ.
        QTest::newRow("already shares it") << "192.168.1.55" << "192.168.1.10" << there << "192.168.1.55";
        QTest::newRow("same number, other first parts") << "10.9.1.4" << "192.168.1.10" << there << "10.9.1.4";
        // The camera's address is trimmed first; then its third number 0 is replaced by the
        // computer's 7.
        QTest::newRow("blanks around the camera's address") << " 192.168.0.55 " << "192.168.7.1" << move
                                                            << "192.168.7.55";
        // An empty camera address, a three-part computer address or a number above 255 gives
        // Invalid with an empty new address.
        QTest::newRow("empty camera address") << "" << "192.168.1.10" << invalid << "";
        QTest::newRow("malformed computer address") << "192.168.0.55" << "192.168.1" << invalid << "";
        QTest::newRow("number out of range") << "192.168.300.55" << "192.168.1.10" << invalid << "";
    }

    void proposal()
    {
        QFETCH(QString, camera);
        QFETCH(QString, computer);
        QFETCH(int, kind);
        QFETCH(QString, newIp);
        const OneKeyProposal p = proposeOneKey(camera, computer);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.newIp, newIp);
    }

    // With the computer's mask the subnet decides, not the third number.
    void proposalWithMask_data()
    {
        QTest::addColumn<QString>("camera");
        QTest::addColumn<QString>("computer");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("newIp");
        const int move = int(OneKeyProposal::Kind::Move);
        const int there = int(OneKeyProposal::Kind::AlreadyThere);
        const int cannot = int(OneKeyProposal::Kind::CannotMove);
        QTest::newRow("same third number, other subnet") << "10.0.1.7" << "192.168.1.10" << "255.255.255.0" << cannot
                                                         << "10.0.1.7";
        QTest::newRow("in the subnet") << "192.168.1.55" << "192.168.1.10" << "255.255.255.0" << there
                                       << "192.168.1.55";
        QTest::newRow("wide mask holds another third number") << "10.0.5.7" << "10.0.1.10" << "255.255.0.0" << there
                                                              << "10.0.5.7";
        QTest::newRow("third number taken over") << "192.168.0.55" << "192.168.1.10" << "255.255.255.0" << move
                                                 << "192.168.1.55";
        // An empty mask falls back to the third numbers, and 1 equals 1.
        QTest::newRow("no mask: third numbers as before") << "10.0.1.7" << "192.168.1.10" << "" << there << "10.0.1.7";
    }

    void proposalWithMask()
    {
        QFETCH(QString, camera);
        QFETCH(QString, computer);
        QFETCH(QString, mask);
        QFETCH(int, kind);
        QFETCH(QString, newIp);
        const OneKeyProposal p = proposeOneKey(camera, computer, mask);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.newIp, newIp);
    }

    void adapterTowardsTheCamera()
    {
        const QList<AdapterRecord> adapters = {
            adapter("docker0", "172.17.0.1", "255.255.0.0"),
            adapter("eth0", "192.168.1.10", "255.255.255.0", "192.168.1.1"),
            adapter("wlan0", "10.0.0.5", "255.255.255.0", "10.0.0.1"),
        };
        // The interface the camera answered through wins, even on a foreign
        // subnet.
        QCOMPARE(adapterTowardsCamera(adapters, QStringLiteral("192.168.0.55"), QStringLiteral("eth0"))->description,
                 QStringLiteral("eth0"));
        // Without it, the adapter whose subnet holds the camera.
        QCOMPARE(adapterTowardsCamera(adapters, QStringLiteral("10.0.0.77"))->description, QStringLiteral("wlan0"));
        // An interface name that is not in the list does not count.
        QCOMPARE(adapterTowardsCamera(adapters, QStringLiteral("10.0.0.77"), QStringLiteral("tun9"))->description,
                 QStringLiteral("wlan0"));
        // Else the first adapter.
        QCOMPARE(adapterTowardsCamera(adapters, QStringLiteral("192.168.0.55"))->description, QStringLiteral("docker0"));
        // With no adapters the result is empty, even under the first-adapter rule.
        QVERIFY(!adapterTowardsCamera({}, QStringLiteral("192.168.0.55")));

        // A listed camera names its interface by the index its reply came
        // in on; that interface wins over the subnet rule.
        const QList<AdapterRecord> withLoopback = adapters + QList<AdapterRecord>{adapter("lo", "127.0.0.1", "255.0.0.0")};
        TDevInfo camera;
        camera.szIP = QStringLiteral("10.0.0.77");
        QCOMPARE(adapterTowardsCamera(withLoopback, camera)->description, QStringLiteral("wlan0"));
        // The index is looked up by name on this machine, so the test needs an interface called
        // lo. A zero index means the name was not found, and the check below stops the test there.
        camera.interfaceIndex = uint(QNetworkInterface::interfaceIndexFromName(QStringLiteral("lo")));
        QVERIFY(camera.interfaceIndex != 0);
        QCOMPARE(adapterTowardsCamera(withLoopback, camera)->description, QStringLiteral("lo"));
    }

    void subnets()
    {
        QVERIFY(sameSubnet(QStringLiteral("192.168.1.5"), QStringLiteral("192.168.1.200"), QStringLiteral("255.255.255.0")));
        QVERIFY(!sameSubnet(QStringLiteral("192.168.0.5"), QStringLiteral("192.168.1.200"), QStringLiteral("255.255.255.0")));
        QVERIFY(sameSubnet(QStringLiteral("10.1.2.3"), QStringLiteral("10.200.0.1"), QStringLiteral("255.0.0.0")));
        QVERIFY(!sameSubnet(QStringLiteral("10.1.2.3"), QStringLiteral(""), QStringLiteral("255.0.0.0")));
    }
};

QTEST_GUILESS_MAIN(TestOneKey)
#include "tst_one_key.moc"
