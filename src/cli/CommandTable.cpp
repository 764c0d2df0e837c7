// The camscout-cli subcommands.
//
// Adding a command takes one new file and one row here:
//   - the file (cli/FooCommand.cpp) defines
//       void declareFoo(QCommandLineParser &p)  // p.addOption(...), p.addPositionalArgument(...)
//       int runFoo(CliContext &ctx)             // the work; returns the exit code
//     and uses the shared pieces: CliCommon.h (--wait/--broadcast/--interface/
//     --family/--demo, timed scan, row printing), CameraLookup.h (a camera by
//     MAC, "not a MAC address"), CliLogin.h (--user, --password-stdin,
//     --password-file, CAMSCOUT_PASSWORD);
//   - the row names it, says in one line what it does, and gives how many
//     positional arguments it takes (more or fewer exit 2).
// The frame (CliMain.cpp) handles --help, "help NAME", unknown options and
// extra arguments; errors go to stderr as "camscout-cli NAME: message" via
// ctx.inputError() (exit 2), ctx.fail(ExitFailed, ...) (exit 1) or, inside
// the event loop, ctx.finish(code, message).
#include "cli/CliCommand.h"

void declareScan(QCommandLineParser &);
int runScan(CliContext &);
void declareSet(QCommandLineParser &);
int runSet(CliContext &);
void declareExport(QCommandLineParser &);
int runExport(CliContext &);
void declareAdapters(QCommandLineParser &);
int runAdapters(CliContext &);

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> table = {
        {"scan", "find the cameras on the local network and list them", 0, 0, declareScan, runScan},
        {"set", "change one camera's network settings", 1, 1, declareSet, runSet},
        {"export", "write the cameras found as tab-separated lines, to a file or stdout", 0, 1, declareExport,
         runExport},
        {"adapters", "list this computer's network adapters", 0, 0, declareAdapters, runAdapters},
    };
    return table;
}
