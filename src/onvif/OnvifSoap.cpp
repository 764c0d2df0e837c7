// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/OnvifSoap.h"

#include "onvif/OnvifNamespaces.h"

namespace onvif {

// The security header, when present, comes before the Body. The body text must use the tds and tt
// prefixes declared on the Envelope here.
QByteArray buildEnvelope(const QString &body, const std::optional<UsernameToken> &token)
{
    QString s = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                               "<s:Envelope xmlns:s=\"%1\" xmlns:tds=\"%2\" xmlns:tt=\"%3\">")
                    .arg(QLatin1String(ns::kSoapEnv), QLatin1String(ns::kDeviceWsdl), QLatin1String(ns::kSchema));
    if (token)
        s += QStringLiteral("<s:Header>") + securityHeader(*token) + QStringLiteral("</s:Header>");
    s += QStringLiteral("<s:Body>") + body + QStringLiteral("</s:Body></s:Envelope>");
    return s.toUtf8();
}

bool SoapReply::notAuthorized() const
{
    // Only a Fault can be a refused login. An Answer or an Unreadable reply never is.
    if (kind != Kind::Fault)
        return false;
    // Matched by resolved namespace and local name, so any prefix the device chose works, at any
    // depth of the subcode chain.
    for (const soap::QName &q : faultSubcodes)
        if (q.ns == QLatin1String(ns::kError) && q.local == QLatin1String("NotAuthorized"))
            return true;
    return false;
}

SoapReply readSoapReply(QByteArrayView body)
{
    SoapReply r;
    QString error;
    // On failure kind stays Unreadable, its default, and parseXml's reason goes into problem.
    std::optional<soap::XmlElement> env = soap::parseXml(body, &error);
    if (!env) {
        r.problem = error;
        return r;
    }
    if (!env->is(ns::kSoapEnv, "Envelope")) {
        r.problem = QStringLiteral("not a SOAP 1.2 envelope");
        return r;
    }
    const soap::XmlElement *b = env->child(ns::kSoapEnv, "Body");
    if (!b || b->children.isEmpty()) {
        r.problem = QStringLiteral("an envelope without a body element");
        return r;
    }
    // Only the first element of the Body counts, and any siblings after it are ignored.
    const soap::XmlElement &first = b->children.first();
    if (!first.is(ns::kSoapEnv, "Fault")) {
        r.kind = SoapReply::Kind::Answer;
        r.answer = first;
        return r;
    }
    r.kind = SoapReply::Kind::Fault;
    if (const soap::XmlElement *code = first.child(ns::kSoapEnv, "Code")) {
        if (const soap::XmlElement *v = code->child(ns::kSoapEnv, "Value"))
            r.faultCode = v->resolve(v->text.trimmed()).value_or(soap::QName{});
        // Subcodes nest: Code/Subcode/Subcode/...
        const soap::XmlElement *sub = code->child(ns::kSoapEnv, "Subcode");
        // At most 8 nested levels are read. A Value whose prefix does not resolve is skipped, but
        // the walk goes on deeper.
        for (int depth = 0; sub && depth < 8; ++depth) {
            if (const soap::XmlElement *v = sub->child(ns::kSoapEnv, "Value"))
                if (auto q = v->resolve(v->text.trimmed()))
                    r.faultSubcodes.append(*q);
            sub = sub->child(ns::kSoapEnv, "Subcode");
        }
    }
    if (const soap::XmlElement *reason = first.child(ns::kSoapEnv, "Reason"))
        r.reason = reason->childText(ns::kSoapEnv, "Text").value_or(QString()).simplified().left(200);
    return r;
}

const soap::XmlElement *expectedAnswer(const SoapReply &reply, const char *responseName)
{
    // Requires the Answer kind and the device service namespace as well as the name. A Fault, or a
    // same-named element in another namespace, gives nullptr.
    if (reply.kind != SoapReply::Kind::Answer || !reply.answer.is(ns::kDeviceWsdl, responseName))
        return nullptr;
    return &reply.answer;
}

} // namespace onvif
