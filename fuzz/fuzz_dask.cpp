#include "FuzzTarget.h"
#include "discovery/dask/DaskCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    const auto info = dask::parseReply(in);
    fuzzNoteDecoded(info);
    if (info) {
        // What the simulator would send for this record reads back the same.
        const auto again = dask::parseReply(dask::buildReply(*info, true));
        FUZZ_CHECK(again && again->szIP == info->szIP && again->Port == info->Port);
    }
    fuzzNoteDecoded(dask::parseSetCommand(in));
    return 0;
}
