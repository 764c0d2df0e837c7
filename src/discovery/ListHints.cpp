#include "discovery/ListHints.h"

#include "discovery/DeviceListModel.h"
#include "discovery/Families.h"

#include <QJsonArray>

namespace {

// The interface a camera's reply came in on, where the record keeps it.
template <typename Record>
uint answeredThrough(const Record &info)
{
    if constexpr (requires { info.interfaceIndex; })
        return uint(info.interfaceIndex);
    else
        return 0;
}

} // namespace

QList<HintRow> hintRowsOf(const DeviceListModel &model)
{
    QList<HintRow> rows;
    rows.reserve(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        rows.append(info ? HintRow{info->szIP, info->szMac, info->nDevType, answeredThrough(*info)} : HintRow{});
    }
    return rows;
}

QJsonObject hintJson(const AddressHint &hint, const QList<HintRow> &rows)
{
    QJsonObject out;
    if (hint.reachability == Reachability::Unknown)
        out.insert("reachable", QJsonValue::Null);
    else
        out.insert("reachable", hint.reachability == Reachability::Reachable);
    out.insert("reason", reachabilityReason(hint));
    QJsonArray conflicts;
    for (const AddressConflict &c : hint.conflicts) {
        QJsonObject o{{"with", c.kind == ConflictKind::Computer ? "computer" : "camera"}, {"text", conflictText(c, rows)}};
        if (c.kind == ConflictKind::Computer) {
            o.insert("interface", c.interfaceName);
        } else if (c.row >= 0 && c.row < rows.size()) {
            o.insert("mac", rows[c.row].mac);
            o.insert("family", familyName(rows[c.row].family));
        }
        conflicts.append(o);
    }
    out.insert("conflicts", conflicts);
    return out;
}
