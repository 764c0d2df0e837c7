// camscout-cli: find, list and configure IP cameras from scripts. The
// commands are listed in CommandTable.cpp.
#include "cli/CliCommand.h"
#include "cli/RawArguments.h"
#include "platform/Settings.h"

#include <QCoreApplication>

int main(int argc, char **argv)
{
    keepRawArguments(argc, argv);
    QCoreApplication app(argc, argv);
    initSettingsIdentity();
    return runCli(app.arguments().mid(1));
}
