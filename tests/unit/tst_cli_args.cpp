// The command line's conventions, run as a user would: exit codes (0 done,
// 1 refused or failed, 2 invalid input or not found), errors on stderr
// prefixed with the subcommand, help per subcommand, --version everywhere.
// Every case here fails before anything is searched or sent.
#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace {

// Builds a program's path from this test binary's own directory: the programs sit in ../src next
// to it.
QString program(const char *name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/../src/") + QLatin1String(name);
}

// What one run leaves: the exit code and both output streams, decoded as UTF-8.
struct Run {
    int code = -1;
    QString out;
    QString err;
};

// Starts the program, feeds it input, waits up to 30 s and kills it if it has not finished. The
// exit code and output are read in either case.
Run run(const char *name, const QStringList &args, const QByteArray &input = {})
{
    QProcess p;
    p.start(program(name), args);
    p.write(input);
    // Closing stdin gives a program that reads its input an end of file; otherwise it would wait
    // for more until the time limit.
    p.closeWriteChannel();
    if (!p.waitForFinished(30000))
        p.kill();
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}

} // namespace

class TestCliArgs : public QObject {
    Q_OBJECT
private slots:
    // Every case needs the command-line program; if it is not built, the whole class is skipped
    // instead of failing.
    void initTestCase()
    {
        if (!QFile::exists(program("camscout-cli")))
            QSKIP("camscout-cli is not built");
    }

    // Each row is an argument list that must be refused with exit code 2, nothing on stdout, and
    // stderr starting with the given text. Only the start is compared, so a message may go on
    // after it.
    void refusals_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("stderrStart");

        // With no command at all, the usage text goes to stderr and counts as a refusal, not as
        // help.
        QTest::newRow("no command") << QStringList{} << "usage: camscout-cli COMMAND";
        QTest::newRow("unknown command") << QStringList{"scna"} << "camscout-cli: unknown command \"scna\"";
        // Errors name the subcommand after the program name, here "help", so a user can tell which
        // command refused.
        QTest::newRow("help unknown") << QStringList{"help", "scna"} << "camscout-cli help: unknown command \"scna\"";
        // The option in the message is shown without its leading dashes.
        QTest::newRow("unknown option") << QStringList{"scan", "--jsno"} << "camscout-cli scan: unknown option 'jsno'";
        QTest::newRow("scan extra argument") << QStringList{"scan", "now"} << "camscout-cli scan: unexpected argument \"now\"";
        QTest::newRow("adapters extra argument") << QStringList{"adapters", "x"} << "camscout-cli adapters: unexpected argument";
        QTest::newRow("export two files") << QStringList{"export", "a", "b"} << "camscout-cli export: unexpected argument \"b\"";
        QTest::newRow("set without MAC") << QStringList{"set"} << "camscout-cli set: missing argument";
        QTest::newRow("missing value") << QStringList{"scan", "--wait"} << "camscout-cli scan: missing value after '--wait'";

        // --wait refuses nan, inf, exponent notation and negative numbers. 3601 is refused too
        // (the "wait too long" row), so the accepted range ends below that.
        QTest::newRow("wait nan") << QStringList{"scan", "--wait", "nan"} << "camscout-cli scan: --wait takes";
        QTest::newRow("wait inf") << QStringList{"scan", "--wait", "inf"} << "camscout-cli scan: --wait takes";
        QTest::newRow("wait exponent") << QStringList{"scan", "--wait", "1e3"} << "camscout-cli scan: --wait takes";
        QTest::newRow("wait negative") << QStringList{"scan", "--wait", "-1"} << "camscout-cli scan: --wait takes";
        QTest::newRow("wait too long") << QStringList{"export", "--wait", "3601"} << "camscout-cli export: --wait takes";
        // An IPv4 address must be four plain decimal parts. The short form 127.1, hex 0x7f and the
        // leading zero in 01 are each refused, although some system parsers accept them.
        QTest::newRow("broadcast short form") << QStringList{"scan", "--broadcast", "127.1"}
                                              << "camscout-cli scan: --broadcast: \"127.1\" is not a dotted IPv4 address";
        QTest::newRow("broadcast hex") << QStringList{"scan", "--broadcast", "0x7f.0.0.1"} << "camscout-cli scan: --broadcast:";
        QTest::newRow("broadcast leading zero") << QStringList{"scan", "--broadcast", "127.0.0.01"} << "camscout-cli scan: --broadcast:";
        // The row relies on no interface named nosuch0 existing on the test machine.
        QTest::newRow("interface unknown") << QStringList{"scan", "--interface", "nosuch0"}
                                           << "camscout-cli scan: --interface: no interface named \"nosuch0\"";
        QTest::newRow("family unknown") << QStringList{"scan", "--family", "sony"} << "camscout-cli scan: unknown family \"sony\"";

