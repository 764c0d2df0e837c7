#include "discovery/Families.h"

// Not built yet: the family has no searcher.
Searcher *createVornirSearcher(DeviceListModel *, QObject *)
{
    return nullptr;
}
