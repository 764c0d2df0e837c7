// SPDX-License-Identifier: GPL-3.0-or-later
#include "sim/OnvifSimService.h"

#include "model/AddressHints.h"
#include "model/Addresses.h"
#include "onvif/OnvifNamespaces.h"
#include "onvif/OnvifSecurity.h"
#include "onvif/OnvifSoap.h"
#include "onvif/SoapXml.h"

namespace {

using soap::XmlElement;

// The WS-Security Created time must lie within 300 s of the simulated camera clock, which is UTC
// plus clockOffsetSeconds. A client stamping its own UTC against a camera 5 hours ahead is 18000 s
// off and refused until it adjusts its clock by way of GetSystemDateAndTime.
constexpr qint64 kAllowedSkewSeconds = 300;
// Caps the remembered nonces. When the set is full it is cleared whole, and nonces seen before
// that are no longer recognised.
constexpr int kRememberedNonces = 4096;

// Envelopes are built with no SOAP header.
QByteArray envelope(const QString &body)
{
    return onvif::buildEnvelope(body, std::nullopt);
}

// Success is always status 200 with networkChanged false; only the callers that move the camera
// set that flag.
OnvifSimAnswer ok(const QString &body)
{
    return {200, envelope(body), false};
}

// code is the SOAP code's local part (Sender or Receiver) and subcode goes into the ter namespace.
// Both are inserted without escaping, so callers pass fixed literals; only reason is escaped.
OnvifSimAnswer fault(int status, const char *code, const char *subcode, const QString &reason)
{
    const QString body =
        QStringLiteral("<s:Fault xmlns:ter=\"%1\"><s:Code><s:Value>s:%2</s:Value><s:Subcode><s:Value>ter:%3</s:Value>"
                       "</s:Subcode></s:Code><s:Reason><s:Text xml:lang=\"en\">%4</s:Text></s:Reason></s:Fault>")
            .arg(QLatin1String(ns::kError), QLatin1String(code), QLatin1String(subcode), soap::escaped(reason));
    return {status, envelope(body), false};
}

QString maskOfPrefix(int prefix)
{
    const quint32 m = prefix <= 0 ? 0 : ~quint32(0) << (32 - qMin(prefix, 32));
    return QStringLiteral("%1.%2.%3.%4").arg(m >> 24).arg((m >> 16) & 0xFF).arg((m >> 8) & 0xFF).arg(m & 0xFF);
}

// Why the request's login does not hold, or nothing when it does.
std::optional<QString> loginProblem(OnvifSimState &state, const XmlElement &env)
{
    // Each missing level yields null, so an absent Header, Security or token all end in "no
    // UsernameToken".
    const XmlElement *header = env.child(ns::kSoapEnv, "Header");
    const XmlElement *security = header ? header->child(ns::kWsse, "Security") : nullptr;
    const XmlElement *token = security ? security->child(ns::kWsse, "UsernameToken") : nullptr;
    if (!token)
        return QStringLiteral("no UsernameToken");
    const QString user = token->childText(ns::kWsse, "Username").value_or(QString());
    const QByteArray digest = token->childText(ns::kWsse, "Password").value_or(QString()).toLatin1();
    // A missing or undecodable Nonce gives a short array, which the 8-byte check refuses.
    const QByteArray nonce = QByteArray::fromBase64(token->childText(ns::kWsse, "Nonce").value_or(QString()).toLatin1());
    const QString created = token->childText(ns::kWsu, "Created").value_or(QString());
    // The digest below is computed over the original Created text, not a reformatted one, so it
    // matches what the client hashed.
    const QDateTime when = QDateTime::fromString(created, Qt::ISODate);
    if (!when.isValid())
        return QStringLiteral("no valid Created time");
    // The absolute difference treats a client that is early and one that is late alike.
    const qint64 skew = qAbs(when.secsTo(onvifSimNow(state)));
    if (skew > kAllowedSkewSeconds)
        return QStringLiteral("Created is %1 s off this camera's clock").arg(skew);
    // Checks run in a fixed order (token, time, nonce, credentials), and the first one that fails
    // is reported.
    if (nonce.size() < 8 || state.seenNonces.contains(nonce))
        return QStringLiteral("a nonce used before");
    if (user != state.user || digest != onvif::passwordDigest(nonce, created, state.password))
        return QStringLiteral("wrong user or password");
    // Nonces are remembered only after a successful login, so refused attempts do not fill the
    // set.
    if (state.seenNonces.size() >= kRememberedNonces)
        state.seenNonces.clear();
    state.seenNonces.insert(nonce);
    return std::nullopt;
}

// t is the offset camera clock labelled as UTC, so a client reading it learns how far its own
// clock is from the camera's.
QString dateTimeBody(const QDateTime &t)
{
    return QStringLiteral("<tds:GetSystemDateAndTimeResponse><tds:SystemDateAndTime><tt:DateTimeType>Manual"
                          "</tt:DateTimeType><tt:DaylightSavings>false</tt:DaylightSavings><tt:TimeZone><tt:TZ>UTC0"
                          "</tt:TZ></tt:TimeZone><tt:UTCDateTime><tt:Time><tt:Hour>%1</tt:Hour><tt:Minute>%2"
                          "</tt:Minute><tt:Second>%3</tt:Second></tt:Time><tt:Date><tt:Year>%4</tt:Year><tt:Month>%5"
                          "</tt:Month><tt:Day>%6</tt:Day></tt:Date></tt:UTCDateTime></tds:SystemDateAndTime>"
                          "</tds:GetSystemDateAndTimeResponse>")
        .arg(t.time().hour())
        .arg(t.time().minute())
        .arg(t.time().second())
        .arg(t.date().year())
        .arg(t.date().month())
        .arg(t.date().day());
}

QString interfacesBody(const TDevInfo &i)
{
    // A mask that maps to no prefix length is reported as /24.
    const int prefix = prefixLengthOfMask(i.szSubMask).value_or(24);
    const QString address = QStringLiteral("<tt:Address>%1</tt:Address><tt:PrefixLength>%2</tt:PrefixLength>")
                                .arg(i.szIP)
                                .arg(prefix);
    // IpAss 1 means DHCP; the same address block is placed under FromDHCP or Manual to match.
    const bool dhcp = i.IpAss == 1;
    return QStringLiteral("<tds:GetNetworkInterfacesResponse><tds:NetworkInterfaces token=\"eth0\"><tt:Enabled>true"
                          "</tt:Enabled><tt:Info><tt:Name>eth0</tt:Name><tt:HwAddress>%1</tt:HwAddress><tt:MTU>1500"
                          "</tt:MTU></tt:Info><tt:IPv4><tt:Enabled>true</tt:Enabled><tt:Config>%2<tt:DHCP>%3</tt:DHCP>"
                          "</tt:Config></tt:IPv4></tds:NetworkInterfaces></tds:GetNetworkInterfacesResponse>")
        .arg(soap::escaped(i.szMac),
             dhcp ? QStringLiteral("<tt:FromDHCP>%1</tt:FromDHCP>").arg(address)
                  : QStringLiteral("<tt:Manual>%1</tt:Manual>").arg(address),
             dhcp ? QStringLiteral("true") : QStringLiteral("false"));
}

QString dnsBody(const TDevInfo &i)
{
    QString servers;
    // Empty servers are skipped, so with both empty the answer holds only FromDHCP false.
    for (const QString &d : {i.szDnsServer, i.szDnsServer2})
        if (!d.isEmpty())
            servers += QStringLiteral("<tt:DNSManual><tt:Type>IPv4</tt:Type><tt:IPv4Address>%1</tt:IPv4Address>"
                                      "</tt:DNSManual>")
                           .arg(d);
    return QStringLiteral("<tds:GetDNSResponse><tds:DNSInformation><tt:FromDHCP>false</tt:FromDHCP>%1"
                          "</tds:DNSInformation></tds:GetDNSResponse>")
        .arg(servers);
}

QString scopesBody(const QStringList &scopes)
{
    QString s;
    for (const QString &scope : scopes)
        s += QStringLiteral("<tds:Scopes><tt:ScopeDef>Fixed</tt:ScopeDef><tt:ScopeItem>%1</tt:ScopeItem></tds:Scopes>")
                 .arg(soap::escaped(scope));
    return QStringLiteral("<tds:GetScopesResponse>%1</tds:GetScopesResponse>").arg(s);
}

QString capabilitiesBody(const TDevInfo &i)
{
    const QString base = QStringLiteral("http://%1:%2/onvif/").arg(i.szIP).arg(i.Port);
    return QStringLiteral("<tds:GetCapabilitiesResponse><tds:Capabilities><tt:Device><tt:XAddr>%1device_service"
                          "</tt:XAddr></tt:Device><tt:Media><tt:XAddr>%1media_service</tt:XAddr></tt:Media>"
                          "</tds:Capabilities></tds:GetCapabilitiesResponse>")
        .arg(base);
}

OnvifSimAnswer setNetworkInterfaces(OnvifSimState &state, const XmlElement &call)
{
    const XmlElement *itf = call.child(ns::kDeviceWsdl, "NetworkInterface");
    const XmlElement *ipv4 = itf ? itf->child(ns::kSchema, "IPv4") : nullptr;
    if (!ipv4)
        return fault(400, "Sender", "InvalidArgVal", QStringLiteral("no IPv4 settings"));
    // Starts from a pending change when there is one, so a second call before a reboot edits that
    // change rather than the live settings.
    TDevInfo next = state.pendingNetwork.value_or(state.info);
    // Only the exact text "true" selects DHCP; anything else, or a missing DHCP element, takes the
    // manual branch.
    const bool dhcp = ipv4->childText(ns::kSchema, "DHCP").value_or(QString()) == QLatin1String("true");
    if (dhcp) {
        // Switching to DHCP changes only the mode; the address and mask stay as they were.
        next.IpAss = 1;
    } else {
        const XmlElement *manual = ipv4->child(ns::kSchema, "Manual");
        const QString address = manual ? manual->childText(ns::kSchema, "Address").value_or(QString()) : QString();
        bool okPrefix = false;
        const int prefix =
            manual ? manual->childText(ns::kSchema, "PrefixLength").value_or(QString()).toInt(&okPrefix) : 0;
        // The prefix must be a whole number from 1 to 32, so "0" and "24x" are both refused.
        if (!isDottedIPv4(address) || !okPrefix || prefix < 1 || prefix > 32)
            return fault(400, "Sender", "InvalidArgVal", QStringLiteral("invalid IPv4 address or prefix"));
        next.IpAss = 0;
        next.szIP = address;
        next.szSubMask = maskOfPrefix(prefix);
    }
    OnvifSimAnswer a = ok(QStringLiteral("<tds:SetNetworkInterfacesResponse><tds:RebootNeeded>%1</tds:RebootNeeded>"
                                         "</tds:SetNetworkInterfacesResponse>")
                              .arg(state.rebootNeeded ? QStringLiteral("true") : QStringLiteral("false")));
    // With a reboot needed, the change waits in pendingNetwork until SystemReboot. Otherwise it
    // applies at once, and networkChanged tells the caller to move and announce.
    if (state.rebootNeeded) {
        state.pendingNetwork = next;
    } else {
        state.info = next;
        a.networkChanged = true;
    }
    return a;
}

} // namespace

