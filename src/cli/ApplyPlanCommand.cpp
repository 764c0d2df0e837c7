// SPDX-License-Identifier: GPL-3.0-or-later
// camscout-cli apply: read a plan file, check all of it, then move every
// camera to its planned address and look for it there. Only a camera seen
// at its new address counts as done.
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
#include "cli/CommissionCli.h"
#include "commission/Commissioner.h"
#include "discovery/ApplyPath.h"
#include "discovery/Families.h"
#include "i18n/ApplyTexts.h"
#include "i18n/Language.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTextStream>
#include <cmath>

namespace {

// A plan of two hundred cameras is a few tens of kilobytes.
constexpr qint64 kPlanFileCap = 4 << 20;

// Family name followed by the camera the row names; every message uses it, so warnings match the
// final output.
QString rowName(const PlanRow &row)
{
    return familyName(row.family) + u' ' + cameraOfRow(row);
}

QString english()
{
    // This command's messages and result texts are always in English.
    return QString::fromLatin1(lang::ENU);
}

// The detail of a row's outcome: what the set path said, for the rows it
// ended.
QString detailOf(const RowProgress &p)
{
    // Only these statuses end a row with a set-path result worth showing; the rest carry no
    // detail.
    switch (p.status) {
    case RowStatus::Refused:
    case RowStatus::Failed:
    case RowStatus::NotConfirmed: return applyResultText(p.result, english());
    default: return {};
    }
}

QString describe(const PlanRow &row, const TDevInfo &current)
{
    // ip and mask are always shown, the rest only when the row sets them; an unset dhcp is left
    // out, not printed as off.
    QStringList parts{QStringLiteral("ip %1").arg(row.ip), QStringLiteral("mask %1").arg(row.mask)};
    if (!row.gateway.isEmpty())
        parts << QStringLiteral("gateway %1").arg(row.gateway);
    if (!row.dns1.isEmpty())
        parts << QStringLiteral("dns1 %1").arg(row.dns1);
    if (!row.name.isEmpty())
        parts << QStringLiteral("name \"%1\"").arg(row.name);
    if (row.dhcp)
        parts << QStringLiteral("dhcp %1").arg(*row.dhcp ? "on" : "off");
    return QStringLiteral("%1: %2 -> %3").arg(rowName(row), current.szIP, parts.join(QStringLiteral(", ")));
}

} // namespace

