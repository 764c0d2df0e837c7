// Address hints of the device list: which cameras this computer cannot
// reach at the address they report, and which addresses are used twice.
#include "model/AddressHints.h"
#include "model/AddressIndex.h"
#include "model/MacText.h"
#include "model/Addresses.h"

#include <QRandomGenerator>

#include <QHostAddress>
#include <QtTest>

namespace {

// Builds a LocalAddress from readable text. The dotted address goes through QHostAddress into the
// 32-bit value that the hint code compares. Fields follow the struct's order: name, interface
// index, address, prefix length, loopback flag.
LocalAddress local(const char *itf, uint index, const char *ip, int prefix, bool loopback = false)
{
    return {QString::fromLatin1(itf), index, QHostAddress(QString::fromLatin1(ip)).toIPv4Address(), prefix, loopback};
}

// A device-list row with the given address and MAC text. The interface index defaults to 0, which
// the hint code reads as "interface not known", so the address is checked against every
// non-loopback subnet of the computer.
HintRow row(const char *ip, const char *mac, uint itf = 0)
{
    return {QString::fromLatin1(ip), QString::fromLatin1(mac), 2, itf};
}

// lo (1), eth0 (2) at 192.168.1.20/24, wlan0 (3) at 10.0.5.7/16.
const QList<LocalAddress> kComputer = {
    local("lo", 1, "127.0.0.1", 8, true),
    local("eth0", 2, "192.168.1.20", 24),
    local("wlan0", 3, "10.0.5.7", 16),
};


// The hints worked out the plain way, every row against every other row:
// what the indexed hints must give, case for case.
QList<AddressHint> fullRecompute(const QList<HintRow> &rows, const QList<LocalAddress> &local)
{
    QList<AddressHint> hints;
    for (int r = 0; r < rows.size(); ++r) {
        AddressHint hint;
        const std::optional<quint32> ip = usableAddress(rows[r].ip);
        QList<LocalAddress> subnets;
        bool overLoopback = false;
        // Only a known interface index narrows the check to the addresses the reply came in on.
        // The void cast gives both ternary branches one type, and a loopback interface marks the
        // reply as seen over loopback instead of adding a subnet.
        if (rows[r].interfaceIndex != 0)
            for (const LocalAddress &l : local)
                if (l.interfaceIndex == rows[r].interfaceIndex)
                    (l.loopback ? (void)(overLoopback = true) : subnets.append(l));
        // When nothing matches the given index (0, or an index like 9 the computer no longer has),
        // every non-loopback address is used. A reply over loopback is not widened this way, so
        // its subnet list stays empty.
        if (subnets.isEmpty() && !overLoopback)
            for (const LocalAddress &l : local)
                if (!l.loopback)
                    subnets.append(l);
        // Each subnet is listed once, by its text, in the computer's order, so two addresses in
        // one subnet give one entry.
        for (const LocalAddress &l : subnets)
            if (!hint.subnets.contains(subnetText(l.ip, l.prefixLength)))
                hint.subnets.append(subnetText(l.ip, l.prefixLength));
        if (!ip)
            hint.reachability = Reachability::NoAddress;
        else if (overLoopback || subnets.isEmpty())
            hint.reachability = Reachability::Unknown;
        else
            hint.reachability = std::any_of(subnets.begin(), subnets.end(),
                                            [&](const LocalAddress &l) { return inSubnetOf(*ip, l); })
                                    ? Reachability::Reachable
                                    : Reachability::OutsideSubnet;
        if (ip) {
            // Another row whose MAC normalizes to the same non-empty text is the same device
            // answering twice, so it is skipped. A row whose MAC normalizes to empty text is never
            // taken for the same device.
            const QString mine = NormalizeMac(rows[r].mac);
            for (int o = 0; o < rows.size(); ++o)
                if (o != r && !(!mine.isEmpty() && mine == NormalizeMac(rows[o].mac)) && usableAddress(rows[o].ip) == ip)
                    hint.conflicts.append({ConflictKind::OtherCamera, o, {}});
            for (const LocalAddress &l : local)
                if (!l.loopback && l.ip == *ip)
                    hint.conflicts.append({ConflictKind::Computer, -1, l.interfaceName});
        }
        hints.append(hint);
    }
    return hints;
}

// A list of n rows drawn from a few addresses, MACs and interfaces, so that
// shared addresses, devices answering twice and the computer's own
// addresses all turn up.
QList<HintRow> drawnRows(QRandomGenerator &random, int n)
{
    // The pool holds two addresses in eth0's subnet, both of the computer's own addresses, one
    // address no subnet holds, zero, empty, malformed, loopback and a space-padded copy of the
    // first, so every branch above is drawn often.
    static const char *const ips[] = {"192.168.1.30", "192.168.1.31", "192.168.1.20", "10.0.5.7", "10.0.9.9",
                                      "172.16.0.5", "0.0.0.0", "", "192.168.1", "127.0.0.1", " 192.168.1.30 "};
    // One MAC is given in both colon and dash form to make same-device pairs. Empty text, a single
    // letter and a space-separated form are also included.
    static const char *const macs[] = {"00:00:00:00:00:01", "00-00-00-00-00-01", "00:00:00:00:00:02", "", "A",
                                       "00 00 00 00 00 03"};
    QList<HintRow> rows;
    // bounded(5) gives interface indexes 0 to 4: 0 is unknown, 1 to 3 are kComputer's interfaces,
    // and 4 is one it lacks.
    for (int i = 0; i < n; ++i)
        rows.append({QString::fromLatin1(ips[random.bounded(int(std::size(ips)))]),
                     QString::fromLatin1(macs[random.bounded(int(std::size(macs)))]), 2, uint(random.bounded(5))});
    return rows;
}

} // namespace

