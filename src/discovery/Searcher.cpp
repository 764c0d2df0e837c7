#include "discovery/Searcher.h"

#include "platform/UdpEndpoint.h"

Searcher::Searcher(qint32 devType, DeviceListModel *list, QObject *parent)
    : QObject(parent), m_devType(devType), m_list(list)
{
}

void Searcher::noteUnreadable(const QByteArray &data)
{
    if (!UdpEndpoint::sentHere(data))
        ++m_unparsed;
}
