// The frame every camscout-cli subcommand runs in: its row in the command
// table, the parsed options, the exit codes and the error messages.
#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// What the program exits with (the README promises these).
enum CliExit : int {
    ExitDone = 0,    // done; the camera accepted or the command was sent
    ExitFailed = 1,  // the camera refused, did not confirm, or I/O failed
    ExitInvalid = 2, // invalid input, or the camera was not found
};

class CliContext;

// One row of the command table (CommandTable.cpp).
struct CliCommand {
    const char *name;     // the word after camscout-cli
    const char *summary;  // one line, shown by "camscout-cli help" and atop the command's help
    int minArguments;     // positional arguments the command takes
    int maxArguments;
    void (*declare)(QCommandLineParser &parser); // adds options and positional arguments
    int (*run)(CliContext &context);             // returns the exit code (or QCoreApplication::exec())
};

const QList<CliCommand> &cliCommands();
const CliCommand *findCliCommand(const QString &name);

// A subcommand's invocation after its options parsed cleanly.
class CliContext {
public:
    CliContext(const CliCommand &command, QCommandLineParser &parser);

    QString name() const { return QString::fromLatin1(m_command.name); }
    const QCommandLineParser &parser() const { return m_parser; }
    bool isSet(const char *option) const { return m_parser.isSet(QLatin1String(option)); }
    QString value(const char *option) const { return m_parser.value(QLatin1String(option)); }
    QStringList values(const char *option) const { return m_parser.values(QLatin1String(option)); }
    QStringList arguments() const { return m_parser.positionalArguments(); }
    // -q: errors only; what a command was asked to print (rows, values,
    // JSON) still goes to stdout.
    bool quiet() const { return m_parser.isSet(QStringLiteral("quiet")); }

    // "camscout-cli NAME: message" on stderr.
    void warn(const QString &message) const;
    // Prints the message and returns code, for "return ctx.fail(...)".
    int fail(int code, const QString &message) const;
    int inputError(const QString &message) const { return fail(ExitInvalid, message); }
    // From inside the event loop: prints the message (when there is one) and
    // ends QCoreApplication::exec() with code.
    void finish(int code, const QString &message = {}) const;

private:
    const CliCommand &m_command;
    QCommandLineParser &m_parser;
};

// The whole program: dispatches argv (without the program name) to the
// table and returns the exit code.
int runCli(const QStringList &args);
