// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/ScanWatch.h"

#include "cli/CliCommand.h"
#include "discovery/Families.h"
#include "discovery/ListHints.h"
#include "platform/BroadcastTarget.h"
#include "platform/LocalAddresses.h"
#include "platform/UdpEndpoint.h"

#include <QHash>
#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

// Set by the signal handler and read by the 100 ms poll in runWatchedScan. The handler touches
// only this atomic flag, so the Qt work of ending the scan runs on the event loop instead.
std::atomic<bool> g_interrupted{false};

// Installed for SIGINT and SIGTERM only while a watched scan waits; finish puts the default
// handlers back.
void onInterrupt(int)
{
    g_interrupted = true;
}

using RowKey = std::pair<qint32, QString>; // family, rowKeyOf()

// Turns the list's model signals into new/changed/gone, each told once: a
// refresh that leaves the row as it was is no change. The rows' address
// hints come from an index kept as rows arrive, so an event costs the same
// in a list of 20 or 2000.
void watchRowEvents(const DeviceListModel *model, QObject *context, RowEventHandler onEvent)
{
    auto *hints = new ListHintIndex(*model, systemLocalAddresses(), context);
    // The last JSON told for each row, keyed by family and row key rather than row number, since
    // row numbers shift as rows come and go; the three handlers share it.
    auto last = std::make_shared<QHash<RowKey, QJsonObject>>();
    const auto keyOf = [model](int row) {
        const TDevInfo *info = model->record(row);
        // A missing record gives an empty key; every caller checks the record first, so that key
        // is not used.
        return info ? RowKey{info->nDevType, rowKeyOf(*info)} : RowKey{};
    };
    QObject::connect(model, &QAbstractItemModel::rowsInserted, context,
                     [model, hints, last, keyOf, onEvent](const QModelIndex &, int first, int lastRow) {
                         for (int r = first; r <= lastRow; ++r) {
                             if (!model->record(r))
                                 continue;
                             const QJsonObject row = rowAsJson(*model, r, *hints);
                             last->insert(keyOf(r), row);
                             onEvent(RowEvent::New, row, tableCells(*model, r));
                         }
                     });
    QObject::connect(model, &DeviceListModel::rowUpdated, context, [model, hints, last, keyOf, onEvent](int r) {
        if (!model->record(r))
            return;
        const QJsonObject row = rowAsJson(*model, r, *hints);
        // operator[] inserts an empty object for a row not seen before, so such a row compares
        // unequal, is told as Changed and is remembered from then on.
        QJsonObject &before = (*last)[keyOf(r)];
        if (before == row)
            return;
        before = row;
        onEvent(RowEvent::Changed, row, tableCells(*model, r));
    });
    // Handled before removal, while model->record(r) and the table cells still read the leaving
    // row.
    QObject::connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, context,
                     [model, hints, last, keyOf, onEvent](const QModelIndex &, int first, int lastRow) {
                         for (int r = first; r <= lastRow; ++r) {
                             if (!model->record(r))
                                 continue;
                             const QJsonObject row = last->take(keyOf(r));
                             // A row never told has no remembered JSON; it is built from the model
                             // instead, so Gone always carries the row.
                             onEvent(RowEvent::Gone, row.isEmpty() ? rowAsJson(*model, r, *hints) : row,
                                     tableCells(*model, r));
                         }
                     });
}

} // namespace

QString firewallNote()
{
    return QStringLiteral("a host firewall must let in UDP ports 10000, 9999, 8600, 12222, 10111 and 7999, "
                          "where cameras answer");
}

QString rowEventName(RowEvent event)
{
    switch (event) {
    case RowEvent::New:
        return QStringLiteral("new");
    case RowEvent::Changed:
        return QStringLiteral("changed");
    case RowEvent::Gone:
        return QStringLiteral("gone");
    }
    // Reached only for a value outside the three enumerators; gives an empty name.
    return {};
}

