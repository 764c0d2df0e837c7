// A small web server for simulated cameras: one request per connection,
// its head and its Content-Length body read within limits, handed to a
// chain of handlers; the first that answers wins, else 404.
#pragma once

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QTcpServer;
class QTcpSocket;

struct SimHttpRequest {
    QByteArray method;
    QByteArray target;  // path and query as sent
    QByteArray path;
    QList<std::pair<QString, QString>> query; // decoded name=value pairs, in order
    QString user, password;                   // from "Authorization: Basic", if any
    QByteArray body;

    // The first value of name in the query, or in a form body.
    std::optional<QString> value(const QString &name) const;
    QList<std::pair<QString, QString>> form() const; // the body as name=value pairs
};

// Parses a request head (up to, not including, the empty line) and body.
SimHttpRequest parseSimHttpRequest(const QByteArray &head, const QByteArray &body);

// A whole HTTP reply with Content-Length and "Connection: close".
QByteArray simHttpReply(const QByteArray &statusLine, const QByteArray &body,
                        const QByteArray &extraHeaders = QByteArray());

// A server of parent's listening on address:port; nothing (after a log
// line) when port is 0 or cannot be had.
QTcpServer *listenForSim(QObject *parent, const QHostAddress &address, quint16 port,
                         const std::function<void(const QString &)> &log);

// What a handler returns: the reply bytes, or (silent) no reply at all, so
// the connection stays open until the client gives up.
struct SimHttpAnswer {
    QByteArray bytes;
    bool silent = false;
};

using SimHttpHandler = std::function<std::optional<SimHttpAnswer>(const SimHttpRequest &)>;

class SimWebServer final : public QObject {
public:
    using Log = std::function<void(const QString &)>;
    SimWebServer(Log log, QObject *parent);

    bool listen(const QHostAddress &address, quint16 port);
    quint16 port() const;
    void addHandler(SimHttpHandler handler) { m_handlers.append(std::move(handler)); }

    // Runs the handlers on a request; nullopt when none answers.
    std::optional<SimHttpAnswer> handle(const SimHttpRequest &request) const;

private:
    void onConnection();

    Log m_log;
    QTcpServer *m_server = nullptr;
    QList<SimHttpHandler> m_handlers;
};
