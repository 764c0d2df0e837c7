// SPDX-License-Identifier: GPL-3.0-or-later
// WS-Discovery (2005/04) as ONVIF cameras speak it: SOAP 1.2 envelopes in
// UDP datagrams on port 3702. A client multicasts a Probe to
// 239.255.255.250 and each device answers with a ProbeMatches datagram sent
// straight back to the probing socket; a device also multicasts Hello when it
// joins the network and Bye when it leaves. Readers go by namespace URI.
#pragma once

#include "model/DevInfo.h"
#include "onvif/SoapXml.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace onvif {

inline constexpr quint16 kDiscoveryPort = 3702;
inline constexpr char kDiscoveryGroup[] = "239.255.255.250";
// A datagram longer than this is no answer we read.
inline constexpr int kMaxDatagram = 64 * 1024;

inline constexpr char kActionProbe[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/Probe";
inline constexpr char kActionProbeMatches[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/ProbeMatches";
inline constexpr char kActionHello[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/Hello";
inline constexpr char kActionBye[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery/Bye";
inline constexpr char kDiscoveryTo[] = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";
inline constexpr char kAnonymous[] = "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous";

inline constexpr char kNameScope[] = "onvif://www.onvif.org/name/";
inline constexpr char kHardwareScope[] = "onvif://www.onvif.org/hardware/";

// Which type a probe asks for; cameras differ in which they answer.
enum class ProbeType {
    NetworkVideoTransmitter, // dn:NetworkVideoTransmitter
    Device,                  // tds:Device
};

enum class DiscoveryKind { Probe, ProbeMatches, Hello, Bye };

// One device as a ProbeMatch, Hello or Bye describes it.
struct DiscoveryMatch {
    QString endpoint;             // EndpointReference/Address
    QList<soap::QName> types;     // resolved QNames
    QStringList scopes;
    QStringList xaddrs;
    quint32 metadataVersion = 0;
};

struct DiscoveryMessage {
    DiscoveryKind kind = DiscoveryKind::Probe;
    QString messageId;
    QString relatesTo;            // ProbeMatches: the probe answered
    QList<soap::QName> probeTypes; // Probe: the types asked for
    QList<DiscoveryMatch> matches; // ProbeMatches: each match; Hello/Bye: one
};

// A fresh "urn:uuid:..." message identifier.
QString newMessageId();

// The Probe datagram, byte for byte.
QByteArray buildProbe(const QString &messageId, ProbeType type);

// The answers a device gives (the simulated cameras send these).
QByteArray buildProbeMatches(const QString &messageId, const QString &relatesTo, const DiscoveryMatch &match);
QByteArray buildHello(const QString &messageId, const DiscoveryMatch &match);
QByteArray buildBye(const QString &messageId, const QString &endpoint);

// Any WS-Discovery message, or nothing for a datagram that is none (not
// XML, not a SOAP 1.2 envelope, an unknown action, a match without an
// endpoint reference).
std::optional<DiscoveryMessage> readDiscoveryMessage(QByteArrayView datagram);

// True when the types name a video transmitter or an ONVIF device, by
// namespace URI: the devices profile's own "Device" (computers, printers)
// is no camera.
bool isCameraType(const QList<soap::QName> &types);
// True when a probe asking for these types is one this camera answers.
bool probeAsksForCamera(const QList<soap::QName> &types);

// The value after prefix of the first scope that starts with it,
// percent-decoded; nothing when no scope has it.
std::optional<QString> scopeValue(const QStringList &scopes, const char *prefix);

// The camera row of a match: family onvif, name and hardware from the
// scopes, address and port from the first http XAddr with a dotted IPv4
// host (port 80 when it names none), the endpoint as its key. Nothing when
// it is no camera or names no usable address.
std::optional<TDevInfo> rowFromMatch(const DiscoveryMatch &match);

} // namespace onvif