QDateTime onvifSimNow(const OnvifSimState &state)
{
    // A positive offset puts the camera ahead of UTC and a negative one behind it.
    return QDateTime::currentDateTimeUtc().addSecs(state.clockOffsetSeconds);
}

OnvifSimAnswer answerOnvifRequest(OnvifSimState &state, const QByteArray &requestBody,
                                  const std::function<void(const QString &)> &log)
{
    const std::optional<XmlElement> env = soap::parseXml(requestBody);
    // Only a SOAP 1.2 Envelope is accepted. The first child of Body is taken as the call and any
    // further children are ignored.
    const XmlElement *body = env && env->is(ns::kSoapEnv, "Envelope") ? env->child(ns::kSoapEnv, "Body") : nullptr;
    if (!body || body->children.isEmpty())
        return fault(400, "Sender", "WellFormed", QStringLiteral("not a SOAP 1.2 request"));
    const XmlElement &call = body->children.first();
    const QString name = call.name;
    const bool deviceCall = call.ns == QLatin1String(ns::kDeviceWsdl);
    // GetSystemDateAndTime is answered before any login check, so a client can read the camera
    // clock before it builds a Created time.
    if (deviceCall && name == QLatin1String("GetSystemDateAndTime"))
        return ok(dateTimeBody(onvifSimNow(state)));
    // Every other call needs a valid login, even one in a namespace this camera does not serve.
    if (auto problem = loginProblem(state, *env)) {
        log(QStringLiteral("onvif %1 %2: login refused (%3)").arg(state.info.szIP, name, *problem));
        // The exact reason goes only to the log; the client always sees the same generic fault.
        return fault(400, "Sender", "NotAuthorized", QStringLiteral("Sender not authorized"));
    }
    log(QStringLiteral("onvif %1 %2").arg(state.info.szIP, name));
    TDevInfo &i = state.info;
    if (!deviceCall)
        return fault(400, "Receiver", "ActionNotSupported", QStringLiteral("%1 is not supported").arg(name));
    if (name == QLatin1String("GetDeviceInformation"))
        return ok(QStringLiteral("<tds:GetDeviceInformationResponse><tds:Manufacturer>%1</tds:Manufacturer>"
                                 "<tds:Model>%2</tds:Model><tds:FirmwareVersion>%3</tds:FirmwareVersion>"
                                 "<tds:SerialNumber>%4</tds:SerialNumber><tds:HardwareId>%5</tds:HardwareId>"
                                 "</tds:GetDeviceInformationResponse>")
                      .arg(soap::escaped(state.manufacturer), soap::escaped(state.model),
                           soap::escaped(state.firmware), soap::escaped(state.serial), soap::escaped(state.hardware)));
    // Returns whatever the caller stored in state.scopes before this call.
    if (name == QLatin1String("GetScopes"))
        return ok(scopesBody(state.scopes));
    if (name == QLatin1String("GetHostname"))
        return ok(QStringLiteral("<tds:GetHostnameResponse><tds:HostnameInformation><tt:FromDHCP>false</tt:FromDHCP>"
                                 "<tt:Name>%1</tt:Name></tds:HostnameInformation></tds:GetHostnameResponse>")
                      .arg(soap::escaped(i.szName)));
    if (name == QLatin1String("GetNetworkInterfaces"))
        return ok(interfacesBody(i));
    if (name == QLatin1String("GetNetworkDefaultGateway"))
        return ok(QStringLiteral("<tds:GetNetworkDefaultGatewayResponse><tds:NetworkGateway><tt:IPv4Address>%1"
                                 "</tt:IPv4Address></tds:NetworkGateway></tds:GetNetworkDefaultGatewayResponse>")
                      .arg(i.szGateway));
    if (name == QLatin1String("GetDNS"))
        return ok(dnsBody(i));
    if (name == QLatin1String("GetCapabilities"))
        return ok(capabilitiesBody(i));
    if (name == QLatin1String("SetHostname")) {
        const QString host = call.childText(ns::kDeviceWsdl, "Name").value_or(QString());
        // The name must have 1 to 63 characters; its characters themselves are not checked.
        if (host.isEmpty() || host.size() > 63)
            return fault(400, "Sender", "InvalidArgVal", QStringLiteral("invalid host name"));
        i.szName = host;
        return ok(QStringLiteral("<tds:SetHostnameResponse/>"));
    }
    if (name == QLatin1String("SetNetworkDefaultGateway")) {
        const QString gw = call.childText(ns::kDeviceWsdl, "IPv4Address").value_or(QString());
        if (!isDottedIPv4(gw))
            return fault(400, "Sender", "InvalidArgVal", QStringLiteral("invalid gateway"));
        i.szGateway = gw;
        return ok(QStringLiteral("<tds:SetNetworkDefaultGatewayResponse/>"));
    }
    if (name == QLatin1String("SetDNS")) {
        // Every DNSManual element is collected and a single bad entry refuses the whole call. Only
        // the first two are kept, and a call with none clears both servers.
        QStringList servers;
        for (const XmlElement *d : call.childrenNamed(ns::kDeviceWsdl, "DNSManual"))
            servers << d->childText(ns::kSchema, "IPv4Address").value_or(QString());
        for (const QString &s : servers)
            if (!isDottedIPv4(s))
                return fault(400, "Sender", "InvalidArgVal", QStringLiteral("invalid DNS server"));
        i.szDnsServer = servers.value(0);
        i.szDnsServer2 = servers.value(1);
        return ok(QStringLiteral("<tds:SetDNSResponse/>"));
    }
    if (name == QLatin1String("SetNetworkInterfaces"))
        return setNetworkInterfaces(state, call);
    if (name == QLatin1String("SystemReboot")) {
        OnvifSimAnswer a = ok(QStringLiteral("<tds:SystemRebootResponse><tds:Message>Rebooting</tds:Message>"
                                             "</tds:SystemRebootResponse>"));
        // A reboot with no pending change gives the same answer but leaves networkChanged false.
        if (state.pendingNetwork) {
            state.info = *state.pendingNetwork;
            state.pendingNetwork.reset();
            a.networkChanged = true;
        }
        return a;
    }
    // Any other device call, set or get, is answered as not supported.
    return fault(400, "Receiver", "ActionNotSupported", QStringLiteral("%1 is not supported").arg(name));
}
