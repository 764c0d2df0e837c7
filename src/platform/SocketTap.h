// SPDX-License-Identifier: GPL-3.0-or-later
// A second handle on a connected socket, for what the peer sent before one
// of our writes failed. A peer that answers and closes while we are still
// writing makes that write fail; the socket class then closes its handle at
// once, with the answer unread, and the answer would be lost. Through this
// handle it can still be read.
#pragma once

#include <QByteArray>
#include <QtGlobal>

class SocketTap {
public:
    SocketTap() = default;
    // Takes a handle of its own on the descriptor; nothing when it is not valid.
    explicit SocketTap(qintptr descriptor);
    ~SocketTap();
    SocketTap(const SocketTap &) = delete;
    SocketTap &operator=(const SocketTap &) = delete;

    bool isValid() const { return m_fd >= 0; }
    // Up to maxBytes of what is waiting, without waiting for more.
    QByteArray takePending(qsizetype maxBytes);

private:
    int m_fd = -1;
};
