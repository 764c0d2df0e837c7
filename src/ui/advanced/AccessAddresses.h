// The web addresses of a camera that the advanced window shows and opens:
// the inner one on the LAN here, the outer one its DDNS account gives it in
// camera/OuterAccessCheck (one rule for the window and camscout-cli).
#pragma once

#include "model/DevInfo.h"

#include <QString>

// "http://" and the address, with ":port" unless the port is 80.
QString innerAccessAddress(const TDevInfo &info);

// Whether the text may go to the desktop's URL handler: a valid http or
// https address with a host. Camera-supplied texts end up in these
// addresses, so anything else (a file, a program, another scheme) is
// refused.
bool isOpenableWebAddress(const QString &text);
