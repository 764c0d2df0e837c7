// SPDX-License-Identifier: GPL-3.0-or-later
// The rows of a device list indexed by address, so that the hint of one row
// costs the rows that share its address, not the whole list. Each row's
// address is parsed and its MAC normalised once, when the row is entered.
#pragma once

#include "model/AddressHints.h"

#include <QHash>

class AddressIndex {
public:
    AddressIndex() = default;
    AddressIndex(const QList<HintRow> &rows, const QList<LocalAddress> &local);

    // This computer's addresses; the rows stay.
    void setLocal(const QList<LocalAddress> &local);
    const QList<LocalAddress> &local() const { return m_local; }

    // Enters one more row after the others: constant work.
    void append(const HintRow &row);
    // A row whose address or MAC changed in place.
    void replace(int r, const HintRow &row);
    int size() const { return int(m_rows.size()); }
    const HintRow &row(int r) const { return m_rows[r].row; }
    QList<HintRow> rows() const;

    AddressHint hintOf(int r) const;
    // Who already uses an address that the camera in changingRow (mac) is
    // about to get.
    QList<AddressConflict> conflictsFor(const QString &ip, const QString &mac, int changingRow) const;
    // The rows that report this address ("192.168.1.30"), in row order.
    QList<int> rowsAt(const QString &ip) const;

private:
    struct Entry {
        HintRow row;
        std::optional<quint32> ip;
        QString normalizedMac;
    };
    // The subnets a row is judged by, per interface it answered through.
    struct Judged {
        QList<LocalAddress> subnets;
        QStringList texts;
        bool overLoopback = false;
    };

    const Judged &judgedFor(uint interfaceIndex) const;
    QList<AddressConflict> conflictsOf(quint32 ip, const QString &normalizedMac, int selfRow) const;

    QList<Entry> m_rows;
    QHash<quint32, QList<int>> m_byIp;
    QList<LocalAddress> m_local;
    Judged m_all; // every address the computer has outside loopback
    QHash<uint, Judged> m_byInterface;
};
