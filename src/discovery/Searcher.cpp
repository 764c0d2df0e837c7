#include "discovery/Searcher.h"

Searcher::Searcher(qint32 devType, DeviceListModel *list, QObject *parent)
    : QObject(parent), m_devType(devType), m_list(list)
{
}
