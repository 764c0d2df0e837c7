// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/OnvifSecurity.h"

#include "onvif/OnvifNamespaces.h"
#include "onvif/SoapXml.h"

#include <QCryptographicHash>
#include <QRandomGenerator>

namespace onvif {

// The nonce goes in as raw bytes, not as its Base64 text, and created and password go in as UTF-8.
// The device recomputes the hash from the Nonce and Created it receives, so any change in bytes or
// encoding makes every login fail.
QByteArray passwordDigest(const QByteArray &nonce, const QString &created, const QString &password)
{
    QCryptographicHash sha(QCryptographicHash::Sha1);
    sha.addData(nonce);
    sha.addData(created.toUtf8());
    sha.addData(password.toUtf8());
    return sha.result().toBase64();
}

QByteArray freshNonce()
{
    // fillRange writes whole 32-bit words: 16 bytes are 4 words, so size()/4 fills the buffer
    // exactly. The length must stay a multiple of 4 for every byte to be written.
    QByteArray nonce(16, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(nonce.data()), nonce.size() / 4);
    return nonce;
}

QString createdText(const QDateTime &utc)
{
    // Converted to UTC first, with whole seconds and a literal Z. For example, 12:00:05 local time
    // at UTC+2 becomes "T10:00:05Z".
    return utc.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + u'Z';
}

UsernameToken tokenFor(const QString &user, const QString &password, qint64 clockOffsetSeconds)
{
    // For example, with an offset of +30 and a local UTC time of 10:00:00, Created reads
    // 10:00:30Z, which is the device's own time.
    return {user, password, freshNonce(),
            createdText(QDateTime::currentDateTimeUtc().addSecs(clockOffsetSeconds))};
}

QString securityHeader(const UsernameToken &token)
{
    // Only the user name needs escaping, since the digest and the nonce are Base64. The s: prefix
    // of mustUnderstand must be declared by the envelope around it, as buildEnvelope does.
    return QStringLiteral("<wsse:Security s:mustUnderstand=\"1\" xmlns:wsse=\"%1\" xmlns:wsu=\"%2\">"
                          "<wsse:UsernameToken><wsse:Username>%3</wsse:Username>"
                          "<wsse:Password Type=\"%4\">%5</wsse:Password>"
                          "<wsse:Nonce EncodingType=\"%6\">%7</wsse:Nonce>"
                          "<wsu:Created>%8</wsu:Created></wsse:UsernameToken></wsse:Security>")
        .arg(QLatin1String(ns::kWsse), QLatin1String(ns::kWsu), soap::escaped(token.user),
             QLatin1String(ns::kPasswordDigestType),
             QString::fromLatin1(passwordDigest(token.nonce, token.created, token.password)),
             QLatin1String(ns::kBase64Encoding), QString::fromLatin1(token.nonce.toBase64()), token.created);
}

} // namespace onvif
