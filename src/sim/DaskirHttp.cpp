/*
 * Serves the web side of a simulated Daskir camera. listen() adds one QTcpServer per port, and
 * onNewConnection() wires each accepted socket to onReadyRead() and to an idle timer.
 * onReadyRead() gathers the request head in a socket property until a blank line ends it, then
 * either lets the extra pages take the socket or parses the head and answers once through reply().
 * reply() marks the socket answered, writes a response that closes the connection and disconnects;
 * any bytes that come later are read and dropped.
 */
#include "sim/DaskirHttp.h"
#include "sim/SimExtrasPages.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// Codes not listed still get a word, so the status line always has its three parts.
const char *reasonPhrase(int status)
{
    switch (status) {
    case 200: return "OK";
    case 400: return "Bad Request";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    default: return "Status";
    }
}

// Where the request head ends (after its blank line), or -1.
qsizetype headEnd(const QByteArray &buffer)
{
    // A CRLF blank line is looked for first, a bare LF one only when none is found; "GET /
    // HTTP/1.0\r\n\r\n" finds CRLFCRLF at 14 and gives 18.
    const qsizetype crlf = buffer.indexOf("\r\n\r\n");
    if (crlf >= 0)
        return crlf + 4;
    const qsizetype lf = buffer.indexOf("\n\n");
    return lf >= 0 ? lf + 2 : -1;
}

} // namespace

QByteArray daskir::buildHttpResponse(const HttpAnswer &answer)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(answer.status) + ' ' + reasonPhrase(answer.status) + "\r\n";
    out += "Content-Type: text/plain\r\n";
    out += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\n";
    out += "Connection: close\r\n\r\n";
    out += answer.body;
    return out;
}

DaskirHttpServer::DaskirHttpServer(Handler handler, QObject *parent)
    : QObject(parent), m_handler(std::move(handler))
{
}

bool DaskirHttpServer::listen(const QHostAddress &address, quint16 port)
{
    auto *server = new QTcpServer(this);
    // The failed server is deleted at once and its reason kept for errorString(); servers already
    // listening go on serving.
    if (!server->listen(address, port)) {
        m_error = server->errorString();
        delete server;
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, [this, server]() { onNewConnection(server); });
    m_servers.append(server);
    return true;
}

bool DaskirHttpServer::isListening(quint16 port) const
{
    for (const QTcpServer *s : m_servers)
        if (s->serverPort() == port)
            return true;
    return false;
}

void DaskirHttpServer::onNewConnection(QTcpServer *server)
{
    while (QTcpSocket *socket = server->nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onReadyRead(socket); });
        // The limit counts from the connection, not from the last byte, and the timer dies with
        // the socket if the socket is deleted on disconnect first.
        QTimer::singleShot(kIdleMs, socket, [socket]() { socket->abort(); socket->deleteLater(); });
    }
}

void DaskirHttpServer::onReadyRead(QTcpSocket *socket)
{
    if (socket->property("answered").toBool()) {
        socket->readAll();
        return;
    }
    // A partial head survives between readyRead signals in the "head" property of the socket
    // itself, so no map of sockets is needed.
    QByteArray buffer = socket->property("head").toByteArray() + socket->readAll();
    const qsizetype end = headEnd(buffer);
    if (end < 0) {
        // The size is checked only while no head end has been seen; 16 KiB or less waits for more
        // bytes, anything larger is answered 431.
        if (buffer.size() > kMaxHeadBytes)
            reply(socket, {431, "request head too large\r\n"});
        else
            socket->setProperty("head", buffer);
        return;
    }
    // The extra pages get the whole buffer, body bytes included; marking the socket answered makes
    // later reads drain instead of parse.
    if (m_extraPages && m_extraPages->takeOver(socket, buffer)) { socket->setProperty("answered", true); return; }
    // Only the bytes up to the head end are parsed; a head that does not parse is answered 400
    // without reaching the handler.
    const auto request = daskir::parseRequestHead(QByteArrayView(buffer).first(end));
    reply(socket, request ? m_handler(*request) : daskir::HttpAnswer{400, "bad request\r\n"});
}

void DaskirHttpServer::reply(QTcpSocket *socket, const daskir::HttpAnswer &answer)
{
    socket->setProperty("answered", true);
    // The stored partial head is dropped once an answer goes out.
    socket->setProperty("head", QVariant());
    socket->write(daskir::buildHttpResponse(answer));
    socket->disconnectFromHost();
}
