// The web server of a simulated Daskir camera: a small HTTP/1.x responder
// that reads one GET request head per connection, hands its CGI request to
// the camera and writes the answer, then closes the connection.
#pragma once

#include "discovery/daskir/DaskirCgi.h"

#include <QByteArray>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <functional>

class QTcpServer;
class SimExtrasPages;
class QTcpSocket;

namespace daskir {

struct HttpAnswer {
    int status = 200;
    QByteArray body;
};

// A complete HTTP/1.1 response with a plain-text body and "Connection: close".
QByteArray buildHttpResponse(const HttpAnswer &answer);

} // namespace daskir

class DaskirHttpServer final : public QObject {
    Q_OBJECT
public:
    using Handler = std::function<daskir::HttpAnswer(const daskir::CgiRequest &)>;

    // Request heads larger than this are answered 431 and closed.
    static constexpr int kMaxHeadBytes = 16 * 1024;
    // A connection that sends no complete head in this time is closed.
    static constexpr int kIdleMs = 5000;

    DaskirHttpServer(Handler handler, QObject *parent);

    // Listens on one more port; earlier ports keep being served.
    bool listen(const QHostAddress &address, quint16 port);
    bool isListening(quint16 port) const;
    QString errorString() const { return m_error; }
    // Pages served before the camera's own (see SimExtrasPages).
    void setExtraPages(SimExtrasPages *pages) { m_extraPages = pages; }

private:
    void onNewConnection(QTcpServer *server);
    void onReadyRead(QTcpSocket *socket);
    void reply(QTcpSocket *socket, const daskir::HttpAnswer &answer);

    Handler m_handler;
    QList<QTcpServer *> m_servers;
    QString m_error;
    SimExtrasPages *m_extraPages = nullptr;
};
