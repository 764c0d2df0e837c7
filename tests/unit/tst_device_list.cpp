// The device list: row merge by family and MAC text, change tests, the
// rewritten texts of each row form, and the lifetime countdown.
#include "discovery/DeviceListModel.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// These are the rules every test merges with: a new row gets 7 cycles, an unchanged reply 8 and a
// changed one 5, and only the IP and name decide whether a reply is a change.
RowRules testRules(qint32 devType = 2)
{
    RowRules r;
    r.devType = devType;
    r.captionLong = QStringLiteral("Long");
    // The short caption starts with a space, and column 0 shows it exactly as given.
    r.captionShort = QStringLiteral(" Short");
    r.lifeMatched = 8;
    r.lifeReplaced = 5;
    r.lifeNew = 7;
    r.changeTestLong = {DevField::szIP, DevField::szName};
    r.changeTestShort = {DevField::szIP, DevField::szName};
    return r;
}

// Builds one camera reply with port 80 and version v1 fixed, so tests vary only the MAC, address,
// name and family.
TDevInfo camera(const QString &mac, const QString &ip, const QString &name = QStringLiteral("cam"), qint32 type = 2)
{
    TDevInfo i;
    i.nDevType = type;
    i.szMac = mac;
    i.szIP = ip;
    i.szName = name;
    i.Port = 80;
    i.szVersion = QStringLiteral("v1");
    return i;
}

} // namespace

class DeviceListTest : public QObject {
    Q_OBJECT
private slots:
    void newRowsInBothForms()
    {
        DeviceListModel shortList(RowForm::Short);
        shortList.merge(testRules(), camera("AA", "10.0.0.1"));
        // The short form has three columns: caption, name and address.
        QCOMPARE(shortList.columnCount(), 3);
        QCOMPARE(shortList.text(0, 0), QStringLiteral(" Short"));
        QCOMPARE(shortList.text(0, 1), QStringLiteral("cam"));
        QCOMPARE(shortList.text(0, 2), QStringLiteral("10.0.0.1"));
        // A new row starts its countdown at lifeNew.
        QCOMPARE(shortList.record(0)->nCnt, 7);

        DeviceListModel longList(RowForm::Long);
        TDevInfo c = camera("AA", "10.0.0.1");
        c.szDDnsUser = QStringLiteral("user1");
        c.szSubMask = QStringLiteral("255.0.0.0");
        c.szGateway = QStringLiteral("10.0.0.254");
        c.szDnsServer = QStringLiteral("10.0.0.53");
        longList.merge(testRules(), c);
        // The long form has ten columns, from caption, name, address and port through DDNS user,
        // version and network settings, to the MAC last.
        QCOMPARE(longList.columnCount(), 10);
        const QStringList expected = {"Long", "cam", "10.0.0.1", "80", "user1", "v1", "255.0.0.0",
                                      "10.0.0.254", "10.0.0.53", "AA"};
        for (int col = 0; col < expected.size(); ++col)
            QCOMPARE(longList.text(0, col), expected[col]);
    }

    void unchangedReplyOnlySetsLifetime()
    {
        DeviceListModel list(RowForm::Short);
        list.merge(testRules(), camera("AA", "10.0.0.1"));
        // This edited text shows whether a later merge rewrites the row's texts.
        list.setText(0, 1, QStringLiteral("edited"));
        TDevInfo again = camera("AA", "10.0.0.1");
        // The version is not among the change-test fields, so this reply counts as unchanged.
        again.szVersion = QStringLiteral("v2"); // not a change-test field
        QSignalSpy changed(&list, &DeviceListModel::dataChanged);
        list.merge(testRules(), again);
        QCOMPARE(list.rowCount(), 1);
        // An unchanged reply only sets the count to lifeMatched (8).
        QCOMPARE(list.record(0)->nCnt, 8);
        QCOMPARE(list.record(0)->szVersion, QStringLiteral("v1")); // record left as it was
        QCOMPARE(list.text(0, 1), QStringLiteral("edited"));     // texts left as they were
        QCOMPARE(changed.count(), 0);
    }

