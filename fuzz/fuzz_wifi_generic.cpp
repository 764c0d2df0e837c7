// SPDX-License-Identifier: GPL-3.0-or-later
// The generic CGI Wi-Fi readers of Dask and Vornap: the settings and the
// access points as "var name=value;" lines. What was read and is written
// back goes out whole in the set URL, and a second write-back is the same
// URL.
#include "FuzzChecks.h"
#include "model/CameraText.h"
#include "wifi/GenericCgiWifi.h"
#include "wifi/ReplyText.h"

#include <QUrl>

namespace {

QString writeBack(wifi::generic::Variant v, const wifi::generic::Params &p)
{
    return wifi::generic::setUrl(v, QStringLiteral("10.2.0.9"), 81, p, QStringLiteral("admin"), QString());
}

void checkWriteBack(const wifi::generic::Params &read)
{
    using namespace wifi::generic;
    const wifi::Settings settings = toSettings(read);
    const Params once = fromSettings(settings);
    for (Variant v : {Variant::Dask, Variant::Vornap}) {
        const QString url = writeBack(v, once);
        // One URL: printable ASCII without blanks or a fragment.
        for (QChar c : url)
            FUZZ_CHECK(c.unicode() > 32 && c.unicode() < 127 && c != u'#');
        const QByteArray query = url.toLatin1().mid(url.indexOf(u'?') + 1);
        const auto pairs = fuzzQueryPairs(query);
        fuzzCheckCarried(pairs, "ssid", once.ssid);
        if (once.encrypt == 1)
            fuzzCheckCarried(pairs, "key3", once.keys[2]);
        else
            fuzzCheckCarried(pairs, "wpa_psk", once.wpaPsk);
        FUZZ_CHECK(writeBack(v, fromSettings(toSettings(once))) == url);
    }
    // Reading back what was written gives the same settings; the set
    // always turns the interface on.
    wifi::Settings back = toSettings(once);
    back.enabled = settings.enabled;
    FUZZ_CHECK(fuzzSameSettings(back, settings));
}

void readBody(QByteArrayView body)
{
    using namespace wifi::generic;
    const QString text = decodeCameraText(body);
    const Params p = readParams(text);
    fuzzNoteDecoded(!p.ssid.isEmpty() || p.encrypt.has_value());
    checkWriteBack(p);
    for (const Variant variant : {Variant::Dask, Variant::Vornap}) {
        const QList<ScanEntry> list = readScan(text, variant);
        fuzzNoteDecoded(!list.isEmpty());
        for (const ScanEntry &e : list) {
            // The name set is the name listed, or its start before "[".
            FUZZ_CHECK(e.shown.startsWith(e.ssid));
            FUZZ_CHECK(variant == Variant::Vornap ? !e.ssid.contains(u'[') : e.ssid == e.shown);
            toAccessPoint(e);
        }
    }
    bodyAccepted(body.toByteArray());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView in = fuzzInput(data, size);
    readBody(in);
    readBody(wifi::parseHttpReply(in.toByteArray()).body);
    return 0;
}
