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
    QString error;        // why the exchange failed, empty on success
    qsizetype received = 0; // body bytes read, zero bytes included
    bool truncated = false; // the body went on past maxBytes; text holds the first maxBytes
    bool timedOut = false;  // the overall deadline or the idle limit ended it
    bool notConnected = false; // no connection could be made (refused, no such host, no route)
    bool notHttp = false;      // the peer answered with something that is not HTTP
};

using HttpGetCallback = std::function<void(const HttpGetResult &)>;

// The headers of the page client that reads the Dask and Daskir pages and
// registers DDNS accounts: some of these services look at them.
inline constexpr char kPageClientAgent[] = "Mozilla/3.0 (compatible; Indy Library)";
inline constexpr char kPageClientAccept[] = "text/html, */*";

struct HttpGetOptions {
    // The whole exchange, from the request to the last body byte, must end
    // within this time; the connection may also stay idle at most this long.
    int timeoutMs = 8000;
    QString user;
    QString password;
    QByteArray userAgent = "MyIP";
    QByteArray accept; // the Accept header; none when empty
    // At most this many body bytes are read; the transfer is ended there and
    // the rest never buffered.
    qsizetype maxBytes = 512000;
};

// Sends the request and calls done exactly once, on the calling thread,
// when the answer is in, the transfer failed or the time limit ran out.
// context ends the request early when it is destroyed (done is not called).
// An answer with any HTTP status counts (ok true); a timeout does not, even
// when part of the body came.
void httpGet(QNetworkAccessManager *manager, const QString &url, const HttpGetOptions &options,
             QObject *context, HttpGetCallback done);

// The system's "fetch a short text" routine: agent "MyIP", no cache, one
// Authorization header when a user or a password is given. ok is true when
// at least one byte came back (a body that starts with a zero byte gives ok
// with an empty text).
void HttpGetText(QNetworkAccessManager *manager, const QString &url, int timeoutMs, const QString &user,
                 const QString &password, QObject *context, HttpGetCallback done);
