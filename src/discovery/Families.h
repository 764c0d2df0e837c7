// The searcher of each camera family (their names and codes
// are model/FamilyNames).
#pragma once

#include "model/FamilyNames.h"

class DeviceListModel;
class QObject;
class Searcher;

// A new searcher of the family filling list; nullptr for a code without one.
Searcher *createSearcher(qint32 code, DeviceListModel *list, QObject *parent);

// Each family defines its own factory next to its searcher.
Searcher *createDaskSearcher(DeviceListModel *list, QObject *parent);
Searcher *createDaskomSearcher(DeviceListModel *list, QObject *parent);
Searcher *createDaskirSearcher(DeviceListModel *list, QObject *parent);
Searcher *createVornirSearcher(DeviceListModel *list, QObject *parent);
Searcher *createVornapSearcher(DeviceListModel *list, QObject *parent);
Searcher *createVornutSearcher(DeviceListModel *list, QObject *parent);
Searcher *createOnvifSearcher(DeviceListModel *list, QObject *parent);
