// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CommissionCli.h"

#include "cli/CliCommand.h"
#include "commission/Commissioner.h"
#include "i18n/CommissionTexts.h"
#include "i18n/Language.h"

#include <QTimer>

void scanForCameras(DiscoverySession &session, const QList<PlanRow> &rows, int waitMs, std::function<void()> done)
{
    // The poll timer is a child of the session, so it cannot outlive it.
    auto *poll = new QTimer(&session);
    // The early poll and the deadline can both fire. This shared flag makes end run only once.
    auto finished = std::make_shared<bool>(false);
    const auto end = [&session, poll, finished, done = std::move(done)]() {
        if (std::exchange(*finished, true))
            return;
        poll->deleteLater();
        session.stop();
        done();
    };
    session.start(DiscoverySession::kCycleMs, true);
    if (!rows.isEmpty()) {
        // The rows are copied into the poll, which every 100 ms checks whether each planned camera
        // is in the session's list.
        QObject::connect(poll, &QTimer::timeout, &session, [&session, rows, end]() {
            const bool all = std::all_of(rows.begin(), rows.end(), [&session](const PlanRow &r) {
                return findPlannedCamera(*session.model(), r) != nullptr;
            });
            if (all)
                end();
        });
        poll->start(100);
    }
    // The deadline ends the search even if some cameras never answered.
    QTimer::singleShot(waitMs, &session, end);
}

int reportPlanProblems(const CliContext &ctx, const QList<PlanProblem> &problems)
{
    // Each problem is written in English. The result is ExitInvalid even when the list is empty.
    for (const PlanProblem &p : problems)
        ctx.warn(commissiontext::problem(p, QString::fromLatin1(lang::ENU)));
    return ExitInvalid;
}
