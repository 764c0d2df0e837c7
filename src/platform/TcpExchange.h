// One request over a fresh TCP connection to a camera, then a fixed number
// of reply lines, without ever blocking the event loop: connecting and each
// line have their own time limit, and the whole exchange has a deadline. As with the cameras' own tools, failures
// do not raise anything: a connection that fails or closes early simply
// gives empty lines.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

class QObject;

struct TcpTimeouts {
    int connectMs = 8000; // name lookup and connection
    int lineMs = 8000;    // each reply line, counted from the previous one
    // The whole exchange, from the start to the last line; 0 means
    // connectMs + lineMs. A peer that drips its lines cannot stretch it.
    int totalMs = 0;
    int total() const { return totalMs > 0 ? totalMs : connectMs + lineMs; }
};

struct TcpExchangeResult {
    QStringList lines; // exactly linesToRead entries, empty where none came
    bool connected = false;
    bool sent = false; // the whole request was handed to the system
    QString error;     // why the exchange ended early; empty otherwise
    bool timedOut = false; // a time limit ended it
    bool capped = false;   // the answer went past the byte cap and was cut
};

using TcpLinesCallback = std::function<void(const QStringList &lines)>;
using TcpExchangeCallback = std::function<void(const TcpExchangeResult &result)>;

// Connects to host:port, sends requestText as it is, reads linesToRead lines
// (each up to LF, a CR before it removed, decoded as camera text) and closes
// the connection. With linesToRead 0 it closes once the request is written.
// done runs exactly once on the calling thread, unless context is destroyed
// first, which ends the exchange without a call.
void tcpExchange(const QString &host, quint16 port, const QByteArray &requestText, int linesToRead,
                 const TcpTimeouts &timeouts, QObject *context, TcpLinesCallback done);

// The same with what happened to the connection, for callers that report it.
void tcpExchangeDetailed(const QString &host, quint16 port, const QByteArray &requestText, int linesToRead,
                         const TcpTimeouts &timeouts, QObject *context, TcpExchangeCallback done);
