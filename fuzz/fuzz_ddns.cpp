// SPDX-License-Identifier: GPL-3.0-or-later
// The DDNS answers, and the service host taken from a camera's outer
// address. A host taken from outside text is a host and nothing more: the
// query URLs built on it keep it as their host, with the account as one
// query value that reads back whole.
#include "FuzzTarget.h"
#include "ddns/DdnsQueries.h"

#include <QUrl>
#include <QUrlQuery>

namespace {

void checkQueryUrl(const QString &url, const QString &host, const QList<std::pair<QString, QString>> &values)
{
    // A host the URL parser refuses makes a request that fails: nothing
    // goes out, which is safe.
    const QUrl u(url, QUrl::StrictMode);
    if (!u.isValid())
        return;
    FUZZ_CHECK(u.host(QUrl::EncodeUnicode) == host.toLower() && u.port() == kDdnsServicePort && u.userInfo().isEmpty());
    const QUrlQuery q(u);
    FUZZ_CHECK(q.queryItems().size() == values.size());
    // The value is read back from the bytes on the wire: QUrl's own full
    // decoding shows a noncharacter such as U+FFFF as replacement
    // characters, while the service receives its UTF-8 bytes.
    for (const auto &[name, value] : values)
        FUZZ_CHECK(QUrl::fromPercentEncoding(q.queryItemValue(name, QUrl::FullyEncoded).toLatin1()) == value);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray answer = fuzzInput(data, size).toByteArray();
    const DdnsRegistrationAnswer r = readDdnsRegistrationAnswer(answer);
    fuzzNoteDecoded(r.exactUpdateOk || r.error.has_value());
    fuzzNoteDecoded(readDdnsOnlineAnswer(answer) != DdnsOnlineAnswer::Unknown);
    fuzzNoteDecoded(readDdnsAccountAnswer(answer) != DdnsAccountAnswer::Unknown);

    const QString text = QString::fromUtf8(answer);
    const QString host = ddnsQueryHostFromOuterAddress(text);
    if (!host.isEmpty()) {
        FUZZ_CHECK(isDdnsServiceHost(host));
        checkQueryUrl(ddnsOnlineCheckUrl(host, text), host, {{QStringLiteral("id"), text}});
        checkQueryUrl(ddnsAccountCheckUrl(host, text, text), host,
                      {{QStringLiteral("id"), text}, {QStringLiteral("pwd"), text}});
    }
    // A server the checks take is the host the URL names: short, hex and
    // binary forms of an address are refused before anything is sent.
    if (isDdnsServiceHost(text)) {
        const QUrl url(ddnsRegistrationUrl(text, text, text, EmptyPassword::AsBlank), QUrl::StrictMode);
        FUZZ_CHECK(url.isValid() && url.host(QUrl::EncodeUnicode) == text.toLower());
    }
    return 0;
}
