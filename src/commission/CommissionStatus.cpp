// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/CommissionStatus.h"

// Gives each row status the fixed lowercase word that the command line and report files show for
// it; each enumerator has its own word, and "not confirmed" and "not seen at new address" contain
// spaces.
QString statusWord(RowStatus status)
{
    switch (status) {
    case RowStatus::Waiting: return QStringLiteral("waiting");
    case RowStatus::Sent: return QStringLiteral("sent");
    case RowStatus::Accepted: return QStringLiteral("accepted");
    case RowStatus::Verified: return QStringLiteral("verified");
    case RowStatus::Refused: return QStringLiteral("refused");
    case RowStatus::NotConfirmed: return QStringLiteral("not confirmed");
    case RowStatus::NotSeen: return QStringLiteral("not seen at new address");
    case RowStatus::Skipped: return QStringLiteral("skipped");
    case RowStatus::Failed: return QStringLiteral("failed");
    case RowStatus::NotFound: return QStringLiteral("not found");
    }
    // Reached only for a value outside the enumerators, which gets an empty word.
    return {};
}
