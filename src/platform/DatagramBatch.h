// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the datagrams waiting on a UDP socket several at a time, with one
// system call for the lot, where the socket class would make two per
// datagram (its size, then its bytes). A burst of replies from two
// thousand cameras is read in a few dozen calls.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <memory>

struct ReceivedDatagram {
    QByteArray data;
    QHostAddress sender;
    quint16 senderPort = 0;
    uint interfaceIndex = 0; // the local interface it came in on; 0 when unknown
};

class DatagramBatchReader {
public:
    static constexpr int kSlots = 32;
    // A slot holds the largest UDP datagram there is: none is ever cut.
    // Pages a datagram never reaches are never touched, so a slot costs
    // memory only for the bytes that arrive.
    static constexpr int kSlotBytes = 64 * 1024;

    DatagramBatchReader();
    ~DatagramBatchReader();
    DatagramBatchReader(const DatagramBatchReader &) = delete;
    DatagramBatchReader &operator=(const DatagramBatchReader &) = delete;

    // Asks the socket to say which interface each datagram came in on.
    static void enableInterfaceInfo(qintptr descriptor);

    enum class Status { Read, Empty, Unsupported, Failed };
    // Appends up to maxCount waiting datagrams to out without waiting for
    // more (IPv4 senders). Unsupported: the system has no batch read; the
    // caller reads one at a time.
    Status read(qintptr descriptor, int maxCount, QList<ReceivedDatagram> &out);

private:
    struct Buffers;
    std::unique_ptr<Buffers> m_buffers; // allocated on the first read
};
