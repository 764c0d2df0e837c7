// camscout-cli: find, list and configure IP cameras from scripts.
#include "cli/CliCommon.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QTextStream>

namespace {

int usage(int code)
{
    QTextStream(code ? stderr : stdout)
        << "usage: camscout-cli <command> [options]\n"
           "commands:\n"
           "  scan   find the cameras on the local network and list them\n"
           "  set    change one camera's network settings\n"
           "  export write the cameras found as tab-separated lines, to a file or stdout\n"
           "  adapters list this computer's network adapters\n"
           "Run camscout-cli <command> --help for the options of a command.\n";
    return code;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    initSettingsIdentity();
    QCoreApplication::setApplicationVersion(QStringLiteral(CAMSCOUT_VERSION));

    QStringList args = app.arguments();
    if (args.size() < 2)
        return usage(2);
    const QString command = args.takeAt(1);
    if (command == QLatin1String("scan"))
        return runScan(args);
    if (command == QLatin1String("set"))
        return runSet(args);
    if (command == QLatin1String("export"))
        return runExport(args);
    if (command == QLatin1String("adapters"))
        return runAdapters(args);
    if (command == QLatin1String("--version")) {
        QTextStream(stdout) << "camscout-cli " << QCoreApplication::applicationVersion() << "\n";
        return 0;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help"))
        return usage(0);
    QTextStream(stderr) << "camscout-cli: unknown command \"" << command << "\"\n";
    return usage(2);
}
