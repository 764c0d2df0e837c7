/*
 * Encodes and decodes the Dask UDP datagrams. The searcher uses it to build the search and set
 * requests and to read search replies. Simulated cameras use it the other way round, to read set
 * requests and to write replies. Every datagram opens with the header written by header(): the
 * magic, the operation code and the body length, all little-endian. Inside bodies, addresses
 * travel as four raw bytes that BytesToIP turns into dotted text, and the firmware version travels
 * as two such groups.
 */
#include "discovery/dask/DaskCodec.h"

#include "model/Addresses.h"
#include "model/Bytes.h"
#include "model/CameraText.h"
#include "model/MacText.h"

#include <QStringList>

namespace dask {

namespace {

const QByteArray kMagic("MO_I");

// Writes the header shared by all three operations. Callers pass the whole datagram size and the
// body length: a short reply, for example, gets totalSize 88 and body 65.
ByteWriter header(int totalSize, quint16 op, quint32 bodyLength)
{
    ByteWriter w(totalSize);
    w.bytes(kOffMagic, kMagic);
    w.u16le(kOffOp, op);
    w.u32le(kOffBodyLength, bodyLength);
    return w;
}

// A version group is four bytes written like an address, the form that parseReply joins with a
// colon.
QString versionGroup(const ByteReader &r, int at)
{
    return BytesToIP(r.bytes(at, 4));
}

// Reverses versionGroup for the simulated reply. Missing groups stay 0, a part that is not a
// number gives 0, and each part keeps only its low byte after toUInt, so "300" becomes 44.
IPv4Bytes versionBytes(const QString &group)
{
    IPv4Bytes out{};
    const QStringList parts = group.split(u'.');
    for (int i = 0; i < 4 && i < parts.size(); ++i)
        out[i] = quint8(parts[i].toUInt());
    return out;
}

} // namespace

QByteArray buildSearchRequest()
{
    // The body is four bytes and only its last one is set, which makes 23 + 4 = 27 bytes with the
    // 1 at offset 26.
    ByteWriter w = header(kHeaderSize + 4, kOpSearch, 4);
    w.u8(kHeaderSize + 3, 1);
    return w.data();
}

std::optional<TDevInfo> parseReply(QByteArrayView datagram)
{
    const ByteReader r(datagram);
    // The search request also carries the magic, but its op is 0 and its body length 4. The
    // searcher's own echo therefore fails the next check and is never taken as a reply.
    if (!r.contains(kMagic))
        return std::nullopt;
    const quint16 op = r.u16le(kOffOp);
    const quint32 bodyLength = r.u32le(kOffBodyLength);
    if (op != kOpReply || (bodyLength != kShortBody && bodyLength != kLongBody))
        return std::nullopt;

    TDevInfo info;
    info.nDevType = FamilyDask;
    // Short replies are not read for DHCP, so IpAss stays 2; only the long form overwrites it with
    // 1 or 0 below.
    info.IpAss = 2;
    info.szMac = r.text(kOffId, 13);
    info.szFmtMac = NormalizeMac(info.szMac);
    info.nameBytes = r.field(kOffName, 21);
    info.szName = QString::fromUtf8(info.nameBytes);
    info.szIP = BytesToIP(r.bytes(kOffIP, 4));
    info.szSubMask = BytesToIP(r.bytes(kOffMask, 4));
    info.szGateway = BytesToIP(r.bytes(kOffGateway, 4));
    info.szDnsServer = BytesToIP(r.bytes(kOffDns, 4));
    info.szVersion = versionGroup(r, kOffVersion1) + u':' + versionGroup(r, kOffVersion2);
    info.Port = r.u16be(kOffPort);
    if (bodyLength == kLongBody) {
        info.IpAss = r.u8(kOffDhcp) == 1 ? 1 : 0;
        info.szDDnsServer = r.text(kOffDdnsServer, 65);
        info.szDDnsUser = r.text(kOffDdnsUser, 65);
    }
    // The same lifetime as lifeMatched, lifeReplaced and lifeNew in TSearchDask::rules.
    info.nCnt = 5;
    return info;
}

SetCommand buildSetCommand(const TDevInfo &info, const QString &user, const QString &password)
{
    struct Address {
        const QString *text;
        int offset;
        const char *label;
    };
    const Address addresses[] = {
        {&info.szIP, kSetOffIP, "IP address"},
        {&info.szSubMask, kSetOffMask, "subnet mask"},
        {&info.szGateway, kSetOffGateway, "gateway"},
        {&info.szDnsServer, kSetOffDns, "DNS server"},
    };

    // The body length is 84 - 23 = 61.
    ByteWriter w = header(kSetSize, kOpSet, kSetSize - kHeaderSize);
    // The camera is addressed by the raw 13-byte identifier from its reply (szMac), not by the
    // normalised szFmtMac.
    w.text(kSetOffMac, kTextFieldSize, info.szMac);
    w.text(kSetOffUser, kTextFieldSize, user);
    w.text(kSetOffPwd, kTextFieldSize, password);
    // Addresses are checked in the order IP, mask, gateway, DNS. The first one IPToBytes refuses
    // ends the build with an empty datagram and its label in the error.
    for (const Address &a : addresses) {
        const auto bytes = IPToBytes(*a.text);
        if (!bytes)
            return {{}, QStringLiteral("Invalid %1 \"%2\": nothing was sent.").arg(QLatin1String(a.label), *a.text)};
        w.bytes(a.offset, QByteArrayView(reinterpret_cast<const char *>(bytes->data()), 4));
    }
    w.u16be(kSetOffPort, info.Port);
    return {w.data(), {}};
}

std::optional<SetRequest> parseSetCommand(QByteArrayView datagram)
{
    const ByteReader r(datagram);
    // Only the first 84 bytes are read, and the body length field is not checked here.
    if (!r.contains(kMagic) || r.u16le(kOffOp) != kOpSet || datagram.size() < kSetSize)
        return std::nullopt;
    SetRequest s;
    s.mac = r.text(kSetOffMac, kTextFieldSize);
    s.user = r.text(kSetOffUser, kTextFieldSize);
    s.password = r.text(kSetOffPwd, kTextFieldSize);
    s.ip = BytesToIP(r.bytes(kSetOffIP, 4));
    s.mask = BytesToIP(r.bytes(kSetOffMask, 4));
    s.gateway = BytesToIP(r.bytes(kSetOffGateway, 4));
    s.dns = BytesToIP(r.bytes(kSetOffDns, 4));
    s.port = r.u16be(kSetOffPort);
    return s;
}

QByteArray buildReply(const TDevInfo &info, bool longForm)
{
    const quint32 body = longForm ? kLongBody : kShortBody;
    ByteWriter w = header(kHeaderSize + int(body), kOpReply, body);
    w.text(kOffId, 13, info.szMac);
    w.field(kOffName, 21, info.szName.toUtf8());
    const auto put = [&](int at, const QString &address) {
        // An address that IPToBytes refuses is written as four zero bytes.
        const IPv4Bytes b = IPToBytes(address).value_or(IPv4Bytes{});
        w.bytes(at, QByteArrayView(reinterpret_cast<const char *>(b.data()), 4));
    };
    put(kOffIP, info.szIP);
    put(kOffMask, info.szSubMask);
    put(kOffGateway, info.szGateway);
    put(kOffDns, info.szDnsServer);
    const QStringList groups = info.szVersion.split(u':');
    const IPv4Bytes v1 = versionBytes(groups.value(0));
    const IPv4Bytes v2 = versionBytes(groups.value(1));
    w.bytes(kOffVersion1, QByteArrayView(reinterpret_cast<const char *>(v1.data()), 4));
    w.bytes(kOffVersion2, QByteArrayView(reinterpret_cast<const char *>(v2.data()), 4));
    w.u16be(kOffPort, info.Port);
    if (longForm) {
        w.u8(kOffDhcp, info.IpAss == 1 ? 1 : 0);
        w.text(kOffDdnsServer, 65, info.szDDnsServer);
        w.text(kOffDdnsUser, 65, info.szDDnsUser);
    }
    return w.data();
}

} // namespace dask
