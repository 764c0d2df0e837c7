// One raw HTTP request written over a fresh TCP connection to a camera, and
// the reply bytes as they came, bounded three ways: an overall deadline, a
// byte cap and a pause limit once the reply has started. Cameras often keep
// the connection open after answering, so a reply also counts as complete
// when its head and Content-Length body are in. Never blocks the event loop.
#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

struct RawExchangeLimits {
    int deadlineMs = 8000;       // from the call to the last byte
    int pauseMs = 1500;          // silence after the first reply byte that ends the reply
    qsizetype maxBytes = 256 * 1024;
    bool readReply = true;       // false: close once the request is written
};

struct RawExchangeResult {
    QByteArray reply;   // what arrived, at most maxBytes
    bool connected = false;
    bool sent = false;  // the whole request was handed to the system
    bool capped = false; // the reply reached maxBytes and was cut there
    bool timedOut = false; // the deadline ended the exchange
    QString error;      // why nothing (or not everything) came; empty otherwise
};

using RawExchangeCallback = std::function<void(const RawExchangeResult &)>;

// done runs exactly once on the calling thread, from the event loop, unless
// context is destroyed first, which ends the exchange without a call.
void rawHttpExchange(const QString &host, quint16 port, const QByteArray &request, const RawExchangeLimits &limits,
                     QObject *context, RawExchangeCallback done);

// True when reply holds a whole HTTP head and, if the head names a
// Content-Length, that many body bytes.
bool rawHttpReplyComplete(const QByteArray &reply);
