// SPDX-License-Identifier: GPL-3.0-or-later
// What "plan" and "apply" share: a search that ends early once every camera
// wanted answered, and the English texts of plan problems.
#pragma once

#include "commission/AddressPlan.h"
#include "discovery/DiscoverySession.h"

#include <functional>

class CliContext;

// Searches every 3 s until each row's camera is in the list or waitMs
// passed (rows empty: the whole wait), then calls done; the session keeps
// listening.
void scanForCameras(DiscoverySession &session, const QList<PlanRow> &rows, int waitMs, std::function<void()> done);

// Prints each problem as "camscout-cli NAME: line 3, column ip: ..." and
// returns ExitInvalid.
int reportPlanProblems(const CliContext &ctx, const QList<PlanProblem> &problems);
