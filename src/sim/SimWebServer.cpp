/*
 * Implements a small HTTP server that takes one request per connection for simulated cameras.
 * onConnection buffers each socket's bytes until the head and its Content-Length body have
 * arrived. parseSimHttpRequest then turns them into a SimHttpRequest, decoding names and values
 * through decodeCameraText. handle runs the handlers in the order they were added, and the first
 * answer, or a 404, is written before the socket closes. listenForSim is the shared listen step
 * that other servers also use.
 */
#include "sim/SimWebServer.h"

#include "model/CameraText.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// The limit caps both a head still missing its blank line and the declared body length.
constexpr qsizetype kMaxRequest = 64 * 1024;
constexpr int kClientTimeoutMs = 10000;

// For example, "a=1&&b+c=%41&d" gives (a,1), (b c,A) and (d,""). Empty items are skipped, and a
// name without '=' gets an empty value. '+' is replaced before percent-decoding, so an encoded %2B
// stays a literal plus.
QList<std::pair<QString, QString>> pairs(const QByteArray &text)
{
    QList<std::pair<QString, QString>> out;
    if (text.isEmpty())
        return out;
    for (const QByteArray &item : text.split('&')) {
        if (item.isEmpty())
            continue;
        const qsizetype eq = item.indexOf('=');
        QByteArray name = item.left(eq < 0 ? item.size() : eq);
        QByteArray value = eq < 0 ? QByteArray() : item.mid(eq + 1);
        name.replace('+', ' ');
        value.replace('+', ' ');
        out.append({decodeCameraText(QByteArray::fromPercentEncoding(name)),
                    decodeCameraText(QByteArray::fromPercentEncoding(value))});
    }
    return out;
}

} // namespace

std::optional<QString> SimHttpRequest::value(const QString &name) const
{
    // When both carry the same name, the query value wins over the form body.
    for (const auto &[k, v] : query)
        if (k == name)
            return v;
    for (const auto &[k, v] : form())
        if (k == name)
            return v;
    return std::nullopt;
}

QList<std::pair<QString, QString>> SimHttpRequest::form() const
{
    // The body is reparsed on every call. Only POST bodies count as a form.
    return method == "POST" ? pairs(body.trimmed()) : QList<std::pair<QString, QString>>{};
}

SimHttpRequest parseSimHttpRequest(const QByteArray &head, const QByteArray &body)
{
    SimHttpRequest r;
    const QList<QByteArray> lines = head.split('\n');
    // The request line is split on single spaces, and value() turns missing parts into empty
    // arrays.
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    r.method = requestLine.value(0);
    r.target = requestLine.value(1);
    const qsizetype q = r.target.indexOf('?');
    r.path = r.target.left(q < 0 ? r.target.size() : q);
    if (q >= 0)
        r.query = pairs(r.target.mid(q + 1));
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        // The header name matches without regard to case, and the last Basic header wins. mid(21)
        // skips the 21 characters of "authorization: basic ".
        if (line.toLower().startsWith("authorization: basic ")) {
            const QByteArray pair = QByteArray::fromBase64(line.mid(21).trimmed());
            const qsizetype colon = pair.indexOf(':');
            r.user = decodeCameraText(pair.left(colon < 0 ? pair.size() : colon));
            r.password = colon < 0 ? QString() : decodeCameraText(pair.mid(colon + 1));
        }
    }
    r.body = body;
    return r;
}

QByteArray simHttpReply(const QByteArray &statusLine, const QByteArray &body, const QByteArray &extraHeaders)
{
    return statusLine + "\r\nContent-Type: text/plain\r\n" + extraHeaders + "Content-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

SimWebServer::SimWebServer(Log log, QObject *parent) : QObject(parent), m_log(std::move(log)) {}

QTcpServer *listenForSim(QObject *parent, const QHostAddress &address, quint16 port,
                         const std::function<void(const QString &)> &log)
{
    auto *server = new QTcpServer(parent);
    // Port 0 is refused here rather than handed to the system to choose a free port.
    if (port != 0 && server->listen(address, port))
        return server;
    if (log)
        log(QStringLiteral("web server: cannot listen on %1:%2 (%3)")
                .arg(address.toString())
                .arg(port)
                .arg(server->errorString()));
    delete server;
    return nullptr;
}

bool SimWebServer::listen(const QHostAddress &address, quint16 port)
{
    // The old server goes first, so a failed relisten leaves no server and port() returns 0.
    delete m_server;
    m_server = listenForSim(this, address, port, m_log);
    if (!m_server)
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &SimWebServer::onConnection);
    return true;
}

quint16 SimWebServer::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

std::optional<SimHttpAnswer> SimWebServer::handle(const SimHttpRequest &request) const
{
    for (const SimHttpHandler &h : m_handlers)
        if (auto answer = h(request))
            return answer;
    return std::nullopt;
}

void SimWebServer::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        // The timer is tied to the socket, so it aborts any connection still open after 10
        // seconds, including one kept open by a silent answer.
        QTimer::singleShot(kClientTimeoutMs, socket, [socket]() { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, answered]() {
            const QByteArray data = socket->readAll();
            // Data that arrives after the answer is still read, which drains the socket, and then
            // dropped.
            if (*answered)
                return;
            *buffer += data;
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer->size() > kMaxRequest)
                    socket->abort();
                return;
            }
            const QByteArray head = buffer->left(end);
            qsizetype length = 0;
            // The last Content-Length line wins. A value that does not parse counts as 0, which
            // means no body.
            for (const QByteArray &line : head.split('\n'))
                if (line.trimmed().toLower().startsWith("content-length:"))
                    length = line.trimmed().mid(15).trimmed().toLongLong();
            if (length < 0 || length > kMaxRequest) {
                socket->abort();
                return;
            }
            // The reply waits for the whole body. For example, with the blank line at offset 100
            // and a length of 10, the buffer needs at least 114 bytes.
            if (buffer->size() - end - 4 < length)
                return;
            *answered = true;
            const SimHttpRequest request = parseSimHttpRequest(head, buffer->mid(end + 4, length));
            const auto answer = handle(request);
            if (answer && answer->silent)
                return; // keeps the client waiting until it gives up
            socket->write(answer ? answer->bytes : simHttpReply("HTTP/1.1 404 Not Found", ""));
            socket->disconnectFromHost();
        });
        // A socket is deleted once it disconnects, whether after a reply, an abort or a close by
        // the client.
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
