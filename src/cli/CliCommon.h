// What the camscout-cli commands share: the network options, the timed scan
// and the printing of rows.
#pragma once

#include "discovery/DiscoverySession.h"

#include <QCommandLineParser>
#include <QJsonObject>
#include <QStringList>
#include <functional>
#include <memory>

class ListHintIndex;
class SimHost;

struct NetworkOptions {
    int waitMs = 4000;
    QList<qint32> families;     // empty: all
    bool demo = false;
};

// Adds --wait, --broadcast, --interface, --family and --demo.
void addNetworkOptions(QCommandLineParser &parser);
// Applies them (the broadcast override, the demo cameras); an error text
// when an option is malformed.
QString applyNetworkOptions(const QCommandLineParser &parser, NetworkOptions &out, std::unique_ptr<SimHost> &demo);

// Runs search cycles every 3 s for the wait, then calls done with the
// session, which still listens (a set command needs its searchers).
void runTimedScan(DiscoverySession &session, int waitMs, std::function<void()> done);

// The rows as a table or a JSON array, ordered by family, then address.
QString rowsAsTable(const DeviceListModel &model);
QString rowsAsJson(const DeviceListModel &model);
// One row: its table cells under tableHeaders(), or its JSON object.
QStringList tableHeaders();
QStringList tableCells(const DeviceListModel &model, int row);
// hints: the list's hints kept as rows arrive (one per session), so a row
// costs the same in a list of 20 or 2000.
QJsonObject rowAsJson(const DeviceListModel &model, int row, ListHintIndex &hints);
