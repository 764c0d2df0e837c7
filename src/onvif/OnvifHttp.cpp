// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/OnvifHttp.h"

#include "model/Addresses.h"

#include <QCryptographicHash>
#include <QList>

namespace onvif {

namespace {

QByteArray md5Hex(const QByteArray &text)
{
    // Lowercase hex, 32 characters, as the digest computations below concatenate it.
    return QCryptographicHash::hash(text, QCryptographicHash::Md5).toHex();
}

// Quoted header values keep to one line and carry no quote of their own.
QByteArray quotedSafe(const QString &text)
{
    QByteArray out = text.toUtf8();
    // Characters are dropped, not escaped. For example, a realm of a"b\c becomes abc.
    out.replace('"', "").replace('\\', "").replace('\r', "").replace('\n', "");
    return out;
}

// name=value pairs of an auth header, values quoted or not.
QHash<QByteArray, QByteArray> authParams(const QByteArray &text)
{
    QHash<QByteArray, QByteArray> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        // Blanks and commas between pairs are skipped. A name without '=' ends parsing, and a
        // repeated name keeps its last value.
        while (i < n && (text[i] == ' ' || text[i] == ','))
            ++i;
        const qsizetype eq = text.indexOf('=', i);
        if (eq < 0)
            break;
        const QByteArray name = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        QByteArray value;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') {
                // Inside quotes a backslash takes the next character literally. A missing closing
                // quote runs to the end of the text.
                if (text[i] == '\\' && i + 1 < n)
                    ++i;
                value += text[i++];
            }
            ++i;
        } else {
            const qsizetype comma = text.indexOf(',', i);
            const qsizetype end = comma < 0 ? n : comma;
            value = text.mid(i, end - i).trimmed();
            i = end;
        }
        out.insert(name, value);
    }
    return out;
}

std::optional<QByteArray> dechunk(const QByteArray &body)
{
    QByteArray out;
    qsizetype i = 0;
    while (true) {
        const qsizetype eol = body.indexOf("\r\n", i);
        if (eol < 0)
            return std::nullopt;
        QByteArray sizeText = body.mid(i, eol - i);
        if (const qsizetype semi = sizeText.indexOf(';'); semi >= 0)
            sizeText.truncate(semi);
        bool ok = false;
        // The size line is hex, with any ";extension" cut off. A size larger than the whole body
        // is rejected before it can be used in the bounds arithmetic.
        const qlonglong size = sizeText.trimmed().toLongLong(&ok, 16);
        if (!ok || size < 0 || size > body.size())
            return std::nullopt;
        i = eol + 2;
        // The zero-size chunk ends the body; anything after it, such as trailers, is ignored.
        if (size == 0)
            return out;
        // Each chunk must be followed by its CRLF within the buffer, otherwise the body is treated
        // as incomplete.
        if (i + size + 2 > body.size())
            return std::nullopt;
        out += body.mid(i, size);
        i += size + 2;
    }
}

} // namespace

std::optional<ServiceAddress> serviceAddressOf(const QString &xaddr)
{
    const QUrl url(xaddr, QUrl::StrictMode);
    // Only plain http to a host that passes isDottedIPv4 is accepted; https and host names give
    // nullopt.
    if (!url.isValid() || url.scheme() != QLatin1String("http") || !isDottedIPv4(url.host()))
        return std::nullopt;
    const int port = url.port(80);
    if (port <= 0 || port > 65535)
        return std::nullopt;
    // The path and query stay percent-encoded exactly as the request line needs them. A bare host
    // gives "/".
    QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
    if (path.isEmpty())
        path = "/";
    if (url.hasQuery())
        path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
    return ServiceAddress{url.host(), quint16(port), path};
}

QByteArray buildSoapPost(const ServiceAddress &to, const QByteArray &envelope, const QByteArray &authorization)
{
    QByteArray r = "POST " + to.path + " HTTP/1.1\r\n";
    // The port is left out of Host only for 80, the default that serviceAddressOf also assumes.
    r += "Host: " + to.host.toLatin1() + (to.port == 80 ? QByteArray() : ':' + QByteArray::number(to.port)) + "\r\n";
    r += "Content-Type: application/soap+xml; charset=utf-8\r\n";
    r += "Content-Length: " + QByteArray::number(envelope.size()) + "\r\n";
    if (!authorization.isEmpty())
        r += "Authorization: " + authorization + "\r\n";
    // Connection: close lets the reply end with the connection, which parseHttpAnswer relies on
    // when neither chunking nor Content-Length is given.
    r += "Connection: close\r\n\r\n";
    return r + envelope;
}

