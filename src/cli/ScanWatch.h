// What a waiting scan shows and catches: progress on a terminal, rows as
// they arrive (--follow), sends that fail, and Ctrl-C, which ends the wait
// early with what was found.
#pragma once

#include "cli/CliCommon.h"

#include <QObject>
#include <functional>

class CliContext;

struct ScanEnd {
    bool sendFailed = false;  // a search could not leave (told on stderr already)
    bool interrupted = false; // Ctrl-C ended the wait
};

// The firewall note of an empty scan: the UDP ports replies arrive on.
QString firewallNote();

// Runs the timed scan of runTimedScan and then calls done. With follow,
// every new row is printed at once (a JSON object per line with json, else
// a table line) through printRow.
void runWatchedScan(const CliContext &ctx, DiscoverySession &session, int waitMs,
                    std::function<void(int row)> printRow, std::function<void(const ScanEnd &)> done);
