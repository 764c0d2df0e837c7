#include "discovery/DiscoverySession.h"

#include "discovery/Families.h"
#include "model/CameraText.h"

DiscoverySession::DiscoverySession(RowForm form, const QList<qint32> &families, QObject *parent)
    : QObject(parent), m_model(new DeviceListModel(form, this))
{
    // The camera texts' character set is read now, not when the first
    // reply is being decoded.
    cameraCharset();
    // Searchers are asked in the order of knownFamilies(), whatever order
    // the caller listed them in.
    for (qint32 code : allFamilyCodes()) {
        if (!families.contains(code))
            continue;
        if (Searcher *s = createSearcher(code, m_model, this))
            m_searchers.append(s);
    }
    connect(&m_timer, &QTimer::timeout, this, &DiscoverySession::cycle);
}

Searcher *DiscoverySession::searcher(qint32 devType) const
{
    for (Searcher *s : m_searchers)
        if (s->devType() == devType)
            return s;
    return nullptr;
}

void DiscoverySession::search()
{
    for (Searcher *s : m_searchers)
        s->ScanDev();
}

void DiscoverySession::cycle()
{
    search();
    m_model->ageRows();
    emit cycleDone();
}

void DiscoverySession::start(int intervalMs, bool immediate)
{
    m_timer.start(intervalMs);
    if (immediate)
        cycle();
}

void DiscoverySession::stop()
{
    m_timer.stop();
}