// Registers Reachability so that QTest data columns can hold its values.
Q_DECLARE_METATYPE(Reachability)

class TestAddressHints : public QObject {
    Q_OBJECT
private slots:
    void reachability_data()
    {
        QTest::addColumn<QList<LocalAddress>>("computer");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<uint>("itf");
        QTest::addColumn<Reachability>("expected");
        QTest::addColumn<QStringList>("subnets");
        const QStringList eth0{QStringLiteral("192.168.1.0/24")};
        const QStringList all{QStringLiteral("192.168.1.0/24"), QStringLiteral("10.0.0.0/16")};
        QTest::newRow("in the answering subnet") << kComputer << "192.168.1.64" << 2u << Reachability::Reachable << eth0;
        QTest::newRow("factory address elsewhere") << kComputer << "192.168.0.64" << 2u << Reachability::OutsideSubnet << eth0;
        // In wlan0's subnet, but it answered through eth0: not reachable that way.
        QTest::newRow("another interface's subnet") << kComputer << "10.0.9.9" << 2u << Reachability::OutsideSubnet << eth0;
        QTest::newRow("interface unknown, some subnet holds it") << kComputer << "10.0.9.9" << 0u << Reachability::Reachable << all;
        QTest::newRow("interface unknown, no subnet holds it") << kComputer << "172.16.0.5" << 0u << Reachability::OutsideSubnet << all;
        // Index 9 matches no interface and is treated like 0: all subnets are listed, and none of
        // them holds 172.16.0.5.
        QTest::newRow("interface gone since") << kComputer << "172.16.0.5" << 9u << Reachability::OutsideSubnet << all;
        // Index 1 is lo, so the result is Unknown with no subnet named, even though the address
        // lies outside eth0's subnet.
        QTest::newRow("answered over loopback") << kComputer << "192.168.0.64" << 1u << Reachability::Unknown << QStringList{};
        QTest::newRow("only loopback here") << QList<LocalAddress>{kComputer[0]} << "192.168.0.64" << 0u
                                            << Reachability::Unknown << QStringList{};
        // Zero and malformed addresses are NoAddress, yet they still list the answering
        // interface's subnet.
        QTest::newRow("zero address") << kComputer << "0.0.0.0" << 2u << Reachability::NoAddress << eth0;
        QTest::newRow("malformed address") << kComputer << "192.168.1" << 2u << Reachability::NoAddress << eth0;
        QTest::newRow("empty address") << kComputer << "" << 0u << Reachability::NoAddress << all;
        QTest::newRow("the subnet's own broadcast") << kComputer << "192.168.1.255" << 2u << Reachability::Reachable << eth0;
        QTest::newRow("host route /32") << QList<LocalAddress>{local("ppp0", 4, "10.64.0.2", 32)} << "10.64.0.1" << 4u
                                        << Reachability::OutsideSubnet << QStringList{QStringLiteral("10.64.0.2/32")};
    }

