// SPDX-License-Identifier: GPL-3.0-or-later
// What a waiting scan shows and catches: progress on a terminal, the rows'
// events as they happen (--follow), sends that fail, and Ctrl-C or SIGTERM,
// which end the wait early with what was found.
#pragma once

#include "cli/CliCommon.h"

#include <QJsonObject>
#include <QObject>
#include <functional>
#include <memory>

class CliContext;

struct ScanEnd {
    bool sendFailed = false;  // a search could not leave (told on stderr already)
    bool interrupted = false; // Ctrl-C or SIGTERM ended the wait
    bool nothingSent = false; // no interface a broadcast can leave through (told already)
};

// The firewall note of an empty scan: the UDP ports replies arrive on.
QString firewallNote();

// Tells once, on stderr, why searches cannot leave: one line when this
// computer has no interface a broadcast can leave through, else one line
// per family whose send failed. Lives as long as context. Returns false
// when nothing can be sent at all (the line is told already).
bool watchSendFailures(const CliContext &ctx, DiscoverySession &session, QObject *context,
                       std::shared_ptr<ScanEnd> end = {});

// What happened to a row of the list.
enum class RowEvent { New, Changed, Gone };
QString rowEventName(RowEvent event); // "new", "changed", "gone"

// One event: the row as scan --json prints it, and its table cells.
using RowEventHandler = std::function<void(RowEvent event, const QJsonObject &row, const QStringList &cells)>;

// Searches every 3 s and calls done when the wait ends (waitMs < 0: only
// when interrupted). With onEvent, every new row, every row whose
// camera's answer changed and every row that stopped answering is told as
// it happens.
void runWatchedScan(const CliContext &ctx, DiscoverySession &session, int waitMs, RowEventHandler onEvent,
                    std::function<void(const ScanEnd &)> done);
