// SPDX-License-Identifier: GPL-3.0-or-later
// The Vornir Wi-Fi readers: the enable flag, the attributes, the access
// points and the apply answer. Settings read and written back go out whole
// in one request line.
#include "FuzzChecks.h"
#include "model/CameraText.h"
#include "wifi/ReplyText.h"
#include "wifi/VornirWifi.h"

namespace {

void checkWriteBack(const wifi::vornir::Params &read)
{
    using namespace wifi::vornir;
    const Apply apply = fromSettings(toSettings(read));
    const QByteArray request = applyRequest(QStringLiteral("10.2.0.9"), apply, QStringLiteral("factory"),
                                            QStringLiteral("factory-key"), QStringLiteral("admin"), QString());
    fuzzCheckOneRequestHead(request);
    const auto pairs = fuzzQueryPairs(fuzzRequestQuery(request));
    if (apply.safeMode != SafeNone) {
        fuzzCheckCarried(pairs, "-wf_ssid", apply.ssid);
        fuzzCheckCarried(pairs, "-wf_key", apply.key);
    }
}

void readBody(QByteArrayView body)
{
    using namespace wifi::vornir;
    const QByteArray bytes = body.toByteArray();
    const QString text = decodeCameraText(body);
    Params p;
    p.enabled = readEnabled(bytes);
    readAttributes(text, p);
    fuzzNoteDecoded(!p.ssid.isEmpty());
    FUZZ_CHECK(p.wepSlot >= -1 && p.wepSlot <= 3);
    // -1: a security type this tool does not know; nothing is written back
    // from it (Apply asks for a type first).
    FUZZ_CHECK(p.safeMode >= -1 && p.safeMode <= SafeWpa2Psk);
    if (p.safeMode >= SafeNone)
        checkWriteBack(p);
    const QList<ScanEntry> list = readScan(text);
    fuzzNoteDecoded(!list.isEmpty());
    for (const ScanEntry &e : list)
        toAccessPoint(e);
    applyAccepted(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    readBody(in);
    readBody(wifi::parseHttpReply(in.toByteArray()).body);
    return 0;
}
