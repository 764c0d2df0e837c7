// SPDX-License-Identifier: GPL-3.0-or-later
// The CGI value and extras readers: "var key="value";" values, the Dask and
// Daskir UID pages and the set confirmations. A value read is a piece of
// the answer that followed its own key.
#include "FuzzTarget.h"
#include "camera/CameraExtras.h"
#include "camera/CgiValues.h"
#include "model/CameraText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = decodeCameraText(fuzzInput(data, size));
    for (const char *key : {"uid", "p2p_uid", "temperature", "humidity", "devid", "sys_ver", "deviceid", "wifimac"}) {
        const QString k = QLatin1String(key);
        const QString value = cgiValue(text, k);
        fuzzNoteDecoded(!value.isEmpty());
        if (!value.isEmpty())
            FUZZ_CHECK(text.contains(k + QLatin1Char('=')) && text.contains(value) && value.size() < 255);
    }
    for (const QString &uid : {daskP2pUid(text), daskirTutkUid(text)}) {
        fuzzNoteDecoded(!uid.isEmpty());
        FUZZ_CHECK(uid.size() <= 20 && text.contains(uid));
    }
    cgiReplySucceeded(text);
    setUidReplySucceeded(text);
    return 0;
}
