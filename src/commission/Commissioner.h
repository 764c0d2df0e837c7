// SPDX-License-Identifier: GPL-3.0-or-later
// Applies a checked plan: each camera gets its row through its family's own
// set path, then must be seen by discovery at its planned address within
// the verify wait. Several cameras go at once, so the whole run takes about
// as long as its slowest camera; only families whose confirmation does not
// say which camera it is from go one camera at a time.
#pragma once

#include "commission/AddressPlan.h"
#include "commission/CommissionStatus.h"
#include "discovery/Searcher.h"

#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QTimer>
#include <functional>

class DiscoverySession;
namespace onvif {
struct DetailsResult;
}

struct CommissionOptions {
    int confirmWaitMs = 5000;  // a family's own confirmation wait
    int verifyWaitMs = 20000;  // from a row's set until it must be seen at its new address
    int searchEveryMs = 1000;  // searches while rows are being verified
    int parallel = 16;         // cameras in their set exchange at once
    // The login for each family's cameras; ONVIF rows are read with it
    // before anything is set.
    std::function<Credentials(qint32 family)> login;
};

class Commissioner final : public QObject {
    Q_OBJECT
public:
    // The session must already list the cameras (a search ran); it is not
    // owned and must outlive the run.
    Commissioner(DiscoverySession *session, QList<PlanRow> rows, CommissionOptions options,
                 QObject *parent = nullptr);

    void start();
    bool running() const { return m_started && !m_finished; }
    const QList<PlanRow> &rows() const { return m_rows; }
    const QList<RowProgress> &progress() const { return m_progress; }
    qint64 elapsedMs() const { return m_clock.isValid() ? m_clock.elapsed() : 0; }

signals:
    void rowChanged(int row);
    void finished();

private:
    enum class Stage { Queued, Setting, Verifying, Done };
    struct Run {
        Stage stage = Stage::Queued;
        TDevInfo current;
        bool addressChanges = true;
        qint64 verifyUntil = 0;
        qint64 verifyFrom = 0;
    };

    void pump();
    bool mayStart(int row) const;
    void setRow(int row, const TDevInfo &current, const TDevInfo &changed, const Credentials &login);
    void readThenSet(int row, const Credentials &login);
    void onDetailsRead(int row, const Credentials &login, const onvif::DetailsResult &read);
    void onSetDone(int row, const ApplyResult &result);
    void checkVerifying();
    void finishRow(int row, RowStatus status);
    void setStatus(int row, RowStatus status);

    DiscoverySession *m_session;
    QList<PlanRow> m_rows;
    CommissionOptions m_options;
    QList<RowProgress> m_progress;
    QList<Run> m_runs;
    QTimer m_poll;
    QTimer m_search;
    QElapsedTimer m_clock;
    bool m_started = false;
    bool m_finished = false;
};

// Families whose set confirmation does not name the camera: only one of
// their cameras may wait for one at a time.
bool confirmsOneAtATime(qint32 family);
// The camera record a plan row is about, from the session's list.
const TDevInfo *findPlannedCamera(const DeviceListModel &model, const PlanRow &row);
// The record with the row's values set; empty cells keep the camera's own.
TDevInfo plannedRecord(const TDevInfo &current, const PlanRow &row);
