// SPDX-License-Identifier: GPL-3.0-or-later
#include "discovery/onvif/OnvifDiscoveryCodec.h"

#include "model/Addresses.h"
#include "onvif/OnvifNamespaces.h"

#include <QUrl>
#include <QUuid>

namespace onvif {

namespace {

// Matches in one datagram beyond this are not read: one device answers
// with one.
constexpr int kMaxMatches = 16;
// Longest text oneLine keeps; names, endpoints and hardware texts are cut to 128 characters.
constexpr int kMaxNameLength = 128;

const QString &envelopeStart()
{
    // Built once. The Envelope start tag is left open, so each builder appends its own namespace
    // declarations and the closing '>'.
    static const QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                            "<s:Envelope xmlns:s=\"%1\" xmlns:a=\"%2\" xmlns:d=\"%3\"")
                                 .arg(QLatin1String(ns::kSoapEnv), QLatin1String(ns::kAddressing),
                                      QLatin1String(ns::kDiscovery));
    return s;
}

// RelatesTo is added only when given. toDiscovery adds an anonymous ReplyTo and addresses the
// message To kDiscoveryTo; otherwise To is anonymous, which is how buildProbeMatches answers a
// probe.
QString header(const char *action, const QString &messageId, const QString &relatesTo, bool toDiscovery)
{
    QString h = QStringLiteral("<s:Header><a:Action s:mustUnderstand=\"1\">%1</a:Action>"
                               "<a:MessageID>%2</a:MessageID>")
                    .arg(QLatin1String(action), soap::escaped(messageId));
    if (!relatesTo.isEmpty())
        h += QStringLiteral("<a:RelatesTo>%1</a:RelatesTo>").arg(soap::escaped(relatesTo));
    if (toDiscovery)
        h += QStringLiteral("<a:ReplyTo><a:Address>%1</a:Address></a:ReplyTo>"
                            "<a:To s:mustUnderstand=\"1\">%2</a:To>")
                 .arg(QLatin1String(kAnonymous), QLatin1String(kDiscoveryTo));
    else
        h += QStringLiteral("<a:To s:mustUnderstand=\"1\">%1</a:To>").arg(QLatin1String(kAnonymous));
    return h + QStringLiteral("</s:Header>");
}

// The camera types as this side writes them; other types are not sent.
QString typesText(const QList<soap::QName> &types)
{
    // Only types in the two camera namespaces are written, using the dn: and tds: prefixes that
    // cameraNamespaces declares. The others are dropped, so the result may be empty.
    QStringList out;
    for (const soap::QName &t : types) {
        if (t.ns == QLatin1String(ns::kNetworkWsdl))
            out << QStringLiteral("dn:") + t.local;
        else if (t.ns == QLatin1String(ns::kDeviceWsdl))
            out << QStringLiteral("tds:") + t.local;
    }
    return out.join(u' ');
}

QString matchBody(const DiscoveryMatch &m)
{
    // The endpoint, scopes and xaddrs are escaped, and the two lists are joined with single
    // spaces. The types need no escaping, since typesText builds them from the prefixes and local
    // names.
    QString b = QStringLiteral("<a:EndpointReference><a:Address>%1</a:Address></a:EndpointReference>")
                    .arg(soap::escaped(m.endpoint));
    b += QStringLiteral("<d:Types>%1</d:Types>").arg(typesText(m.types));
    b += QStringLiteral("<d:Scopes>%1</d:Scopes>").arg(soap::escaped(m.scopes.join(u' ')));
    b += QStringLiteral("<d:XAddrs>%1</d:XAddrs>").arg(soap::escaped(m.xaddrs.join(u' ')));
    b += QStringLiteral("<d:MetadataVersion>%1</d:MetadataVersion>").arg(m.metadataVersion);
    return b;
}

const QString &cameraNamespaces()
{
    // Declares both camera prefixes and closes the open Envelope tag.
    static const QString s = QStringLiteral(" xmlns:dn=\"%1\" xmlns:tds=\"%2\">")
                                 .arg(QLatin1String(ns::kNetworkWsdl), QLatin1String(ns::kDeviceWsdl));
    return s;
}

QStringList tokens(const std::optional<QString> &text)
{
    // simplified collapses tabs, newlines and runs of spaces first, so "a\n  b" gives ["a", "b"].
    // Missing text gives an empty list.
    return text ? text->simplified().split(u' ', Qt::SkipEmptyParts) : QStringList();
}

QList<soap::QName> qnames(const soap::XmlElement *types)
{
    QList<soap::QName> out;
    if (!types)
        return out;
    for (const QString &t : tokens(types->text))
        if (auto q = types->resolve(t))
            out.append(*q);
    return out;
}

std::optional<DiscoveryMatch> readMatch(const soap::XmlElement &e)
{
    const soap::XmlElement *epr = e.child(ns::kAddressing, "EndpointReference");
    const std::optional<QString> address = epr ? epr->childText(ns::kAddressing, "Address") : std::nullopt;
    // A match without a non-empty EndpointReference address is discarded. Types, scopes and xaddrs
    // may all be empty.
    if (!address || address->isEmpty())
        return std::nullopt;
    DiscoveryMatch m;
    m.endpoint = *address;
    m.types = qnames(e.child(ns::kDiscovery, "Types"));
    m.scopes = tokens(e.childText(ns::kDiscovery, "Scopes"));
    m.xaddrs = tokens(e.childText(ns::kDiscovery, "XAddrs"));
    // A missing or non-numeric MetadataVersion becomes 0 through toUInt.
    m.metadataVersion = e.childText(ns::kDiscovery, "MetadataVersion").value_or(QString()).toUInt();
    return m;
}

// Names and hardware texts end up in tables and one-line outputs.
QString oneLine(QString text)
{
    // Control characters and Unicode line or paragraph separators become spaces, so "Cam\nA"
    // becomes "Cam A" before the cut to kMaxNameLength.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = u' ';
    return text.left(kMaxNameLength);
}

} // namespace

