// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/Commissioner.h"

#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "model/MacText.h"

namespace {

constexpr int kPollMs = 100;

} // namespace

bool confirmsOneAtATime(qint32 family)
{
    // A newer set replaces an earlier one still waiting for its answer.
    return family == FamilyDaskom || family == FamilyVornut;
}

const TDevInfo *findPlannedCamera(const DeviceListModel &model, const PlanRow &row)
{
    const QString digits = NormalizeMac(row.mac);
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        if (info && info->nDevType == row.family && NormalizeMac(info->szMac) == digits)
            return info;
    }
    return nullptr;
}

TDevInfo plannedRecord(const TDevInfo &current, const PlanRow &row)
{
    TDevInfo changed = current;
    changed.szIP = row.ip;
    changed.szSubMask = row.mask;
    if (!row.gateway.isEmpty())
        changed.szGateway = row.gateway;
    if (!row.dns1.isEmpty())
        changed.szDnsServer = row.dns1;
    if (!row.name.isEmpty())
        changed.szName = row.name;
    if (row.dhcp) {
        changed.IpAss = *row.dhcp ? 1 : 0;
        if (changed.nDevType == FamilyVornir)
            changed.nCHCount = *row.dhcp ? 1 : 0;
    }
    return changed;
}

Commissioner::Commissioner(DiscoverySession *session, QList<PlanRow> rows, CommissionOptions options, QObject *parent)
    : QObject(parent), m_session(session), m_rows(std::move(rows)), m_options(std::move(options))
{
    m_progress.resize(m_rows.size());
    m_runs.resize(m_rows.size());
    m_poll.setInterval(kPollMs);
    connect(&m_poll, &QTimer::timeout, this, &Commissioner::checkVerifying);
    m_search.setInterval(qMax(100, m_options.searchEveryMs));
    connect(&m_search, &QTimer::timeout, this, [this]() { m_session->search(); });
}

void Commissioner::start()
{
    if (m_started)
        return;
    m_started = true;
    m_clock.start();
    for (int i = 0; i < m_rows.size(); ++i) {
        const TDevInfo *found = findPlannedCamera(*m_session->model(), m_rows[i]);
        if (!found) {
            finishRow(i, RowStatus::NotFound);
            continue;
        }
        m_runs[i].current = *found;
        m_runs[i].addressChanges = found->szIP != m_rows[i].ip;
    }
    m_poll.start();
    m_search.start();
    // Later, so that a caller connected after start() sees every change.
    QTimer::singleShot(0, this, &Commissioner::pump);
}

bool Commissioner::mayStart(int row) const
{
    const qint32 family = m_rows[row].family;
    if (!confirmsOneAtATime(family))
        return true;
    for (int i = 0; i < m_runs.size(); ++i)
        if (m_runs[i].stage == Stage::Setting && m_rows[i].family == family)
            return false;
    return true;
}

void Commissioner::pump()
{
    int setting = 0;
    for (const Run &r : m_runs)
        setting += r.stage == Stage::Setting ? 1 : 0;
    for (int i = 0; i < m_runs.size() && setting < qMax(1, m_options.parallel); ++i) {
        if (m_runs[i].stage != Stage::Queued || !mayStart(i))
            continue;
        Searcher *searcher = m_session->searcher(m_rows[i].family);
        if (!searcher) {
            finishRow(i, RowStatus::Failed);
            continue;
        }
        m_runs[i].stage = Stage::Setting;
        m_progress[i].startedMs = m_clock.elapsed();
        ++setting;
        const TDevInfo &current = m_runs[i].current;
        const Credentials login = m_options.login ? m_options.login(current.nDevType) : Credentials{};
        QPointer<Commissioner> self(this);
        applyDeviceSettings(*searcher, current, plannedRecord(current, m_rows[i]), login, m_options.confirmWaitMs,
                            [self, i](const ApplyResult &result) {
                                // The set path may answer at once; the queue
                                // moves on from the event loop, not from here.
                                if (self)
                                    QTimer::singleShot(0, self, [self, i, result]() {
                                        if (self)
                                            self->onSetDone(i, result);
                                    });
                            });
    }
    if (!m_finished && std::all_of(m_runs.begin(), m_runs.end(), [](const Run &r) { return r.stage == Stage::Done; })) {
        m_finished = true;
        m_poll.stop();
        m_search.stop();
        emit finished();
    }
}

void Commissioner::onSetDone(int row, const ApplyResult &result)
{
    Run &run = m_runs[row];
    if (run.stage != Stage::Setting)
        return;
    m_progress[row].result = result;
    // What the camera said decides whether it may have moved: a refusal or
    // a send that never left ends the row; anything else is looked for.
    RowStatus said = RowStatus::Failed;
    switch (result.outcome) {
    case ApplyOutcome::Sent: said = RowStatus::Sent; break;
    case ApplyOutcome::Accepted: said = RowStatus::Accepted; break;
    case ApplyOutcome::NotConfirmed: said = RowStatus::NotConfirmed; break;
    case ApplyOutcome::Refused:
    case ApplyOutcome::Invalid: said = RowStatus::Refused; break;
    case ApplyOutcome::Failed:
        // Accepted, only the restart request failed: the camera may well move.
        said = result.code == ApplyCode::RestartFailed ? RowStatus::Accepted : RowStatus::Failed;
        break;
    }
    if (said == RowStatus::Refused || said == RowStatus::Failed) {
        finishRow(row, said);
        pump();
        return;
    }
    run.stage = Stage::Verifying;
    run.verifyFrom = m_clock.elapsed();
    run.verifyUntil = run.verifyFrom + m_options.verifyWaitMs;
    setStatus(row, said);
    // The camera may answer at once at its new address.
    m_session->search();
    pump();
}

void Commissioner::checkVerifying()
{
    const qint64 now = m_clock.elapsed();
    bool any = false;
    for (int i = 0; i < m_runs.size(); ++i) {
        Run &run = m_runs[i];
        if (run.stage != Stage::Verifying)
            continue;
        const TDevInfo *seen = findPlannedCamera(*m_session->model(), m_rows[i]);
        // A record holding the new address came from a reply after the set;
        // an unchanged address needs a search's time to be answered again.
        const bool there = seen && seen->szIP == m_rows[i].ip
            && (run.addressChanges || now - run.verifyFrom >= qMax(1500, m_options.searchEveryMs + 500));
        if (there) {
            finishRow(i, RowStatus::Verified);
        } else if (now >= run.verifyUntil) {
            finishRow(i, m_progress[i].status == RowStatus::NotConfirmed ? RowStatus::NotConfirmed
                                                                          : RowStatus::NotSeen);
        } else {
            any = true;
        }
    }
    if (!any)
        pump();
}

void Commissioner::setStatus(int row, RowStatus status)
{
    m_progress[row].status = status;
    m_progress[row].elapsedMs = m_clock.isValid() ? m_clock.elapsed() : 0;
    emit rowChanged(row);
}

void Commissioner::finishRow(int row, RowStatus status)
{
    m_runs[row].stage = Stage::Done;
    setStatus(row, status);
}
