/*
 * Sends a GET through a QNetworkAccessManager and gives the reply to a job parented to the
 * caller's context. The job reads the body into its own buffer as data arrives, aborts at the byte
 * cap or at its own deadline timer, and on finished builds one HttpGetResult and reports it.
 * httpGet wraps the callback with wire-log lines, and HttpGetText narrows ok to a non-empty body.
 * Destroying the context deletes the job, whose destructor aborts the reply without a report.
 */
#include "platform/HttpGet.h"

#include "platform/WireLog.h"

#include "model/TextHelpers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <memory>

namespace {

// One request in flight: reads the body as it arrives, up to the byte cap,
// and ends the transfer at the cap or at the deadline.
class HttpGetJob final : public QObject {
public:
    // A negative maxBytes is clamped to 0, which makes any body byte count as past the cap.
    HttpGetJob(QNetworkReply *reply, const HttpGetOptions &options, QObject *context, HttpGetCallback done)
        : QObject(context), m_reply(reply), m_timeoutMs(options.timeoutMs), m_maxBytes(qMax<qsizetype>(0, options.maxBytes)),
          m_done(std::move(done))
    {
        // Keeps Qt from buffering far ahead of what is read here.
        m_reply->setReadBufferSize(qMax<qint64>(m_maxBytes, 16 * 1024));
        // The read buffer is at least 16 KiB: the default 512000 stays 512000, while a cap of 100
        // gets 16384.
        connect(m_reply, &QNetworkReply::readyRead, this, &HttpGetJob::readBody);
        connect(m_reply, &QNetworkReply::finished, this, &HttpGetJob::onFinished);
        m_deadline.setSingleShot(true);
        // The abort leads to finished, which onFinished handles. m_endedHere keeps it from reading
        // more body and from taking the abort for Qt's idle limit.
        connect(&m_deadline, &QTimer::timeout, this, [this]() {
            m_result.timedOut = true;
            m_endedHere = true;
            m_reply->abort();
        });
        // A negative timeout becomes 0, so the deadline fires on the next pass of the event loop.
        m_deadline.start(qMax(0, m_timeoutMs));
    }

