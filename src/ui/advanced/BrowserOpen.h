// Hands a web address to the desktop's default browser. Tests put a
// recorder in place of the browser.
#pragma once

#include <QString>
#include <functional>

// Opens the address when it is an http or https address; false otherwise
// (nothing is started).
bool openWebAddress(const QString &address);

// Replaces the browser for tests; an empty function restores it.
void setWebAddressOpener(std::function<void(const QString &)> opener);
