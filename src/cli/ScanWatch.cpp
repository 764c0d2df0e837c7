#include "cli/ScanWatch.h"

#include "cli/CliCommand.h"
#include "discovery/Families.h"

#include <QTextStream>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <unistd.h>

namespace {

std::atomic<bool> g_interrupted{false};

void onInterrupt(int)
{
    g_interrupted = true;
}

} // namespace

QString firewallNote()
{
    return QStringLiteral("a host firewall must let in UDP ports 10000, 9999, 8600, 12222, 10111 and 7999, "
                          "where cameras answer");
}

void runWatchedScan(const CliContext &ctx, DiscoverySession &session, int waitMs, std::function<void(int row)> printRow,
                    std::function<void(const ScanEnd &)> done)
{
    auto end = std::make_shared<ScanEnd>();
    auto *watcher = new QObject(&session);

    // A family whose search cannot leave is told once.
    auto toldFamilies = std::make_shared<QList<qint32>>();
    for (Searcher *s : session.searchers()) {
        QObject::connect(s, &Searcher::sendFailed, watcher, [&ctx, s, end, toldFamilies](const QString &reason) {
            end->sendFailed = true;
            if (toldFamilies->contains(s->devType()))
                return;
            toldFamilies->append(s->devType());
            ctx.warn(QStringLiteral("%1: the search could not be sent: %2").arg(familyName(s->devType()), reason));
        });
    }

    const bool progress = isatty(STDERR_FILENO);
    const auto showProgress = [&session]() {
        QTextStream err(stderr);
        err << "\r\x1b[Kscanning\u2026 " << session.model()->rowCount() << " cameras";
    };
    if (printRow || progress) {
        QObject::connect(session.model(), &QAbstractItemModel::rowsInserted, watcher,
                         [printRow, progress, showProgress](const QModelIndex &, int first, int last) {
                             if (progress)
                                 QTextStream(stderr) << "\r\x1b[K";
                             if (printRow)
                                 for (int r = first; r <= last; ++r)
                                     printRow(r);
                             if (progress)
                                 showProgress();
                         });
    }
    if (progress)
        showProgress();

    g_interrupted = false;
    std::signal(SIGINT, onInterrupt);
    auto finished = std::make_shared<bool>(false);
    const auto finish = [&session, watcher, end, progress, finished, done = std::move(done)]() {
        if (std::exchange(*finished, true))
            return;
        std::signal(SIGINT, SIG_DFL);
        if (progress)
            QTextStream(stderr) << "\r\x1b[K";
        session.stop();
        watcher->deleteLater();
        done(*end);
    };
    auto *poll = new QTimer(watcher);
    poll->setInterval(100);
    QObject::connect(poll, &QTimer::timeout, watcher, [end, finish]() {
        if (g_interrupted) {
            end->interrupted = true;
            finish();
        }
    });
    poll->start();
    runTimedScan(session, waitMs, finish);
}
