// Dotted IPv4 text and its four bytes.
#pragma once

#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

using IPv4Bytes = std::array<quint8, 4>;

// The four bytes as decimal numbers joined by ".", first byte first.
QString BytesToIP(QByteArrayView fourBytes);
QString BytesToIP(const IPv4Bytes &bytes);

// Dotted text to four bytes. Each part must be a decimal number of at most
// 255; anything else (a missing part, a letter, a fifth part, 300) gives
// nothing, so that no malformed address is ever sent to a camera.
std::optional<IPv4Bytes> IPToBytes(const QString &text);

// True when IPToBytes accepts the text.
inline bool isDottedIPv4(const QString &text) { return IPToBytes(text).has_value(); }

// The text of the third number of a dotted address ("1" for 192.168.1.20).
QString ThirdOctet(const QString &address);

// The address with its third number replaced by the text given unchanged.
QString ReplaceThirdOctet(const QString &address, const QString &replacement);
