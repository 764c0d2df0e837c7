// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/Commissioner.h"

#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/onvif/OnvifSearcher.h"
#include "onvif/OnvifActions.h"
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
    if (row.family == FamilyOnvif && !row.endpoint.isEmpty()) {
        const QList<int> rows = model.rowsOf(FamilyOnvif, row.endpoint);
        return rows.size() == 1 ? model.record(rows.first()) : nullptr;
    }
    const QString digits = NormalizeMac(row.mac);
    const bool byMac = isSixByteMac(row.mac);
    const TDevInfo *atAddress = nullptr;
    int atAddressCount = 0;
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        if (!info || info->nDevType != row.family)
            continue;
        if (byMac && NormalizeMac(info->szMac) == digits)
            return info;
        // Discovery does not tell an ONVIF camera's MAC: until a login
        // reads it, the camera at the row's current address stands in,
        // and its MAC is compared once read.
        if (row.family == FamilyOnvif && (!byMac || !isSixByteMac(info->szMac)) && !row.currentIp.isEmpty()
            && info->szIP == row.currentIp) {
            atAddress = info;
            ++atAddressCount;
        }
    }
    return atAddressCount == 1 ? atAddress : nullptr;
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
        if (current.nDevType == FamilyOnvif)
            readThenSet(i, login);
        else
            setRow(i, current, plannedRecord(current, m_rows[i]), login);
    }
    if (!m_finished && std::all_of(m_runs.begin(), m_runs.end(), [](const Run &r) { return r.stage == Stage::Done; })) {
        m_finished = true;
        m_poll.stop();
        m_search.stop();
        emit finished();
    }
}

template <typename F>
static auto laterIn(QPointer<Commissioner> self, F f)
{
    // A step may answer at once; the queue moves on from the event loop,
    // not from inside pump().
    return [self, f = std::move(f)](const auto &result) {
        if (self)
            QTimer::singleShot(0, self, [self, f, result]() {
                if (self)
                    f(*self, result);
            });
    };
}

void Commissioner::setRow(int row, const TDevInfo &current, const TDevInfo &changed, const Credentials &login)
{
    Searcher *searcher = m_session->searcher(m_rows[row].family);
    if (!searcher) {
        finishRow(row, RowStatus::Failed);
        return;
    }
    applyDeviceSettings(*searcher, current, changed, login, m_options.confirmWaitMs,
                        laterIn(this, [row](Commissioner &c, const ApplyResult &r) { c.onSetDone(row, r); }));
}

void Commissioner::readThenSet(int row, const Credentials &login)
{
    // As the window's Apply: the camera's network settings are read first,
    // with the login, so that only what the row changes is sent and a
    // refused login sends nothing at all.
    onvif::readDetails(m_runs[row].current, login.user, login.password, m_options.confirmWaitMs, this,
                       laterIn(this, [row, login](Commissioner &c, const onvif::DetailsResult &r) {
                           c.onDetailsRead(row, login, r);
                       }));
}

void Commissioner::onDetailsRead(int row, const Credentials &login, const onvif::DetailsResult &read)
{
    Run &run = m_runs[row];
    if (run.stage != Stage::Setting)
        return;
    if (read.result.outcome != onvif::CallOutcome::Accepted) {
        const ApplyResult result = onvifReadResult(read.result);
        m_progress[row].result = result;
        finishRow(row, result.outcome == ApplyOutcome::Refused ? RowStatus::Refused : RowStatus::Failed);
        pump();
        return;
    }
    TDevInfo filled = run.current;
    onvif::fillRecord(filled, read.details);
    PlanRow &planned = m_rows[row];
    // The camera found at the row's address is another one than the plan
    // names: it is left alone.
    if (isSixByteMac(planned.mac) && isSixByteMac(filled.szMac) && NormalizeMac(planned.mac) != NormalizeMac(filled.szMac)) {
        finishRow(row, RowStatus::NotFound);
        pump();
        return;
    }
    // From here on it is followed by its endpoint: a reply from its new
    // address replaces the record, which then lacks the MAC again.
    planned.endpoint = filled.onvif.endpoint;
    if (planned.mac.isEmpty())
        planned.mac = filled.szMac;
    run.current = filled;
    run.addressChanges = filled.szIP != planned.ip;
    setRow(row, filled, plannedRecord(filled, planned), login);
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
    // Nothing differed from what the camera holds (read just before): it
    // is already where the plan puts it, which a search must confirm.
    if (result.code == ApplyCode::NothingToChange)
        said = RowStatus::Waiting;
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
