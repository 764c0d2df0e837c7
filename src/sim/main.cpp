// camscout-sim: simulated cameras that answer discovery and set commands,
// for demos and tests. Everything it receives is logged to stderr.
#include "platform/BroadcastTarget.h"
#include "platform/Settings.h"
#include "sim/SimHost.h"

#include "Version.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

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
    QTextStream err(stderr);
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
    if (!parser.positionalArguments().isEmpty()) {
        err << "camscout-sim: unexpected argument \"" << parser.positionalArguments().constFirst() << "\"\n";
        return 2;
    }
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
    target.interfaceName = parser.value(QStringLiteral("interface"));
    BroadcastTarget::setOverride(target);

    SimHost host([&err](const QString &line) {
        err << line << "\n";
        err.flush();
    });
    if (parser.isSet(QStringLiteral("config"))) {
        const QString problem = host.loadFile(parser.value(QStringLiteral("config")), loopback);
        if (!problem.isEmpty()) {
            err << "camscout-sim: " << problem << "\n";
            return 2;
        }
    } else {
        host.loadDemo(loopback);
    }
    err << "camscout-sim: " << host.cameras().size() << " cameras ready\n";
    err.flush();
    return app.exec();
}
