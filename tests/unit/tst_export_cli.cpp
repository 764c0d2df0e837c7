// camscout-cli export and adapters, run as a user would. The export
// searches the built-in simulated cameras on loopback (--demo); the test
// suite runs inside a network namespace.
#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The command-line binary is expected in the src folder beside the test binary's folder in the
// build tree.
QString cli()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/camscout-cli");
}

// The exit code and both output streams of one run. code starts at -1 before it is filled.
struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

// Waits up to 30 seconds. A run that is still going is killed so the test cannot hang, and
// whatever it wrote is returned.
Run run(const QStringList &args)
{
    QProcess p;
    p.start(cli(), args);
    if (!p.waitForFinished(30000))
        p.kill();
    return {p.exitCode(), p.readAllStandardOutput(), p.readAllStandardError()};
}

// The lines without their numbers, which depend on arrival order.
QStringList unnumbered(const QByteArray &content)
{
    // Splits on CR LF, drops empty pieces, keeps everything after the first tab and sorts the
    // result. For example, "3\tDask\tCam\t..." becomes "Dask\tCam\t...", so two exports that found
    // the same cameras in a different arrival order compare equal.
    QStringList out;
    for (const QString &line : QString::fromUtf8(content).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts))
        out.append(line.section(u'\t', 1));
    out.sort();
    return out;
}

} // namespace

class TestExportCli : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Without the binary, every test in this class is skipped rather than failed.
        if (!QFile::exists(cli()))
            QSKIP("camscout-cli is not built");
    }

    void exportsToStdoutAndToFile()
    {
        // Repeating --family selects both families, and --wait bounds the search time.
        const Run toStdout = run({"export", "--demo", "--family", "vornap", "--family", "dask", "--wait", "1"});
        QCOMPARE(toStdout.code, 0);
        // Splitting on '\n' leaves each line with its '\r' and a final empty piece after the last
        // CR LF. That is why the pattern ends in \r$ and the loop stops one piece short.
        const QList<QByteArray> lines = toStdout.out.split('\n');
        QVERIFY(toStdout.out.endsWith("\r\n"));
        QVERIFY(lines.size() > 2);
        static const QRegularExpression shape(QStringLiteral("^(\\d+)\\t(Vornap|Dask)\\t[^\\t]*\\t[0-9.]+\\t[0-9A-F:]+\\r$"));
        QStringList labels;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const auto m = shape.match(QString::fromUtf8(lines[i]));
            QVERIFY2(m.hasMatch(), lines[i].constData());
            // Lines are numbered from 1, in the order they are printed.
            QCOMPARE(m.captured(1).toInt(), i + 1);
            labels.append(m.captured(2));
        }
        // The window's order: Sorap rows before Dask rows.
        QCOMPARE(labels.lastIndexOf(QStringLiteral("Vornap")) < labels.indexOf(QStringLiteral("Dask")), true);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ipcam.txt"));
        // When a path is given, nothing goes to stdout, and the file's lines without their numbers
        // must match the stdout run's lines.
        const Run toFile = run({"export", path, "--demo", "--family", "vornap", "--family", "dask", "--wait", "1"});
        QCOMPARE(toFile.code, 0);
        QVERIFY(toFile.out.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(unnumbered(f.readAll()), unnumbered(toStdout.out));
    }

    void exportRefusesBadArguments()
    {
        // Two output paths, or a --wait that is not a number, are usage errors with exit code 2. A
        // path that cannot be written is a run failure with exit code 1, reported on stderr.
        QCOMPARE(run({"export", "a.txt", "b.txt", "--wait", "0"}).code, 2);
        QCOMPARE(run({"export", "--wait", "soon"}).code, 2);
        const Run unwritable = run({"export", "/nonexistent-dir/x.txt", "--wait", "0", "--broadcast", "127.255.255.255"});
        QCOMPARE(unwritable.code, 1);
        QVERIFY(unwritable.err.contains("cannot write"));
    }

    // Only loopback is up here: a search that cannot leave says so in one
    // line and fails, and an existing file is left alone.
    void noInterfaceThatCanBroadcast()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("kept.txt"));
        QFile kept(path);
        QVERIFY(kept.open(QIODevice::WriteOnly));
        kept.write("earlier list\r\n");
        kept.close();
        // scan, export and info each fail with exit code 1 and exactly one line on stderr.
        for (const QStringList &args : {QStringList{"scan", "--wait", "1"}, QStringList{"export", path, "--wait", "1"},
                                        QStringList{"info", "10.0.0.5", "--wait", "5"}}) {
            const Run r = run(args);
            QCOMPARE(r.code, 1);
            QVERIFY2(r.err.count('\n') == 1 && r.err.contains("no network interface that can broadcast"),
                     r.err.constData());
        }
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file written before the run is byte for byte unchanged, so an export whose search
        // cannot leave does not replace an earlier list.
        QCOMPARE(kept.readAll(), QByteArray("earlier list\r\n"));
    }

    // The demo's cameras answer at the loopback address they report, so
    // the actions reach them, by MAC or by that address.
    void demoCamerasAreReachable()
    {
        // Every simulated Vornir row reports a 127.0 address. The model action found by MAC and
        // the info action found by address then reach the same simulated camera, whose MAC is
        // 00:4E:56:10:00:01.
        const Run rows = run({"scan", "--demo", "--json", "--family", "vornir", "--wait", "2"});
        QCOMPARE(rows.code, 0);
        const QJsonArray list = QJsonDocument::fromJson(rows.out).array();
        QVERIFY(!list.isEmpty());
        for (const QJsonValue &row : list)
            QVERIFY2(row["ip"].toString().startsWith(QLatin1String("127.0.")), rows.out.constData());
        const Run model = run({"model", "00:4E:56:10:00:01", "--demo", "--wait", "2"});
        QVERIFY2(model.code == 0, model.err.constData());
        QCOMPARE(model.out, QByteArray("VR-2040\n"));
        const Run info = run({"info", "127.0.1.41", "--demo", "--json", "--wait", "2"});
        QVERIFY2(info.code == 0, info.err.constData());
        QCOMPARE(QJsonDocument::fromJson(info.out).object()["mac"].toString(), QStringLiteral("00:4E:56:10:00:01"));
    }

    void listsAdapters()
    {
        const Run table = run({"adapters"});
        QCOMPARE(table.code, 0);
        // The table output opens with its header, and the JSON output is an array once surrounding
        // whitespace is trimmed.
        QVERIFY(table.out.startsWith("ADAPTER"));
        const Run json = run({"adapters", "--json"});
        QCOMPARE(json.code, 0);
        QVERIFY(json.out.trimmed().startsWith('['));
    }
};

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_export_cli.moc"
