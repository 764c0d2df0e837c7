#include "discovery/Families.h"

// Not built yet: the family has no searcher.
Searcher *createDaskirSearcher(DeviceListModel *, QObject *)
{
    return nullptr;
}
