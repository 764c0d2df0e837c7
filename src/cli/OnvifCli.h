// SPDX-License-Identifier: GPL-3.0-or-later
// camscout-cli on ONVIF cameras: the device information after a login, and
// the camera's details read before a set so that it changes only what the
// options ask for.
#pragma once

#include "discovery/Searcher.h"

#include <functional>

class CliContext;

// Reads the details and prints manufacturer, model, firmware_version,
// serial_number and hardware_id (with --json one indented object that also
// names the camera: family, endpoint, mac, ip); ends the
// command with the outcome.
void printOnvifInfo(CliContext &ctx, const TDevInfo &camera, const Credentials &login);

// Reads the details into a copy of the camera's record and hands it on;
// ends the command with the outcome when the read did not succeed.
void withOnvifDetails(CliContext &ctx, const TDevInfo &camera, const Credentials &login, int waitMs,
                      std::function<void(const TDevInfo &withDetails)> then);
