// A device list with the searchers that fill it and the 3-second search
// cycle that refreshes and ages it. The windows and the command line each
// own one.
#pragma once

#include "discovery/DeviceListModel.h"
#include "discovery/Searcher.h"

#include <QList>
#include <QObject>
#include <QTimer>

class DiscoverySession final : public QObject {
    Q_OBJECT
public:
    static constexpr int kCycleMs = 3000;

    DiscoverySession(RowForm form, const QList<qint32> &families, QObject *parent = nullptr);

    DeviceListModel *model() const { return m_model; }
    Searcher *searcher(qint32 devType) const;
    const QList<Searcher *> &searchers() const { return m_searchers; }

    // Asks every searcher to broadcast once.
    void search();
    // One cycle: search, then age every row.
    void cycle();
    // Runs cycle() every intervalMs (the first at once when immediate).
    void start(int intervalMs = kCycleMs, bool immediate = true);
    void stop();

signals:
    void cycleDone();

private:
    DeviceListModel *m_model;
    QList<Searcher *> m_searchers;
    QTimer m_timer;
};
