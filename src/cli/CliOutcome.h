// SPDX-License-Identifier: GPL-3.0-or-later
// How an acting command says what came of it: "Family MAC: text" (the
// endpoint reference instead of the MAC for ONVIF) on stdout
// when done (stderr otherwise), or with --json one indented object on
// stdout whatever the outcome, with the same exit code.
#pragma once

#include <QJsonObject>
#include <QString>

class CliContext;
struct TDevInfo;

struct CliOutcome {
    QString action;    // the subcommand's word ("set", "uid", ...)
    QString outcome;   // "accepted", "sent", "done", "refused", "no answer", ...
    int exitCode = 0;  // ExitDone, ExitFailed or ExitInvalid
    QString text;      // the human line after "Family MAC: "
    QString detail;    // what the camera or the exchange said, when anything
    QJsonObject extra; // further keys of the action (model, steps, ...)
};

// The outcome as JSON: {"action", "detail"?, "endpoint"? (ONVIF), "family",
// "ip", "mac", "ok", "outcome", extra keys...}; QJsonObject keeps its keys in alphabetical
// order, as every object camscout-cli prints. camera may be null (an action
// on no camera, ddns register).
QJsonObject outcomeJson(const TDevInfo *camera, const CliOutcome &outcome);

// Prints the outcome (JSON when the command has --json set) and ends the
// event loop with its exit code.
void finishOutcome(const CliContext &ctx, const TDevInfo *camera, const CliOutcome &outcome);
