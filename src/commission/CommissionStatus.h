// SPDX-License-Identifier: GPL-3.0-or-later
// Where each row of a plan stands while it is applied. Only "verified"
// means done: the camera was seen by discovery at its planned address.
#pragma once

#include "discovery/ApplyCodes.h"

#include <QString>

enum class RowStatus {
    Waiting,      // not sent yet
    Sent,         // sent; the family does not confirm; looking for it at the new address
    Accepted,     // the camera confirmed; looking for it at the new address
    Verified,     // seen by discovery at the planned address
    Refused,      // the camera, or the check before sending, said no
    NotConfirmed, // no confirmation, and not seen at the new address either
    NotSeen,      // sent or accepted, but not seen at the new address within the wait
    Skipped,      // not sent: the plan was not applied (dry run, stopped)
    Failed,       // could not be sent
    NotFound,     // no camera with this family and MAC answered the search
};

// The word the command line and the report files use ("not seen at new address").
QString statusWord(RowStatus status);

struct RowProgress {
    RowStatus status = RowStatus::Waiting;
    ApplyResult result;   // the set path's outcome, once it reported
    qint64 startedMs = -1; // from the start of the apply to the row's set going out; -1 not yet
    qint64 elapsedMs = 0;  // from the start of the apply to the row's latest status
};
