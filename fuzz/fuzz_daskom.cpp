/*
 * Runs each input through the Daskom reply, name-command and network-command readers and the field
 * splitter, counting what each reader accepts.
 */
#include "FuzzTarget.h"
#include "discovery/daskom/DaskomCameraCodec.h"
#include "discovery/daskom/DaskomCodec.h"
#include "discovery/daskom/DaskomFields.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    // A reply counts as decoded unless its kind is Other.
    fuzzNoteDecoded(daskom::parseReply(in).kind != daskom::ReplyKind::Other);
    fuzzNoteDecoded(daskom::parseNameCommand(in));
    fuzzNoteDecoded(daskom::parseNetworkCommand(in));
    daskom::splitFields(QString::fromLatin1(in));
    return 0;
}
