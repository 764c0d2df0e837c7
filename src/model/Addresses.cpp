/*
 * Converts between dotted IPv4 text and four bytes. The parser accepts only four decimal parts of
 * at most three digits, each no greater than 255. BytesToIP writes its digits straight into a
 * fixed buffer instead of formatting. The two third-octet helpers work on the text as it stands
 * and do not validate it.
 */
#include "model/Addresses.h"

#include <QStringList>

QString BytesToIP(QByteArrayView b)
{
    IPv4Bytes bytes{};
    for (int i = 0; i < 4 && i < b.size(); ++i)
        bytes[i] = quint8(b[i]);
    return BytesToIP(bytes);
}

QString BytesToIP(const IPv4Bytes &b)
{
    // Written digit by digit: every reply of every camera carries several
    // addresses, and a format string costs more than the rest of a reply.
    char16_t text[15];
    qsizetype n = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        if (i > 0)
            text[n++] = u'.';
        const unsigned v = b[i];
        // No leading zeros are written. For example, 5 writes "5" and 105 writes '1', '0', '5',
        // because the tens digit is written whenever v is 10 or more.
        if (v >= 100)
            text[n++] = char16_t(u'0' + v / 100);
        if (v >= 10)
            text[n++] = char16_t(u'0' + v / 10 % 10);
        text[n++] = char16_t(u'0' + v % 10);
    }
    return QString(reinterpret_cast<const QChar *>(text), n);
}

namespace {

std::optional<quint8> decimalByte(QStringView part)
{
    // Allowing at most three characters rejects "0256" and also "0255". Leading zeros within three
    // digits are accepted, so "010" gives 10.
    if (part.isEmpty() || part.size() > 3)
        return std::nullopt;
    int value = 0;
    for (QChar c : part) {
        // Only ASCII digits are accepted, so a sign, a space or a full-width digit is rejected.
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (value > 255)
        return std::nullopt;
    return quint8(value);
}

} // namespace

std::optional<IPv4Bytes> IPToBytes(const QString &text)
{
    // Three numbers each up to its dot, the rest is the fourth.
    IPv4Bytes out{};
    QStringView rest(text);
    for (int i = 0; i < 3; ++i) {
        const qsizetype dot = rest.indexOf(u'.');
        // Empty text, or text with fewer than three dots, fails here.
        if (dot < 0)
            return std::nullopt;
        const auto b = decimalByte(rest.left(dot));
        if (!b)
            return std::nullopt;
        out[i] = *b;
        rest = rest.mid(dot + 1);
    }
    // With a fifth part the rest is something like "4.5", and its dot makes decimalByte reject it.
    const auto last = decimalByte(rest);
    if (!last)
        return std::nullopt;
    out[3] = *last;
    return out;
}

QString ThirdOctet(const QString &address)
{
    QString rest = address;
    for (int i = 0; i < 2; ++i)
        rest = rest.mid(rest.indexOf(u'.') + 1);
    const qsizetype dot = rest.indexOf(u'.');
    return dot < 0 ? rest : rest.left(dot);
}

QString ReplaceThirdOctet(const QString &address, const QString &replacement)
{
    const QStringList parts = address.split(u'.');
    const QString first = parts.value(0);
    const QString second = parts.value(1);
    const QString fourth = parts.size() > 3 ? parts.mid(3).join(u'.') : QString();
    return first + u'.' + second + u'.' + replacement + u'.' + fourth;
}
