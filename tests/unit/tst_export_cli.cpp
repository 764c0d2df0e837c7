// camscout-cli export and adapters, run as a user would. The export
// searches the built-in simulated cameras on loopback (--demo); the test
// suite runs inside a network namespace.
#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QString cli()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/camscout-cli");
}

struct Run {
    int code = -1;
    QByteArray out;
    QByteArray err;
};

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
        if (!QFile::exists(cli()))
            QSKIP("camscout-cli is not built");
    }

    void exportsToStdoutAndToFile()
    {
        const Run toStdout = run({"export", "--demo", "--family", "vornap", "--family", "dask", "--wait", "1"});
        QCOMPARE(toStdout.code, 0);
        const QList<QByteArray> lines = toStdout.out.split('\n');
        QVERIFY(toStdout.out.endsWith("\r\n"));
        QVERIFY(lines.size() > 2);
        static const QRegularExpression shape(QStringLiteral("^(\\d+)\\t(Vornap|Dask)\\t[^\\t]*\\t[0-9.]+\\t[0-9A-F:]+\\r$"));
        QStringList labels;
        for (int i = 0; i + 1 < lines.size(); ++i) {
            const auto m = shape.match(QString::fromUtf8(lines[i]));
            QVERIFY2(m.hasMatch(), lines[i].constData());
            QCOMPARE(m.captured(1).toInt(), i + 1);
            labels.append(m.captured(2));
        }
        // The window's order: Sorap rows before Dask rows.
        QCOMPARE(labels.lastIndexOf(QStringLiteral("Vornap")) < labels.indexOf(QStringLiteral("Dask")), true);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("ipcam.txt"));
        const Run toFile = run({"export", path, "--demo", "--family", "vornap", "--family", "dask", "--wait", "1"});
        QCOMPARE(toFile.code, 0);
        QVERIFY(toFile.out.isEmpty());
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(unnumbered(f.readAll()), unnumbered(toStdout.out));
    }

    void exportRefusesBadArguments()
    {
        QCOMPARE(run({"export", "a.txt", "b.txt", "--wait", "0"}).code, 2);
        QCOMPARE(run({"export", "--wait", "soon"}).code, 2);
        const Run unwritable = run({"export", "/nonexistent-dir/x.txt", "--wait", "0"});
        QCOMPARE(unwritable.code, 1);
        QVERIFY(unwritable.err.contains("cannot write"));
    }

    void listsAdapters()
    {
        const Run table = run({"adapters"});
        QCOMPARE(table.code, 0);
        QVERIFY(table.out.startsWith("ADAPTER"));
        const Run json = run({"adapters", "--json"});
        QCOMPARE(json.code, 0);
        QVERIFY(json.out.trimmed().startsWith('['));
    }
};

QTEST_GUILESS_MAIN(TestExportCli)
#include "tst_export_cli.moc"
