// The advanced window's list order: rows in descending order of their
// family caption (ListViewCompare), kept sorted as rows come and change
// without sorting the whole list again for each reply.
#pragma once

#include <QPointer>
#include <QSortFilterProxyModel>

class AddressMarks;

class DeviceSortProxy final : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit DeviceSortProxy(QObject *parent = nullptr);

    // Rows show these marks (icon and tooltip) on top of their texts.
    void setMarks(AddressMarks *marks);
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

protected:
    bool lessThan(const QModelIndex &left, const QModelIndex &right) const override;

private:
    QPointer<AddressMarks> m_marks;
};
