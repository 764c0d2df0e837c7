#include "discovery/Families.h"

// Not built yet: the family has no searcher.
Searcher *createDaskomSearcher(DeviceListModel *, QObject *)
{
    return nullptr;
}