QString newMessageId()
{
    // A fresh random UUID without braces behind the "urn:uuid:" prefix.
    return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray buildProbe(const QString &messageId, ProbeType type)
{
    const bool nvt = type == ProbeType::NetworkVideoTransmitter;
    QString s = envelopeStart();
    // A probe declares only the one prefix that its Types element uses.
    s += nvt ? QStringLiteral(" xmlns:dn=\"%1\">").arg(QLatin1String(ns::kNetworkWsdl))
             : QStringLiteral(" xmlns:tds=\"%1\">").arg(QLatin1String(ns::kDeviceWsdl));
    s += header(kActionProbe, messageId, {}, true);
    s += QStringLiteral("<s:Body><d:Probe><d:Types>%1</d:Types></d:Probe></s:Body></s:Envelope>")
             .arg(nvt ? QStringLiteral("dn:NetworkVideoTransmitter") : QStringLiteral("tds:Device"));
    return s.toUtf8();
}

QByteArray buildProbeMatches(const QString &messageId, const QString &relatesTo, const DiscoveryMatch &match)
{
    QString s = envelopeStart() + cameraNamespaces();
    s += header(kActionProbeMatches, messageId, relatesTo, false);
    s += QStringLiteral("<s:Body><d:ProbeMatches><d:ProbeMatch>%1</d:ProbeMatch></d:ProbeMatches></s:Body>"
                        "</s:Envelope>")
             .arg(matchBody(match));
    return s.toUtf8();
}

QByteArray buildHello(const QString &messageId, const DiscoveryMatch &match)
{
    QString s = envelopeStart() + cameraNamespaces();
    s += header(kActionHello, messageId, {}, true);
    s += QStringLiteral("<s:Body><d:Hello>%1</d:Hello></s:Body></s:Envelope>").arg(matchBody(match));
    return s.toUtf8();
}

QByteArray buildBye(const QString &messageId, const QString &endpoint)
{
    // A Bye carries no types, so the Envelope tag is simply closed with no camera namespaces.
    QString s = envelopeStart() + QStringLiteral(">");
    s += header(kActionBye, messageId, {}, true);
    s += QStringLiteral("<s:Body><d:Bye><a:EndpointReference><a:Address>%1</a:Address></a:EndpointReference>"
                        "</d:Bye></s:Body></s:Envelope>")
             .arg(soap::escaped(endpoint));
    return s.toUtf8();
}

std::optional<DiscoveryMessage> readDiscoveryMessage(QByteArrayView datagram)
{
    // Reject early: no XML at all, or more than an answer can be.
    if (datagram.size() > kMaxDatagram || !datagram.contains('<'))
        return std::nullopt;
    const std::optional<soap::XmlElement> env = soap::parseXml(datagram);
    if (!env || !env->is(ns::kSoapEnv, "Envelope"))
        return std::nullopt;
    const soap::XmlElement *head = env->child(ns::kSoapEnv, "Header");
    const soap::XmlElement *body = env->child(ns::kSoapEnv, "Body");
    if (!head || !body)
        return std::nullopt;
    // A missing Action becomes empty, matches none of the known actions, and falls through to
    // nullopt at the end.
    const QString action = head->childText(ns::kAddressing, "Action").value_or(QString());

    DiscoveryMessage msg;
    msg.messageId = head->childText(ns::kAddressing, "MessageID").value_or(QString());
    msg.relatesTo = head->childText(ns::kAddressing, "RelatesTo").value_or(QString());
    if (action == QLatin1String(kActionProbe)) {
        const soap::XmlElement *probe = body->child(ns::kDiscovery, "Probe");
        if (!probe)
            return std::nullopt;
        msg.kind = DiscoveryKind::Probe;
        msg.probeTypes = qnames(probe->child(ns::kDiscovery, "Types"));
        return msg;
    }
    if (action == QLatin1String(kActionProbeMatches)) {
        const soap::XmlElement *matches = body->child(ns::kDiscovery, "ProbeMatches");
        if (!matches)
            return std::nullopt;
        msg.kind = DiscoveryKind::ProbeMatches;
        // Unreadable ProbeMatch entries are skipped rather than failing the message. The cap
        // counts kept matches, and a message with no readable match still returns as ProbeMatches
        // with an empty list.
        for (const soap::XmlElement *m : matches->childrenNamed(ns::kDiscovery, "ProbeMatch")) {
            if (msg.matches.size() >= kMaxMatches)
                break;
            if (auto match = readMatch(*m))
                msg.matches.append(*match);
        }
        return msg;
    }
    const bool hello = action == QLatin1String(kActionHello);
    if (hello || action == QLatin1String(kActionBye)) {
        const soap::XmlElement *e = body->child(ns::kDiscovery, hello ? "Hello" : "Bye");
        // A Hello or Bye carries one match; if it is unreadable, the whole message is rejected.
        const std::optional<DiscoveryMatch> match = e ? readMatch(*e) : std::nullopt;
        if (!match)
            return std::nullopt;
        msg.kind = hello ? DiscoveryKind::Hello : DiscoveryKind::Bye;
        msg.matches.append(*match);
        return msg;
    }
    return std::nullopt;
}

bool isCameraType(const QList<soap::QName> &types)
{
    // Only NetworkVideoTransmitter in the network namespace or Device in the device namespace
    // counts; other types are ignored.
    for (const soap::QName &t : types) {
        if (t.ns == QLatin1String(ns::kNetworkWsdl) && t.local == QLatin1String("NetworkVideoTransmitter"))
            return true;
        if (t.ns == QLatin1String(ns::kDeviceWsdl) && t.local == QLatin1String("Device"))
            return true;
    }
    return false;
}

bool probeAsksForCamera(const QList<soap::QName> &types)
{
    // A probe without types asks every device.
    return types.isEmpty() || isCameraType(types);
}

std::optional<QString> scopeValue(const QStringList &scopes, const char *prefix)
{
    // Takes the first scope that starts with the prefix, compared case-insensitively, and
    // percent-decodes the rest. For a prefix P, the scope P + "Front%20Door" gives "Front Door".
    const QLatin1String p(prefix);
    for (const QString &s : scopes)
        if (s.startsWith(p, Qt::CaseInsensitive))
            return QUrl::fromPercentEncoding(s.mid(p.size()).toUtf8());
    return std::nullopt;
}

std::optional<TDevInfo> rowFromMatch(const DiscoveryMatch &match)
{
    if (match.endpoint.isEmpty() || !isCameraType(match.types))
        return std::nullopt;
    // Takes the first xaddr that is a valid strict http URL with a dotted IPv4 host. https or
    // hostname addresses are skipped, and with none left the match yields no row.
    for (const QString &x : match.xaddrs) {
        const QUrl url(x, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("http") || !isDottedIPv4(url.host()))
            continue;
        TDevInfo info;
        info.nDevType = FamilyOnvif;
        info.szIP = url.host();
        // The port defaults to 80 when the URL gives none.
        info.Port = quint16(url.port(80));
        info.szName = oneLine(scopeValue(match.scopes, kNameScope).value_or(QString()));
        info.IpAss = 2; // not reported
        info.onvif.endpoint = oneLine(match.endpoint);
        // The xaddrs are kept in full, unlike the texts that go through oneLine.
        info.onvif.xaddrs = match.xaddrs;
        info.onvif.hardware = oneLine(scopeValue(match.scopes, kHardwareScope).value_or(QString()));
        return info;
    }
    return std::nullopt;
}

} // namespace onvif