        // A MAC needs six hex pairs with one kind of separator throughout. Twelve hex digits with
        // no separator, as in the rows from "nothing to change" on, also count.
        QTest::newRow("MAC too short") << QStringList{"set", "00:1A:2B:3C:4D:5", "--ip", "10.0.0.2"}
                                       << "camscout-cli set: \"00:1A:2B:3C:4D:5\" is neither a MAC address";
        QTest::newRow("MAC mixed separators") << QStringList{"set", "00:1A-2B:3C:4D:5E", "--ip", "10.0.0.2"}
                                              << "camscout-cli set: \"00:1A-2B:3C:4D:5E\" is neither a MAC address";
        QTest::newRow("MAC not hex") << QStringList{"set", "00:1A:2B:3C:4D:5G", "--ip", "10.0.0.2"}
                                     << "camscout-cli set: \"00:1A:2B:3C:4D:5G\" is neither a MAC address";
        QTest::newRow("address short form") << QStringList{"info", "10.1"} << "camscout-cli info: \"10.1\" is neither";
        QTest::newRow("address out of range") << QStringList{"set", "10.0.0.256", "--ip", "10.0.0.2"}
                                              << "camscout-cli set: \"10.0.0.256\" is neither";
        // A set command that names a camera but changes nothing is refused before anything is
        // sent.
        QTest::newRow("nothing to change") << QStringList{"set", "001A2B3C4D5E"} << "camscout-cli set: nothing to change";
        // --one-key cannot be combined with an explicit --ip.
        QTest::newRow("one-key with an address") << QStringList{"set", "001A2B3C4D5E", "--one-key", "--ip", "10.0.0.2"}
                                                 << "camscout-cli set: --one-key changes the address itself";
        QTest::newRow("ip leading zero") << QStringList{"set", "001A2B3C4D5E", "--ip", "01.2.3.4"}
                                         << "camscout-cli set: --ip: invalid IP address \"01.2.3.4\"";
        QTest::newRow("mask three parts") << QStringList{"set", "001A2B3C4D5E", "--mask", "255.255.0"}
                                          << "camscout-cli set: --mask: invalid subnet mask";
        // A port must be plain decimal from 1 to 65535. A leading blank, a plus sign, a leading
        // zero, 0 and 65536 are each refused.
        QTest::newRow("port blank") << QStringList{"set", "001A2B3C4D5E", "--port", " 80"} << "camscout-cli set: --port: invalid HTTP port";
        QTest::newRow("port plus") << QStringList{"set", "001A2B3C4D5E", "--port", "+80"} << "camscout-cli set: --port: invalid HTTP port";
        QTest::newRow("port leading zero") << QStringList{"set", "001A2B3C4D5E", "--port", "080"} << "camscout-cli set: --port:";
        QTest::newRow("port zero") << QStringList{"set", "001A2B3C4D5E", "--port", "0"} << "camscout-cli set: --port:";
        QTest::newRow("port too big") << QStringList{"set", "001A2B3C4D5E", "--port", "65536"} << "camscout-cli set: --port:";
        QTest::newRow("dhcp word") << QStringList{"set", "001A2B3C4D5E", "--dhcp", "yes"} << "camscout-cli set: --dhcp takes on or off";
        // Only one password source may be given. A password file that cannot be read is invalid
        // input (exit 2), not a failed exchange.
        QTest::newRow("two password sources")
            << QStringList{"set", "001A2B3C4D5E", "--ip", "10.0.0.2", "--password-stdin", "--password-file", "/dev/null"}
            << "camscout-cli set: give --password-stdin or --password-file, not both";
        QTest::newRow("password file missing")
            << QStringList{"set", "001A2B3C4D5E", "--ip", "10.0.0.2", "--password-file", "/nonexistent/pw"}
            << "camscout-cli set: cannot read /nonexistent/pw";
    }

    // Runs the row with empty input and checks all three conventions: exit code 2, the stderr
    // start, and empty stdout.
    void refusals()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, stderrStart);
        const Run r = run("camscout-cli", args);
        QCOMPARE(r.code, 2);
        QVERIFY2(r.err.startsWith(stderrStart), qPrintable(r.err));
        QVERIFY2(r.out.isEmpty(), qPrintable(r.out));
    }

    // Subcommand help is reached three ways (help NAME, NAME --help and NAME -h), and all three
    // print the same usage line. Bare help and --help print the general usage.
    void helpNamesTheSubcommand_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("usage");
        QTest::newRow("help set") << QStringList{"help", "set"} << "usage: camscout-cli set [options] CAMERA";
        QTest::newRow("set --help") << QStringList{"set", "--help"} << "usage: camscout-cli set [options] CAMERA";
        QTest::newRow("export -h") << QStringList{"export", "-h"} << "usage: camscout-cli export [options] [FILE]";
        QTest::newRow("help scan") << QStringList{"help", "scan"} << "usage: camscout-cli scan [options]";
        QTest::newRow("help") << QStringList{"help"} << "usage: camscout-cli COMMAND";
        QTest::newRow("--help") << QStringList{"--help"} << "usage: camscout-cli COMMAND";
    }

    // Help goes to stdout with exit code 0 and an empty stderr, unlike the usage printed for a
    // refusal.
    void helpNamesTheSubcommand()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, usage);
        const Run r = run("camscout-cli", args);
        QCOMPARE(r.code, 0);
        QVERIFY2(r.out.startsWith(usage), qPrintable(r.out));
        // Qt's own options mean nothing to a user of this program.
        QVERIFY(!r.out.contains(QLatin1String("help-all")));
        QVERIFY(!r.out.contains(QLatin1String("-platform")));
        QVERIFY(r.err.isEmpty());
    }

    // Each program is checked on its own; one that is not built is skipped rather than failed.
    void versionOnEveryProgram_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("cli") << "camscout-cli";
        QTest::newRow("sim") << "camscout-sim";
        QTest::newRow("window") << "camscout";
    }

    void versionOnEveryProgram()
    {
        QFETCH(QString, name);
        const QByteArray n = name.toLatin1();
        if (!QFile::exists(program(n.constData())))
            QSKIP("program not built");
        const Run r = run(n.constData(), {"--version"});
        QCOMPARE(r.code, 0);
        // --version prints exactly the program name, one space, the version the test build defines
        // and a newline, with nothing else on stdout.
        QCOMPARE(r.out, name + u' ' + QStringLiteral(CAMSCOUT_TEST_VERSION) + u'\n');
        // Every program also answers --help with exit code 0 and hides Qt's help-all option.
        const Run help = run(n.constData(), {"--help"});
        QCOMPARE(help.code, 0);
        QVERIFY(!help.out.contains(QLatin1String("help-all")));
    }
};

// Runs the tests under a QCoreApplication, with no display needed.
QTEST_GUILESS_MAIN(TestCliArgs)
#include "tst_cli_args.moc"
