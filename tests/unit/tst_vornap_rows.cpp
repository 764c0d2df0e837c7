// How Vornap replies enter the device list: the search reply through the
// shared merge with the family's rules, the query replies through their own
// row updates and the deviceRecordChanged notification. Datagrams are handed
// to the searcher's endpoint directly; nothing is sent.
#include "discovery/vornap/VornapCodec.h"
#include "discovery/vornap/VornapSearcher.h"
#include "model/CameraText.h"
#include "platform/UdpEndpoint.h"
#include "support/SampleCameras.h"

#include <QSignalSpy>
#include <QTest>

using namespace vornap;

namespace {

// Query-reply values used by the tests below; pppoePwd and fmtMac keep their defaults.
OtherParams other()
{
    OtherParams o;
    o.acc = QStringLiteral("ACC001");
    o.ddnsServer = QStringLiteral("ddns.example.net");
    o.ddnsUser = QStringLiteral("hall71");
    o.ddnsPwd = QStringLiteral("hallpass");
    o.ddnsHost = QStringLiteral("hall71.ddns.example.net");
    o.multiIP = QStringLiteral("239.1.1.71");
    o.resolution = 2;
    o.loginInterval = 60;
    return o;
}

// Collects the text of every column of one row so that a whole row can be compared at once.
QStringList rowTexts(const DeviceListModel &m, int row)
{
    QStringList out;
    for (int c = 0; c < m.columnCount(); ++c)
        out << m.text(row, c);
    return out;
}

// A list of one form with a Vornap searcher on it.
struct Fixture {
    // Members are built in declaration order, so the list exists before the searcher that takes
    // its address, and the searcher before the spy that watches it.
    explicit Fixture(RowForm form) : list(form), searcher(&list, kLocalPort), spy(&searcher, &TMYSearchVornap::deviceRecordChanged)
    {
    }
    // As if the datagram had arrived on the searcher's port.
    void deliver(const QByteArray &datagram)
    {
        // acquire returns the one endpoint for the port, the same one the searcher uses, so
        // emitting its signal reaches the searcher's handler without a socket; the tests check the
        // list right after this call, so they depend on that handler running inside the emit. The
        // last argument is interface index 0.
        emit UdpEndpoint::acquire(kLocalPort)->datagramReceived(datagram, QHostAddress::LocalHost, kCameraPort, 0);
    }
    // Status 0 is a reply the parser accepts; the dropped-datagram test passes 1.
    void search(const TDevInfo &d, quint16 status = 0) { deliver(buildSearchReply(d, status)); }

    DeviceListModel list;
    TMYSearchVornap searcher;
    QSignalSpy spy;
};

} // namespace

