/*
 * Helpers that every window check program shares. Before its application object, it picks the
 * offscreen platform unless one is already named. After it, it sets up its settings. Report lines
 * are printed and flushed at once.
 */
#include "LanCheckProgram.h"

#include "platform/Settings.h"

#include <QStandardPaths>
#include <cstdio>

namespace lancheck {

void chooseOffscreenPlatform()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

void isolateSettings()
{
    initSettingsIdentity();
    if (qEnvironmentVariableIsEmpty("XDG_CONFIG_HOME"))
        QStandardPaths::setTestModeEnabled(true);
}

void say(const QString &line)
{
    std::printf("%s\n", qUtf8Printable(line));
    // The flush sends each report line out as soon as it is printed.
    std::fflush(stdout);
}

} // namespace lancheck
