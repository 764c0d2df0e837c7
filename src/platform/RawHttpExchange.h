// One raw HTTP request written over a fresh TCP connection to a camera, and
// the reply bytes as they came, bounded twice: an overall deadline and a
// byte cap. The reply ends when readHttpReply finds it whole (its
// Content-Length, its last chunk) or when the peer closes; a pause is no
// end, only the deadline is. Never blocks the event loop.
#pragma once

#include "platform/HttpReplyReader.h"

#include <QByteArray>
#include <QString>
#include <functional>

class QObject;

struct RawExchangeLimits {
    int deadlineMs = 8000;       // from the call to the last byte
    qsizetype maxBytes = 256 * 1024;
    bool readReply = true;       // false: close once the request is written
};

struct RawExchangeResult {
    QByteArray reply;   // what arrived, at most maxBytes
    bool connected = false;
    bool sent = false;  // the whole request was handed to the system
    bool capped = false; // the reply reached maxBytes and was cut there
    bool timedOut = false; // the deadline ended the exchange
    HttpReplyRead read;    // the reply as read: whole, cut short or still open when the exchange ended
    QString error;      // why nothing (or not everything) came; empty otherwise
};

using RawExchangeCallback = std::function<void(const RawExchangeResult &)>;

// done runs exactly once on the calling thread, from the event loop, unless
// context is destroyed first, which ends the exchange without a call.
void rawHttpExchange(const QString &host, quint16 port, const QByteArray &request, const RawExchangeLimits &limits,
                     QObject *context, RawExchangeCallback done);

// True when reply holds a whole HTTP answer while the connection is still
// open: its head and then its Content-Length body or its last chunk.
bool rawHttpReplyComplete(const QByteArray &reply);
