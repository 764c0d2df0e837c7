// One HTTP GET with a time limit that never blocks the event loop.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QNetworkAccessManager;
class QObject;

struct HttpGetResult {
    bool ok = false;
    QByteArray text;      // the body read, up to its first zero byte
    int httpStatus = 0;   // 0 when no HTTP answer came
    QString error;        // transport error text, empty on success
};

using HttpGetCallback = std::function<void(const HttpGetResult &)>;

struct HttpGetOptions {
    int timeoutMs = 8000;
    QString user;
    QString password;
    QByteArray userAgent = "MyIP";
    // HttpGetText semantics: the first read only, at most this many bytes,
    // and any HTTP status counts as an answer.
    qsizetype maxBytes = 512000;
};

// Sends the request and calls done exactly once, on the calling thread,
// when the answer is in, the transfer failed or the time limit ran out.
// context ends the request early when it is destroyed (done is not called).
void httpGet(QNetworkAccessManager *manager, const QString &url, const HttpGetOptions &options,
             QObject *context, HttpGetCallback done);

// The system's "fetch a short text" routine: agent "MyIP", no cache, one
// Authorization header when a user or a password is given. ok is true when
// at least one byte came back.
void HttpGetText(QNetworkAccessManager *manager, const QString &url, int timeoutMs, const QString &user,
                 const QString &password, QObject *context, HttpGetCallback done);
