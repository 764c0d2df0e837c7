#include "platform/HttpGet.h"

#include "model/TextHelpers.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

void httpGet(QNetworkAccessManager *manager, const QString &url, const HttpGetOptions &options,
             QObject *context, HttpGetCallback done)
{
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(options.timeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    request.setHeader(QNetworkRequest::UserAgentHeader, options.userAgent);
    if (!options.user.isEmpty() || !options.password.isEmpty())
        request.setRawHeader("Authorization", "Basic " + basicCredentials(options.user, options.password));

    QNetworkReply *reply = manager->get(request);
    QPointer<QObject> guard(context);
    const qsizetype maxBytes = options.maxBytes;
    QObject::connect(reply, &QNetworkReply::finished, context, [reply, done, maxBytes, guard]() {
        reply->deleteLater();
        if (!guard)
            return;
        HttpGetResult result;
        result.httpStatus = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        QByteArray body = reply->read(maxBytes);
        const qsizetype nul = body.indexOf('\0');
        if (nul >= 0)
            body.truncate(nul);
        // An HTTP error page still is an answer; only transport failures fail.
        const bool transportFailed = result.httpStatus == 0;
        if (transportFailed) {
            result.error = reply->errorString();
        } else {
            result.text = body;
            result.ok = true;
        }
        done(result);
    });
    QObject::connect(context, &QObject::destroyed, reply, [reply]() { reply->abort(); });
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
        out.ok = r.ok && !r.text.isEmpty();
        if (!out.ok)
            out.text.clear();
        done(out);
    });
}
