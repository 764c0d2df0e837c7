// The export lines: family labels, MAC text, the exact file bytes, and the
// list order they follow.
#include "camera/ExportList.h"
#include "discovery/DeviceListModel.h"
#include "model/CameraText.h"
#include "support/Fixtures.h"

#include <QtTest>

namespace {

// Builds a record with only family, name, address and MAC set. These are the fields an export line
// prints after its number, in the order label, name, address, MAC.
TDevInfo record(qint32 family, const QString &name, const QString &ip, const QString &mac)
{
    TDevInfo i;
    i.nDevType = family;
    i.szName = name;
    i.szIP = ip;
    i.szMac = mac;
    return i;
}

} // namespace

class TestExport : public QObject {
    Q_OBJECT
private slots:
    void familyLabels_data()
    {
        QTest::addColumn<int>("family");
        QTest::addColumn<QString>("label");
        QTest::newRow("Dask") << int(FamilyDask) << "Dask";
        // Vornut records are labelled Daskel, not with their own family name.
        QTest::newRow("Vornut writes Daskel") << int(FamilyVornut) << "Daskel";
        QTest::newRow("Vornir") << int(FamilyVornir) << "Vornir";
        QTest::newRow("Vornap, not its caption Sorap") << int(FamilyVornap) << "Vornap";
        QTest::newRow("Daskom") << int(FamilyDaskom) << "Daskom";
        QTest::newRow("Daskir without the blank") << int(FamilyDaskir) << "Daskir";
        // Codes outside the known families give an empty label, negative codes included.
        QTest::newRow("unknown code") << 42 << "";
        QTest::newRow("negative code") << -1 << "";
    }

    void familyLabels()
    {
        QFETCH(int, family);
        QFETCH(QString, label);
        QCOMPARE(exportFamilyLabel(family), label);
    }

    void macText_data()
    {
        QTest::addColumn<QString>("mac");
        QTest::addColumn<QString>("exported");
        // Dashes are removed and letters upper-cased, colons are kept, and each blank becomes a 0.
        // For example, "0 1a2b 3c4d5e" becomes 0, 0, 1A2B, 0, 3C4D5E, which is 001A2B03C4D5E.
        QTest::newRow("dashes go") << "00-1a-2b-3c-4d-5e" << "001A2B3C4D5E";
        QTest::newRow("colons stay") << "00:1a:2b:3c:4d:5e" << "00:1A:2B:3C:4D:5E";
        QTest::newRow("blanks become zeros") << "0 1a2b 3c4d5e" << "001A2B03C4D5E";
        QTest::newRow("empty") << "" << "";
    }

    void macText()
    {
        QFETCH(QString, mac);
        QFETCH(QString, exported);
        QCOMPARE(exportMacText(mac), exported);
    }

    void fileBytesMatchFixture()
    {
        // Three rows with three MAC spellings: blanks, dashes and colons. The fixture holds the
        // exact bytes, including each line's number, tab separators and line ends.
        const QList<TDevInfo> rows = {
            record(FamilyVornut, QStringLiteral("Door"), QStringLiteral("192.168.1.61"), QStringLiteral("0050c2 00001")),
            record(FamilyVornir, QStringLiteral("Hall"), QStringLiteral("192.168.1.41"), QStringLiteral("00-4e-56-10-00-01")),
            record(FamilyVornap, QStringLiteral("Shop"), QStringLiteral("192.168.1.51"), QStringLiteral("00:0a:0b:0c:0d:01")),
        };
        QCOMPARE(exportFileContent(rows), rawFixture(QStringLiteral("export/three-rows.txt")));
        // No rows give an empty file, not one holding a blank line.
        QCOMPARE(exportFileContent({}), QByteArray());
    }

    void textInTheCamerasCharacterSet()
    {
        const QList<TDevInfo> rows = {
            record(FamilyDask, QStringLiteral("Café"), QStringLiteral("10.0.0.2"), QStringLiteral("001A2B3C4D01"))};
        // The camera character set decides the name's bytes. Latin-1 writes é as the single byte
        // E9, while UTF-8 writes C3 A9. Either way the line is numbered 1 and ends in CR LF.
        setCameraCharsetForTesting(CameraCharset::Latin1);
        QCOMPARE(exportFileContent(rows), QByteArray("1\tDask\tCaf\xE9\t10.0.0.2\t001A2B3C4D01\r\n"));
        setCameraCharsetForTesting(CameraCharset::Utf8WithLatin1Fallback);
        QCOMPARE(exportFileContent(rows), QByteArray("1\tDask\tCaf\xC3\xA9\t10.0.0.2\t001A2B3C4D01\r\n"));
    }

    void listOrder_data()
    {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("sign");
        // A negative result puts a first, so "Vornut" before "Dask" shows the list runs in
        // descending text order.
        QTest::newRow("descending") << "Vornut" << "Dask" << -1;
        QTest::newRow("ASCII case folds") << "dask" << "DASK" << 0;
        // When one name is the start of the other, the longer one comes first, as descending order
        // gives.
        QTest::newRow("longer goes first") << "Daskom" << "Dask" << -1;
        // A leading blank sorts below every letter, so in descending order " Daskir" comes after
        // "Dask".
        QTest::newRow("leading blank goes last") << " Daskir" << "Dask" << 1;
        // Only ASCII letters fold case: é and É compare unequal.
        QTest::newRow("non-ASCII letters do not fold") << "é" << "É" << -1;
    }

    void listOrder()
    {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, sign);
        const int c = ListViewCompare(a, b);
        // Only the sign is compared, since ListViewCompare may return any magnitude. Swapping the
        // arguments must negate the result exactly.
        QCOMPARE((c > 0) - (c < 0), sign);
        QCOMPARE(ListViewCompare(b, a), -c);
    }

    void recordsFollowTheListOrder()
    {
        // recordsInListOrder returns records sorted by each row's text with ListViewCompare,
        // skipping rows without a record. Here "Vornut", "Sorap", "Sorap", " Daskir" gives u1, p1,
        // p2, d1, and the two equal "Sorap" rows keep the order they were appended in.
        DeviceListModel model(RowForm::Short);
        model.appendRow(QStringLiteral(" Daskir"), {}, std::make_unique<TDevInfo>(record(FamilyDaskir, "d1", "", "")));
        model.appendRow(QStringLiteral("Sorap"), {}, std::make_unique<TDevInfo>(record(FamilyVornap, "p1", "", "")));
        model.appendRow(QStringLiteral("Vornut"), {}, std::make_unique<TDevInfo>(record(FamilyVornut, "u1", "", "")));
        model.appendRow(QStringLiteral("Note"), {}, nullptr); // a row without record is not exported
        model.appendRow(QStringLiteral("Sorap"), {}, std::make_unique<TDevInfo>(record(FamilyVornap, "p2", "", "")));
        QStringList names;
        for (const TDevInfo &i : recordsInListOrder(model))
            names.append(i.szName);
        QCOMPARE(names, (QStringList{"u1", "p1", "p2", "d1"}));
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
