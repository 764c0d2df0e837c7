// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/HttpReplyReader.h"

#include <cctype>

namespace {

// A chunk-size line longer than this is no chunk size (extensions included).
constexpr qsizetype kMaxChunkLine = 1024;
// No camera answer comes near this; larger sizes are refused before any
// arithmetic on them can overflow.
constexpr qint64 kMaxChunkSize = qint64(1) << 30;

// The end of the line that starts at from: the index of its LF, or -1.
qsizetype lineEnd(const QByteArray &bytes, qsizetype from)
{
    // Lines end at LF alone; a CR before it is removed by lineAt.
    return bytes.indexOf('\n', from);
}

// At most one CR before the LF is removed; a bare CR inside the line stays.
QByteArray lineAt(const QByteArray &bytes, qsizetype from, qsizetype lf)
{
    QByteArray line = bytes.mid(from, lf - from);
    if (line.endsWith('\r'))
        line.chop(1);
    return line;
}

// "HTTP/1.1 200 OK" gives 200; anything else 0.
int statusCodeOf(const QByteArray &line)
{
    // Twelve characters is the shortest status line, as in "HTTP/1.1 200".
    if (!line.startsWith("HTTP/") || line.size() < 12)
        return 0;
    // HTTP/d.d SP ddd
    if (!std::isdigit(uchar(line[5])) || line[6] != '.' || !std::isdigit(uchar(line[7])))
        return 0;
    qsizetype at = 8;
    // At least one blank must follow the version; further blanks are skipped.
    if (line[at] != ' ' && line[at] != '\t')
        return 0;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t'))
        ++at;
    // Three digits must follow the blanks.
    if (at + 3 > line.size())
        return 0;
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = line[at + i];
        if (!std::isdigit(uchar(c)))
            return 0;
        code = code * 10 + (c - '0');
    }
    // The code must end at a blank or at the end of the line, so "HTTP/1.1 2000" gives 0.
    if (at + 3 < line.size() && line[at + 3] != ' ' && line[at + 3] != '\t')
        return 0;
    // A code below 100, such as 099, gives 0, the same as no status line.
    return code >= 100 ? code : 0;
}

// Where the head that starts at from ends: the index just past its empty
// line, or -1 while it is not all in.
qsizetype headEnd(const QByteArray &bytes, qsizetype from)
{
    // The first line is the status line and never ends the head. Example: "HTTP/1.1 200 OK\r\nA:
    // b\r\n\r\nx" gives the index of x.
    for (qsizetype at = from;;) {
        const qsizetype lf = lineEnd(bytes, at);
        if (lf < 0)
            return -1;
        if (at != from && lineAt(bytes, at, lf).isEmpty())
            return lf + 1;
        at = lf + 1;
    }
}

bool readDecimal(const QByteArray &text, qint64 &out)
{
    // At most 15 digits keeps v inside qint64. A sign, a blank or any other non-digit is refused.
    if (text.isEmpty() || text.size() > 15)
        return false;
    qint64 v = 0;
    for (const char c : text) {
        if (!std::isdigit(uchar(c)))
            return false;
        v = v * 10 + (c - '0');
    }
    out = v;
    return true;
}

HttpReplyRead malformed(HttpReplyRead r, const QString &why)
{
    r.state = HttpReadState::Malformed;
    r.problem = why;
    return r;
}

QString cutShort()
{
    return QStringLiteral("the answer was cut short");
}

