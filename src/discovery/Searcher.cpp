#include "discovery/Searcher.h"

#include "model/Addresses.h"
#include "model/MacText.h"

Searcher::Searcher(qint32 devType, DeviceListModel *list, QObject *parent)
    : QObject(parent), m_devType(devType), m_list(list)
{
}

void Searcher::mergeReply(const TDevInfo &reply, uint interfaceIndex)
{
    if (!replyNamesACamera(reply)) {
        ++m_rejectedReplies;
        return;
    }
    TDevInfo heard = reply;
    heard.interfaceIndex = interfaceIndex;
    m_list->merge(rowRules(), heard);
}

bool replyNamesACamera(const TDevInfo &reply)
{
    return isDottedIPv4(reply.szIP) && isSixByteMac(reply.szMac);
}