    void reachability()
    {
        QFETCH(QList<LocalAddress>, computer);
        QFETCH(QString, ip);
        QFETCH(uint, itf);
        QFETCH(Reachability, expected);
        QFETCH(QStringList, subnets);
        // A single row can have no conflict, so needsAttention below depends on reachability
        // alone.
        const QList<AddressHint> hints = addressHints({HintRow{ip, QStringLiteral("00:11:22:33:44:55"), 2, itf}}, computer);
        QCOMPARE(hints.size(), 1);
        QCOMPARE(hints[0].reachability, expected);
        QCOMPARE(hints[0].subnets, subnets);
        // Unknown is not flagged. Only an address known to be out of reach, or one that is
        // missing, asks for attention.
        QCOMPARE(hints[0].needsAttention(), expected == Reachability::OutsideSubnet || expected == Reachability::NoAddress);
    }

    void reasonNamesTheSubnet()
    {
        // Row 0 answered on eth0 from outside eth0's subnet, row 1 from inside it. The reason
        // quotes the answering interface's subnet.
        const auto hints = addressHints({row("192.168.0.64", "A", 2), row("192.168.1.64", "B", 2)}, kComputer);
        QCOMPARE(reachabilityReason(hints[0]),
                 QStringLiteral("not in this computer's subnet 192.168.1.0/24 — use One-key set or set its address"));
        // A reachable row has no reason text.
        QVERIFY(reachabilityReason(hints[1]).isEmpty());
    }

    void conflicts()
    {
        const QList<HintRow> rows = {
            row("192.168.1.30", "00:00:00:00:00:01", 2), // 0: shares with 1
            row("192.168.1.30", "00-00-00-00-00-02", 2), // 1
            row("192.168.1.20", "00:00:00:00:00:03", 2), // 2: the computer's eth0 address
            row("192.168.1.40", "00:00:00:00:00:04", 2), // 3: one device answering two protocols
            row("192.168.1.40", "00-00-00-00-00-04", 2), // 4
            row("0.0.0.0", "00:00:00:00:00:05", 2),      // 5: no address, no conflict
            row("0.0.0.0", "00:00:00:00:00:06", 2),      // 6
            row("127.0.0.1", "00:00:00:00:00:07", 2),    // 7: loopback is nobody's
        };
        const QList<AddressHint> hints = addressHints(rows, kComputer);
        // Rows 0 and 1 point at each other by row index.
        QCOMPARE(hints[0].conflicts.size(), 1);
        QCOMPARE(hints[0].conflicts[0].kind, ConflictKind::OtherCamera);
        QCOMPARE(hints[0].conflicts[0].row, 1);
        QCOMPARE(hints[1].conflicts[0].row, 0);
        QCOMPARE(hints[2].conflicts.size(), 1);
        QCOMPARE(hints[2].conflicts[0].kind, ConflictKind::Computer);
        QCOMPARE(hints[2].conflicts[0].interfaceName, QStringLiteral("eth0"));
        // conflictText turns a conflict into user text. For the computer it names the interface;
        // for another camera it gives that row's MAC, found in rows by index.
        QCOMPARE(conflictText(hints[2].conflicts[0], rows), QStringLiteral("this computer's own address (eth0)"));
        QCOMPARE(conflictText(hints[0].conflicts[0], rows), QStringLiteral("also used by the camera 00-00-00-00-00-02"));
        // Rows 3 and 4 share an address and a normalized MAC, so they are one device. Rows 5 and 6
        // have no usable address, and row 7 is loopback.
        for (int r : {3, 4, 5, 6, 7})
            QVERIFY2(hints[r].conflicts.isEmpty(), qPrintable(QString::number(r)));
        // Row 0 is reachable on eth0, so the conflict alone raises needsAttention.
        QVERIFY(hints[0].needsAttention());
    }

