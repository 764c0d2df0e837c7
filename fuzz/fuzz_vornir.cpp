/*
 * Feeds each input to the Vornir answer and request parsers and to the protocol-message test,
 * noting each result.
 */
#include "FuzzTarget.h"
#include "discovery/vornir/VornirCodec.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    // A Client-ID that fixtures and mutations can carry.
    fuzzNoteDecoded(vornir::parseAnswer(in, QStringLiteral("6F9619FF-8B86-D011-B42D-00C04FC964FF")));
    fuzzNoteDecoded(vornir::parseRequest(in));
    fuzzNoteDecoded(vornir::isProtocolMessage(in));
    return 0;
}
