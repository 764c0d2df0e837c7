/*
 * Feeds each input to both Vornap parsers, reply and request, and notes each result.
 */
#include "FuzzTarget.h"
#include "discovery/vornap/VornapCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    fuzzNoteDecoded(vornap::parseReply(in));
    fuzzNoteDecoded(vornap::parseRequest(in));
    return 0;
}