    // Apply asks who already uses the address a camera is about to get.
    void conflictsForANewAddress()
    {
        const QList<HintRow> rows = {row("192.168.1.30", "00:00:00:00:00:01"), row("192.168.1.31", "00:00:00:00:00:02")};
        const QString mac2 = QStringLiteral("00:00:00:00:00:02");
        // The new address is row 0's, so the one conflict names row 0.
        QCOMPARE(conflictsForAddress(QStringLiteral("192.168.1.30"), mac2, 1, rows, kComputer).size(), 1);
        QCOMPARE(conflictsForAddress(QStringLiteral("192.168.1.30"), mac2, 1, rows, kComputer)[0].row, 0);
        // The camera's own row is recognized by mac2 and left out.
        QVERIFY(conflictsForAddress(QStringLiteral("192.168.1.31"), mac2, 1, rows, kComputer).isEmpty()); // its own
        QVERIFY(conflictsForAddress(QStringLiteral("192.168.1.99"), mac2, 1, rows, kComputer).isEmpty());
        const auto withComputer = conflictsForAddress(QStringLiteral(" 10.0.5.7 "), mac2, 1, rows, kComputer);
        QCOMPARE(withComputer.size(), 1);
        QCOMPARE(withComputer[0].interfaceName, QStringLiteral("wlan0"));
        QVERIFY(conflictsForAddress(QStringLiteral("127.0.0.1"), mac2, 1, rows, kComputer).isEmpty());
        // 300 is no octet, so the address is unusable and clashes with nothing.
        QVERIFY(conflictsForAddress(QStringLiteral("300.1.1.1"), mac2, 1, rows, kComputer).isEmpty());
    }


    // The indexed hints, built at once or row by row as replies arrive, give
    // exactly what comparing every row with every other row gives.
    void indexedHintsMatchTheFullRecompute_data()
    {
        QTest::addColumn<QList<LocalAddress>>("computer");
        QTest::addColumn<int>("rows");
        // Fixed seeds draw the same lists on every run, so a failure can be replayed.
        QTest::addColumn<quint32>("seed");
        QTest::newRow("empty list") << kComputer << 0 << 1u;
        QTest::newRow("one row") << kComputer << 1 << 2u;
        QTest::newRow("a dozen rows") << kComputer << 12 << 3u;
        QTest::newRow("crowded list") << kComputer << 200 << 4u;
        QTest::newRow("only loopback here") << QList<LocalAddress>{kComputer[0]} << 50 << 5u;
        // With no local address, every row is NoAddress or Unknown, which leaves the conflicts as
        // the main thing compared.
        QTest::newRow("no addresses here") << QList<LocalAddress>{} << 50 << 6u;
        // One interface with two subnets: both must be listed, and either one may make a row
        // reachable.
        QTest::newRow("one interface, two addresses")
            << QList<LocalAddress>{local("eth0", 2, "192.168.1.20", 24), local("eth0", 2, "10.0.5.7", 16)} << 80 << 7u;
    }

    void indexedHintsMatchTheFullRecompute()
    {
        QFETCH(QList<LocalAddress>, computer);
        QFETCH(int, rows);
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        // Each round draws a fresh list from the same generator, twenty lists per data row.
        for (int round = 0; round < 20; ++round) {
            const QList<HintRow> list = drawnRows(random, rows);
            const QList<AddressHint> expected = fullRecompute(list, computer);
            QCOMPARE(addressHints(list, computer), expected);
            // Built the way replies arrive: local addresses first, then one row at a time.
            AddressIndex grown;
            grown.setLocal(computer);
            for (const HintRow &row : list)
                grown.append(row);
            // Checked only after the last append, so a conflict found when a later row arrives
            // must also show on the earlier row it clashes with.
            for (int r = 0; r < list.size(); ++r)
                QCOMPARE(grown.hintOf(r), expected[r]);
        }
    }

    void masks_data()
    {
        QTest::addColumn<QString>("mask");
        QTest::addColumn<int>("prefix"); // -1: refused
        QTest::newRow("/24") << "255.255.255.0" << 24;
        QTest::newRow("/0") << "0.0.0.0" << 0;
        QTest::newRow("/32") << "255.255.255.255" << 32;
        QTest::newRow("/20") << "255.255.240.0" << 20;
        // Set bits that do not run unbroken from the top give no prefix length.
        QTest::newRow("gap") << "255.0.255.0" << -1;
        QTest::newRow("garbage") << "255.255" << -1;
    }

    void masks()
    {
        QFETCH(QString, mask);
        QFETCH(int, prefix);
        // value_or(-1) turns a refused mask into the -1 that the data table uses.
        QCOMPARE(prefixLengthOfMask(mask).value_or(-1), prefix);
        // For an accepted prefix, /0 and /32 included, the subnet text must end in the same number
        // after the slash.
        if (prefix >= 0)
            QCOMPARE(subnetText(QHostAddress(QStringLiteral("192.168.77.200")).toIPv4Address(), prefix).section(u'/', 1),
                     QString::number(prefix));
    }
};

QTEST_MAIN(TestAddressHints)
#include "tst_address_hints.moc"
