// SPDX-License-Identifier: GPL-3.0-or-later
// Finding the one camera a command is about, by the MAC text scan lists, by
// the IPv4 address it answers with or by its ONVIF endpoint reference, and
// stopping the search as soon as it answered.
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

// The positional argument CAMERA: a MAC, an IPv4 address or an endpoint
// reference.
void addCameraArgument(QCommandLineParser &parser);

// What names a camera on the command line.
struct CameraTarget {
    enum class Kind { Mac, Address, Endpoint };
    Kind kind = Kind::Mac;
    QString text; // as given (a MAC text or an endpoint reference) or the dotted address

    QString describe() const; // "MAC 00:11:...", "address 10.0.0.5" or "endpoint urn:uuid:..."
};

// True for an ONVIF endpoint reference ("urn:uuid:...", any URI with a
// scheme), which names a camera as well as its MAC.
bool isEndpointArgument(const QString &text);

// A MAC address, a dotted IPv4 address or an endpoint reference; nothing
// for anything else.
std::optional<CameraTarget> parseCameraTarget(const QString &text);
// The message for text parseCameraTarget refused.
QString notACameraTarget(const QString &text);

// Rows of the given families the target names. By MAC: exact text matches
// first, else the same twelve digits in any spelling. By address: the rows
// that answered with that IP address. By endpoint: the ONVIF rows with that
// reference.
QList<int> findCameraRows(const DeviceListModel &model, const CameraTarget &target, const QList<qint32> &families);

// How long the lookup still listens after the first row that matches, so
// that the same MAC in another family, or another camera on the same
// address, is seen (all families are asked at the same moment).
inline constexpr int kLookupSettleMs = 250;

// Checks the argument (a MAC, an IPv4 address or an endpoint reference;
// notACameraTarget otherwise), searches until the camera answered (then a short
// settle) or the wait ends, and calls found with the one camera that
// answered, while the session still listens. When none or several
// answered, ends the event loop with exit 2 and says so ("give --family"
// when the MAC is in two families). Returns false (after the message) for a
// bad argument; the caller then returns ExitInvalid without running the
// event loop.
bool findCamera(const CliContext &ctx, DiscoverySession &session, const NetworkOptions &options,
                const QString &argument, std::function<void(const TDevInfo &camera, Searcher &searcher)> found);
