#include "discovery/Searcher.h"

#include "model/Addresses.h"
#include "model/MacText.h"
#include "platform/UdpEndpoint.h"

Searcher::Searcher(qint32 devType, DeviceListModel *list, QObject *parent)
    : QObject(parent), m_devType(devType), m_list(list)
{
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
