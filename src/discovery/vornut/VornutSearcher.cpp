#include "discovery/Families.h"

// Not built yet: the family has no searcher.
Searcher *createVornutSearcher(DeviceListModel *, QObject *)
{
    return nullptr;
}
