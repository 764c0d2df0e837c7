/*
 * Builds adapter records from what the kernel and the resolver files report. For each interface
 * that is up, not loopback and has an IPv4 address, a record takes the interface's first address
 * and mask, the interface's default gateway from the route table, and the computer's first two
 * name servers. The parsers take plain text, so any input can be run through them. readAdapters
 * and the one-argument cameraNameServer read /proc/net/route, /etc/resolv.conf and the
 * systemd-resolved upstream file and pass their text on. When resolv.conf lists only local stub
 * resolvers, the upstream servers behind them are used instead.
 */
#include "platform/Adapters.h"

#include "model/Addresses.h"

#include <QFile>
#include <algorithm>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QtEndian>

namespace {

// Field lengths of an adapter record.
constexpr int kDescriptionMax = 131;
// Every record field is cut to these lengths, so longer text is truncated, never refused.
constexpr int kFieldMax = 64;

// Route flags of the kernel.
constexpr quint32 kRouteUp = 0x1;
constexpr quint32 kRouteGateway = 0x2;

// The route table writes an address as 8 hex digits of the 32-bit number
// whose bytes in memory are the address in network order. Read as a number
// in the writer's byte order, its first byte in memory is the lowest on a
// little-endian machine and the highest on a big-endian one.
QString routeHexToAddress(const QString &hex, QSysInfo::Endian byteOrder)
{
    if (hex.size() != 8)
        return {};
    bool ok = false;
    const quint32 v = hex.toUInt(&ok, 16);
    if (!ok)
        return {};
    // Example on a little-endian machine: "0101A8C0" reads as 0x0101A8C0, and qbswap turns it into
    // 0xC0A80101, which is 192.168.1.1. Text that is not exactly 8 hex digits gives an empty
    // string, and the caller skips that route.
    const quint32 hostOrder = byteOrder == QSysInfo::LittleEndian ? qbswap(v) : v;
    return QHostAddress(hostOrder).toString();
}

QString readTextFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    // Reads at most 1 MiB. A missing or unreadable file gives empty text, which every parser here
    // treats as having no entries.
    return QString::fromUtf8(f.read(1 << 20));
}

} // namespace

QMap<QString, QString> parseDefaultGateways(const QString &routeTable, QSysInfo::Endian byteOrder)
{
    QMap<QString, QString> gateways;
    QMap<QString, quint32> metrics;
    const QStringList lines = routeTable.split(u'\n');
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (int i = 0; i < lines.size(); ++i) {
        // Columns are split on runs of blanks. The "Iface" header line and any line with fewer
        // than 8 fields are skipped.
        const QStringList f = lines[i].trimmed().split(blanks, Qt::SkipEmptyParts);
        // Iface Destination Gateway Flags RefCnt Use Metric Mask ...
        if (f.size() < 8 || f[0] == QLatin1String("Iface"))
            continue;
        bool flagsOk = false, metricOk = false;
        const quint32 flags = f[3].toUInt(&flagsOk, 16);
        const quint32 metric = f[6].toUInt(&metricOk, 10);
        // Only default routes count: the destination and the mask must both be all zeros. Flags
        // are read as hex and the metric as decimal, and a column that fails to parse drops the
        // line.
        if (!flagsOk || !metricOk || f[1] != QLatin1String("00000000") || f[7] != QLatin1String("00000000"))
            continue;
        // Both the up flag and the gateway flag must be set, so a route with no gateway is
        // ignored.
        if ((flags & (kRouteUp | kRouteGateway)) != (kRouteUp | kRouteGateway))
            continue;
        const QString gateway = routeHexToAddress(f[2], byteOrder);
        if (gateway.isEmpty())
            continue;
        // For each interface the lowest metric wins, and an equal metric keeps the route seen
        // first. For example, eth0 at metric 100 followed by eth0 at metric 50 leaves the second
        // gateway.
        if (!metrics.contains(f[0]) || metric < metrics[f[0]]) {
            metrics[f[0]] = metric;
            gateways[f[0]] = gateway;
        }
    }
    return gateways;
}

QStringList parseNameServers(const QString &resolvConf)
{
    QStringList servers;
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    for (const QString &line : resolvConf.split(u'\n')) {
        const QString t = line.trimmed();
        // Comment lines starting with # or ; are skipped. Only "nameserver" lines whose address is
        // dotted IPv4 are kept, in file order, so IPv6 servers drop out.
        if (t.startsWith(u'#') || t.startsWith(u';'))
            continue;
        const QStringList f = t.split(blanks, Qt::SkipEmptyParts);
        if (f.size() >= 2 && f[0] == QLatin1String("nameserver") && isDottedIPv4(f[1]))
            servers.append(f[1]);
    }
    return servers;
}

