// The live device list: one row per camera, in the long or the short row
// form, each row owning its device record and its lifetime count. Families
// feed it through merge(); the owner runs ageRows() once per search cycle.
#pragma once

#include "discovery/RowRules.h"
#include "model/DevInfo.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <memory>
#include <vector>

class DeviceListModel final : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Role {
        RecordRole = Qt::UserRole + 1, // PTDevInfo as quintptr; 0 when the row has none
        DevTypeRole,
        MacRole,
    };

    explicit DeviceListModel(RowForm form, QObject *parent = nullptr);
    ~DeviceListModel() override;

    RowForm form() const { return m_form; }
    static int columnsOf(RowForm form) { return form == RowForm::Long ? 10 : 3; }

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    void setHeaderTexts(const QStringList &texts);

    // Enters a parsed reply: refreshes every row of the same family and MAC
    // text (endpoint reference for ONVIF), or appends a new row when none
    // matched.
    void merge(const RowRules &rules, const TDevInfo &reply);

    // Rows that hold a record of this family with exactly this MAC text
    // (the endpoint reference of an ONVIF camera: rowKeyOf), in row order. Found through an index, so a reply costs the same in a
    // list of 20 or 2000 rows.
    QList<int> rowsOf(qint32 devType, const QString &mac) const;
    PTDevInfo record(int row) const;
    // Column 0 is the caption, column i + 1 is sub-item i.
    QString text(int row, int column) const;
    void setText(int row, int column, const QString &text);
    // Tells the views that the record of a row changed in place (the index
    // is rebuilt in case its family or MAC text changed).
    void notifyRecordChanged(int row);

    // One tick of the search cycle: every count goes down by one, and rows
    // whose count was 1 go, last row first.
    void ageRows();
    void removeRowAt(int row);
    void clear();

    // A row the caller builds itself; a row without record is left alone by
    // every merge.
    int appendRow(const QString &caption, const QStringList &subItems, std::unique_ptr<TDevInfo> record);

    // The sub-item texts of a record in a row form.
    static QStringList subItemsFor(const TDevInfo &info, RowForm form);

signals:
    // A row's texts or record changed; row counts change through the usual
    // model signals.
    void rowUpdated(int row);

private:
    struct Row {
        QStringList texts; // caption, then the sub-items of the form
        std::unique_ptr<TDevInfo> record;
    };

    using RowKey = std::pair<qint32, QString>; // family code, rowKeyOf()

    void rebuildIndex() const;

    RowForm m_form;
    std::vector<Row> m_rows;
    QStringList m_headers;
    // Rows by family and MAC text, rebuilt after rows went or a record
    // changed in place; appends keep it current.
    mutable QHash<RowKey, QList<int>> m_index;
    mutable bool m_indexStale = false;
};
