// Vornap cameras: a byte-coded request-and-reply protocol over UDP. Requests
// go to port 6801 and the answers come back to the asking port. Every message
// starts with an 8-byte header (0x10 0x10, command code, 2 zero bytes, body
// length; all numbers little-endian); a reply's code is the request's code
// with the high bit set. Camera parameters travel in a fixed 128-byte device
// block of NUL-padded texts, ports, raw MAC and serial-number bytes.
#pragma once

#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace vornap {

constexpr quint16 kCameraPort = 6801;
constexpr quint16 kLocalPort = 10111;
constexpr int kReceiveBuffer = 1024;

// Request codes; a reply carries the code | kReplyBit.
constexpr quint16 kCmdSearch = 0x0F01;
constexpr quint16 kCmdModify = 0x0F02;      // 3842
constexpr quint16 kCmdUpgrade = 0x0F0A;     // 3850
constexpr quint16 kCmdOtherParams = 0x0F0F; // 3855
constexpr quint16 kCmdSoftVersion = 0x0F12; // 3858
constexpr quint16 kCmdWebUIVersion = 0x0F13; // 3859
constexpr quint16 kReplyBit = 0x8000;
constexpr quint16 kReplySearch = kCmdSearch | kReplyBit;
constexpr quint16 kReplyOtherParams = kCmdOtherParams | kReplyBit;
constexpr quint16 kReplySoftVersion = kCmdSoftVersion | kReplyBit;
constexpr quint16 kReplyWebUIVersion = kCmdWebUIVersion | kReplyBit;

// Header.
constexpr int kHeaderSize = 8;
constexpr quint8 kMagic = 0x10;
constexpr int kOffCode = 2;
constexpr int kOffBodyLength = 6;

// Device block, relative to its start.
constexpr int kBlockSize = 128;
constexpr int kAddressSize = 16;
constexpr int kBlkIP = 0;
constexpr int kBlkMask = 16;
constexpr int kBlkGateway = 32;
constexpr int kBlkDns1 = 48;
constexpr int kBlkDns2 = 64;
constexpr int kBlkPort = 80;
constexpr int kBlkDdnsPort = 82;
constexpr int kBlkDataPort = 84;
constexpr int kBlkMultiPort = 86;
constexpr int kBlkMac = 88;
constexpr int kMacSize = 6;
constexpr int kBlkSerial = 96;
constexpr int kSerialSize = 7;
constexpr int kBlkDhcp = 103;
constexpr int kBlkName = 104;
constexpr int kNameSize = 24;

// Other-parameters block, relative to its start.
constexpr int kOtherSize = 344;
constexpr int kOthAcc = 0;             // 6
constexpr int kOthDdnsServer = 6;      // 30
constexpr int kOthMultiIP = 36;        // 32
constexpr int kOthResolution = 68;     // u16
constexpr int kOthLoginInterval = 70;  // u16
constexpr int kOthDdnsHost = 72;       // 64
constexpr int kOthDdnsUser = 136;      // 64
constexpr int kOthDdnsPwd = 200;       // 64
constexpr int kOthPPPoePwd = 264;      // 32
constexpr int kOthFmtMac = 296;        // 32

// Layouts of the messages, offsets from the start of the datagram.
constexpr int kSearchRequestSize = 8;
constexpr int kQuerySize = kHeaderSize + kBlockSize;         // 136
constexpr int kModifySize = kHeaderSize + 2 * kBlockSize;    // 264
constexpr int kUpgradeSize = 28;
constexpr int kSearchOffStatus = 8;
constexpr int kSearchOffBlock = 12;
constexpr int kSearchReplySize = kSearchOffBlock + kBlockSize; // 140
constexpr int kQueryOffBlock = 8;
constexpr int kQueryOffPayload = 136;                          // other block or version text
constexpr int kOtherReplySize = kQueryOffPayload + kOtherSize; // 480
constexpr int kVersionSize = 16;
constexpr int kVersionReplySize = kQueryOffPayload + kVersionSize; // 152
constexpr int kModifyOffOld = 8;
constexpr int kModifyOffNew = 136;

// --- Device block -----------------------------------------------------

// Writes the device block of info: addresses cut to 16 bytes, the name to 24
// (never inside a character), ports as 16-bit numbers, the DHCP byte, and the
// MAC and serial-number bytes spelled by the hex digits of szMac and szSN.
QByteArray encodeDeviceBlock(const TDevInfo &info);

// Reads a device block at offset `at` of data into the block's fields of
// info; bytes past the end read as zero.
void decodeDeviceBlock(QByteArrayView data, int at, TDevInfo &info);

// The MAC text and serial-number text of a block (the only block fields an
// other-parameters reply gives).
QString blockMac(QByteArrayView data, int at);
QString blockSerial(QByteArrayView data, int at);

// --- Requests (searcher side) -----------------------------------------

QByteArray buildSearchRequest();
// Header with cmd and length 128, then the device block of dev.
QByteArray buildQuery(quint16 cmd, const TDevInfo &dev);
// Header with cmd and length 256, the block of oldinfo, the block of newinfo.
QByteArray buildModify(quint16 cmd, const TDevInfo &oldinfo, const TDevInfo &newinfo);

// The 28-byte upgrade announcement. mac must be twelve hex digits (anything
// else gives an empty result, so nothing goes out for a mistyped MAC).
// Bytes 24 to 27 carry the file size in full, 32 bits little-endian
// (clamped to 0xFFFFFFFF), since bytes 10 and 11 hold only its low 16 bits.
QByteArray buildUpgradeAnnouncement(const QString &mac, qint64 fileSize);

// --- Replies (searcher side) ------------------------------------------

enum class ReplyKind { SearchReply, OtherParams, SoftVersion, WebUIVersion };

struct Reply {
    ReplyKind kind;
    // Search: the device block fields, nDevType 7, nCnt 10.
    // Other parameters: szMac, szSN, the other-parameters fields, nDevType 7,
    // nCnt 5. Versions: the device block fields and szVersion (software) or
    // szPwd (web interface).
    TDevInfo info;
};

// One received datagram; nothing when it is to be dropped (length field 0,
// a search reply with a status other than 0, any other code).
std::optional<Reply> parseReply(QByteArrayView datagram);

// --- Camera side (the simulator) --------------------------------------

struct Request {
    quint16 code = 0;
    quint16 bodyLength = 0;
    TDevInfo block;    // the first device block (queries, modify: the current record)
    TDevInfo newBlock; // modify: the second device block
    QByteArray macBytes; // the six MAC bytes of the first block
    // Upgrade announcement.
    QByteArray upgradeMac;
    quint32 upgradeSize = 0;
};

// A request as a camera reads it; nothing for a reply or any other datagram.
std::optional<Request> parseRequest(QByteArrayView datagram);

// Other parameters a camera reports.
struct OtherParams {
    QString acc, ddnsServer, multiIP, ddnsHost, ddnsUser, ddnsPwd, pppoePwd, fmtMac;
    quint16 resolution = 0;
    quint16 loginInterval = 0;
};

QByteArray buildSearchReply(const TDevInfo &info, quint16 status);
QByteArray buildOtherParamsReply(const TDevInfo &info, const OtherParams &other);
// replyCode is kReplySoftVersion or kReplyWebUIVersion.
QByteArray buildVersionReply(quint16 replyCode, const TDevInfo &info, const QString &version);

} // namespace vornap
