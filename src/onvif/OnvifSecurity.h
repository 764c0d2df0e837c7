// SPDX-License-Identifier: GPL-3.0-or-later
// WS-Security UsernameToken with a password digest, as ONVIF devices check
// it: Base64(SHA-1(nonce + created + password)), with a fresh random nonce
// per request and the creation time in UTC as the device's clock reads it.
// The password itself never travels.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

namespace onvif {

struct UsernameToken {
    QString user;
    QString password;
    QByteArray nonce; // raw bytes
    QString created;  // "yyyy-MM-ddThh:mm:ssZ"
};

// Base64(SHA-1(nonce + created + password)), the password as UTF-8.
QByteArray passwordDigest(const QByteArray &nonce, const QString &created, const QString &password);
// 16 random bytes from the system's generator.
QByteArray freshNonce();
// A UTC time as the token's Created text.
QString createdText(const QDateTime &utc);
// A token for now as the device's clock reads it: the local UTC time plus
// the offset (device minus this computer, in seconds).
UsernameToken tokenFor(const QString &user, const QString &password, qint64 clockOffsetSeconds);

// The <wsse:Security> header element of a token.
QString securityHeader(const UsernameToken &token);

} // namespace onvif
