/*
 * Maps a family code to that family's searcher factory, each searcher filling the given list.
 * Codes that reach the default branch give nullptr, which DiscoverySession skips.
 */
#include "discovery/Families.h"

#include "model/DevInfo.h"

Searcher *createSearcher(qint32 code, DeviceListModel *list, QObject *parent)
{
    switch (code) {
    case FamilyDask: return createDaskSearcher(list, parent);
    case FamilyDaskom: return createDaskomSearcher(list, parent);
    case FamilyDaskir: return createDaskirSearcher(list, parent);
    case FamilyVornir: return createVornirSearcher(list, parent);
    case FamilyVornap: return createVornapSearcher(list, parent);
    case FamilyVornut: return createVornutSearcher(list, parent);
    case FamilyOnvif: return createOnvifSearcher(list, parent);
    default: return nullptr;
    }
}
