// The address hints of a device list's rows, as the command line and the
// window show them.
#pragma once

#include "model/AddressIndex.h"

#include <QJsonObject>
#include <QObject>

class DeviceListModel;

// What the hints need of each row, in row order (rows without a record give
// an empty row).
QList<HintRow> hintRowsOf(const DeviceListModel &model);

// "reachable" (true, false, or null when there is nothing to judge by),
// "reason" and "conflicts" of one row, for the JSON output.
QJsonObject hintJson(const AddressHint &hint, const QList<HintRow> &rows);

// The same, with the other rows looked up in an index of the list.
QJsonObject hintJson(const AddressHint &hint, const AddressIndex &rows);

// The hints of a live device list kept as the list changes: a row that
// comes or changes costs the rows that share its address; rows that went
// index the list anew once. For printing rows one by one as they answer.
class ListHintIndex final : public QObject {
public:
    ListHintIndex(const DeviceListModel &model, const QList<LocalAddress> &local, QObject *parent = nullptr);

    AddressHint hintOf(int row);
    // "reachable", "reason" and "conflicts" of a row, as hintJson gives them.
    QJsonObject hintJsonOf(int row);

private:
    void catchUp();

    const DeviceListModel &m_model;
    AddressIndex m_index;
    bool m_stale = false;
};