    ~HttpGetJob() override
    {
        // The context went first: end the transfer without a report.
        if (m_reply) {
            // Disconnecting first keeps the finished signal that abort raises from reaching a job
            // being destroyed; m_reply is null once onFinished has run.
            m_reply->disconnect(this);
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

private:
    void readBody()
    {
        if (!m_reply)
            return;
        // Example: cap 10 with 8 bytes kept reads at most 2 more.
        const qsizetype room = m_maxBytes - m_body.size();
        if (room > 0)
            m_body += m_reply->read(room);
        // Only bytes still waiting past a full buffer mark truncation; a body of exactly maxBytes
        // with nothing more is complete.
        if (m_body.size() >= m_maxBytes && m_reply->bytesAvailable() > 0) {
            m_result.truncated = true;
            m_endedHere = true;
            m_reply->abort();
        }
    }

    void onFinished()
    {
        // Stopped first so the deadline cannot abort a reply that has already finished.
        m_deadline.stop();
        if (!m_reply)
            return;
        // After an abort here the body must stay as it was cut; otherwise the last bytes still
        // buffered are read.
        if (!m_endedHere)
            readBody();
        // Clearing m_reply makes readBody and the destructor leave the reply alone; deleteLater
        // keeps it alive for the reads below.
        QNetworkReply *reply = m_reply;
        m_reply = nullptr;
        reply->disconnect(this);
        reply->deleteLater();

        HttpGetResult &r = m_result;
        // A reply without an HTTP status gives an invalid attribute, which turns into 0.
        r.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        r.received = m_body.size();
        // A transfer that ends on its own with "operation canceled" was ended
        // by the idle limit.
        if (!m_endedHere
            && (reply->error() == QNetworkReply::OperationCanceledError || reply->error() == QNetworkReply::TimeoutError))
            r.timedOut = true;

        // These flags are set only when no HTTP status came, so an answer that did arrive is never
        // called unconnected or not HTTP.
        switch (reply->error()) {
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
            r.notConnected = r.httpStatus == 0;
            break;
        case QNetworkReply::ProtocolFailure:
            r.notHttp = r.httpStatus == 0;
            break;
        default:
            break;
        }
        // A timeout wins over any status: even a 200 with part of the body gives ok false and an
        // empty text.
        if (r.timedOut) {
            r.error = QStringLiteral("timed out: no complete answer within %1 ms").arg(m_timeoutMs);
        } else if (r.httpStatus == 0) {
            // Only transport failures fail; an HTTP error page still is an answer.
            r.error = reply->errorString();
        } else {
            // A reply cut at the cap usually has a status, so it reaches this branch with ok true
            // and the first maxBytes as its text.
            r.ok = true;
            r.text = m_body;
            // Example: the body "ab\0cd" gives the text "ab" while received stays 5.
            const qsizetype nul = r.text.indexOf('\0');
            if (nul >= 0)
                r.text.truncate(nul);
        }
        // The callback may destroy the context and with it this job.
        const HttpGetCallback done = std::move(m_done);
        // The result is copied so done gets values that do not depend on the job, which the
        // callback may delete.
        const HttpGetResult result = r;
        deleteLater();
        if (done)
            done(result);
    }

    QPointer<QNetworkReply> m_reply;
    int m_timeoutMs;
    qsizetype m_maxBytes;
    HttpGetCallback m_done;
    QTimer m_deadline;
    QByteArray m_body;
    HttpGetResult m_result;
    bool m_endedHere = false; // aborted by the deadline or the byte cap
};

} // namespace

void httpGet(QNetworkAccessManager *manager, const QString &url, const HttpGetOptions &options,
             QObject *context, HttpGetCallback done)
{
    QNetworkRequest request{QUrl(url)};
    // This is Qt's idle limit; when it ends a transfer, m_endedHere is false and the job counts
    // the cancel as a timeout.
    request.setTransferTimeout(options.timeoutMs);
    // Every request goes to the network and nothing is stored in the cache.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, options.userAgent);
    if (!options.accept.isEmpty())
        request.setRawHeader("Accept", options.accept);
    // The Basic header is added when either the user or the password is non-empty.
    if (!options.user.isEmpty() || !options.password.isEmpty())
        request.setRawHeader("Authorization", "Basic " + basicCredentials(options.user, options.password));

    // The URL is logged only through maskSecrets, and the reply line shows only its host.
    qCDebug(lcWire).noquote() << QStringLiteral("http GET %1").arg(maskSecrets(url));
    // The job belongs to context. The wrapping lambda keeps url for the reply log and then passes
    // r on unchanged.
    new HttpGetJob(manager->get(request), options, context, [url, done = std::move(done)](const HttpGetResult &r) {
        qCDebug(lcWire).noquote() << QStringLiteral("http %1 <- status %2, %3 bytes%4")
                                         .arg(maskSecrets(QUrl(url).host()))
                                         .arg(r.httpStatus)
                                         .arg(r.received)
                                         .arg(r.error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.error));
        if (done)
            done(r);
    });
}

void HttpGetText(QNetworkAccessManager *manager, const QString &url, int timeoutMs, const QString &user,
                 const QString &password, QObject *context, HttpGetCallback done)
{
    HttpGetOptions options;
    options.timeoutMs = timeoutMs;
    options.user = user;
    options.password = password;
    httpGet(manager, url, options, context, [done](const HttpGetResult &r) {
        HttpGetResult out = r;
        // An HTTP answer with an empty body, such as a 404 with nothing in it, turns to ok false
        // with error still empty.
        out.ok = r.ok && r.received > 0;
        if (!out.ok)
            out.text.clear();
        done(out);
    });
}