// Decodes the chunked body that starts at from into r.body.
HttpReplyRead readChunked(const QByteArray &bytes, qsizetype from, HttpStreamEnd end, HttpReplyRead r)
{
    qsizetype at = from;
    // On a closed stream missing bytes are an error. On an open one, r goes back Incomplete with
    // the body decoded so far.
    const auto needMore = [&]() {
        if (end == HttpStreamEnd::Closed)
            return malformed(r, cutShort());
        r.state = HttpReadState::Incomplete;
        return r;
    };
    for (;;) {
        const qsizetype lf = lineEnd(bytes, at);
        if (lf < 0) {
            // An unfinished line already longer than the limit is refused without waiting for its
            // LF.
            if (bytes.size() - at > kMaxChunkLine)
                return malformed(r, QStringLiteral("a chunk size line is too long"));
            return needMore();
        }
        if (lf - at > kMaxChunkLine)
            return malformed(r, QStringLiteral("a chunk size line is too long"));
        QByteArray sizeText = lineAt(bytes, at, lf);
        // Chunk extensions after a semicolon are dropped before the size is read.
        const qsizetype semi = sizeText.indexOf(';');
        if (semi >= 0)
            sizeText.truncate(semi);
        sizeText = sizeText.trimmed();
        // Ten hex digits cannot overflow qint64; the size check below then caps it.
        if (sizeText.isEmpty() || sizeText.size() > 10)
            return malformed(r, QStringLiteral("a chunk size is not a number"));
        qint64 size = 0;
        for (const char c : sizeText) {
            const int digit = std::isdigit(uchar(c)) ? c - '0'
                              : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                              : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                       : -1;
            if (digit < 0)
                return malformed(r, QStringLiteral("a chunk size is not a number"));
            size = size * 16 + digit;
        }
        // Example: "40000001" is 2^30 + 1 and is refused.
        if (size > kMaxChunkSize)
            return malformed(r, QStringLiteral("a chunk size is too large"));
        at = lf + 1;
        // A zero size is the last chunk, which carries no data of its own.
        if (size == 0) {
            // Trailer lines, then the empty line that ends the answer.
            for (;;) {
                // Each non-empty trailer line is skipped; the first empty one completes the
                // answer.
                const qsizetype tlf = lineEnd(bytes, at);
                if (tlf < 0)
                    return needMore();
                const bool empty = lineAt(bytes, at, tlf).isEmpty();
                at = tlf + 1;
                if (empty) {
                    r.state = HttpReadState::Complete;
                    return r;
                }
            }
        }
        // readHttpReply decodes from the first byte on every call with a fresh r, so a partial
        // chunk added here is not added twice.
        if (bytes.size() - at < size) {
            r.body += bytes.mid(at);
            return needMore();
        }
        r.body += bytes.mid(at, qsizetype(size));
        // The data may end with CRLF or with a bare LF; anything else after it is malformed.
        at += qsizetype(size);
        // The data's own line end.
        if (at < bytes.size() && bytes[at] == '\r')
            ++at;
        // The line end after the data has not come yet.
        if (at >= bytes.size())
            return needMore();
        if (bytes[at] != '\n')
            return malformed(r, QStringLiteral("a chunk does not end where its size says"));
        ++at;
    }
}

} // namespace

// The first line whose name matches without regard to case gives its trimmed value. An absent
// header and an empty value both give an empty result.
QByteArray httpHeaderValue(const QByteArray &head, const QByteArray &name)
{
    const QByteArray wanted = name.toLower();
    for (QByteArray line : head.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one such as the status line, are skipped.
        if (colon <= 0)
            continue;
        if (line.left(colon).trimmed().toLower() == wanted)
            return line.mid(colon + 1).trimmed();
    }
    return {};
}

