/*
 * Turns device list rows into HintRow entries (address, MAC text, family, interface) and formats
 * an AddressHint as JSON, looking up conflicting cameras either in a plain row list or in an
 * AddressIndex. ListHintIndex keeps an AddressIndex in step with a live model. In-place data
 * changes patch their rows, while removals, moves and resets mark it stale. Before each hint is
 * read, catchUp() rebuilds a stale index and appends any new rows.
 */
#include "discovery/ListHints.h"

#include "discovery/DeviceListModel.h"
#include "discovery/Families.h"

#include <QJsonArray>

namespace {

// The interface a camera's reply came in on, where the record keeps it.
template <typename Record>
uint answeredThrough(const Record &info)
{
    // Checked at compile time: a record type without interfaceIndex reports 0.
    if constexpr (requires { info.interfaceIndex; })
        return uint(info.interfaceIndex);
    else
        return 0;
}

HintRow hintRowOf(const TDevInfo *info)
{
    return info ? HintRow{info->szIP, info->szMac, info->nDevType, answeredThrough(*info)} : HintRow{};
}

} // namespace

QList<HintRow> hintRowsOf(const DeviceListModel &model)
{
    QList<HintRow> rows;
    rows.reserve(model.rowCount());
    for (int r = 0; r < model.rowCount(); ++r)
        rows.append(hintRowOf(model.record(r)));
    return rows;
}

namespace {

template <typename OtherMac>
QJsonObject hintJsonWith(const AddressHint &hint, OtherMac otherOf)
{
    QJsonObject out;
    if (hint.reachability == Reachability::Unknown)
        out.insert("reachable", QJsonValue::Null);
    else
        out.insert("reachable", hint.reachability == Reachability::Reachable);
    out.insert("reason", reachabilityReason(hint));
    QJsonArray conflicts;
    for (const AddressConflict &c : hint.conflicts) {
        // Only camera conflicts look up another row. A row number outside the list gives no mac or
        // family field and an empty MAC in the text.
        const std::optional<HintRow> other = c.kind == ConflictKind::OtherCamera ? otherOf(c.row) : std::nullopt;
        QJsonObject o{{"with", c.kind == ConflictKind::Computer ? "computer" : "camera"},
                      {"text", conflictTextWithMac(c, other ? other->mac : QString())}};
        if (c.kind == ConflictKind::Computer) {
            o.insert("interface", c.interfaceName);
        } else if (other) {
            o.insert("mac", other->mac);
            o.insert("family", familyName(other->family));
        }
        conflicts.append(o);
    }
    out.insert("conflicts", conflicts);
    return out;
}

} // namespace

QJsonObject hintJson(const AddressHint &hint, const QList<HintRow> &rows)
{
    return hintJsonWith(hint, [&rows](int r) {
        return r >= 0 && r < rows.size() ? std::optional<HintRow>(rows[r]) : std::nullopt;
    });
}

QJsonObject hintJson(const AddressHint &hint, const AddressIndex &rows)
{
    return hintJsonWith(hint, [&rows](int r) {
        return r >= 0 && r < rows.size() ? std::optional<HintRow>(rows.row(r)) : std::nullopt;
    });
}

ListHintIndex::ListHintIndex(const DeviceListModel &model, const QList<LocalAddress> &local, QObject *parent)
    : QObject(parent), m_model(model)
{
    m_index.setLocal(local);
    // Anything that shifts row numbers makes the index stale. Appended rows need no signal, since
    // catchUp() adds every row past the index's size.
    const auto restale = [this]() { m_stale = true; };
    connect(&model, &QAbstractItemModel::rowsRemoved, this, restale);
    connect(&model, &QAbstractItemModel::modelReset, this, restale);
    connect(&model, &QAbstractItemModel::rowsMoved, this, restale);
    connect(&model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex &top, const QModelIndex &bottom) {
        // Once the index is stale, single rows are not patched because the rebuild reads them all.
        // Rows not yet in the index are left for catchUp().
        if (m_stale)
            return;
        for (int r = top.row(); r <= bottom.row() && r < m_index.size(); ++r)
            m_index.replace(r, hintRowOf(m_model.record(r)));
    });
}

void ListHintIndex::catchUp()
{
    if (m_stale) {
        AddressIndex fresh;
        // The fresh index keeps the local addresses, which the model does not supply.
        fresh.setLocal(m_index.local());
        m_index = std::move(fresh);
        m_stale = false;
    }
    for (int r = m_index.size(); r < m_model.rowCount(); ++r)
        m_index.append(hintRowOf(m_model.record(r)));
}

AddressHint ListHintIndex::hintOf(int row)
{
    catchUp();
    return m_index.hintOf(row);
}

QJsonObject ListHintIndex::hintJsonOf(int row)
{
    // hintOf() catches the index up before hintJson looks the other rows up in it.
    return hintJson(hintOf(row), m_index);
}
