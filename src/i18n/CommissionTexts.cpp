// SPDX-License-Identifier: GPL-3.0-or-later
#include "i18n/CommissionTexts.h"

#include "i18n/CommissionTextTable.h"
#include "i18n/Language.h"
#include "i18n/TableLookup.h"

namespace {

// Looks for the table whose code equals what lang::tableCode derives from the given code,
// searching in list order. A code that matches nothing gets the English table.
const CommissionTable &commissionTableFor(const QString &code)
{
    // Holds pointers so that the seven tables, each defined as its own constant, can be scanned in
    // one loop.
    static const CommissionTable *const tables[] = {&kCommissionEnglish, &kCommissionChinese,
                                                    &kCommissionTraditional, &kCommissionKorean,
                                                    &kCommissionTurkish, &kCommissionPortuguese,
                                                    &kCommissionRussian};
    const QString wanted = lang::tableCode(code);
    for (const CommissionTable *t : tables)
        if (wanted == QLatin1String(t->code))
            return *t;
    return kCommissionEnglish;
}

} // namespace

namespace commissiontext {

QString ui(Ui which, const QString &languageCode)
{
    // Out-of-range values yield an empty string instead of an index into the ui array.
    if (which < 0 || which >= UiCount)
        return {};
    return QString::fromUtf8(commissionTableFor(languageCode).ui[which]);
}

QString status(RowStatus s, const QString &languageCode)
{
    // Indexes statuses by the enum's value, so the ten strings must stay in RowStatus order.
    return QString::fromUtf8(commissionTableFor(languageCode).statuses[int(s)]);
}

QString skipReason(SkipReason r, const QString &languageCode)
{
    // Indexed the same way: the six skip reasons stay in SkipReason order.
    return QString::fromUtf8(commissionTableFor(languageCode).skips[int(r)]);
}

QString skipped(const SkippedAddress &a, const QString &languageCode)
{
    const QString text = skipReason(a.reason, languageCode);
    // Only InUse carries a %1 ("in use by %1"), which is filled with the detail, e.g. "in use by
    // printer" for the detail "printer". Every other reason is returned as written.
    return a.reason == SkipReason::InUse ? text.arg(a.detail) : text;
}

QString problem(const PlanProblem &p, const QString &languageCode)
{
    const CommissionTable &t = commissionTableFor(languageCode);
    // The raw sentence, in PlanCode order; its places are filled next from the problem's
    // arguments. With no arguments the sentence stays as written, and any argument beyond the
    // second is never used.
    QString text = QString::fromUtf8(t.problems[int(p.code)]);
    // All arguments at once, so that a "%" inside one is never read as a
    // place of the next.
    if (p.args.size() == 1)
        text = text.arg(p.args[0]);
    else if (p.args.size() >= 2)
        text = text.arg(p.args[0], p.args[1]);
    if (p.line > 0 && !p.column.isEmpty())
        return QString::fromUtf8(t.lineColumn).arg(QString::number(p.line), p.column, text);
    if (p.line > 0)
        return QString::fromUtf8(t.lineOnly).arg(QString::number(p.line), text);
    // Without a line, the column name is put in front as it is, with an untranslated ": ", e.g.
    // "start: X".
    if (!p.column.isEmpty())
        return p.column + QStringLiteral(": ") + text;
    return text;
}

} // namespace commissiontext

// The English wording, also used for every unmatched code. Each array is sized by CommissionTable
// and read by position: statuses in RowStatus order, skips in SkipReason order, problems in
// PlanCode order, and ui in commissiontext::Ui order, thirty entries ending with PlanRefused.
const CommissionTable kCommissionEnglish = {
    "ENU",
    {"waiting", "sent", "accepted", "verified", "refused", "not confirmed", "not seen at new address", "skipped",
     "failed", "not found"},
    {"a listed camera uses it", "this computer's address", "the gateway", "the network address",
     "the broadcast address", "in use by %1"},
    {"the file is not a CSV table: %1",
     "the plan has no camera rows",
     "the column is missing",
     "no plan has this column",
     "the column appears twice",
     "%1 fields where the header has %2",
     "unknown family \"%1\"",
     "\"%1\" is not a MAC address",
     "\"%1\" is not an IPv4 address",
     "\"%1\" is not a subnet mask",
     "dhcp takes on, off or nothing, not \"%1\"",
     "dhcp on would not keep the planned address",
     "%1 is the network or broadcast address of %2",
     "%1 is outside the plan's subnet %2",
     "the gateway %1 is outside the subnet %2",
     "the gateway %1 is the camera's own address",
     "%1 is already given out on line %2",
     "this camera is already planned on line %1",
     "cameras of this family cannot set this column",
     "%1 bytes long; cameras of this family take at most %2",
     "holds a character the camera's command would misread",
     "holds characters cameras of this family cannot receive"},
    "line %1, column %2: %3",
    "line %1: %2",
    {"Assign addresses", "Start address", "Subnet mask", "Gateway", "DNS server", "Name format", "Make plan",
     "Apply", "Export report…", "Import plan…", "Close", "Family", "MAC", "Current address", "Assigned address",
     "Status", "Checking which addresses are in use…", "%1 of %2 cameras verified",
     "no address left in the subnet",
     "%1 addresses could not be checked for other hosts: no network interface of this computer is on that subnet.",
     "Plan ready: %1 cameras, %2 addresses skipped.", "CSV files (*.csv)", "Could not write %1: %2",
     "Could not read %1: %2", "Applying…", "{n} is the camera's number, {n:02} the number in two digits",
     "Assign addresses…", "User name", "Password (empty: each family's default)", "The plan was refused; nothing was sent:"}};
