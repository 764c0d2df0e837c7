// camscout-sim: simulated cameras that answer discovery and set commands,
// for demos and tests. Everything it receives is logged to stderr.
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "sim/DdnsServiceSim.h"
#include "sim/SimHost.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <csignal>

namespace {

// Written only by the signal handler and read by the timer in main. A handler may do little beyond
// storing to such a flag, so the event loop is ended elsewhere.
std::atomic<bool> g_stopRequested{false};

// Only raises the flag; the application quits from the event loop, not from inside the handler.
void onStopSignal(int)
{
    g_stopRequested = true;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    initSettingsIdentity();
    QCoreApplication::setApplicationName(QStringLiteral("camscout-sim"));
    QCoreApplication::setApplicationVersion(QStringLiteral(CAMSCOUT_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Simulated IP cameras of every camscout family."));
    // Our own -h/--help: Qt's would add --help-all with options that mean
    // nothing here.
    parser.addOption({{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help.")});
    parser.addVersionOption();
    parser.addOption({QStringLiteral("config"), QStringLiteral("JSON file listing the cameras."), QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("loopback"), QStringLiteral("Answer on 127.0.0.1, broadcasting to 127.255.255.255.")});
    parser.addOption({QStringLiteral("broadcast"), QStringLiteral("Broadcast replies to this address."), QStringLiteral("ADDRESS")});
    parser.addOption({QStringLiteral("interface"), QStringLiteral("Broadcast replies only through this interface."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("ddns"), QStringLiteral("Also run a simulated DDNS service (port 808).")});
    parser.addOption({QStringLiteral("ddns-port"), QStringLiteral("Port of the simulated DDNS service."), QStringLiteral("N"), QStringLiteral("808")});
    QTextStream err(stderr);
    // Parse errors such as an unknown option or a missing value print Qt's text and exit with 2,
    // the code every usage refusal below uses.
    if (!parser.parse(app.arguments())) {
        err << "camscout-sim: " << parser.errorText() << "\n";
        return 2;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << parser.helpText();
        return 0;
    }
    if (parser.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << "camscout-sim " << CAMSCOUT_VERSION << "\n";
        return 0;
    }
    // The simulator takes options only; any positional word is refused.
    if (!parser.positionalArguments().isEmpty()) {
        err << "camscout-sim: unexpected argument \"" << parser.positionalArguments().constFirst() << "\"\n";
        return 2;
    }
    // --loopback is passed to the camera loaders and also sets the default broadcast to
    // 127.255.255.255. An explicit --broadcast given with it wins, because it is applied after.
    const bool loopback = parser.isSet(QStringLiteral("loopback"));
    BroadcastTarget target;
    if (loopback)
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
    if (parser.isSet(QStringLiteral("broadcast"))) {
        const auto a = BroadcastTarget::parseAddress(parser.value(QStringLiteral("broadcast")));
        if (!a) {
            err << "camscout-sim: not an IPv4 address: " << parser.value(QStringLiteral("broadcast")) << "\n";
            return 2;
        }
        target.address = *a;
    }
    // The value is empty when --interface is absent. The override is installed before the cameras
    // are loaded below.
    target.interfaceName = parser.value(QStringLiteral("interface"));
    BroadcastTarget::setOverride(target);

    // Each log line is flushed at once, so a line shows on stderr as it happens even when stderr
    // is a pipe.
    SimHost host([&err](const QString &line) {
        err << line << "\n";
        err.flush();
    });
    // Without --config the built-in demo set is loaded. A config problem is printed and exits with
    // 2.
    if (parser.isSet(QStringLiteral("config"))) {
        const QString problem = host.loadFile(parser.value(QStringLiteral("config")), loopback);
        if (!problem.isEmpty()) {
            err << "camscout-sim: " << problem << "\n";
            return 2;
        }
    } else {
        host.loadDemo(loopback);
    }
    // Constructed even without --ddns; it only listens when that option is set.
    DdnsServiceSim ddns([&err](const QString &line) {
        err << line << "\n";
        err.flush();
    });
    if (parser.isSet(QStringLiteral("ddns"))) {
        // Accounts derived from the loaded cameras come first, then any from the config file.
        QList<SimDdnsAccount> accounts = DdnsServiceSim::accountsForCameras(host.cameras());
        // A config file may list further accounts under "ddns_accounts".
        if (parser.isSet(QStringLiteral("config"))) {
            QFile file(parser.value(QStringLiteral("config")));
            // The config file is read a second time, at most 1 MiB. A file that fails to open adds
            // nothing, and text that is not a JSON object yields an empty object and so no
            // accounts.
            if (file.open(QIODevice::ReadOnly))
                accounts += DdnsServiceSim::accountsFromJson(
                    QJsonDocument::fromJson(file.read(1024 * 1024)).object().value(QLatin1String("ddns_accounts")).toArray());
        }
        ddns.setAccounts(accounts);
        const QHostAddress where = loopback ? QHostAddress(QHostAddress::LocalHost) : QHostAddress(QHostAddress::AnyIPv4);
        bool portOk = false;
        // The default is "808". For example, "70000" parses but exceeds 65535 and is refused, as
        // are "0" and "abc".
        const uint port = parser.value(QStringLiteral("ddns-port")).toUInt(&portOk);
        if (!portOk || port == 0 || port > 65535) {
            err << "camscout-sim: --ddns-port takes a port from 1 to 65535\n";
            return 2;
        }
        // A failure to listen, such as a port already in use, exits with 1: a runtime failure
        // rather than a usage error.
        if (!ddns.listen(where, quint16(port))) {
            err << "camscout-sim: DDNS service: " << ddns.errorString() << "\n";
            return 1;
        }
        err << "camscout-sim: DDNS service on port " << ddns.port() << " with " << ddns.accounts().size()
            << " accounts\n";
    }
    err << "camscout-sim: " << host.cameras().size() << " cameras ready\n";
    err.flush();

    // SIGTERM and Ctrl-C are how it is stopped: a normal end, exit 0.
    std::signal(SIGTERM, onStopSignal);
    std::signal(SIGINT, onStopSignal);
    // The signal handler cannot call into Qt, so a 100 ms timer polls the flag and ends the event
    // loop with 0. A stop is therefore noticed within about a tenth of a second.
    QTimer stopCheck;
    QObject::connect(&stopCheck, &QTimer::timeout, &app, []() {
        if (g_stopRequested)
            QCoreApplication::exit(0);
    });
    stopCheck.start(100);
    // The exit code is the one passed to QCoreApplication::exit, 0 on a signal.
    return app.exec();
}