std::optional<HttpAnswer> parseHttpAnswer(const QByteArray &raw)
{
    const qsizetype headEnd = raw.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return std::nullopt;
    const QList<QByteArray> lines = raw.left(headEnd).split('\n');
    // Only the status line is trimmed and split. For example, "HTTP/1.1 401 Unauthorized" gives
    // status[1] = "401".
    const QList<QByteArray> status = lines.first().trimmed().split(' ');
    if (status.size() < 2 || !status[0].startsWith("HTTP/1."))
        return std::nullopt;
    HttpAnswer a;
    bool ok = false;
    a.status = status[1].toInt(&ok);
    if (!ok || a.status < 100 || a.status > 599)
        return std::nullopt;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const qsizetype colon = lines[i].indexOf(':');
        // Header names are lowercased and, when repeated, the last one wins. Lines without a
        // colon, or with one at position 0, are ignored.
        if (colon > 0)
            a.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
    }
    const QByteArray body = raw.mid(headEnd + 4);
    // Chunked encoding takes precedence over Content-Length when both headers are present.
    if (a.headers.value("transfer-encoding").toLower().contains("chunked")) {
        auto plain = dechunk(body);
        if (!plain)
            return std::nullopt;
        a.body = *plain;
        return a;
    }
    if (a.headers.contains("content-length")) {
        const qlonglong length = a.headers.value("content-length").toLongLong(&ok);
        // A Content-Length larger than the received bytes means the answer is incomplete, and it
        // is rejected; extra bytes beyond the length are dropped.
        if (!ok || length < 0 || length > body.size())
            return std::nullopt;
        a.body = body.left(length);
        return a;
    }
    // Without either, the body ends with the connection.
    a.body = body;
    return a;
}

std::optional<DigestChallenge> parseDigestChallenge(const QByteArray &header)
{
    const QByteArray h = header.trimmed();
    // The scheme is matched case-insensitively, and its seven characters including the blank are
    // skipped.
    if (!h.toLower().startsWith("digest "))
        return std::nullopt;
    const QHash<QByteArray, QByteArray> p = authParams(h.mid(7));
    const QByteArray algorithm = p.value("algorithm", "MD5").toUpper();
    // A missing algorithm means MD5. Any other algorithm, such as MD5-sess or SHA-256, or a
    // challenge without a nonce, is not answered.
    if (algorithm != "MD5" || !p.contains("nonce"))
        return std::nullopt;
    DigestChallenge c;
    c.realm = QString::fromUtf8(p.value("realm"));
    c.nonce = QString::fromUtf8(p.value("nonce"));
    c.opaque = QString::fromUtf8(p.value("opaque"));
    // qop is a comma list. "auth,auth-int" sets qopAuth, while "auth-int" alone leaves it false,
    // and the response then uses the form without nc and cnonce.
    for (const QByteArray &q : p.value("qop").split(','))
        c.qopAuth |= q.trimmed().toLower() == "auth";
    return c;
}

QByteArray digestAuthorization(const DigestChallenge &c, const QString &user, const QString &password,
                               const QByteArray &method, const QByteArray &uri, const QByteArray &cnonce,
                               int nonceCount)
{
    const QByteArray realm = quotedSafe(c.realm), nonce = quotedSafe(c.nonce), u = quotedSafe(user);
    const QByteArray ha1 = md5Hex(u + ':' + realm + ':' + password.toUtf8());
    const QByteArray ha2 = md5Hex(method + ':' + uri);
    // Eight hex digits: a count of 1 gives "00000001", and 255 gives "000000ff".
    const QByteArray nc = QByteArray::number(nonceCount, 16).rightJustified(8, '0');
    // With qop=auth the hash covers nonce, nc, cnonce and "auth". Otherwise it covers only nonce
    // and ha2. The same realm, nonce and user strings are used in the hash and in the header.
    const QByteArray response = c.qopAuth ? md5Hex(ha1 + ':' + nonce + ':' + nc + ':' + cnonce + ":auth:" + ha2)
                                          : md5Hex(ha1 + ':' + nonce + ':' + ha2);
    QByteArray out = "Digest username=\"" + u + "\", realm=\"" + realm + "\", nonce=\"" + nonce + "\", uri=\""
        + quotedSafe(QString::fromLatin1(uri)) + "\", response=\"" + response + '"';
    if (c.qopAuth)
        out += ", qop=auth, nc=" + nc + ", cnonce=\"" + cnonce + '"';
    // opaque is echoed back only when the challenge carried one.
    if (!c.opaque.isEmpty())
        out += ", opaque=\"" + quotedSafe(c.opaque) + '"';
    return out;
}

} // namespace onvif
