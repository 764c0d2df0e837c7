// The camera families camscout speaks (six of their own and ONVIF), by code and by the short name the
// command line and the JSON output use.
#pragma once

#include <QList>
#include <QString>
#include <optional>

class DeviceListModel;
class QObject;
class Searcher;

struct FamilyName {
    qint32 code;
    const char *name;
};

// In the order a search cycle asks them.
const QList<FamilyName> &knownFamilies();
QList<qint32> allFamilyCodes();
std::optional<qint32> familyFromName(const QString &name);
QString familyName(qint32 code);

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
