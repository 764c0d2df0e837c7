// SPDX-License-Identifier: GPL-3.0-or-later
#include "FuzzTarget.h"
#include "discovery/onvif/OnvifDiscoveryCodec.h"
#include "onvif/OnvifDeviceCalls.h"
#include "onvif/OnvifHttp.h"
#include "onvif/OnvifSoap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    const std::optional<onvif::DiscoveryMessage> msg = onvif::readDiscoveryMessage(in);
    fuzzNoteDecoded(msg);
    // Only a probe-match message with at least one match is rebuilt: its first match is encoded
    // again and must read back as one match with the same endpoint.
    if (msg && msg->kind == onvif::DiscoveryKind::ProbeMatches && !msg->matches.isEmpty()) {
        // What a device announced survives our own encoding of it.
        const onvif::DiscoveryMatch &m = msg->matches.first();
        const auto again = onvif::readDiscoveryMessage(onvif::buildProbeMatches(msg->messageId, msg->relatesTo, m));
        FUZZ_CHECK(again && again->matches.size() == 1 && again->matches.first().endpoint == m.endpoint);
        // rowFromMatch may decline a match; a row it does make must be an ONVIF row with an
        // endpoint.
        if (auto row = onvif::rowFromMatch(m))
            FUZZ_CHECK(row->nDevType == FamilyOnvif && !row->onvif.endpoint.isEmpty());
    }

    const onvif::SoapReply reply = onvif::readSoapReply(in);
    fuzzNoteDecoded(reply.kind != onvif::SoapReply::Kind::Unreadable);
    // Only an Answer carries an element for the device-call readers; their results are dropped, so
    // only a crash or abort inside them is a finding.
    if (reply.kind == onvif::SoapReply::Kind::Answer) {
        const soap::XmlElement &e = reply.answer;
        (void)onvif::readSystemDateAndTime(e);
        (void)onvif::readDeviceInformation(e);
        (void)onvif::readScopes(e);
        (void)onvif::readHostname(e);
        (void)onvif::readNetworkInterfaces(e);
        (void)onvif::readNetworkDefaultGateway(e);
        (void)onvif::readDns(e);
        (void)onvif::readRebootNeeded(e);
    }

    const QByteArray bytes = in.toByteArray();
    // The digest challenge is read twice: from the parsed answer's www-authenticate header, and
    // from the raw input as a whole.
    if (const auto http = onvif::parseHttpAnswer(bytes)) {
        fuzzNoteDecoded(true);
        (void)onvif::parseDigestChallenge(http->headers.value("www-authenticate"));
    }
    (void)onvif::parseDigestChallenge(bytes);
    return 0;
}