QStringList effectiveNameServers(const QString &resolvConf, const QString &resolvedUpstream)
{
    const QStringList configured = parseNameServers(resolvConf);
    const auto isStub = [](const QString &server) {
        return server == QLatin1String("127.0.0.53") || server == QLatin1String("127.0.0.54");
    };
    // The upstream list replaces the configured one only when every configured server is a stub. A
    // mix of stub and real servers keeps the configured list, and an empty upstream list keeps the
    // stubs.
    if (configured.isEmpty() || !std::all_of(configured.begin(), configured.end(), isStub))
        return configured;
    const QStringList upstream = parseNameServers(resolvedUpstream);
    return upstream.isEmpty() ? configured : upstream;
}

std::pair<QString, QString> splitNameServers(const QString &text)
{
    const auto isSeparator = [](QChar c) { return c == u',' || c == u' '; };
    qsizetype first = 0;
    while (first < text.size() && !isSeparator(text[first]))
        ++first;
    const QString primary = text.left(first);
    if (first >= text.size())
        return {primary, QString()};
    qsizetype end = first + 1;
    while (end < text.size() && !isSeparator(text[end]))
        ++end;
    QString secondary = text.mid(first + 1, end - first - 1);
    if (secondary.size() < 7)
        secondary.clear();
    return {primary, secondary};
}

QList<AdapterRecord> buildAdapterRecords(const QList<InterfaceFacts> &interfaces,
                                         const QMap<QString, QString> &gateways, const QStringList &nameServers)
{
    // The resolver configuration is the computer's, not an interface's: every
    // adapter shows the same servers, as the first two of them.
    const auto [dns1, dns2] = splitNameServers(nameServers.mid(0, 2).join(u' '));

    QList<AdapterRecord> out;
    for (const InterfaceFacts &itf : interfaces) {
        if (!itf.up || itf.loopback || itf.ipv4.isEmpty())
            continue;
        const auto &[ip, mask] = itf.ipv4.first();
        if (ip.isEmpty() || ip == QLatin1String("0.0.0.0"))
            continue;
        AdapterRecord r;
        r.description = itf.name.left(kDescriptionMax);
        r.ip = ip.left(kFieldMax);
        r.mask = mask.left(kFieldMax);
        // The gateway is looked up by interface name and stays empty when that interface has no
        // default route.
        r.gateway = gateways.value(itf.name).left(kFieldMax);
        r.dns1 = dns1.left(kFieldMax);
        r.dns2 = dns2.left(kFieldMax);
        out.append(r);
    }
    return out;
}

bool isLoopbackIPv4(const QString &address)
{
    // True for the whole 127.x.x.x range, after trimming. Text that does not parse as IPv4 is
    // false.
    const std::optional<IPv4Bytes> b = IPToBytes(address.trimmed());
    return b && (*b)[0] == 127;
}

QString cameraNameServer(const AdapterRecord &adapter, const QString &resolvConf, const QString &resolvedUpstream)
{
    const auto usable = [](const QString &server) {
        const std::optional<IPv4Bytes> b = IPToBytes(server.trimmed());
        return b && (*b)[0] != 127 && *b != IPv4Bytes{0, 0, 0, 0};
    };
    QStringList candidates{adapter.dns1, adapter.dns2};
    // Only a local resolver sends us looking behind it.
    if (isLoopbackIPv4(adapter.dns1) || isLoopbackIPv4(adapter.dns2))
        candidates += parseNameServers(resolvedUpstream) + parseNameServers(resolvConf);
    candidates.append(adapter.gateway);
    for (const QString &server : candidates)
        if (usable(server))
            return server.trimmed();
    return {};
}

QString cameraNameServer(const AdapterRecord &adapter)
{
    // Reads both resolver files on every call.
    return cameraNameServer(adapter, readTextFile(QStringLiteral("/etc/resolv.conf")),
                            readTextFile(QStringLiteral("/run/systemd/resolve/resolv.conf")));
}

QList<InterfaceFacts> systemInterfaces()
{
    QList<InterfaceFacts> out;
    // Every interface is listed, down or loopback ones included, with its IPv4 entries only. The
    // filtering happens in buildAdapterRecords.
    for (const QNetworkInterface &itf : QNetworkInterface::allInterfaces()) {
        InterfaceFacts f;
        f.name = itf.name();
        f.up = itf.flags().testFlag(QNetworkInterface::IsUp);
        f.loopback = itf.flags().testFlag(QNetworkInterface::IsLoopBack);
        for (const QNetworkAddressEntry &e : itf.addressEntries())
            if (e.ip().protocol() == QAbstractSocket::IPv4Protocol)
                f.ipv4.append({e.ip().toString(), e.netmask().toString()});
        out.append(f);
    }
    return out;
}

QList<AdapterRecord> readAdapters()
{
    // The same stub-to-upstream choice as cameraNameServer's inputs, so every record shows the
    // servers actually behind a local stub.
    const QStringList servers = effectiveNameServers(readTextFile(QStringLiteral("/etc/resolv.conf")),
                                                     readTextFile(QStringLiteral("/run/systemd/resolve/resolv.conf")));
    return buildAdapterRecords(systemInterfaces(), parseDefaultGateways(readTextFile(QStringLiteral("/proc/net/route"))),
                               servers);
}
