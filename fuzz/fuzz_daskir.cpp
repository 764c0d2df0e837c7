/*
 * Feeds each input to the Daskir reply reader, counting accepted replies.
 */
#include "FuzzTarget.h"
#include "discovery/daskir/DaskirCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzzNoteDecoded(daskir::parseReply(fuzzInput(data, size)));
    return 0;
}