class TestVornapRows : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback); }

    void newRowAndUnchangedReply()
    {
        // The short form has three columns: caption, name, address.
        Fixture f(RowForm::Short);
        f.search(vornapHall());
        QCOMPARE(f.list.rowCount(), 1);
        QCOMPARE(rowTexts(f.list, 0), (QStringList{"Sorap", "Sorap Hall", "192.168.1.71"}));
        // A new row starts with a count of 10.
        QCOMPARE(f.list.record(0)->nCnt, 10);
        QCOMPARE(f.list.record(0)->szSN, QStringLiteral("0123456789ABCD"));

        f.list.setText(0, 1, QStringLiteral("kept"));
        f.search(vornapHall());
        QCOMPARE(f.list.rowCount(), 1);
        // An unchanged reply only sets the count to 5; the edited caption text stays and nothing
        // is notified.
        QCOMPARE(f.list.record(0)->nCnt, 5);
        QCOMPARE(f.list.text(0, 1), QStringLiteral("kept"));
        QCOMPARE(f.spy.count(), 0);
    }

    void droppedDatagramsAddNothing()
    {
        Fixture f(RowForm::Short);
        f.search(vornapHall(), 1);
        QByteArray tooLong = buildSearchReply(vornapHall(), 0);
        // One byte more than the receive buffer, padded with zeros after the reply.
        tooLong.append(QByteArray(kReceiveBuffer + 1 - tooLong.size(), '\0'));
        f.deliver(tooLong);
        f.deliver(buildSearchRequest());
        f.deliver(QByteArray::fromHex("10"));
        QCOMPARE(f.list.rowCount(), 0);

        // The largest datagram the buffer holds still counts.
        f.deliver(tooLong.left(kReceiveBuffer));
        // Exactly kReceiveBuffer bytes are accepted, and the zero padding after the reply does no
        // harm.
        QCOMPARE(f.list.rowCount(), 1);
    }

    void changedReplyShortForm()
    {
        Fixture f(RowForm::Short);
        f.search(vornapHall());
        f.list.setText(0, 0, QStringLiteral("caption"));
        TDevInfo moved = vornapHall();
        moved.szIP = QStringLiteral("10.1.2.3");
        moved.szName = QStringLiteral("Moved");
        f.search(moved);
        // The edited caption in column 0 survives, while name and address are rewritten from the
        // reply.
        QCOMPARE(rowTexts(f.list, 0), (QStringList{"caption", "Moved", "10.1.2.3"}));
        // A changed reply resets the count to 10, as for a new row.
        QCOMPARE(f.list.record(0)->nCnt, 10);
        QCOMPARE(f.list.record(0)->szIP, QStringLiteral("10.1.2.3"));
    }

    void changedReplyLongFormKeepsQueryColumns()
    {
        Fixture f(RowForm::Long);
        f.search(vornapHall());
        // Columns 4, 5 and 8 are filled by the query replies and column 0 is the caption; a search
        // reply must leave all four alone.
        for (int c : {0, 4, 5, 8})
            f.list.setText(0, c, QStringLiteral("kept%1").arg(c));
        TDevInfo moved = vornapHall();
        moved.szIP = QStringLiteral("10.1.2.3");
        moved.Port = 8080;
        moved.szSubMask = QStringLiteral("255.0.0.0");
        moved.szGateway = QStringLiteral("10.0.0.1");
        f.search(moved);
        // Columns: caption, name, address, port, DDNS user, version, mask, gateway, DDNS server,
        // MAC.
        QCOMPARE(rowTexts(f.list, 0),
                 (QStringList{"kept0", "Sorap Hall", "10.1.2.3", "8080", "kept4", "kept5", "255.0.0.0", "10.0.0.1",
                              "kept8", "00:1A:2B:3C:4D:5E"}));
    }

    // DHCP decides a change in the short form only.
    void dhcpChange_data()
    {
        QTest::addColumn<bool>("longForm");
        QTest::addColumn<int>("ipAss");
        QTest::addColumn<int>("count");
        QTest::newRow("short form replaces") << false << 1 << 10;
        QTest::newRow("long form matches") << true << 0 << 5;
    }
    void dhcpChange()
    {
        QFETCH(bool, longForm);
        QFETCH(int, ipAss);
        QFETCH(int, count);
        // Short form: an IpAss change counts as a change, so the record is replaced (IpAss 1,
        // count 10). Long form: it counts as a match, so only the count is renewed (IpAss 0, count
        // 5).
        Fixture f(longForm ? RowForm::Long : RowForm::Short);
        f.search(vornapHall());
        TDevInfo dhcp = vornapHall();
        dhcp.IpAss = 1;
        f.search(dhcp);
        QCOMPARE(int(f.list.record(0)->IpAss), ipAss);
        QCOMPARE(f.list.record(0)->nCnt, count);
    }

    void otherParamsUpdateRecord_data()
    {
        QTest::addColumn<bool>("longForm");
        QTest::newRow("short") << false;
        QTest::newRow("long") << true;
    }
    void otherParamsUpdateRecord()
    {
        QFETCH(bool, longForm);
        Fixture f(longForm ? RowForm::Long : RowForm::Short);
        f.search(vornapHall());
        const QStringList before = rowTexts(f.list, 0);

        // The block of the reply carries other addresses: they are not taken.
        TDevInfo elsewhere = vornapHall();
        elsewhere.szIP = QStringLiteral("10.9.9.9");
        elsewhere.Port = 1;
        // The reply is matched to the row by its block, yet the address and port it carries must
        // not reach the record.
        f.deliver(buildOtherParamsReply(elsewhere, other()));
        QCOMPARE(f.spy.count(), 1);
        const PTDevInfo rec = f.list.record(0);
        // The notice carries the very record held by the list.
        QCOMPARE(f.spy.at(0).at(0).value<PTDevInfo>(), rec);
        QCOMPARE(rec->szDDnsUser, QStringLiteral("hall71"));
        QCOMPARE(rec->szDDnsPwd, QStringLiteral("hallpass"));
        QCOMPARE(rec->szDDnsHost, QStringLiteral("hall71.ddns.example.net"));
        QCOMPARE(rec->szAcc, QStringLiteral("ACC001"));
        QCOMPARE(rec->nResolution, 2);
        QCOMPARE(rec->nLoginDDNSInterval, 60);
        QCOMPARE(rec->szIP, QStringLiteral("192.168.1.71"));
        QCOMPARE(rec->Port, quint16(80));
        QCOMPARE(rec->szName, QStringLiteral("Sorap Hall"));
        // A changed query answer sets the count to 10.
        QCOMPARE(rec->nCnt, 10);

        QStringList expected = before;
        if (longForm) {
            expected[4] = QStringLiteral("hall71");
            // Only the long form shows these values: column 4 for the DDNS user and column 8 for
            // the DDNS server.
            expected[8] = QStringLiteral("ddns.example.net");
        }
        QCOMPARE(rowTexts(f.list, 0), expected);

        // The same answer again only renews the count.
        rec->nCnt = 3;
        f.deliver(buildOtherParamsReply(vornapHall(), other()));
        QCOMPARE(rec->nCnt, 10);
        // Nothing changed, so no second notice.
        QCOMPARE(f.spy.count(), 1);
    }

    // Which version answers notify, and what they rewrite.
    void versionReplies_data()
    {
        QTest::addColumn<bool>("longForm");
        QTest::addColumn<bool>("web");
        QTest::addColumn<int>("notices");
        QTest::addColumn<int>("rewrittenColumn"); // -1: no text changes
        // Software version: always a notice, and in the long form a rewrite of column 5.
        QTest::newRow("software, short") << false << false << 1 << -1;
        QTest::newRow("software, long") << true << false << 1 << 5;
        QTest::newRow("web, short") << false << true << 1 << -1;
        // In the long form, a web version answer neither notifies nor changes any text.
        QTest::newRow("web, long") << true << true << 0 << -1;
    }
    void versionReplies()
    {
        QFETCH(bool, longForm);
        QFETCH(bool, web);
        QFETCH(int, notices);
        QFETCH(int, rewrittenColumn);
        Fixture f(longForm ? RowForm::Long : RowForm::Short);
        f.search(vornapHall());
        // Set to 9 so that the 5 checked below can only come from the version reply.
        f.list.record(0)->nCnt = 9;
        const QStringList before = rowTexts(f.list, 0);
        const quint16 code = web ? kReplyWebUIVersion : kReplySoftVersion;

        f.deliver(buildVersionReply(code, vornapHall(), QStringLiteral("V3.2.1.18")));
        const PTDevInfo rec = f.list.record(0);
        QCOMPARE(web ? rec->szPwd : rec->szVersion, QStringLiteral("V3.2.1.18"));
        QCOMPARE(rec->nCnt, 5);
        QCOMPARE(f.spy.count(), notices);
        QStringList expected = before;
        if (rewrittenColumn >= 0)
            expected[rewrittenColumn] = QStringLiteral("V3.2.1.18");
        QCOMPARE(rowTexts(f.list, 0), expected);

        // Unchanged: the count only.
        rec->nCnt = 2;
        f.deliver(buildVersionReply(code, vornapHall(), QStringLiteral("V3.2.1.18")));
        // An unchanged version resets the count to 5 and sends no further notice.
        QCOMPARE(rec->nCnt, 5);
        QCOMPARE(f.spy.count(), notices);
    }

    void queryRepliesNeverAddRows()
    {
        // Query replies update only rows this searcher added; they never add rows of their own.
        Fixture f(RowForm::Short);
        // A row of another family with the same MAC text is not touched.
        auto dask = std::make_unique<TDevInfo>(vornapHall());
        dask->nDevType = FamilyDask;
        dask->nCnt = 1;
        f.list.appendRow(QStringLiteral("Dask"), {}, std::move(dask));
        f.deliver(buildOtherParamsReply(vornapHall(), other()));
        f.deliver(buildVersionReply(kReplySoftVersion, vornapHall(), QStringLiteral("V1")));
        f.deliver(buildVersionReply(kReplyWebUIVersion, vornapHall(), QStringLiteral("W1")));
        QCOMPARE(f.list.rowCount(), 1);
        QCOMPARE(f.list.record(0)->nCnt, 1);
        QVERIFY(f.list.record(0)->szDDnsUser.isEmpty());
        QCOMPARE(f.spy.count(), 0);
    }

    void everyRowOfTheMacIsUpdated()
    {
        Fixture f(RowForm::Short);
        f.search(vornapHall());
        f.list.appendRow(QStringLiteral("Sorap"), {}, std::make_unique<TDevInfo>(vornapHall()));
        f.deliver(buildVersionReply(kReplySoftVersion, vornapHall(), QStringLiteral("V2")));
        // Each row of the MAC is updated and notified once.
        QCOMPARE(f.spy.count(), 2);
        QCOMPARE(f.list.record(0)->szVersion, QStringLiteral("V2"));
        QCOMPARE(f.list.record(1)->szVersion, QStringLiteral("V2"));
    }

    void receiverMayClearTheList()
    {
        Fixture f(RowForm::Long);
        f.search(vornapHall());
        f.list.appendRow(QStringLiteral("Sorap"), {}, std::make_unique<TDevInfo>(vornapHall()));
        // The receiver empties the list while handling the first of the two notices.
        connect(&f.searcher, &TMYSearchVornap::deviceRecordChanged, &f.list, [&f] { f.list.clear(); });
        f.deliver(buildOtherParamsReply(vornapHall(), other()));
        // The second row is gone, so only one notice is sent and no row is left.
        QCOMPARE(f.spy.count(), 1);
        QCOMPARE(f.list.rowCount(), 0);
    }
};

QTEST_GUILESS_MAIN(TestVornapRows)
#include "tst_vornap_rows.moc"
