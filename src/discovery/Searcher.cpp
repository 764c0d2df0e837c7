#include "discovery/Searcher.h"

#include "model/Addresses.h"
#include "model/MacText.h"
#include "platform/UdpEndpoint.h"

#include <QTimer>
#include <utility>

Searcher::Searcher(qint32 devType, DeviceListModel *list, QObject *parent)
    : QObject(parent), m_devType(devType), m_list(list)
{
}

QObject *Searcher::applyRun()
{
    if (!m_applyRun)
        m_applyRun = new QObject(this);
    return m_applyRun;
}

void Searcher::cancelApply()
{
    // The exchanges under the run end with it, without their callbacks.
    delete m_applyRun.data();
}

void Searcher::mergeReply(const TDevInfo &reply, uint interfaceIndex)
{
    if (!replyNamesACamera(reply)) {
        ++m_unparsed;
        return;
    }
    ++m_parsed;
    TDevInfo heard = reply;
    heard.interfaceIndex = interfaceIndex;
    m_list->merge(rowRules(), heard);
}

void Searcher::noteUnreadable(const QByteArray &data)
{
    if (!UdpEndpoint::sentHere(data))
        ++m_unparsed;
}

bool replyNamesACamera(const TDevInfo &reply)
{
    if (!isDottedIPv4(reply.szIP))
        return false;
    // An ONVIF camera is known by its endpoint reference before its MAC.
    if (reply.nDevType == FamilyOnvif)
        return !reply.onvif.endpoint.isEmpty();
    return isSixByteMac(reply.szMac);
}

ApplyReport::ApplyReport(ApplyDone done) : m_done(std::make_shared<ApplyDone>(std::move(done))) {}

void ApplyReport::operator()(const ApplyResult &result) const
{
    if (!pending())
        return;
    // Taken out first: the callback may start the next apply, which ends
    // (and may destroy) the holder of this report.
    const ApplyDone done = std::exchange(*m_done, nullptr);
    done(result);
}

bool ApplyReport::pending() const
{
    return m_done && *m_done;
}

void ApplyReport::endAfter(int waitMs, QObject *context, std::function<ApplyResult()> timedOut) const
{
    QTimer::singleShot(qMax(waitMs, 0), context, [report = *this, timedOut = std::move(timedOut)]() {
        if (report.pending())
            report(timedOut());
    });
}
