// Dispatch of camscout-cli: the command list, per-command help, --version,
// and the checks every command shares (unknown options, argument counts).
#include "cli/CliCommand.h"

#include "Version.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>

namespace {

// The program name starts every message and is also passed to the parser as the first argument.
const QString kProgram = QStringLiteral("camscout-cli");

QString generalUsage()
{
    QString text = QStringLiteral("usage: camscout-cli COMMAND [options]\n"
                                  "       camscout-cli help COMMAND\n"
                                  "       camscout-cli --version\n"
                                  "commands:\n");
    // Finds the longest command name so the summaries start in one column. With "scan" (4) and
    // "ptz-test" (8), width is 8 and "scan" gets four spaces of padding.
    int width = 0;
    for (const CliCommand &c : cliCommands())
        width = qMax(width, int(qstrlen(c.name)));
    for (const CliCommand &c : cliCommands())
        text += QStringLiteral("  %1  %2\n").arg(QString::fromLatin1(c.name).leftJustified(width),
                                                 QString::fromUtf8(c.summary));
    text += QStringLiteral("Run \"camscout-cli help COMMAND\" for the options of a command.\n");
    return text;
}

void addHelpOption(QCommandLineParser &parser)
{
    // Our own -h/--help: QCommandLineParser's would add --help-all with Qt's
    // options, which mean nothing to this program.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
}

// Options every command has.
void addCommonOptions(QCommandLineParser &parser)
{
    parser.addOption({{QStringLiteral("q"), QStringLiteral("quiet")},
                      QStringLiteral("Print errors only (and what was asked for: rows, values, JSON).")});
    parser.addOption({{QStringLiteral("v"), QStringLiteral("verbose")},
                      QStringLiteral("Print each request and answer on stderr (passwords and keys masked).")});
}

// Set by beVerbose before the handler is installed, and read by printWireLine for each wire line.
QByteArray g_verbosePrefix;

// -v: the wire lines go to stderr, prefixed like every other message.
void printWireLine(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // Only messages of the camscout.wire category get the prefix.
    if (context.category && qstrcmp(context.category, "camscout.wire") == 0) {
        QTextStream(stderr) << g_verbosePrefix << message << '\n';
        return;
    }
    // With this handler installed, debug messages of other categories are dropped and the rest are
    // printed without a prefix.
    if (type != QtDebugMsg)
        QTextStream(stderr) << message << '\n';
}

void beVerbose(const CliCommand &command)
{
    // For example "camscout-cli set: ".
    g_verbosePrefix = kProgram.toUtf8() + ' ' + command.name + ": ";
    // Turns on debug output for the camscout.wire category, which the handler then prints on
    // stderr.
    QLoggingCategory::setFilterRules(QStringLiteral("camscout.wire.debug=true"));
    qInstallMessageHandler(printWireLine);
}

void prepare(const CliCommand &command, QCommandLineParser &parser)
{
    // With ParseAsLongOptions, "-json" reads as --json rather than as -j -s -o -n. The second mode
    // lets options follow positionals, as in "set MAC --ip X".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    QString description = QString::fromUtf8(command.summary);
    // The summary becomes the help description, for example "change one camera's network settings"
    // becomes "Change one camera's network settings.".
    if (!description.isEmpty())
        description[0] = description[0].toUpper();
    parser.setApplicationDescription(description + u'.');
    addHelpOption(parser);
    addCommonOptions(parser);
    // The command's own options are declared last, after help and the common options.
    command.declare(parser);
}

// The parser's help with a usage line that names the command.
QString commandHelp(const CliCommand &command, const QCommandLineParser &parser)
{
    // Only the first line of Qt's help is rewritten. Whatever Qt put before " [options]" gives way
    // to "camscout-cli NAME", and the option and argument lines follow unchanged.
    QString text = parser.helpText();
    const qsizetype eol = text.indexOf(u'\n');
    const QString first = eol < 0 ? text : text.left(eol);
    const qsizetype options = first.indexOf(QStringLiteral(" [options]"));
    // If the first line has no " [options]", the usage line is just "usage: camscout-cli NAME".
    const QString rest = options < 0 ? QString() : first.mid(options);
    return QStringLiteral("usage: %1 %2%3").arg(kProgram, QString::fromLatin1(command.name), rest)
        + (eol < 0 ? QString() : text.mid(eol));
}

QString usageLine(const CliCommand &command, const QCommandLineParser &parser)
{
    const QString help = commandHelp(command, parser);
    // If the help has no line break, indexOf gives -1 and left(-1) keeps the whole text.
    return help.left(help.indexOf(u'\n'));
}

// Qt's parser messages read "Unknown option 'x'."; ours are lower case
// without the full stop, like the rest of the messages.
QString plainMessage(QString text)
{
    if (text.endsWith(u'.'))
        text.chop(1);
    if (!text.isEmpty())
        text[0] = text[0].toLower();
    return text;
}

int runCommand(const CliCommand &command, const QStringList &args)
{
    QCommandLineParser parser;
    prepare(command, parser);
    QTextStream err(stderr);
    // Prints the message, the usage line and a pointer to the command's help on stderr, then
    // yields ExitInvalid (exit 2).
    const auto usageError = [&](const QString &message) {
        err << kProgram << ' ' << command.name << ": " << message << '\n'
            << usageLine(command, parser) << '\n'
            << "Run \"camscout-cli help " << command.name << "\" for more.\n";
        return int(ExitInvalid);
    };
    // The program name goes first because the parser skips the first element. Unknown options and
    // options missing their values fail here.
    if (!parser.parse(QStringList{kProgram} + args))
        return usageError(plainMessage(parser.errorText()));
    // --help is checked before the argument counts, so "set --help" works without a MAC.
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << commandHelp(command, parser);
        return ExitDone;
    }
    if (parser.isSet(QStringLiteral("verbose")))
        beVerbose(command);
    const QStringList positional = parser.positionalArguments();
    // value(maxArguments) names the first surplus argument. With a maximum of 1 and the arguments
    // "a b", the message is: unexpected argument "b".
    if (positional.size() > command.maxArguments)
        return usageError(QStringLiteral("unexpected argument \"%1\"").arg(positional.value(command.maxArguments)));
    if (positional.size() < command.minArguments)
        return usageError(QStringLiteral("missing argument"));
    // The context keeps references to the command and to this local parser, so both stay valid for
    // as long as run runs.
    CliContext context(command, parser);
    return command.run(context);
}

