// Finding the one camera a command is about, by the MAC text scan lists.
#pragma once

#include "cli/CliCommon.h"

#include <functional>
#include <optional>

class CliContext;
class Searcher;
struct TDevInfo;

// Twelve hex digits, alone or as six pairs joined by ":" or by "-" (any
// case), as the upper-case digits; nothing when the text is not a MAC
// address.
std::optional<QString> parseMacArgument(const QString &text);

// True for an ONVIF endpoint reference ("urn:uuid:...", any URI with a
// scheme), which names a camera as well as its MAC.
bool isEndpointArgument(const QString &text);
// A camera argument: a MAC address or an endpoint reference.
inline bool isCameraArgument(const QString &text)
{
    return parseMacArgument(text).has_value() || isEndpointArgument(text);
}

// Rows of the given families whose endpoint reference is the argument, or
// whose MAC is mac: exact text matches first,
// else the same twelve digits in any spelling.
QList<int> findCameraRows(const DeviceListModel &model, const QString &mac, const QList<qint32> &families);

// Checks the MAC argument (exit 2 "not a MAC address" when it is none),
// searches for the wait and calls found with the one camera that answered
// with it, while the session still listens. When none or several answered,
// ends the event loop with exit 2 and says so ("give --family" when the MAC
// is in two families). Returns false (after the message) for a bad MAC;
// the caller then returns ExitInvalid without running the event loop.
bool findCamera(const CliContext &ctx, DiscoverySession &session, const NetworkOptions &options,
                const QString &macArgument, std::function<void(const TDevInfo &camera, Searcher &searcher)> found);
