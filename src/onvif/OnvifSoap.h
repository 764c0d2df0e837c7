// SPDX-License-Identifier: GPL-3.0-or-later
// SOAP 1.2 envelopes for the ONVIF device service: the request with or
// without a WS-Security header, and the answer read as the first element of
// its body or as a Fault with the device's reason text.
#pragma once

#include "onvif/OnvifSecurity.h"
#include "onvif/SoapXml.h"

#include <QByteArray>
#include <optional>

namespace onvif {

// The envelope around a body (elements with the tds: and tt: prefixes).
QByteArray buildEnvelope(const QString &body, const std::optional<UsernameToken> &token);

struct SoapReply {
    enum class Kind {
        Answer,     // the body's first element is in answer
        Fault,      // a SOAP Fault: faultCode, faultSubcodes, reason
        Unreadable, // no SOAP 1.2 envelope with a body element
    };
    Kind kind = Kind::Unreadable;
    soap::XmlElement answer;
    soap::QName faultCode;
    QList<soap::QName> faultSubcodes; // outermost first
    QString reason;                   // the first Reason text
    QString problem;                  // Unreadable: why

    // A fault whose subcode is ter:NotAuthorized: the login was refused.
    bool notAuthorized() const;
};

SoapReply readSoapReply(QByteArrayView body);

// An answer element holding the expected response, by local name in the
// device service's namespace; nullptr for another.
const soap::XmlElement *expectedAnswer(const SoapReply &reply, const char *responseName);

} // namespace onvif
