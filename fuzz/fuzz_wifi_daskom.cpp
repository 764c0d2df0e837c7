// SPDX-License-Identifier: GPL-3.0-or-later
// The Daskom Wi-Fi readers: the settings XML and the access point list, as
// the session reads them from a reply. What was read and is written back
// goes out whole, in one request line, and a second write-back of it is
// the same request.
#include "FuzzChecks.h"
#include "wifi/DaskomWifi.h"
#include "wifi/ReplyText.h"

namespace {

QByteArray writeBack(const wifi::daskom::Params &p)
{
    return wifi::daskom::setRequest(QStringLiteral("10.2.0.9"), 81, p, QStringLiteral("admin"), QString());
}

void checkWriteBack(const wifi::daskom::Params &read)
{
    using namespace wifi::daskom;
    const Params once = withSettings(read, toSettings(read));
    const QByteArray request = writeBack(once);
    fuzzCheckOneRequestHead(request);
    const auto pairs = fuzzQueryPairs(fuzzRequestQuery(request));
    fuzzCheckCarried(pairs, "ssid", once.ssid);
    fuzzCheckCarried(pairs, "wpakey", once.wpakey);
    fuzzCheckCarried(pairs, "webkey_4", once.webkeys[3]);
    fuzzCheckCarried(pairs, "channel", once.channel);
    const Params twice = withSettings(once, toSettings(once));
    FUZZ_CHECK(writeBack(twice) == request);
}

void readBody(QByteArrayView body)
{
    using namespace wifi::daskom;
    const QByteArray bytes = body.toByteArray();
    if (const auto p = readSettings(bytes)) {
        fuzzNoteDecoded(!p->ssid.isEmpty() || !p->auth.isEmpty());
        checkWriteBack(*p);
    }
    if (const auto list = readScan(bytes)) {
        fuzzNoteDecoded(!list->isEmpty());
        for (const ScanEntry &e : *list)
            toAccessPoint(e);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    readBody(in);
    readBody(wifi::parseHttpReply(in.toByteArray()).body);
    return 0;
}
