// Daskir cameras: discovery over UDP port 8600. The computer broadcasts a
// 4-byte request ("DH" 01 01); each camera answers with a fixed 279-byte
// parameter record of NUL-padded 8-bit texts, six raw MAC bytes and a
// little-endian HTTP port. Settings go back over HTTP (DaskirCgi.h).
#pragma once

#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace daskir {

constexpr quint16 kPort = 8600;
// Datagrams longer than the listening endpoint's receive buffer are dropped:
// the wizard's list (long row form) reads 8192 bytes, the advanced window's
// list (short row form) 1024.
constexpr int kReceiveBufferLong = 8192;
constexpr int kReceiveBufferShort = 1024;
// A datagram of this many bytes or fewer is not a reply (the searcher's own
// 4-byte request comes back on the same port).
constexpr int kMaxIgnoredSize = 6;

constexpr int kRowLifetime = 8;

// The parameter record, byte-packed.
constexpr int kRecordSize = 279;
constexpr int kOffHead = 0;        // 4 bytes, ignored
constexpr int kOffIP = 4;          // 16-byte texts from here on
constexpr int kOffMask = 20;
constexpr int kOffGateway = 36;
constexpr int kOffDns1 = 52;
constexpr int kOffDns2 = 68;
constexpr int kOffMac = 84;        // 6 raw bytes
constexpr int kOffPort = 90;       // u16 little-endian
constexpr int kOffUid = 92;        // 32
constexpr int kOffName = 124;      // 32
constexpr int kOffSysVersion = 156;  // 16, not read
constexpr int kOffSoftVersion = 172; // 16, not read
constexpr int kOffUserName = 188;  // 33, not read
constexpr int kOffPassword = 221;  // 33, not read
constexpr int kOffSysMode = 254;   // 2, one UTF-16 character, not read
constexpr int kOffOther = 256;     // 3, not read
constexpr int kOffOther1 = 259;    // 20, not read

constexpr int kAddressSize = 16;
constexpr int kMacSize = 6;
constexpr int kUidSize = 32;
constexpr int kNameSize = 32;
constexpr int kVersionSize = 16;

// The 4-byte search request.
QByteArray buildSearchRequest();

// A parameter record as a device record (nDevType 9, nCnt 8, IpAss 0).
// Datagrams of 6 bytes or fewer give nothing; a shorter record reads its
// missing bytes as zero, a longer one is read up to its 279th byte.
std::optional<TDevInfo> parseReply(QByteArrayView datagram);

// --- the camera's side, for the simulated cameras ---

// True for exactly the 4-byte search request.
bool isSearchRequest(QByteArrayView datagram);

// What a camera puts in its record beyond the device record's fields.
struct ReplyExtras {
    QString sysVersion;
    QString softVersion;
};

// The 279-byte parameter record for a camera. The MAC is taken from the hex
// digits of info.szMac, the identifier from info.szSN. The user name and
// password fields stay empty: a camera has no reason to broadcast its login.
QByteArray buildReply(const TDevInfo &info, const ReplyExtras &extras = {});

} // namespace daskir
