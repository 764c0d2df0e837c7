// What every window check program does around its application object, and
// how it reports: one line per check, read by the LAN test as it comes.
#pragma once

#include <QString>

namespace lancheck {

// Before the application object: the offscreen platform, unless the caller
// named one.
void chooseOffscreenPlatform();
// After it: the program's settings identity, and its settings kept away
// from the user's own unless the caller gave it a configuration folder.
void isolateSettings();

// Prints one line of the report at once.
void say(const QString &line);

} // namespace lancheck
