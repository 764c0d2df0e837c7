#include "discovery/Families.h"

// Not built yet: the family has no searcher.
Searcher *createVornapSearcher(DeviceListModel *, QObject *)
{
    return nullptr;
}
