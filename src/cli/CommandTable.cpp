// The camscout-cli subcommands.
//
// Adding a command takes one new file and one row here:
//   - the file (cli/FooCommand.cpp) defines
//       void declareFoo(QCommandLineParser &p)  // p.addOption(...), p.addPositionalArgument(...)
//       int runFoo(CliContext &ctx)             // the work; returns the exit code
//     and uses the shared pieces: CliCommon.h (--wait/--broadcast/--interface/
//     --family/--demo, timed scan, row printing), CameraLookup.h (a camera by
//     MAC or address, found as soon as it answers), CliLogin.h (--user, --password-stdin,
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
void declareInfo(QCommandLineParser &);
int runInfo(CliContext &);
void declareUid(QCommandLineParser &);
int runUid(CliContext &);
void declareModel(QCommandLineParser &);
int runModel(CliContext &);
void declareInfrared(QCommandLineParser &);
int runInfrared(CliContext &);
void declarePlay(QCommandLineParser &);
int runPlay(CliContext &);
void declarePtzTest(QCommandLineParser &);
int runPtzTest(CliContext &);
void declareFirmware(QCommandLineParser &);
int runFirmware(CliContext &);
void declareOutside(QCommandLineParser &);
int runOutside(CliContext &);
void declareDdns(QCommandLineParser &);
int runDdns(CliContext &);
void declareDoctor(QCommandLineParser &);
int runDoctor(CliContext &);
void declareWifi(QCommandLineParser &);
int runWifi(CliContext &);
void declareWifiScan(QCommandLineParser &);
int runWifiScan(CliContext &);
void declareWifiSet(QCommandLineParser &);
int runWifiSet(CliContext &);
void declarePlan(QCommandLineParser &);
int runPlan(CliContext &);
void declareApplyPlan(QCommandLineParser &);
int runApplyPlan(CliContext &);

const QList<CliCommand> &cliCommands()
{
    static const QList<CliCommand> table = {
        {"scan", "find the cameras on the local network and list them", 0, 0, declareScan, runScan},
        {"set", "change one camera's network settings", 1, 1, declareSet, runSet},
        {"export", "write the cameras found as tab-separated lines, to a file or stdout", 0, 1, declareExport,
         runExport},
        {"adapters", "list this computer's network adapters", 0, 0, declareAdapters, runAdapters},
        {"info", "read a camera's UID, versions and sensors", 1, 1, declareInfo, runInfo},
        {"uid", "give a camera a P2P UID (20 characters)", 2, 2, declareUid, runUid},
        {"model", "read a Vornir camera's model number, or set it with --set", 1, 1, declareModel, runModel},
        {"infrared", "set a Vornir camera's infrared lamp: auto, on or off", 2, 2, declareInfrared, runInfrared},
        {"play", "play a sound on a camera: off, 1, 2, 3 or all", 2, 2, declarePlay, runPlay},
        {"ptz-test", "move a camera's pan-tilt head left, right, up, down, one step a second", 1, 1, declarePtzTest,
         runPtzTest},
        {"firmware", "send a firmware file to a camera and print its answer", 2, 2, declareFirmware, runFirmware},
        {"outside", "check whether a camera can be reached from outside through its DDNS account", 1, 1,
         declareOutside, runOutside},
        {"ddns", "register a DDNS account (register --server --id) or check a camera's (check MAC)", 1, 2,
         declareDdns, runDdns},
        {"doctor", "tell why cameras may be missing: ports, interfaces, firewall, unread replies", 0, 0,
         declareDoctor, runDoctor},
        {"wifi", "show one camera's wireless settings (keys masked)", 1, 1, declareWifi, runWifi},
        {"wifi-scan", "list the access points one camera sees", 1, 1, declareWifiScan, runWifiScan},
        {"wifi-set", "change one camera's wireless settings", 1, 1, declareWifiSet, runWifiSet},
        {"plan", "give the cameras found addresses from a start address on, as a CSV plan", 0, 0, declarePlan,
         runPlan},
        {"apply", "move every camera of a CSV plan and check it answers at its new address", 1, 1,
         declareApplyPlan, runApplyPlan},
    };
    return table;
}
