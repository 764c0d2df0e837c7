// What camscout-cli prints: tables aligned by display width, the JSON of
// scan and adapters as the README documents it, rows as they arrive with
// --follow, and failures that are not silent. Runs the program against the
// built-in simulated cameras on loopback (--demo).
#include "cli/TextTable.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/types.h>

namespace {

// Path of the program under test, taken relative to this test binary's own directory: the binary
// must sit one level below the build root, next to its src directory.
QString cli()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/camscout-cli");
}

// Result of one run of the program: the exit code (-1 until set), standard output as raw bytes for
// JSON parsing, and standard error decoded as UTF-8 for text checks.
struct Run {
    int code = -1;
    QByteArray out;
    QString err;
};

// Runs the program with the given arguments and blocks until it exits, killing it after 60 s so a
// hung run cannot stall the suite; both outputs are read only once the process is done.
Run run(const QStringList &args)
{
    QProcess p;
    p.start(cli(), args);
    if (!p.waitForFinished(60000))
        p.kill();
    return {p.exitCode(), p.readAllStandardOutput(), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCliOutput : public QObject {
    Q_OBJECT
private slots:
    void displayWidth_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("width");
        // Each row pairs a string with its expected screen width: a combining mark adds nothing,
        // so Cafe plus U+0301 counts 4 like the precomposed form, while Hangul, Han and fullwidth
        // characters take two columns each (2 Hangul give 4, 5 Han give 10).
        QTest::newRow("ascii") << "Hall" << 4;
        QTest::newRow("latin accent") << "Café" << 4;
        QTest::newRow("combining") << QStringLiteral("Cafe\u0301") << 4;
        QTest::newRow("korean") << "현관" << 4;
        QTest::newRow("chinese") << "大门摄像机" << 10;
        QTest::newRow("fullwidth colon") << "：" << 2;
        QTest::newRow("cyrillic") << "Вход" << 4;
    }

    void displayWidth()
    {
        QFETCH(QString, text);
        QFETCH(int, width);
        QCOMPARE(::displayWidth(text), width);
    }

    void tableColumnsAlignOnScreen()
    {
        // The Korean name is two characters but four columns, so a table padded by character count
        // would shift the IP column on that row.
        const QString table = formatTable({{"NAME", "IP"}, {"현관", "10.0.0.1"}, {"Hall", "10.0.0.2"}});
        // Empty parts are dropped so a trailing newline does not count as a fourth line.
        const QStringList lines = table.split(u'\n', Qt::SkipEmptyParts);
        // Header plus two rows. In the loop below, everything up to the last blank is the first
        // column with its padding: the widest name cell is 4 columns, so the IP column starting
        // after 6 means a two-column gap on every line.
        QCOMPARE(lines.size(), 3);
        // The IP column starts at the same screen column on every line.
        for (const QString &line : lines)
            QCOMPARE(::displayWidth(line.left(line.lastIndexOf(u' ') + 1)), 6);
    }

    void scanJsonAsDocumented()
    {
        // --demo answers from the simulated cameras on loopback, and --wait bounds the scan to 1.5
        // s; at least ten rows must come back in that time.
        const Run r = run({"scan", "--demo", "--json", "--wait", "1.5"});
        QCOMPARE(r.code, 0);
        const QJsonDocument doc = QJsonDocument::fromJson(r.out);
        QVERIFY(doc.isArray());
        const QJsonArray rows = doc.array();
        QVERIFY(rows.size() >= 10);
        QStringList order;
        for (const QJsonValue &v : rows) {
            const QJsonObject o = v.toObject();
            // Every text field must be present as a JSON string, even when empty, while type and
            // port are numbers.
            for (const char *key : {"family", "label", "name", "ip", "mask", "gateway", "dns1", "dns2", "mac",
                                    "version", "sn", "device_id", "ddns_user", "ddns_server"})
                QVERIFY2(o.value(QLatin1String(key)).isString(), key);
            QVERIFY(o.value("type").isDouble());
            QVERIFY(o.value("port").isDouble());
            // dhcp is the one field that may be null; the camera name in the failure message shows
            // which row broke the rule.
            QVERIFY2(o.value("dhcp").isBool() || o.value("dhcp").isNull(), qPrintable(o.value("name").toString()));
            // Labels must come without leading or trailing blanks such as a table would add.
            QCOMPARE(o.value("label").toString(), o.value("label").toString().trimmed());
            order.append(o.value("family").toString());
        }
        // Rows must already be grouped by family in ascending order: only then does a stable sort
        // of the family list leave it unchanged.
        QStringList sorted = order;
        std::stable_sort(sorted.begin(), sorted.end());
        QCOMPARE(order, sorted);
        // A short Dask reply carries no DHCP flag (null); Vornut replies do.
        int nulls = 0;
        // Counts null dhcp values over all rows; the demo must include at least one short reply,
        // and every row of the family checked here must carry a boolean.
        for (const QJsonValue &v : rows) {
            nulls += v["dhcp"].isNull() ? 1 : 0;
            if (v["family"] == QLatin1String("vornut"))
                QVERIFY(v["dhcp"].isBool());
        }
        QVERIFY(nulls > 0);
    }

    void followPrintsOneObjectPerLine()
    {
        // With --follow each row is printed as it arrives instead of one array at the end; limited
        // to one family the demo yields exactly three rows, so three lines, each a complete JSON
        // object.
        const Run r = run({"scan", "--demo", "--json", "--follow", "--family", "vornut", "--wait", "1"});
        QCOMPARE(r.code, 0);
        const QList<QByteArray> lines = r.out.trimmed().split('\n');
        QCOMPARE(lines.size(), 3);
        for (const QByteArray &line : lines)
            QVERIFY2(QJsonDocument::fromJson(line).isObject(), line.constData());
    }

    void adaptersJsonNamesTheInterface()
    {
        // No --demo here: the real adapters are listed, so any number of rows, none included,
        // passes as long as each names its interface under ifname and has no description field.
        const Run r = run({"adapters", "--json"});
        QCOMPARE(r.code, 0);
        const QJsonArray rows = QJsonDocument::fromJson(r.out).array();
        for (const QJsonValue &v : rows) {
            QVERIFY(v["ifname"].isString());
            QVERIFY(!v.toObject().contains("description"));
        }
    }

    void ctrlCPrintsWhatWasFound()
    {
        QProcess p;
        // A 120 s wait keeps the scan running far beyond the 3 s pause, so only the interrupt can
        // end it.
        p.start(cli(), {"scan", "--demo", "--family", "vornut", "--wait", "120"});
        QVERIFY(p.waitForStarted());
        QTest::qWait(3000);
        ::kill(pid_t(p.processId()), SIGINT);
        // An interrupted scan must still end normally with exit code 130 and print the rows found
        // so far, including the hall camera's row.
        QVERIFY(p.waitForFinished(20000));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 130);
        QVERIFY(p.readAllStandardOutput().contains("Vornut Hall"));
    }

    void emptyScanSaysWhatToCheck()
    {
        // Nobody answers on loopback without the demo cameras.
        const Run r = run({"scan", "--broadcast", "127.255.255.255", "--wait", "0.5"});
        // Finding nothing is not an error: exit code 0, but standard error must begin with a
        // message naming the wait time and list the ports that were searched.
        QCOMPARE(r.code, 0);
        QVERIFY2(r.err.startsWith(QLatin1String("camscout-cli scan: no camera answered within 0.5 s;")), qPrintable(r.err));
        QVERIFY(r.err.contains(QLatin1String("10000, 9999, 8600, 12222, 10111 and 7999")));
    }

    void failedSendIsNotSilent()
    {
        // An address nothing can be sent to from this namespace.
        const Run r = run({"scan", "--broadcast", "10.99.99.255", "--wait", "0.5", "--family", "dask"});
        // A search that cannot be sent is an error: exit code 1 and a message naming the family
        // whose search failed.
        QCOMPARE(r.code, 1);
        QVERIFY2(r.err.contains(QLatin1String("camscout-cli scan: dask: the search could not be sent")), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestCliOutput)
#include "tst_cli_output.moc"