bool watchSendFailures(const CliContext &ctx, DiscoverySession &session, QObject *context, std::shared_ptr<ScanEnd> end)
{
    // Callers that do not keep the outcome pass no ScanEnd; a private one still collects the
    // flags.
    if (!end)
        end = std::make_shared<ScanEnd>();
    const BroadcastTarget target = BroadcastTarget::current();
    // Only a limited-broadcast target is checked against its interface; any other target goes
    // straight on to the searchers.
    if (target.isLimitedBroadcast() && !UdpEndpoint::canBroadcast(target.interfaceName)) {
        // Both flags are set, so callers can tell that nothing at all went out, not just one
        // family's search.
        end->sendFailed = end->nothingSent = true;
        ctx.warn(target.interfaceName.isEmpty()
                     ? QStringLiteral("no network interface that can broadcast is up (only loopback?): connect "
                                      "this computer to the cameras' network, or give --broadcast ADDRESS")
                     : QStringLiteral("interface %1 is down, has no IPv4 address or cannot broadcast")
                           .arg(target.interfaceName));
        return false;
    }
    // A family whose search cannot leave is told once.
    auto toldFamilies = std::make_shared<QList<qint32>>();
    for (Searcher *s : session.searchers()) {
        // end->sendFailed is set on each failure, but the warning only on a family's first, so a
        // family failing every cycle writes one line.
        QObject::connect(s, &Searcher::sendFailed, context, [&ctx, s, end, toldFamilies](const QString &reason) {
            end->sendFailed = true;
            if (toldFamilies->contains(s->devType()))
                return;
            toldFamilies->append(s->devType());
            ctx.warn(QStringLiteral("%1: the search could not be sent: %2").arg(familyName(s->devType()), reason));
        });
    }
    return true;
}

void runWatchedScan(const CliContext &ctx, DiscoverySession &session, int waitMs, RowEventHandler onEvent,
                    std::function<void(const ScanEnd &)> done)
{
    auto end = std::make_shared<ScanEnd>();
    // watcher is the context of every connection made below and the parent of the poll timer, so
    // deleting it ends all of them together.
    auto *watcher = new QObject(&session);
    if (!watchSendFailures(ctx, session, watcher, end)) {
        watcher->deleteLater();
        // done runs from the event loop after this call returns, not inside it, just as it would
        // after a real scan.
        QTimer::singleShot(0, &session, [end, done = std::move(done)]() { done(*end); });
        return;
    }

    // Progress is drawn only when stderr is a terminal; piped output gets no carriage returns or
    // escape codes.
    const bool progress = isatty(STDERR_FILENO);
    const auto showProgress = [&session]() {
        QTextStream err(stderr);
        // The carriage return and ESC [K go back to the line start and erase it, so each count
        // overwrites the last: "scanning… 3 cameras" becomes "scanning… 4 cameras" on the same
        // line.
        err << "\r\x1b[Kscanning\u2026 " << session.model()->rowCount() << " cameras";
    };
    if (onEvent) {
        watchRowEvents(session.model(), watcher, [onEvent, progress, showProgress](RowEvent e, const QJsonObject &row,
                                                                                    const QStringList &cells) {
            // The progress line is erased before the event is printed and redrawn after it, so
            // event lines never mix with the counter.
            if (progress)
                QTextStream(stderr) << "\r\x1b[K";
            onEvent(e, row, cells);
            if (progress)
                showProgress();
        });
    } else if (progress) {
        // Without an event handler, the count is redrawn only when rows arrive.
        QObject::connect(session.model(), &QAbstractItemModel::rowsInserted, watcher, showProgress);
    }
    if (progress)
        showProgress();

    // Cleared first, so an interrupt left over from an earlier watched scan does not end this one
    // at the first poll.
    g_interrupted = false;
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    auto finished = std::make_shared<bool>(false);
    const auto finish = [&session, watcher, end, progress, finished, done = std::move(done)]() {
        // finish can be reached from both the wait timer and the interrupt poll; the flag lets
        // only the first call stop the session and call done.
        if (std::exchange(*finished, true))
            return;
        std::signal(SIGINT, SIG_DFL);
        std::signal(SIGTERM, SIG_DFL);
        if (progress)
            QTextStream(stderr) << "\r\x1b[K";
        session.stop();
        watcher->deleteLater();
        done(*end);
    };
    auto *poll = new QTimer(watcher);
    poll->setInterval(100);
    // The flag is checked every 100 ms, so Ctrl-C ends the wait within about that long and marks
    // the end as interrupted.
    QObject::connect(poll, &QTimer::timeout, watcher, [end, finish]() {
        if (g_interrupted) {
            end->interrupted = true;
            finish();
        }
    });
    poll->start();
    session.start(DiscoverySession::kCycleMs, true);
    // A negative waitMs sets no timer: only an interrupt calls finish.
    if (waitMs >= 0)
        QTimer::singleShot(waitMs, watcher, finish);
}
