// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of raw HTTP replies from cameras: when a reply is whole, the
// split into status, head and body, and the lines and "var name=value;"
// assignments of a body. A reply judged whole holds the body its
// Content-Length names, as the reply split reads it.
//
// Every reader of raw reply bytes is listed in readReply, so that a new one
// is fuzzed by adding one line there.
#include "FuzzTarget.h"
#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"

#include <optional>

namespace {

// The Content-Length the head names, from the first such line.
std::optional<qlonglong> namedLength(const QByteArray &raw, const QByteArray &body)
{
    const QByteArray head = raw.left(raw.size() - body.size());
    const QList<QByteArray> lines = head.split('\n');
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].toLower();
        if (!line.startsWith("content-length:"))
            continue;
        bool ok = false;
        const qlonglong n = line.mid(15).trimmed().toLongLong(&ok);
        return ok && n >= 0 ? std::optional<qlonglong>(n) : std::nullopt;
    }
    return std::nullopt;
}

void readReply(const QByteArray &raw)
{
    const wifi::HttpReply reply = wifi::parseHttpReply(raw);
    // Three digits ("020" reads as 20, which no caller takes for success).
    FUZZ_CHECK(reply.statusCode >= 0 && reply.statusCode <= 999);
    FUZZ_CHECK(raw.endsWith(reply.body));
    fuzzNoteDecoded(reply.statusCode != 0);

    if (rawHttpReplyComplete(raw)) {
        const auto length = namedLength(raw, reply.body);
        FUZZ_CHECK(length.has_value());
        FUZZ_CHECK(reply.body.size() >= *length);
    }

    const QString text = QString::fromLatin1(reply.body);
    for (const QString &line : wifi::replyLines(text))
        FUZZ_CHECK(!line.contains(QLatin1Char('\n')));
    const auto values = wifi::readAssignments(text);
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        FUZZ_CHECK(!it.key().isEmpty());
        FUZZ_CHECK(wifi::assignment(values, it.key()) == it.value());
        wifi::readNumber(it.value());
        wifi::firstQuotedText(it.value());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    readReply(fuzzInput(data, size).toByteArray());
    return 0;
}