// The loop repeats only to skip interim 1xx answers; every other path returns.
HttpReplyRead readHttpReply(const QByteArray &bytes, HttpStreamEnd end)
{
    HttpReplyRead r;
    qsizetype start = 0;
    for (;;) {
        const qsizetype firstLf = lineEnd(bytes, start);
        // Without an LF yet, all bytes from start are the candidate status line.
        const QByteArray first = firstLf < 0 ? bytes.mid(start) : lineAt(bytes, start, firstLf);
        r.statusLine = first.endsWith('\r') ? first.chopped(1) : first;
        r.statusCode = statusCodeOf(r.statusLine);
        // Not (yet) an HTTP status line: either the peer speaks something
        // else, or the line has not come in full.
        if (r.statusCode == 0 && !(firstLf < 0 && QByteArray("HTTP/").startsWith(first.left(5)))) {
            // Reached when the bytes cannot become a status line, as with "SSH-2.0" or a full line
            // that fails the check. "HT" with no LF still waits. All the bytes then go out raw as
            // a body that ends at close.
            if (firstLf >= 0 || end == HttpStreamEnd::Closed) {
                r.framing = HttpFraming::Close;
                r.body = bytes.mid(start);
                r.state = end == HttpStreamEnd::Closed ? HttpReadState::Complete : HttpReadState::Incomplete;
                return r;
            }
        }
        // statusCode is never 0 here when an LF has come, since such input returned above.
        const qsizetype bodyStart = firstLf < 0 ? -1 : headEnd(bytes, start);
        if (bodyStart < 0) {
            if (end == HttpStreamEnd::Closed)
                return malformed(r, r.statusCode ? cutShort() : QStringLiteral("not an HTTP answer"));
            // On an open stream the head is not all in yet; r goes back as it stands, with
            // headComplete false.
            return r;
        }
        // The head's lines after the status line, without the empty line.
        r.headComplete = true;
        // The head holds the lines after the status line, without the empty line or the line ends
        // before it.
        r.head = bytes.mid(firstLf + 1, bodyStart - firstLf - 1);
        while (r.head.endsWith('\n') || r.head.endsWith('\r'))
            r.head.chop(1);
        // Example: "100 Continue" followed by "200 OK" restarts the parse after the first head.
        // 101 counts as final.
        if (r.statusCode >= 100 && r.statusCode < 200 && r.statusCode != 101) {
            start = bodyStart; // an interim answer: the real one follows
            r.head.clear();
            r.headComplete = false;
            continue;
        }
        // Transfer-Encoding is read before Content-Length and wins over it when both are present.
        const QByteArray coding = httpHeaderValue(r.head, "transfer-encoding").toLower();
        const QByteArray length = httpHeaderValue(r.head, "content-length");
        // 204 and 304 are complete with no body, whatever their headers say and whatever bytes
        // follow.
        if (r.statusCode == 204 || r.statusCode == 304) {
            r.framing = HttpFraming::NoBody;
            r.state = HttpReadState::Complete;
            return r;
        }
        // Only a value that is exactly "chunked" is read, so "gzip, chunked" is refused; the
        // message quotes at most 40 characters of it.
        if (!coding.isEmpty()) {
            // Chunked must be the last coding; any other we cannot undo.
            if (coding != "chunked")
                return malformed(r, QStringLiteral("the answer uses a transfer coding that is not read: %1")
                                        .arg(QString::fromLatin1(coding.left(40))));
            r.framing = HttpFraming::Chunked;
            return readChunked(bytes, bodyStart, end, r);
        }
        if (!length.isEmpty()) {
            qint64 n = 0;
            if (!readDecimal(length, n))
                return malformed(r, QStringLiteral("the answer's length is not a number"));
            r.framing = HttpFraming::Length;
            const qsizetype have = bytes.size() - bodyStart;
            // Example: length 5 with 8 bytes in gives the first 5 and Complete. With 3 bytes in,
            // the body holds 3; that is malformed when the stream closed.
            r.body = bytes.mid(bodyStart, qsizetype(qMin<qint64>(n, have)));
            if (have >= n)
                r.state = HttpReadState::Complete;
            else if (end == HttpStreamEnd::Closed)
                return malformed(r, cutShort());
            return r;
        }
        // Without either header the body is everything up to the close.
        r.framing = HttpFraming::Close;
        r.body = bytes.mid(bodyStart);
        r.state = end == HttpStreamEnd::Closed ? HttpReadState::Complete : HttpReadState::Incomplete;
        return r;
    }
}
