// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/OnvifDeviceCalls.h"

#include "onvif/OnvifNamespaces.h"

namespace onvif {

namespace {

using soap::XmlElement;

std::optional<bool> boolText(const std::optional<QString> &t)
{
    if (!t)
        return std::nullopt;
    // Only the exact texts "true", "1", "false" and "0" count. "TRUE" or padded text gives
    // nothing, and callers then take their value_or default.
    if (*t == QLatin1String("true") || *t == QLatin1String("1"))
        return true;
    if (*t == QLatin1String("false") || *t == QLatin1String("0"))
        return false;
    return std::nullopt;
}

std::optional<int> intText(const XmlElement *e, const char *local)
{
    if (!e)
        return std::nullopt;
    bool ok = false;
    // A missing element or child reads as an empty string, and toInt fails on it, so absent and
    // non-numeric both give nullopt.
    const int v = e->childText(ns::kSchema, local).value_or(QString()).toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Values that travel inside elements; kept to one line.
QString value(const QString &text)
{
    // simplified() turns line breaks and runs of blanks into single spaces and trims the ends
    // before XML escaping.
    return soap::escaped(text.simplified());
}

// tt:PrefixedIPv4Address
std::optional<std::pair<QString, int>> prefixedAddress(const XmlElement *e)
{
    if (!e)
        return std::nullopt;
    const std::optional<QString> a = e->childText(ns::kSchema, "Address");
    const std::optional<int> p = intText(e, "PrefixLength");
    // Both parts are required; an address without a readable prefix length counts as no address.
    if (!a || !p)
        return std::nullopt;
    return std::pair{*a, *p};
}

QStringList ipv4Addresses(const QList<const XmlElement *> &entries)
{
    QStringList out;
    for (const XmlElement *e : entries)
        if (auto a = e->childText(ns::kSchema, "IPv4Address"); a && !a->isEmpty())
            out.append(*a);
    return out;
}

} // namespace

QString getSystemDateAndTime() { return QStringLiteral("<tds:GetSystemDateAndTime/>"); }
QString getDeviceInformation() { return QStringLiteral("<tds:GetDeviceInformation/>"); }
QString getScopes() { return QStringLiteral("<tds:GetScopes/>"); }
QString getHostname() { return QStringLiteral("<tds:GetHostname/>"); }
QString getNetworkInterfaces() { return QStringLiteral("<tds:GetNetworkInterfaces/>"); }
QString getNetworkDefaultGateway() { return QStringLiteral("<tds:GetNetworkDefaultGateway/>"); }
QString getDns() { return QStringLiteral("<tds:GetDNS/>"); }
QString systemReboot() { return QStringLiteral("<tds:SystemReboot/>"); }

QString setNetworkInterfaces(const QString &token, bool dhcp, const QString &address, int prefixLength)
{
    QString ipv4 = QStringLiteral("<tt:Enabled>true</tt:Enabled>");
    // With DHCP the Manual block is left out, and address and prefixLength are not used at all.
    if (!dhcp)
        ipv4 += QStringLiteral("<tt:Manual><tt:Address>%1</tt:Address><tt:PrefixLength>%2</tt:PrefixLength>"
                               "</tt:Manual>")
                    .arg(value(address))
                    .arg(prefixLength);
    ipv4 += QStringLiteral("<tt:DHCP>%1</tt:DHCP>").arg(dhcp ? QLatin1String("true") : QLatin1String("false"));
    return QStringLiteral("<tds:SetNetworkInterfaces><tds:InterfaceToken>%1</tds:InterfaceToken>"
                          "<tds:NetworkInterface><tt:Enabled>true</tt:Enabled><tt:IPv4>%2</tt:IPv4>"
                          "</tds:NetworkInterface></tds:SetNetworkInterfaces>")
        .arg(value(token), ipv4);
}

QString setNetworkDefaultGateway(const QString &gateway)
{
    return QStringLiteral("<tds:SetNetworkDefaultGateway><tds:IPv4Address>%1</tds:IPv4Address>"
                          "</tds:SetNetworkDefaultGateway>")
        .arg(value(gateway));
}

QString setDns(bool fromDhcp, const QStringList &servers)
{
    QString s = QStringLiteral("<tds:SetDNS><tds:FromDHCP>%1</tds:FromDHCP>")
                    .arg(fromDhcp ? QLatin1String("true") : QLatin1String("false"));
    // Servers are sent only for manual DNS; with fromDhcp true the list is ignored. An empty list
    // with fromDhcp false sends no DNSManual entries.
    if (!fromDhcp)
        for (const QString &server : servers)
            s += QStringLiteral("<tds:DNSManual><tt:Type>IPv4</tt:Type><tt:IPv4Address>%1</tt:IPv4Address>"
                                "</tds:DNSManual>")
                     .arg(value(server));
    return s + QStringLiteral("</tds:SetDNS>");
}

QString setHostname(const QString &name)
{
    return QStringLiteral("<tds:SetHostname><tds:Name>%1</tds:Name></tds:SetHostname>").arg(value(name));
}

std::optional<QDateTime> readSystemDateAndTime(const XmlElement &response)
{
    const XmlElement *sdt = response.child(ns::kDeviceWsdl, "SystemDateAndTime");
    const XmlElement *utc = sdt ? sdt->child(ns::kSchema, "UTCDateTime") : nullptr;
    const XmlElement *time = utc ? utc->child(ns::kSchema, "Time") : nullptr;
    const XmlElement *date = utc ? utc->child(ns::kSchema, "Date") : nullptr;
    const auto h = intText(time, "Hour"), mi = intText(time, "Minute"), s = intText(time, "Second");
    const auto y = intText(date, "Year"), mo = intText(date, "Month"), d = intText(date, "Day");
    // Any one of the six fields missing or non-numeric rejects the whole answer.
    if (!h || !mi || !s || !y || !mo || !d)
        return std::nullopt;
    const QDateTime t(QDate(*y, *mo, *d), QTime(*h, *mi, *s), Qt::UTC);
    // Out-of-range values such as month 13 or hour 25 make the QDateTime invalid, and it is
    // rejected rather than passed on as a clock offset.
    return t.isValid() ? std::optional<QDateTime>(t) : std::nullopt;
}

std::optional<DeviceInformation> readDeviceInformation(const XmlElement &response)
{
    DeviceInformation i;
    const auto take = [&response](const char *local, QString &to) {
        const std::optional<QString> t = response.childText(ns::kDeviceWsdl, local);
        to = t.value_or(QString()).simplified();
        return t.has_value();
    };
    // The answer counts if at least one of the five fields is present. Absent fields stay empty
    // strings.
    bool any = take("Manufacturer", i.manufacturer);
    any |= take("Model", i.model);
    any |= take("FirmwareVersion", i.firmwareVersion);
    any |= take("SerialNumber", i.serialNumber);
    any |= take("HardwareId", i.hardwareId);
    return any ? std::optional<DeviceInformation>(i) : std::nullopt;
}

std::optional<QStringList> readScopes(const XmlElement &response)
{
    const QList<const XmlElement *> scopes = response.childrenNamed(ns::kDeviceWsdl, "Scopes");
    if (scopes.isEmpty())
        return std::nullopt;
    QStringList out;
    // Scopes entries without a ScopeItem are skipped, so the list can be shorter than the number
    // of Scopes elements.
    for (const XmlElement *s : scopes)
        if (auto item = s->childText(ns::kSchema, "ScopeItem"))
            out.append(*item);
    return out;
}

std::optional<QString> readHostname(const XmlElement &response)
{
    const XmlElement *info = response.child(ns::kDeviceWsdl, "HostnameInformation");
    if (!info)
        return std::nullopt;
    // A HostnameInformation without a Name is still a success, with an empty name.
    return info->childText(ns::kSchema, "Name").value_or(QString());
}

std::optional<QList<NetworkInterface>> readNetworkInterfaces(const XmlElement &response)
{
    const QList<const XmlElement *> items = response.childrenNamed(ns::kDeviceWsdl, "NetworkInterfaces");
    if (items.isEmpty())
        return std::nullopt;
    QList<NetworkInterface> out;
    for (const XmlElement *e : items) {
        NetworkInterface n;
        // The token attribute is read with no namespace. Interfaces without a token are dropped,
        // since a SetNetworkInterfaces call needs one to name its target.
        n.token = e->attribute("", "token").value_or(QString());
        if (n.token.isEmpty())
            continue;
        n.enabled = boolText(e->childText(ns::kSchema, "Enabled")).value_or(false);
        if (const XmlElement *info = e->child(ns::kSchema, "Info"))
            n.hwAddress = info->childText(ns::kSchema, "HwAddress").value_or(QString());
        const XmlElement *ipv4 = e->child(ns::kSchema, "IPv4");
        const XmlElement *config = ipv4 ? ipv4->child(ns::kSchema, "Config") : nullptr;
        if (config) {
            n.dhcp = boolText(config->childText(ns::kSchema, "DHCP")).value_or(false);
            // The address block matching the DHCP flag is tried first, then the other one. For
            // example, a DHCP interface with no FromDHCP entry but a Manual one reports the manual
            // address.
            auto addr = prefixedAddress(config->child(ns::kSchema, n.dhcp ? "FromDHCP" : "Manual"));
            if (!addr)
                addr = prefixedAddress(config->child(ns::kSchema, n.dhcp ? "Manual" : "FromDHCP"));
            if (addr) {
                n.address = addr->first;
                n.prefixLength = addr->second;
            }
        }
        out.append(n);
    }
    // Only when every entry lacked a token; a missing Config still yields an interface with an
    // empty address.
    if (out.isEmpty())
        return std::nullopt;
    return out;
}

std::optional<QString> readNetworkDefaultGateway(const XmlElement &response)
{
    const XmlElement *gw = response.child(ns::kDeviceWsdl, "NetworkGateway");
    if (!gw)
        return std::nullopt;
    // A device without a gateway answers with no address.
    return gw->childText(ns::kSchema, "IPv4Address").value_or(QString());
}

std::optional<DnsInformation> readDns(const XmlElement &response)
{
    const XmlElement *info = response.child(ns::kDeviceWsdl, "DNSInformation");
    if (!info)
        return std::nullopt;
    DnsInformation d;
    d.fromDhcp = boolText(info->childText(ns::kSchema, "FromDHCP")).value_or(false);
    // Servers come only from the list that matches FromDHCP; the other list is ignored even when
    // it is present.
    d.servers = ipv4Addresses(info->childrenNamed(ns::kSchema, d.fromDhcp ? "DNSFromDHCP" : "DNSManual"));
    return d;
}

std::optional<bool> readRebootNeeded(const XmlElement &response)
{
    // Missing or unrecognised text gives nullopt, so the caller can tell "unknown" apart from
    // false.
    return boolText(response.childText(ns::kDeviceWsdl, "RebootNeeded"));
}

std::optional<NetworkInterface> interfaceFor(const QList<NetworkInterface> &interfaces, const QString &address)
{
    // An exact string match on address wins over enabled state. When several interfaces qualify,
    // the first in answer order is taken.
    for (const NetworkInterface &n : interfaces)
        if (n.address == address)
            return n;
    for (const NetworkInterface &n : interfaces)
        if (n.enabled)
            return n;
    return std::nullopt;
}

QByteArray responseNameOf(const QString &body)
{
    // "<tds:Name" up to the first blank, "/" or ">".
    const qsizetype start = body.indexOf(u':') + 1;
    qsizetype end = start;
    while (end < body.size() && body[end].isLetterOrNumber())
        ++end;
    // For example, "<tds:GetDNS/>" has its colon at 4, so the name runs from 5 and stops at '/',
    // giving "GetDNSResponse". A body with no colon stops at '<' at once and gives just
    // "Response".
    return body.mid(start, end - start).toLatin1() + "Response";
}

} // namespace onvif
