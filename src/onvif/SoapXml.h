// SPDX-License-Identifier: GPL-3.0-or-later
// A small, bounded XML tree for SOAP messages: elements known by namespace
// URI and local name (never by prefix), their text, attributes and the
// namespaces in scope, so that QName values ("dn:NetworkVideoTransmitter")
// resolve the way the sender declared them. A document with a DTD, too deep
// or with too many elements is refused: a camera's answer is small and has
// no use for entities.
#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace soap {

inline constexpr int kMaxDepth = 32;
inline constexpr int kMaxElements = 4000;

struct QName {
    QString ns;
    QString local;
    bool operator==(const QName &) const = default;
};

struct XmlAttribute {
    QString ns;
    QString name;
    QString value;
};

struct XmlElement {
    QString ns;
    QString name;
    QString text; // the element's own character data, blanks around it kept
    QList<XmlAttribute> attributes;
    QList<XmlElement> children;
    // Prefix -> namespace URI in scope at this element ("" is the default).
    QHash<QString, QString> scope;

    bool is(const char *nsUri, const char *local) const;
    // The first child with this namespace and name; nullptr when none.
    const XmlElement *child(const char *nsUri, const char *local) const;
    QList<const XmlElement *> childrenNamed(const char *nsUri, const char *local) const;
    // The trimmed text of the first such child; nothing when there is none.
    std::optional<QString> childText(const char *nsUri, const char *local) const;
    // The first element with this namespace and name at any depth below.
    const XmlElement *find(const char *nsUri, const char *local) const;
    std::optional<QString> attribute(const char *nsUri, const char *local) const;
    // A "prefix:local" text resolved against this element's scope; nothing
    // when the prefix is not declared.
    std::optional<QName> resolve(QStringView qname) const;
};

// The root element, or nothing (with why in *error) for text that is not
// one well-formed document within the limits.
std::optional<XmlElement> parseXml(QByteArrayView bytes, QString *error = nullptr);

// Text escaped for an element's content or an attribute value.
QString escaped(const QString &text);

} // namespace soap
