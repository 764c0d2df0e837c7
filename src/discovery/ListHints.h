// The address hints of a device list's rows, as the command line and the
// window show them.
#pragma once

#include "model/AddressHints.h"

#include <QJsonObject>

class DeviceListModel;

// What the hints need of each row, in row order (rows without a record give
// an empty row).
QList<HintRow> hintRowsOf(const DeviceListModel &model);

// "reachable" (true, false, or null when there is nothing to judge by),
// "reason" and "conflicts" of one row, for the JSON output.
QJsonObject hintJson(const AddressHint &hint, const QList<HintRow> &rows);
