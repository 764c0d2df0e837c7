/*
 * Sends the DDNS service's requests through httpGet and turns each fetch outcome into a result
 * struct for the caller's callback. Registration goes out through m_direct, a manager the client
 * owns with its proxy switched off, and carries the page client's headers. The online and account
 * queries go through the caller's manager and share one private query step. checkDdns is
 * registerAccount with an empty password sent as a blank, its answer reduced to accepted or an
 * error key.
 */
#include "ddns/DdnsClient.h"

#include "platform/HttpGet.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>

DdnsClient::DdnsClient(QNetworkAccessManager *manager, QObject *parent)
    : QObject(parent), m_manager(manager), m_direct(new QNetworkAccessManager(this))
{
    // Only this owned manager bypasses proxies; m_manager keeps whatever proxy its owner gave it,
    // so the queries may still go through one.
    m_direct->setProxy(QNetworkProxy::NoProxy);
}

void DdnsClient::registerAccount(const QString &server, const QString &machineNo, const QString &password,
                                 EmptyPassword emptyPassword, std::function<void(const DdnsRegistrationResult &)> done)
{
    const QString url = ddnsRegistrationUrl(server, machineNo, password, emptyPassword);
    if (url.isEmpty()) {
        DdnsRegistrationResult r;
        r.invalidServer = true;
        r.error = QStringLiteral("\"%1\" is not a server name").arg(server);
        // Reported from the event loop like every other outcome.
        QMetaObject::invokeMethod(this, [done, r]() { done(r); }, Qt::QueuedConnection);
        return;
    }
    HttpGetOptions options;
    // Read at call time, so a later setTimeoutMs changes only requests sent after it.
    options.timeoutMs = m_timeoutMs;
    options.maxBytes = kDdnsAnswerMaxBytes;
    options.userAgent = kPageClientAgent;
    options.accept = kPageClientAccept;
    httpGet(m_direct, url, options, this, [done](const HttpGetResult &got) {
        DdnsRegistrationResult r;
        // An HTTP error status is a failed request, not an answer; so is an
        // answer longer than any the service gives (only its start was read).
        r.answered = got.ok && !got.truncated && got.httpStatus >= 200 && got.httpStatus < 300;
        if (r.answered) {
            r.answer = got.text;
            r.reading = readDdnsRegistrationAnswer(got.text);
        } else if (got.ok && got.truncated) {
            r.error = QStringLiteral("answer too long");
        } else {
            // For example, a 404 gives "HTTP status 404"; a fetch that failed outright passes on
            // httpGet's own error text.
            r.error = got.ok ? QStringLiteral("HTTP status %1").arg(got.httpStatus) : got.error;
        }
        done(r);
    });
}

void DdnsClient::checkDdns(const QString &server, const QString &machineNo, const QString &password,
                           std::function<void(const DdnsCheckResult &)> done)
{
    registerAccount(server, machineNo, password, EmptyPassword::AsBlank, [done](const DdnsRegistrationResult &reg) {
        DdnsCheckResult r;
        r.error = reg.error;
        if (reg.answered) {
            // Any 2xx answer without an error key counts as accepted; exactUpdateOk is not looked
            // at. A failed request leaves ok false and reason empty, with error carrying the
            // cause.
            r.reason = reg.reading.error;
            r.ok = !r.reason;
        }
        done(r);
    });
}

void DdnsClient::queryOnline(const QString &host, const QString &account,
                             std::function<void(const DdnsQueryResult &)> done)
{
    query(ddnsOnlineCheckUrl(host, account), m_timeoutMs, std::move(done));
}

void DdnsClient::queryAccount(const QString &host, const QString &account, const QString &password,
                              std::function<void(const DdnsQueryResult &)> done, int timeoutMs)
{
    // The smaller limit wins: 5000 with m_timeoutMs at 10000 gives 5000, 20000 is cut to 10000,
    // and 0 or a negative value gives 10000.
    query(ddnsAccountCheckUrl(host, account, password), timeoutMs > 0 ? qMin(timeoutMs, m_timeoutMs) : m_timeoutMs,
          std::move(done));
}

void DdnsClient::query(const QString &url, int timeoutMs, std::function<void(const DdnsQueryResult &)> done)
{
    HttpGetOptions options;
    options.timeoutMs = timeoutMs;
    options.maxBytes = kDdnsAnswerMaxBytes;
    // No user agent or Accept header is set here, unlike registration.
    httpGet(m_manager, url, options, this, [done](const HttpGetResult &got) {
        DdnsQueryResult r;
        // As the short-text fetch reads it: an answer is at least one byte,
        // whatever the HTTP status, and no longer than the cap.
        r.answered = got.ok && !got.truncated && !got.text.isEmpty();
        // So a 500 with the body "x" is answered, and a 204 with no body becomes "empty answer".
        if (r.answered)
            r.answer = got.text;
        else if (got.ok && got.truncated)
            r.error = QStringLiteral("answer too long");
        else
            r.error = got.ok ? QStringLiteral("empty answer") : got.error;
        done(r);
    });
}