void declareApplyPlan(QCommandLineParser &parser)
{
    addNetworkOptions(parser);
    parser.addPositionalArgument(QStringLiteral("PLAN.csv"), QStringLiteral("The plan, as \"camscout-cli plan\" writes it."));
    parser.addOption({QStringLiteral("dry-run"), QStringLiteral("Print what would be sent; send nothing.")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print the outcome as one JSON array, one object per row.")});
    parser.addOption({QStringLiteral("verify-wait"),
                      QStringLiteral("Seconds a camera has to appear at its new address (default 20)."),
                      QStringLiteral("S")});
    addLoginOptions(parser);
}

int runApplyPlan(CliContext &ctx)
{
    int verifyWaitMs = 20000;
    if (ctx.isSet("verify-wait")) {
        // Up to four digits with up to three decimals: "1e3", "inf" or "-5" fail the match, become
        // -1, and the range check rejects them.
        static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,3})?$"));
        const QString text = ctx.value("verify-wait");
        const double seconds = decimal.match(text).hasMatch() ? text.toDouble() : -1;
        if (!std::isfinite(seconds) || seconds <= 0 || seconds > 600)
            return ctx.inputError(QStringLiteral("--verify-wait takes a number of seconds above 0, at most 600, "
                                                 "not \"%1\"").arg(text));
        // Example: "2.5" gives 2500 ms; the 600 s maximum gives 600000 ms.
        verifyWaitMs = int(seconds * 1000);
    }
    const QString path = ctx.arguments().constFirst();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ctx.inputError(QStringLiteral("cannot read %1: %2").arg(path, file.errorString()));
    // Reading one byte past the cap tells a file of exactly the cap from a larger one without
    // reading the whole file.
    const QByteArray bytes = file.read(kPlanFileCap + 1);
    if (bytes.size() > kPlanFileCap)
        return ctx.inputError(QStringLiteral("%1 is larger than %2 bytes: no plan is").arg(path).arg(kPlanFileCap));
    // The plan is decoded as UTF-8 and checked fully before any network work; any problem ends the
    // command.
    const PlanRead plan = readPlan(QString::fromUtf8(bytes));
    if (!plan.problems.isEmpty())
        return reportPlanProblems(ctx, plan.problems);

    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);
    const std::optional<CliLogin> login = readLogin(ctx);
    if (!login)
        return ExitInvalid;

    // Each family once, in first-seen order, so discovery looks only for the kinds of camera the
    // plan names.
    QList<qint32> families;
    for (const PlanRow &r : plan.rows)
        if (!families.contains(r.family))
            families.append(r.family);
    DiscoverySession session(RowForm::Short, families);
    std::unique_ptr<Commissioner> run;
    const bool json = ctx.isSet("json");
    // Runs once the scan ends; the reference captures rely on exec below keeping this frame alive.
    scanForCameras(session, plan.rows, options.waitMs, [&]() {
        // Every row is checked against its camera before anything is sent:
        // one bad row stops them all.
        bool invalid = false;
        int missing = 0;
        for (const PlanRow &row : plan.rows) {
            const TDevInfo *current = findPlannedCamera(*session.model(), row);
            if (!current) {
                ++missing;
                continue;
            }
            auto refused = checkChange(*current, plannedRecord(*current, row));
            // The login is checked only when the change itself passes, so each row gives at most
            // one warning.
            if (!refused)
                refused = checkLogin(row.family, login->forFamily(row.family));
            if (refused) {
                invalid = true;
                ctx.warn(QStringLiteral("line %1: %2: %3").arg(row.line).arg(rowName(row),
                                                                             applyResultText(*refused, english())));
            } else if (ctx.isSet("dry-run")) {
                QTextStream(stdout) << describe(row, *current) << '\n';
            }
        }
        // One invalid row stops every row, in a dry run too.
        if (invalid) {
            ctx.finish(ExitInvalid, QStringLiteral("nothing was sent"));
            return;
        }
        if (ctx.isSet("dry-run")) {
            for (const PlanRow &row : plan.rows)
                if (!findPlannedCamera(*session.model(), row))
                    ctx.warn(QStringLiteral("%1: not found within %2 s").arg(rowName(row)).arg(double(options.waitMs) / 1000.0));
            // A dry run fails when any camera is missing, but it sends nothing either way.
            ctx.finish(missing == 0 ? ExitDone : ExitFailed, missing == 0 ? QString() : QStringLiteral("nothing was sent"));
            return;
        }

        CommissionOptions co;
        co.verifyWaitMs = verifyWaitMs;
        // The confirm wait is at least two seconds, even with a shorter scan wait.
        co.confirmWaitMs = qMax(options.waitMs, 2000);
        co.login = [l = *login](qint32 family) { return l.forFamily(family); };
        run = std::make_unique<Commissioner>(&session, plan.rows, co);
        // Reports each row's status change as a warning line, with the set-path detail when there
        // is one.
        QObject::connect(run.get(), &Commissioner::rowChanged, [&](int i) {
            const RowProgress &p = run->progress()[i];
            // -q keeps only the rows that went wrong.
            const bool wentWell = p.status == RowStatus::Waiting || p.status == RowStatus::Sent
                || p.status == RowStatus::Accepted || p.status == RowStatus::Verified;
            if (ctx.quiet() && wentWell)
                return;
            const QString detail = detailOf(p);
            ctx.warn(QStringLiteral("%1: %2%3").arg(rowName(plan.rows[i]), statusWord(p.status),
                                                    detail.isEmpty() ? QString() : QStringLiteral(" (") + detail + u')'));
        });
        QObject::connect(run.get(), &Commissioner::finished, [&]() {
            // ExitDone only when every row ended Verified; a row that was accepted but not seen at
            // its new address makes the run fail.
            bool allVerified = true;
            QJsonArray rows;
            QTextStream out(stdout);
            for (int i = 0; i < plan.rows.size(); ++i) {
                // The run's rows: an ONVIF camera's MAC once it was read.
                const PlanRow &row = run->rows()[i];
                const RowProgress &p = run->progress()[i];
                allVerified = allVerified && p.status == RowStatus::Verified;
                if (json) {
                    QJsonObject o{{"family", familyName(row.family)}, {"mac", row.mac},   {"current_ip", row.currentIp},
                                  {"ip", row.ip},                     {"status", statusWord(p.status)},
                                  {"seconds", double(p.elapsedMs) / 1000.0}};
                    if (const QString d = detailOf(p); !d.isEmpty())
                        o.insert("detail", d);
                    rows.append(o);
                } else {
                    out << rowName(row) << '\t' << row.ip << '\t' << statusWord(p.status) << '\n';
                }
            }
            if (json)
                out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
            out.flush();
            ctx.finish(allVerified ? ExitDone : ExitFailed);
        });
        run->start();
    });
    // Everything above runs from the event loop started here, and the command's result is what
    // exec returns.
    return QCoreApplication::exec();
}
