// SPDX-License-Identifier: GPL-3.0-or-later
// Agreement checks the reader targets share: what a camera sent and we
// read, then wrote back, must arrive as the same values and never change
// the shape of the request that carries it.
#pragma once

#include "FuzzTarget.h"
#include "model/CameraText.h"
#include "wifi/WifiModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <utility>

// A request head whose every line ends in CR LF, that holds no other CR or
// LF, ends at its first empty line, and whose request line is
// "METHOD TARGET VERSION" with no blank inside the target.
inline void fuzzCheckOneRequestHead(const QByteArray &request)
{
    const qsizetype headEnd = request.indexOf("\r\n\r\n");
    FUZZ_CHECK(headEnd > 0);
    const QByteArray head = request.left(headEnd + 2);
    for (qsizetype i = 0; i < head.size(); ++i) {
        if (head[i] == '\r')
            FUZZ_CHECK(i + 1 < head.size() && head[i + 1] == '\n');
        if (head[i] == '\n')
            FUZZ_CHECK(i > 0 && head[i - 1] == '\r');
    }
    const QByteArray requestLine = head.left(head.indexOf("\r\n")).trimmed();
    FUZZ_CHECK(requestLine.split(' ').size() == 3);
}

// The name=value pairs of a query or form body, the values percent-decoded
// as bytes ("+" stays "+").
inline QList<std::pair<QByteArray, QByteArray>> fuzzQueryPairs(const QByteArray &query)
{
    QList<std::pair<QByteArray, QByteArray>> out;
    for (const QByteArray &item : query.split('&')) {
        const qsizetype eq = item.indexOf('=');
        FUZZ_CHECK(eq > 0);
        out.append({item.left(eq), QByteArray::fromPercentEncoding(item.mid(eq + 1))});
    }
    return out;
}

// The query of a request line "GET /path?query HTTP/1.1".
inline QByteArray fuzzRequestQuery(const QByteArray &request)
{
    const QByteArray line = request.left(request.indexOf("\r\n"));
    const QList<QByteArray> parts = line.split(' ');
    FUZZ_CHECK(parts.size() >= 2);
    const qsizetype q = parts[1].indexOf('?');
    FUZZ_CHECK(q >= 0);
    return parts[1].mid(q + 1);
}

// The value of name among pairs; it must occur exactly once.
inline QByteArray fuzzPairValue(const QList<std::pair<QByteArray, QByteArray>> &pairs, const QByteArray &name)
{
    int seen = 0;
    QByteArray value;
    for (const auto &[n, v] : pairs)
        if (n == name) {
            ++seen;
            value = v;
        }
    FUZZ_CHECK(seen == 1);
    return value;
}

// A camera text written into a request arrives as the camera's own bytes.
inline void fuzzCheckCarried(const QList<std::pair<QByteArray, QByteArray>> &pairs, const QByteArray &name,
                             const QString &value)
{
    FUZZ_CHECK(fuzzPairValue(pairs, name) == encodeCameraText(value));
}

inline bool fuzzSameSettings(const wifi::Settings &a, const wifi::Settings &b)
{
    return a.enabled == b.enabled && a.ssid == b.ssid && a.security == b.security && a.cipher == b.cipher
        && a.key == b.key && a.wepKeys == b.wepKeys && a.wepSlot == b.wepSlot && a.wepFormat == b.wepFormat
        && a.wepBits == b.wepBits && a.dhcp == b.dhcp && a.ip == b.ip && a.mask == b.mask && a.gateway == b.gateway;
}
