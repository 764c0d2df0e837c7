// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of commissioning: plan files (CSV) and the kernel's neighbour
// table. A table that reads must read back the same after it is written.
#include "FuzzTarget.h"
#include "commission/AddressPlan.h"
#include "commission/CsvTable.h"
#include "commission/NeighbourTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzzInput(data, size));
    const auto parsed = parseCsv(text);
    if (const CsvRecords *records = std::get_if<CsvRecords>(&parsed)) {
        const auto again = parseCsv(csvText(*records));
        FUZZ_CHECK(std::holds_alternative<CsvRecords>(again));
        // A record of one empty field writes as an empty line, which reads
        // back the same; anything else must match field by field.
        FUZZ_CHECK(std::get<CsvRecords>(again) == *records);
    }
    const PlanRead plan = readPlan(text);
    fuzzNoteDecoded(plan.problems.isEmpty() && !plan.rows.isEmpty());
    if (plan.problems.isEmpty())
        FUZZ_CHECK(readPlan(planCsv(plan.rows)).rows.size() == plan.rows.size());
    fuzzNoteDecoded(!parseNeighbourTable(text).isEmpty());
    return 0;
}
