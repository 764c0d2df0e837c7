// SPDX-License-Identifier: GPL-3.0-or-later
// The readers of raw HTTP replies from cameras: when a reply is whole, the
// split into status, head and body, and the lines and "var name=value;"
// assignments of a body. A reply judged whole while the stream is open
// stays whole, with the same body, once it closes.
//
// Every reader of raw reply bytes is listed in readReply, so that a new one
// is fuzzed by adding one line there.
#include "FuzzTarget.h"
#include "platform/HttpReplyReader.h"
#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"


namespace {

void readReply(const QByteArray &raw)
{
    const wifi::HttpReply reply = wifi::parseHttpReply(raw);
    // Three digits ("020" reads as 20, which no caller takes for success).
    FUZZ_CHECK(reply.statusCode >= 0 && reply.statusCode <= 999);
    fuzzNoteDecoded(reply.statusCode != 0);

    // The framed reader: a reply judged whole while the stream is open is
    // judged whole at its end too, with the same body. The split body is
    // the bytes after the head, or a whole answer's body with its chunked
    // coding removed.
    const HttpReplyRead open = readHttpReply(raw, HttpStreamEnd::Open);
    FUZZ_CHECK(raw.endsWith(reply.body) || (open.complete() && reply.body == open.body));
    FUZZ_CHECK(open.complete() == rawHttpReplyComplete(raw));
    FUZZ_CHECK(open.body.size() <= raw.size());
    if (open.complete()) {
        const HttpReplyRead closed = readHttpReply(raw, HttpStreamEnd::Closed);
        FUZZ_CHECK(closed.complete() && closed.body == open.body);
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
