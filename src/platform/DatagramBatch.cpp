// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/DatagramBatch.h"

#include <cerrno>
#include <cstring>

#include <netinet/in.h>
#include <sys/socket.h>

// Each header points into this struct's senders, vectors and control arrays, so it lives behind a
// unique_ptr and never moves; the bytes take 32 slots of 64 KiB.
struct DatagramBatchReader::Buffers {
    std::unique_ptr<char[]> bytes{new char[size_t(kSlots) * kSlotBytes]};
    mmsghdr headers[kSlots];
    iovec vectors[kSlots];
    sockaddr_in senders[kSlots];
    // Room for the interface information and whatever else the socket was
    // asked to report (the socket class asks for the hop limit too).
    alignas(cmsghdr) char control[kSlots][256];
};

DatagramBatchReader::DatagramBatchReader() = default;
DatagramBatchReader::~DatagramBatchReader() = default;

void DatagramBatchReader::enableInterfaceInfo(qintptr descriptor)
{
    // A negative descriptor is ignored. The option makes each datagram carry an in_pktinfo control
    // message, which read() turns into interfaceIndex.
    if (descriptor < 0)
        return;
    const int on = 1;
    ::setsockopt(int(descriptor), IPPROTO_IP, IP_PKTINFO, &on, sizeof on);
}

DatagramBatchReader::Status DatagramBatchReader::read(qintptr descriptor, int maxCount, QList<ReceivedDatagram> &out)
{
    if (descriptor < 0)
        return Status::Failed;
    if (!m_buffers)
        m_buffers = std::make_unique<Buffers>();
    Buffers &b = *m_buffers;
    // Example: maxCount 0 still reads up to 1, and 100 reads at most 32.
    const int count = qBound(1, maxCount, int(kSlots));
    for (int i = 0; i < count; ++i) {
        // Every header is set up again on each call because the kernel overwrote the name and
        // control lengths and the flags in the last one.
        b.vectors[i] = {b.bytes.get() + size_t(i) * kSlotBytes, size_t(kSlotBytes)};
        msghdr &h = b.headers[i].msg_hdr;
        std::memset(&h, 0, sizeof h);
        h.msg_name = &b.senders[i];
        h.msg_namelen = sizeof b.senders[i];
        h.msg_iov = &b.vectors[i];
        h.msg_iovlen = 1;
        h.msg_control = b.control[i];
        h.msg_controllen = sizeof b.control[i];
        b.headers[i].msg_len = 0;
    }
    int got;
    // MSG_DONTWAIT returns at once when nothing waits, and a call interrupted by a signal is
    // retried.
    do {
        got = ::recvmmsg(int(descriptor), b.headers, unsigned(count), MSG_DONTWAIT, nullptr);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return Status::Empty;
        // ENOSYS means the kernel lacks recvmmsg, which the caller handles by reading one at a
        // time; any other error is Failed.
        return errno == ENOSYS ? Status::Unsupported : Status::Failed;
    }
    if (got == 0)
        return Status::Empty;
    for (int i = 0; i < got; ++i) {
        const msghdr &h = b.headers[i].msg_hdr;
        // A datagram flagged as truncated is dropped whole rather than delivered in part.
        if (h.msg_flags & MSG_TRUNC)
            continue; // cannot happen with slots of the largest size; never half a datagram
        ReceivedDatagram d;
        // msg_len holds the length of this datagram as the kernel filled it in.
        d.data = QByteArray(static_cast<const char *>(b.vectors[i].iov_base), qsizetype(b.headers[i].msg_len));
        // The sender is set only when a full IPv4 address came back; otherwise it stays null with
        // port 0.
        if (h.msg_namelen >= sizeof(sockaddr_in) && b.senders[i].sin_family == AF_INET) {
            d.sender = QHostAddress(ntohl(b.senders[i].sin_addr.s_addr));
            d.senderPort = ntohs(b.senders[i].sin_port);
        }
        // Every control message is walked, but only IP_PKTINFO is used; others the socket asked
        // for are passed over.
        for (cmsghdr *c = CMSG_FIRSTHDR(&h); c; c = CMSG_NXTHDR(const_cast<msghdr *>(&h), c)) {
            if (c->cmsg_level == IPPROTO_IP && c->cmsg_type == IP_PKTINFO) {
                in_pktinfo info;
                // Copied out because the control data need not be aligned for in_pktinfo.
                std::memcpy(&info, CMSG_DATA(c), sizeof info);
                d.interfaceIndex = uint(info.ipi_ifindex);
            }
        }
        out.append(std::move(d));
    }
    return Status::Read;
}
