// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of commissioning, in the seven languages: a row's status, why an
// address was skipped, why a plan was refused, and the address dialog.
#pragma once

#include "commission/AddressPlan.h"
#include "commission/AddressPlanner.h"
#include "commission/CommissionStatus.h"

#include <QString>

namespace commissiontext {

// The dialog's texts, by position in each language's table.
enum Ui {
    Title, Start, Mask, Gateway, Dns, NameFormat, MakePlan, Apply, ExportReport, ImportPlan, Close,
    ColFamily, ColMac, ColCurrent, ColAssigned, ColStatus,
    Checking,       // while the neighbour check runs
    Summary,        // %1 verified of %2
    NoAddressLeft,
    NotChecked,     // %1 the number of addresses
    PlanReady,      // %1 cameras, %2 addresses skipped
    CsvFilter,
    SaveFailed,     // %1 file, %2 reason
    OpenFailed,     // %1 file, %2 reason
    Applying,
    NameHint,
    AssignButton,   // the advanced window's button that opens the dialog
    User,
    Password,       // the hint says an empty one means each family's default
    PlanRefused,    // heads the list of a plan's problems
    UiCount
};

QString ui(Ui which, const QString &languageCode);
QString status(RowStatus status, const QString &languageCode);
QString skipReason(SkipReason reason, const QString &languageCode);
// Why this address was skipped, with who uses it where a host answered.
QString skipped(const SkippedAddress &address, const QString &languageCode);
// "line 3, column ip: ..." (or "line 3: ..." or "start: ..." without a line).
QString problem(const PlanProblem &problem, const QString &languageCode);

} // namespace commissiontext