    void changedReplyReplacesRecordInPlace()
    {
        DeviceListModel list(RowForm::Short);
        list.merge(testRules(), camera("AA", "10.0.0.1"));
        // The pointer is kept to prove that the record is replaced in place, not swapped for a new
        // object.
        const PTDevInfo before = list.record(0);
        list.merge(testRules(), camera("AA", "10.0.0.9", "moved"));
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.record(0), before); // the row keeps its record object
        QCOMPARE(list.record(0)->szIP, QStringLiteral("10.0.0.9"));
        // A changed reply sets the count to lifeReplaced (5), not lifeNew.
        QCOMPARE(list.record(0)->nCnt, 5);
        QCOMPARE(list.text(0, 1), QStringLiteral("moved"));
        QCOMPARE(list.text(0, 2), QStringLiteral("10.0.0.9"));
    }

    void onlyListedColumnsAreRewritten()
    {
        RowRules rules = testRules();
        // On a change only the listed columns are rewritten: the name column 1 keeps "old" while
        // the record already holds "new".
        rules.rewrittenShort = {2}; // only the address
        DeviceListModel list(RowForm::Short);
        list.merge(rules, camera("AA", "10.0.0.1", "old"));
        list.merge(rules, camera("AA", "10.0.0.2", "new"));
        QCOMPARE(list.text(0, 1), QStringLiteral("old"));
        QCOMPARE(list.text(0, 2), QStringLiteral("10.0.0.2"));
        QCOMPARE(list.record(0)->szName, QStringLiteral("new"));
    }

    void rowsAreKeyedByFamilyAndExactMac()
    {
        DeviceListModel list(RowForm::Short);
        list.merge(testRules(2), camera("AA", "10.0.0.1"));
        // Rows are keyed by family (devType) and MAC text, so the same MAC in another family gets
        // its own row.
        list.merge(testRules(3), camera("AA", "10.0.0.1", "cam", 3)); // same camera, other family
        // MAC text is compared case-sensitively, so "aa" does not match "AA".
        list.merge(testRules(2), camera("aa", "10.0.0.1"));          // case differs: other row
        QCOMPARE(list.rowCount(), 3);
        // rowsOf returns the indexes of every row with that family and MAC.
        QCOMPARE(list.rowsOf(2, QStringLiteral("AA")), QList<int>{0});
        QCOMPARE(list.rowsOf(3, QStringLiteral("AA")), QList<int>{1});
    }

    void replyUpdatesEveryMatchingRowAndSkipsRowsWithoutRecord()
    {
        DeviceListModel list(RowForm::Short);
        // A row with a null record is never matched by merge and is skipped by ageRows.
        list.appendRow(QStringLiteral("foreign"), {QStringLiteral("x")}, nullptr);
        list.appendRow(QStringLiteral("Long"), {}, std::make_unique<TDevInfo>(camera("AA", "1.1.1.1")));
        list.appendRow(QStringLiteral("Long"), {}, std::make_unique<TDevInfo>(camera("AA", "2.2.2.2")));
        // One reply updates every row whose record matches, here both rows at index 1 and 2.
        list.merge(testRules(), camera("AA", "3.3.3.3"));
        QCOMPARE(list.rowCount(), 3);
        QCOMPARE(list.record(0), nullptr);
        QCOMPARE(list.record(1)->szIP, QStringLiteral("3.3.3.3"));
        QCOMPARE(list.record(2)->szIP, QStringLiteral("3.3.3.3"));
        list.ageRows(); // the foreign row has no count and stays
        QCOMPARE(list.text(0, 0), QStringLiteral("foreign"));
    }

    void rowsAgeOutAfterTheirLifetime()
    {
        DeviceListModel list(RowForm::Short);
        // Traced: the count starts at 7 and each ageRows takes one off, so the row survives six
        // calls and is gone after the seventh.
        list.merge(testRules(), camera("AA", "10.0.0.1")); // 7 cycles
        TDevInfo zero = camera("BB", "10.0.0.2");
        // A record with count 0 is never aged out.
        list.appendRow(QStringLiteral("x"), {}, std::make_unique<TDevInfo>(zero)); // count 0: never aged out
        for (int tick = 1; tick < 7; ++tick) {
            list.ageRows();
            QCOMPARE(list.rowsOf(2, QStringLiteral("AA")).size(), 1);
        }
        list.ageRows();
        QVERIFY(list.rowsOf(2, QStringLiteral("AA")).isEmpty());
        QCOMPARE(list.rowsOf(2, QStringLiteral("BB")).size(), 1);
    }

    void answeringInTimeKeepsTheRow()
    {
        DeviceListModel list(RowForm::Short);
        // Each merge sets the count back to lifeMatched (8) before one ageRows takes it to 7, so
        // the row never runs out.
        for (int tick = 0; tick < 20; ++tick) {
            list.merge(testRules(), camera("AA", "10.0.0.1"));
            list.ageRows();
        }
        QCOMPARE(list.rowCount(), 1);
    }

    void clearThenNewRows()
    {
        DeviceListModel list(RowForm::Long);
        list.merge(testRules(), camera("AA", "10.0.0.1"));
        // clear drops every row, and a following merge builds the row anew with its caption.
        list.clear();
        QCOMPARE(list.rowCount(), 0);
        list.merge(testRules(), camera("AA", "10.0.0.1"));
        QCOMPARE(list.rowCount(), 1);
        QCOMPARE(list.text(0, 0), QStringLiteral("Long"));
    }

    void headerTextsTellViewsOnlyWhenTheyChange()
    {
        DeviceListModel list(RowForm::Short);
        QSignalSpy headers(&list, &DeviceListModel::headerDataChanged);
        const QStringList first = {"Type", "Name", "Address"};
        list.setHeaderTexts(first);
        // Setting the same texts again sends no headerDataChanged, so views are told only of a
        // real change.
        list.setHeaderTexts(first); // the same language applied again
        QCOMPARE(headers.count(), 1);
        list.setHeaderTexts({"Typ", "Name", "Adresse"});
        QCOMPARE(headers.count(), 2);
        QCOMPARE(list.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Adresse"));
    }

    void thousandRowsMergeQuickly()
    {
        // Not a timing assertion: a thousand cameras answering a cycle must
        // simply work and keep one row each.
        DeviceListModel list(RowForm::Short);
        for (int round = 0; round < 2; ++round)
            for (int i = 0; i < 1000; ++i)
                list.merge(testRules(), camera(QString::number(i), QStringLiteral("10.0.%1.%2").arg(i / 250).arg(i % 250)));
        QCOMPARE(list.rowCount(), 1000);
    }
};

QTEST_GUILESS_MAIN(DeviceListTest)
#include "tst_device_list.moc"
