// SPDX-License-Identifier: GPL-3.0-or-later
// One language of the commissioning texts (CommissionTexts.h), UTF-8.
#pragma once

#include "i18n/CommissionTexts.h"

struct CommissionTable {
    const char *code;
    const char *statuses[10];  // RowStatus order
    const char *skips[6];      // SkipReason order
    const char *problems[22];  // PlanCode order; %1, %2 its arguments
    const char *lineColumn;    // %1 line, %2 column, %3 the problem
    const char *lineOnly;      // %1 line, %2 the problem
    const char *ui[commissiontext::UiCount];
};

extern const CommissionTable kCommissionEnglish;
extern const CommissionTable kCommissionChinese;
extern const CommissionTable kCommissionTraditional;
extern const CommissionTable kCommissionKorean;
extern const CommissionTable kCommissionTurkish;
extern const CommissionTable kCommissionPortuguese;
extern const CommissionTable kCommissionRussian;