int help(const QStringList &topics)
{
    if (topics.isEmpty()) {
        QTextStream(stdout) << generalUsage();
        return ExitDone;
    }
    QTextStream err(stderr);
    if (topics.size() > 1) {
        err << "camscout-cli help: give one command\n";
        return ExitInvalid;
    }
    // The name must match exactly. An unknown name prints the general usage on stderr and exits 2.
    const CliCommand *command = findCliCommand(topics.first());
    if (!command) {
        err << "camscout-cli help: unknown command \"" << topics.first() << "\"\n" << generalUsage();
        return ExitInvalid;
    }
    QCommandLineParser parser;
    // The help comes from the same parser setup that running uses, so it lists exactly the options
    // the command accepts.
    prepare(*command, parser);
    QTextStream(stdout) << commandHelp(*command, parser);
    return ExitDone;
}

} // namespace

// Linear, case-sensitive search; the first row with an equal name wins.
const CliCommand *findCliCommand(const QString &name)
{
    for (const CliCommand &c : cliCommands())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

CliContext::CliContext(const CliCommand &command, QCommandLineParser &parser) : m_command(command), m_parser(parser) {}

void CliContext::warn(const QString &message) const
{
    QTextStream err(stderr);
    err << kProgram << ' ' << m_command.name << ": " << message << '\n';
}

// Returns the code so a command can write "return ctx.fail(...)" before any event loop starts.
int CliContext::fail(int code, const QString &message) const
{
    warn(message);
    return code;
}

// An empty message prints nothing on stderr.
void CliContext::finish(int code, const QString &message) const
{
    if (!message.isEmpty())
        warn(message);
    // Flushes stdout so everything the command printed is written before the event loop ends.
    QTextStream(stdout).flush();
    // exit only makes a running exec return this code, so finish is meant for use inside the event
    // loop.
    QCoreApplication::exit(code);
}

int runCli(const QStringList &args)
{
    // No arguments at all: the general usage goes to stderr and the exit code is 2.
    if (args.isEmpty()) {
        QTextStream(stderr) << generalUsage();
        return ExitInvalid;
    }
    const QString first = args.first();
    // --version, help, --help and -h are recognised only as the first argument.
    if (first == QLatin1String("--version")) {
        QTextStream(stdout) << kProgram << ' ' << CAMSCOUT_VERSION << '\n';
        return ExitDone;
    }
    if (first == QLatin1String("help") || first == QLatin1String("--help") || first == QLatin1String("-h"))
        return help(args.mid(1));
    // Everything after the command name goes to the command's own parser.
    if (const CliCommand *command = findCliCommand(first))
        return runCommand(*command, args.mid(1));
    QTextStream(stderr) << "camscout-cli: unknown command \"" << first << "\"\n" << generalUsage();
    return ExitInvalid;
}
