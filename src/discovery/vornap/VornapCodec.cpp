/*
 * Encodes and decodes Vornap datagrams for both ends: the searcher builds search, query, modify
 * and upgrade requests and reads replies, and the camera simulator reads requests and builds
 * replies. message() sizes each buffer and writes its header. encodeDeviceBlock writes the fixed
 * device block, and decodeDeviceBlock reads it back at whatever offset the message puts it. Reads
 * go through ByteReader at fixed offsets.
 */
#include "discovery/vornap/VornapCodec.h"

#include "model/Bytes.h"
#include "model/CameraText.h"
#include "model/MacText.h"

namespace vornap {

namespace {

ByteWriter message(int totalSize, quint16 code, quint16 bodyLength)
{
    ByteWriter w(totalSize);
    w.u8(0, kMagic);
    w.u8(1, kMagic);
    w.u16le(kOffCode, code);
    w.u16le(kOffBodyLength, bodyLength);
    return w;
}

// Upper-case hex with no separators: bytes 0x0A 0xB1 give "0AB1".
QString hexText(const QByteArray &bytes)
{
    return QString::fromLatin1(bytes.toHex().toUpper());
}

} // namespace

// nDDNSPort keeps only its low 16 bits, so 0x12345 is written as 0x2345. The DHCP byte is 1 only
// when IpAss is exactly 1; any other value writes 0.
QByteArray encodeDeviceBlock(const TDevInfo &info)
{
    ByteWriter w(kBlockSize);
    w.text(kBlkIP, kAddressSize, info.szIP);
    w.text(kBlkMask, kAddressSize, info.szSubMask);
    w.text(kBlkGateway, kAddressSize, info.szGateway);
    w.text(kBlkDns1, kAddressSize, info.szDnsServer);
    w.text(kBlkDns2, kAddressSize, info.szDnsServer2);
    w.u16le(kBlkPort, info.Port);
    w.u16le(kBlkDdnsPort, quint16(info.nDDNSPort & 0xFFFF));
    w.u16le(kBlkDataPort, info.DataPort);
    w.u16le(kBlkMultiPort, info.MultiPort);
    // The hex digits of szMac and szSN become 6 and 7 raw bytes.
    w.bytes(kBlkMac, hexDigitsToBytes(info.szMac, kMacSize));
    w.bytes(kBlkSerial, hexDigitsToBytes(info.szSN, kSerialSize));
    w.u8(kBlkDhcp, info.IpAss == 1 ? 1 : 0);
    w.text(kBlkName, kNameSize, info.szName);
    return w.data();
}

QString blockMac(QByteArrayView data, int at)
{
    return MacToText(ByteReader(data).bytes(at + kBlkMac, kMacSize));
}

QString blockSerial(QByteArrayView data, int at)
{
    return hexText(ByteReader(data).bytes(at + kBlkSerial, kSerialSize));
}

// IpAss is normalised to 0 or 1 by the same rule encodeDeviceBlock uses, so a block read back
// writes the same DHCP byte. The 7 serial bytes come back as 14 upper-case hex digits.
void decodeDeviceBlock(QByteArrayView data, int at, TDevInfo &info)
{
    const ByteReader r(data);
    info.szIP = r.text(at + kBlkIP, kAddressSize);
    info.szSubMask = r.text(at + kBlkMask, kAddressSize);
    info.szGateway = r.text(at + kBlkGateway, kAddressSize);
    info.szDnsServer = r.text(at + kBlkDns1, kAddressSize);
    info.szDnsServer2 = r.text(at + kBlkDns2, kAddressSize);
    info.Port = r.u16le(at + kBlkPort);
    info.nDDNSPort = r.u16le(at + kBlkDdnsPort);
    info.DataPort = r.u16le(at + kBlkDataPort);
    info.MultiPort = r.u16le(at + kBlkMultiPort);
    info.szMac = blockMac(data, at);
    info.szSN = blockSerial(data, at);
    info.IpAss = r.u8(at + kBlkDhcp) == 1 ? 1 : 0;
    // The address-assignment radio buttons of the window read this
    // one-character flag: code 1 for DHCP, code 0 for a fixed address.
    info.szPPPoeUser = QString(QChar(char16_t(info.IpAss)));
    info.szName = r.text(at + kBlkName, kNameSize);
}

// Header only: 8 bytes with body length 0.
QByteArray buildSearchRequest()
{
    return message(kSearchRequestSize, kCmdSearch, 0).data();
}

// 136 bytes: the header with body length 128, then the block at offset 8.
QByteArray buildQuery(quint16 cmd, const TDevInfo &dev)
{
    ByteWriter w = message(kQuerySize, cmd, kBlockSize);
    w.bytes(kQueryOffBlock, encodeDeviceBlock(dev));
    return w.data();
}

// 264 bytes: the old block at 8 and the new block at 136; the caller chooses the command code.
QByteArray buildModify(quint16 cmd, const TDevInfo &oldinfo, const TDevInfo &newinfo)
{
    ByteWriter w = message(kModifySize, cmd, 2 * kBlockSize);
    w.bytes(kModifyOffOld, encodeDeviceBlock(oldinfo));
    w.bytes(kModifyOffNew, encodeDeviceBlock(newinfo));
    return w.data();
}

// Any character that is not a hex digit, a ':' or '-' separator included, gives an empty result,
// and exactly 12 digits are needed. A negative size counts as 0. Bytes 10 and 11 take the low 16
// bits of the size: 70000 (0x11170) puts 0x1170 there and all of 70000 at bytes 24 to 27. The body
// length is 20, and the code is written again at offset 8.
QByteArray buildUpgradeAnnouncement(const QString &mac, qint64 fileSize)
{
    int digits = 0;
    for (QChar c : mac) {
        const char16_t u = c.unicode();
        const bool hex = (u >= u'0' && u <= u'9') || (u >= u'A' && u <= u'F') || (u >= u'a' && u <= u'f');
        if (!hex)
            return {};
        ++digits;
    }
    if (digits != 2 * kMacSize)
        return {};
    const quint64 exact = fileSize < 0 ? 0 : quint64(fileSize);
    const quint32 size = quint32(qMin<quint64>(exact, 0xFFFFFFFFULL));
    ByteWriter w = message(kUpgradeSize, kCmdUpgrade, kUpgradeSize - kHeaderSize);
    w.u16le(8, kCmdUpgrade);
    w.u16le(10, quint16(exact & 0xFFFF));
    w.u16le(12, 1);
    w.u16le(14, 1);
    w.bytes(16, hexDigitsToBytes(mac, kMacSize));
    w.u8(22, 0x59);
    w.u8(23, 0);
    w.u32le(24, size);
    return w.data();
}

// Neither the magic bytes nor the datagram's size are checked here. The length field comes first,
// and a zero there drops the datagram before its code is read.
std::optional<Reply> parseReply(QByteArrayView datagram)
{
    const ByteReader r(datagram);
    if (r.u16le(kOffBodyLength) == 0)
        return std::nullopt;

    Reply reply{ReplyKind::SearchReply, {}};
    TDevInfo &info = reply.info;
    info.nDevType = FamilyVornap;
    switch (r.u16le(kOffCode)) {
    case kReplySearch:
        if (r.u16le(kSearchOffStatus) != 0)
            return std::nullopt;
        decodeDeviceBlock(datagram, kSearchOffBlock, info);
        info.nCnt = 10;
        return reply;
    // An other-parameters reply gives only the MAC and serial of its block; the other fields come
    // from the payload at 136.
    case kReplyOtherParams: {
        reply.kind = ReplyKind::OtherParams;
        info.szMac = blockMac(datagram, kQueryOffBlock);
        info.szSN = blockSerial(datagram, kQueryOffBlock);
        const int o = kQueryOffPayload;
        info.szAcc = r.text(o + kOthAcc, 6);
        info.szDDnsServer = r.text(o + kOthDdnsServer, 30);
        info.szMultiIP = r.text(o + kOthMultiIP, 32);
        info.nResolution = r.u16le(o + kOthResolution);
        info.nLoginDDNSInterval = r.u16le(o + kOthLoginInterval);
        info.szDDnsHost = r.text(o + kOthDdnsHost, 64);
        info.szDDnsUser = r.text(o + kOthDdnsUser, 64);
        info.szDDnsPwd = r.text(o + kOthDdnsPwd, 64);
        info.szPPPoePwd = r.text(o + kOthPPPoePwd, 32);
        info.szFmtMac = r.text(o + kOthFmtMac, 32);
        info.nCnt = 5;
        return reply;
    }
    case kReplySoftVersion:
    case kReplyWebUIVersion: {
        const bool soft = r.u16le(kOffCode) == kReplySoftVersion;
        reply.kind = soft ? ReplyKind::SoftVersion : ReplyKind::WebUIVersion;
        decodeDeviceBlock(datagram, kQueryOffBlock, info);
        (soft ? info.szVersion : info.szPwd) = r.text(kQueryOffPayload, kVersionSize);
        return reply;
    }
    default:
        return std::nullopt;
    }
}

// The magic bytes and an 8-byte minimum are checked first, then a size that depends on the code:
// 264 for modify, 136 for the queries, 28 for upgrade, the header alone for search. The body
// length is recorded but never compared with the datagram's size.
std::optional<Request> parseRequest(QByteArrayView datagram)
{
    const ByteReader r(datagram);
    if (datagram.size() < kHeaderSize || r.u8(0) != kMagic || r.u8(1) != kMagic)
        return std::nullopt;
    Request req;
    req.code = r.u16le(kOffCode);
    req.bodyLength = r.u16le(kOffBodyLength);
    switch (req.code) {
    case kCmdSearch:
        return req;
    case kCmdOtherParams:
    case kCmdSoftVersion:
    case kCmdWebUIVersion:
    case kCmdModify:
        if (datagram.size() < (req.code == kCmdModify ? kModifySize : kQuerySize))
            return std::nullopt;
        decodeDeviceBlock(datagram, kQueryOffBlock, req.block);
        req.macBytes = r.bytes(kQueryOffBlock + kBlkMac, kMacSize);
        if (req.code == kCmdModify)
            decodeDeviceBlock(datagram, kModifyOffNew, req.newBlock);
        return req;
    case kCmdUpgrade:
        if (datagram.size() < kUpgradeSize)
            return std::nullopt;
        req.upgradeMac = r.bytes(16, kMacSize);
        // macBytes is set here as well, so every request except search carries its MAC in
        // macBytes.
        req.macBytes = req.upgradeMac;
        req.upgradeSize = r.u32le(24);
        return req;
    default:
        return std::nullopt;
    }
}

// 140 bytes with body length 132: the status at 8 and the block at 12. parseReply drops any status
// but 0.
QByteArray buildSearchReply(const TDevInfo &info, quint16 status)
{
    ByteWriter w = message(kSearchReplySize, kReplySearch, kSearchReplySize - kHeaderSize);
    w.u16le(kSearchOffStatus, status);
    w.bytes(kSearchOffBlock, encodeDeviceBlock(info));
    return w.data();
}

// 480 bytes: the device block at 8, then the 344-byte other-parameters block at 136.
QByteArray buildOtherParamsReply(const TDevInfo &info, const OtherParams &other)
{
    ByteWriter w = message(kOtherReplySize, kReplyOtherParams, kOtherReplySize - kHeaderSize);
    w.bytes(kQueryOffBlock, encodeDeviceBlock(info));
    const int o = kQueryOffPayload;
    w.text(o + kOthAcc, 6, other.acc);
    w.text(o + kOthDdnsServer, 30, other.ddnsServer);
    w.text(o + kOthMultiIP, 32, other.multiIP);
    w.u16le(o + kOthResolution, other.resolution);
    w.u16le(o + kOthLoginInterval, other.loginInterval);
    w.text(o + kOthDdnsHost, 64, other.ddnsHost);
    w.text(o + kOthDdnsUser, 64, other.ddnsUser);
    w.text(o + kOthDdnsPwd, 64, other.ddnsPwd);
    w.text(o + kOthPPPoePwd, 32, other.pppoePwd);
    w.text(o + kOthFmtMac, 32, other.fmtMac);
    return w.data();
}

// 152 bytes: the block at 8, then the version text cut to 16 bytes at 136. replyCode is written as
// given, without a check.
QByteArray buildVersionReply(quint16 replyCode, const TDevInfo &info, const QString &version)
{
    ByteWriter w = message(kVersionReplySize, replyCode, kVersionReplySize - kHeaderSize);
    w.bytes(kQueryOffBlock, encodeDeviceBlock(info));
    w.text(kQueryOffPayload, kVersionSize, version);
    return w.data();
}

} // namespace vornap
