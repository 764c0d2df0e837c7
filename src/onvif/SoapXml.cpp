// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/SoapXml.h"

#include <QXmlStreamReader>
#include <vector>

namespace soap {

bool XmlElement::is(const char *nsUri, const char *local) const
{
    // An element with no namespace only matches an empty nsUri.
    return name == QLatin1String(local) && ns == QLatin1String(nsUri);
}

// Direct children only. The returned pointer points into children, so it is valid only while this
// element is left unchanged.
const XmlElement *XmlElement::child(const char *nsUri, const char *local) const
{
    for (const XmlElement &c : children)
        if (c.is(nsUri, local))
            return &c;
    return nullptr;
}

// Every matching direct child, in document order. The list is empty when none match.
QList<const XmlElement *> XmlElement::childrenNamed(const char *nsUri, const char *local) const
{
    QList<const XmlElement *> out;
    for (const XmlElement &c : children)
        if (c.is(nsUri, local))
            out.append(&c);
    return out;
}

std::optional<QString> XmlElement::childText(const char *nsUri, const char *local) const
{
    if (const XmlElement *c = child(nsUri, local))
        return c->text.trimmed();
    return std::nullopt;
}

// Depth-first in document order: a child's whole subtree is searched before the next sibling, and
// this element itself is never tested.
const XmlElement *XmlElement::find(const char *nsUri, const char *local) const
{
    for (const XmlElement &c : children) {
        if (c.is(nsUri, local))
            return &c;
        if (const XmlElement *deeper = c.find(nsUri, local))
            return deeper;
    }
    return nullptr;
}

// Unprefixed attributes carry no namespace, so they are found with an empty nsUri.
std::optional<QString> XmlElement::attribute(const char *nsUri, const char *local) const
{
    for (const XmlAttribute &a : attributes)
        if (a.name == QLatin1String(local) && a.ns == QLatin1String(nsUri))
            return a.value;
    return std::nullopt;
}

std::optional<QName> XmlElement::resolve(QStringView qname) const
{
    // With no colon the prefix is empty and resolves against the default namespace, if one is
    // declared. For example, "dn:NetworkVideoTransmitter" splits into "dn" and
    // "NetworkVideoTransmitter", while "a:" or "a:b:c" gives nothing.
    const qsizetype colon = qname.indexOf(u':');
    const QString prefix = colon < 0 ? QString() : qname.left(colon).toString();
    const QString local = (colon < 0 ? qname : qname.mid(colon + 1)).toString();
    if (local.isEmpty() || local.contains(u':'))
        return std::nullopt;
    const auto it = scope.constFind(prefix);
    if (it == scope.constEnd())
        return std::nullopt;
    return QName{*it, local};
}

std::optional<XmlElement> parseXml(QByteArrayView bytes, QString *error)
{
    // Writes the reason only when the caller passed somewhere to put it.
    const auto fail = [error](const QString &why) -> std::optional<XmlElement> {
        if (error)
            *error = why;
        return std::nullopt;
    };
    QXmlStreamReader xml(bytes.toByteArray());
    // Elements under construction; the root is the first.
    std::vector<XmlElement> stack;
    std::optional<XmlElement> root;
    int elements = 0;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        // A DTD or an entity reference fails the whole document, so no entity is ever expanded.
        case QXmlStreamReader::DTD:
            return fail(QStringLiteral("a document type declaration"));
        case QXmlStreamReader::EntityReference:
            return fail(QStringLiteral("an entity reference"));
        case QXmlStreamReader::StartElement: {
            // A second top-level element after the root has closed is refused.
            if (root)
                return fail(QStringLiteral("content after the root element"));
            // Every start tag is counted, so the 4001st one fails. stack.size() is the new
            // element's depth, so at most 32 levels can be open at once.
            if (++elements > kMaxElements || int(stack.size()) >= kMaxDepth)
                return fail(QStringLiteral("too many or too deeply nested elements"));
            XmlElement e;
            e.ns = xml.namespaceUri().toString();
            e.name = xml.name().toString();
            // The root's scope starts with only the fixed xml prefix. Each child copies its
            // parent's scope and adds its own declarations, so a redeclared prefix holds for that
            // subtree only.
            e.scope = stack.empty() ? QHash<QString, QString>{{QStringLiteral("xml"),
                                                               QStringLiteral("http://www.w3.org/XML/1998/namespace")}}
                                    : stack.back().scope;
            for (const QXmlStreamNamespaceDeclaration &d : xml.namespaceDeclarations())
                e.scope.insert(d.prefix().toString(), d.namespaceUri().toString());
            for (const QXmlStreamAttribute &a : xml.attributes())
                e.attributes.append({a.namespaceUri().toString(), a.name().toString(), a.value().toString()});
            stack.push_back(std::move(e));
            break;
        }
        case QXmlStreamReader::EndElement: {
            // Each end tag closes the innermost open element.
            XmlElement done = std::move(stack.back());
            stack.pop_back();
            if (stack.empty())
                root = std::move(done);
            else
                stack.back().children.append(std::move(done));
            break;
        }
        case QXmlStreamReader::Characters:
            // Text outside the root is dropped. Text split around child elements is joined, so
            // "<a>x<b/>y</a>" gives a the text "xy".
            if (!stack.empty())
                stack.back().text += xml.text();
            break;
        default:
            break;
        }
    }
    // A read error also ends the loop, so a cut or malformed document fails here, even after a
    // root was built.
    if (xml.hasError())
        return fail(xml.errorString());
    // Input with no element at all, for example empty bytes.
    if (!root)
        return fail(QStringLiteral("no root element"));
    return root;
}

// Covers all five XML special characters, so the result fits element content and attribute values
// quoted with either quote. Other characters pass through unchanged.
QString escaped(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case '&': out += QLatin1String("&amp;"); break;
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '"': out += QLatin1String("&quot;"); break;
        case '\'': out += QLatin1String("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

} // namespace soap
