// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/SocketTap.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

SocketTap::SocketTap(qintptr descriptor)
{
    // Duplicates the descriptor with close-on-exec, so the socket stays readable after the socket
    // class closes its own handle; on failure m_fd stays -1.
    if (descriptor >= 0)
        m_fd = ::fcntl(int(descriptor), F_DUPFD_CLOEXEC, 0);
}

SocketTap::~SocketTap()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

QByteArray SocketTap::takePending(qsizetype maxBytes)
{
    QByteArray out;
    if (m_fd < 0 || maxBytes <= 0)
        return out;
    out.resize(maxBytes);
    qsizetype got = 0;
    while (got < maxBytes) {
        // MSG_DONTWAIT keeps recv from blocking, so only bytes already waiting are taken.
        const ssize_t n = ::recv(m_fd, out.data() + got, size_t(maxBytes - got), MSG_DONTWAIT);
        if (n > 0) {
            got += n;
            continue;
        }
        // An interrupted call is retried; zero, EAGAIN or any other error ends the loop.
        if (n < 0 && errno == EINTR)
            continue;
        break; // nothing more now, the end, or an error: what we have is all
    }
    out.truncate(got);
    return out;
}
