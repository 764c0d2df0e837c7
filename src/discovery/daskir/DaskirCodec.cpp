/*
 * Writes the 4-byte Daskir search request and reads the fixed parameter record that cameras answer
 * with. For simulated cameras it also recognises the request and writes a record. Reading and
 * writing use the same offset table, with texts NUL-padded to their field size.
 */
#include "discovery/daskir/DaskirCodec.h"

#include "model/Bytes.h"
#include "model/MacText.h"

namespace daskir {

namespace {

const char kSearchRequest[] = {'D', 'H', 0x01, 0x01};
// Head bytes of a camera's record; the searcher ignores them.
const char kReplyHead[] = {'D', 'H', 0x02, 0x01};

} // namespace

QByteArray buildSearchRequest()
{
    return QByteArray(kSearchRequest, sizeof kSearchRequest);
}

std::optional<TDevInfo> parseReply(QByteArrayView datagram)
{
    // Length is the only check: the head bytes are not compared, so any longer datagram yields a
    // record. mergeReply then drops the records that have no address and MAC, counting them as
    // unreadable.
    if (datagram.size() <= kMaxIgnoredSize)
        return std::nullopt;
    // A 500-byte datagram is read as its first 279 bytes.
    const ByteReader r(datagram.first(qMin<qsizetype>(datagram.size(), kRecordSize)));

    TDevInfo info;
    info.nDevType = FamilyDaskir;
    info.szIP = r.text(kOffIP, kAddressSize);
    info.szSubMask = r.text(kOffMask, kAddressSize);
    info.szGateway = r.text(kOffGateway, kAddressSize);
    info.szDnsServer = r.text(kOffDns1, kAddressSize);
    info.szDnsServer2 = r.text(kOffDns2, kAddressSize);
    info.szMac = MacToText(r.bytes(kOffMac, kMacSize));
    info.Port = r.u16le(kOffPort);
    info.szSN = r.text(kOffUid, kUidSize);
    // The serial number doubles as the device ID.
    info.DeviceID = info.szSN;
    info.szName = r.text(kOffName, kNameSize);
    // The record carries no DHCP state: the address counts as fixed, which
    // is also what the set request always sends.
    info.IpAss = 0;
    info.nCnt = kRowLifetime;
    return info;
}

bool isSearchRequest(QByteArrayView datagram)
{
    return datagram == QByteArrayView(kSearchRequest, sizeof kSearchRequest);
}

QByteArray buildReply(const TDevInfo &info, const ReplyExtras &extras)
{
    ByteWriter w(kRecordSize);
    w.bytes(kOffHead, QByteArrayView(kReplyHead, sizeof kReplyHead));
    w.text(kOffIP, kAddressSize, info.szIP);
    w.text(kOffMask, kAddressSize, info.szSubMask);
    w.text(kOffGateway, kAddressSize, info.szGateway);
    w.text(kOffDns1, kAddressSize, info.szDnsServer);
    w.text(kOffDns2, kAddressSize, info.szDnsServer2);
    // The six MAC bytes come from the hex digits of szMac, the reverse of the MacToText call in
    // parseReply.
    w.bytes(kOffMac, hexDigitsToBytes(info.szMac, kMacSize));
    w.u16le(kOffPort, info.Port);
    w.text(kOffUid, kUidSize, info.szSN);
    w.text(kOffName, kNameSize, info.szName);
    w.text(kOffSysVersion, kVersionSize, extras.sysVersion);
    w.text(kOffSoftVersion, kVersionSize, extras.softVersion);
    return w.data();
}

} // namespace daskir
