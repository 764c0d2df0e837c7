// The marks of the device list's rows that need attention: a warning icon
// beside the address and a tooltip on the whole row for a camera outside
// the subnet it answered through, without an address, or at an address that
// another camera or this computer also uses. The list's sort proxy shows
// them; rows are those of the device list.
#pragma once

#include "model/AddressHints.h"
#include "model/AddressIndex.h"
#include "platform/Adapters.h"

#include <QObject>
#include <QTimer>
#include <QVariant>
#include <functional>

class DeviceListModel;

class AddressMarks final : public QObject {
    Q_OBJECT
public:
    using LocalSource = std::function<QList<LocalAddress>()>;
    // The icon stands beside the address, the text the mark is about.
    static constexpr int kMarkColumn = 2;

    // The addresses of adapters given to a window (another computer's, or a
    // test's) instead of this computer's own.
    static QList<LocalAddress> addressesOfCards(const QList<AdapterRecord> &cards);

    // local: where this computer's addresses come from (tests give their own).
    AddressMarks(DeviceListModel *list, LocalSource local, QObject *parent = nullptr);

    // What a row shows for a role: the icon (kMarkColumn) or the tooltip of a
    // marked row; an invalid variant otherwise.
    QVariant data(int row, int column, int role) const;

    // Reads this computer's addresses again and re-marks the rows when they
    // or the rows changed since the last marking (an idle cycle costs one
    // read of the addresses and nothing more).
    void refreshLocalAddresses();
    // The language of the tooltips and warnings ("ENU", "KOREA", ...).
    void setLanguage(const QString &code);
    // The hint of a row of the device list; nullptr outside the list.
    const AddressHint *hintOf(int row) const;
    // Who already uses an address that the camera in row is about to get,
    // as a text for a warning in the current language; empty when nobody.
    QString usersOfAddress(const QString &ip, int row) const;
    // The tooltip of a row in the current language; empty when unmarked.
    QString rowTooltip(int row) const;

    // How long the list must rest before a burst of replies is marked.
    static constexpr int kSettleMs = 60;

signals:
    // The marks of these rows of the device list changed; every row's when
    // rows is empty (a new language).
    void marksChanged(const QList<int> &rows);

private:
    void scheduleRecompute();
    void recompute();

    DeviceListModel *m_list;
    LocalSource m_localSource;
    QString m_language;
    AddressIndex m_index; // the rows as last marked, with this computer's addresses
    QList<AddressHint> m_hints;
    QTimer m_settle;
    bool m_dirty = false;
};
