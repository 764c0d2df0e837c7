/*
 * Feeds each input to the Vornut message reader and to the reply and set-command parsers, noting
 * each result.
 */
#include "FuzzTarget.h"
#include "discovery/vornut/VornutCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    // Any read message counts as decoded unless its kind is Ignored.
    fuzzNoteDecoded(vornut::readMessage(in).kind != vornut::MessageKind::Ignored);
    fuzzNoteDecoded(vornut::parseReply(in));
    fuzzNoteDecoded(vornut::parseSetCommand(in));
    return 0;
}
