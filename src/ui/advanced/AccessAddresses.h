// The web addresses of a camera that the advanced window shows and opens:
// the inner one on the LAN and the outer one its DDNS account gives it.
#pragma once

#include "model/DevInfo.h"

#include <QString>

// "http://" and the address, with ":port" unless the port is 80.
QString innerAccessAddress(const TDevInfo &info);

// Empty unless both the DDNS server and user are set. A server without a
// dot gives the user followed by domainSuffix (a text beginning with "."),
// any other the user followed by the server from its first dot on.
QString outerAccessAddress(const TDevInfo &info, const QString &domainSuffix);

// Whether the text may go to the desktop's URL handler: a valid http or
// https address with a host. Camera-supplied texts end up in these
// addresses, so anything else (a file, a program, another scheme) is
// refused.
bool isOpenableWebAddress(const QString &text);
