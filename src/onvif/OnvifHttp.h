// SPDX-License-Identifier: GPL-3.0-or-later
// The HTTP around a SOAP call: the POST request, the answer's status,
// headers and body (Content-Length or chunked), and HTTP Digest (RFC 7616,
// MD5, qop "auth") for devices that challenge with it.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QUrl>
#include <optional>

namespace onvif {

// Where a device service lives, from an XAddr with a dotted IPv4 host.
struct ServiceAddress {
    QString host;
    quint16 port = 80;
    QByteArray path; // "/onvif/device_service", with its query if any
};
std::optional<ServiceAddress> serviceAddressOf(const QString &xaddr);

QByteArray buildSoapPost(const ServiceAddress &to, const QByteArray &envelope, const QByteArray &authorization = {});

struct HttpAnswer {
    int status = 0;
    QHash<QByteArray, QByteArray> headers; // names in lower case; the last of repeated ones
    QByteArray body;
};
// A whole answer, or nothing when raw is no complete HTTP answer (cut head,
// body shorter than announced, broken chunks).
std::optional<HttpAnswer> parseHttpAnswer(const QByteArray &raw);

struct DigestChallenge {
    QString realm;
    QString nonce;
    QString opaque;
    bool qopAuth = false;  // the server offered qop "auth"
};
// A "WWW-Authenticate: Digest ..." value; nothing for another scheme or an
// algorithm other than MD5.
std::optional<DigestChallenge> parseDigestChallenge(const QByteArray &header);
// The Authorization header value answering it.
QByteArray digestAuthorization(const DigestChallenge &challenge, const QString &user, const QString &password,
                               const QByteArray &method, const QByteArray &uri, const QByteArray &cnonce,
                               int nonceCount);

} // namespace onvif
