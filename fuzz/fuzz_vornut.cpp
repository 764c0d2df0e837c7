#include "FuzzTarget.h"
#include "discovery/vornut/VornutCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    vornut::readMessage(in);
    vornut::parseReply(in);
    vornut::parseSetCommand(in);
    return 0;
}
