// SPDX-License-Identifier: GPL-3.0-or-later
// The Vornut Wi-Fi readers: the interface configuration, the access point
// records and the save answer. The configuration read and written back
// arrives as the same values in the form body, every field once, and a
// second write-back is the same body.
#include "FuzzChecks.h"
#include "model/CameraText.h"
#include "wifi/ReplyText.h"
#include "wifi/VornutWifi.h"

namespace {

void checkWriteBack(const wifi::vornut::Config &read)
{
    using namespace wifi::vornut;
    const Config once = withSettings(read, toSettings(read));
    const QByteArray body = saveBody(once);
    const auto pairs = fuzzQueryPairs(body);
    FUZZ_CHECK(pairs.size() == 10);
    fuzzCheckCarried(pairs, "ssid", once.ssid);
    fuzzCheckCarried(pairs, "key", once.key);
    fuzzCheckCarried(pairs, "svrip", once.svrip);
    fuzzCheckCarried(pairs, "mac", once.mac);
    FUZZ_CHECK(saveBody(withSettings(once, toSettings(once))) == body);
    const QByteArray request = saveRequest(QStringLiteral("10.2.0.9"), 80, once, QStringLiteral("admin"), QString());
    fuzzCheckOneRequestHead(request);
    // The body follows the head whole, with the length the head names.
    FUZZ_CHECK(request.contains("\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n"));
    FUZZ_CHECK(request.endsWith("\r\n\r\n" + body + "\r\n"));
}

void readBody(QByteArrayView body)
{
    using namespace wifi::vornut;
    const Config c = readConfig(decodeCameraText(body));
    fuzzNoteDecoded(!c.ssid.isEmpty());
    checkWriteBack(c);
    saveAccepted(body.toByteArray());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace wifi::vornut;
    const QByteArrayView in = fuzzInput(data, size);
    readBody(in);
    readBody(wifi::parseHttpReply(in.toByteArray()).body);
    if (const auto list = readScan(in.toByteArray())) {
        fuzzNoteDecoded(!list->isEmpty());
        for (const APInfo &ap : *list) {
            toAccessPoint(ap);
            authmodeFor(ap);
            encryptypeFor(ap);
        }
    }
    return 0;
}
