// Dask cameras: a byte-coded protocol on UDP port 10000. Every datagram is a
// 23-byte header starting "MO_I" (little-endian numbers) and a body; the
// HTTP port inside the body is big-endian.
#pragma once

#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace dask {

constexpr quint16 kPort = 10000;
constexpr int kReceiveBuffer = 1024;

constexpr quint16 kOpSearch = 0;
constexpr quint16 kOpReply = 1;
constexpr quint16 kOpSet = 2;

constexpr int kHeaderSize = 23;
constexpr quint32 kShortBody = 65;  // 88 bytes in all
constexpr quint32 kLongBody = 195;  // 218 bytes in all
constexpr int kSetSize = 84;
constexpr int kTextFieldSize = 13;

// Header offsets.
constexpr int kOffMagic = 0;
constexpr int kOffOp = 4;
constexpr int kOffBodyLength = 15;

// Search reply offsets (from the start of the datagram).
constexpr int kOffId = 23;
constexpr int kOffName = 36;
constexpr int kOffIP = 57;
constexpr int kOffMask = 61;
constexpr int kOffGateway = 65;
constexpr int kOffDns = 69;
constexpr int kOffVersion1 = 77;
constexpr int kOffVersion2 = 81;
constexpr int kOffPort = 85;
constexpr int kOffDhcp = 87;
constexpr int kOffDdnsServer = 88;
constexpr int kOffDdnsUser = 153;

// Set request offsets.
constexpr int kSetOffMac = 27;
constexpr int kSetOffUser = 40;
constexpr int kSetOffPwd = 53;
constexpr int kSetOffIP = 66;
constexpr int kSetOffMask = 70;
constexpr int kSetOffGateway = 74;
constexpr int kSetOffDns = 78;
constexpr int kSetOffPort = 82;

// The 27-byte search request.
QByteArray buildSearchRequest();

// A search reply as a record (nDevType 2, nCnt 5); nothing for any other
// datagram, the searcher's own requests included.
std::optional<TDevInfo> parseReply(QByteArrayView datagram);

struct SetCommand {
    QByteArray bytes;  // the 84-byte request; empty when error is set
    QString error;     // names the field that is not a dotted address
};

// The set request for the camera whose identifier is info.szMac.
SetCommand buildSetCommand(const TDevInfo &info, const QString &user, const QString &password);

// What a camera reads from a set request (used by the simulated cameras).
struct SetRequest {
    QString mac, user, password, ip, mask, gateway, dns;
    quint16 port = 0;
};
std::optional<SetRequest> parseSetCommand(QByteArrayView datagram);

// A search reply as a camera sends it; longForm adds DHCP and DDNS fields.
// version is "a.b.c.d:e.f.g.h".
QByteArray buildReply(const TDevInfo &info, bool longForm);

} // namespace dask
