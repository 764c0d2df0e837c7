/*
 * Serves the HTTP interface of a Vornir camera, reading only the request head and never waiting
 * for a body. onConnection buffers bytes up to the blank line. It then offers the whole buffer to
 * m_extraPages, if set, and otherwise passes the head to onRequest. onRequest parses the query and
 * the Basic login itself and tries the fallback handlers for other commands. It answers param.cgi
 * getsysinfo and setsysinfo from m_devId, which a set changes and a later get returns.
 */
#include "sim/VornirHttp.h"

#include "model/CameraText.h"
#include "sim/SimExtrasPages.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// Only the head is limited, since no body is ever read.
constexpr qsizetype kMaxHead = 16 * 1024;
constexpr int kClientTimeoutMs = 5000;

} // namespace

VornirHttp::VornirHttp(const QHostAddress &address, LoginCheck check, Log log, QObject *parent)
    : QObject(parent), m_address(address), m_check(std::move(check)), m_log(std::move(log))
{
}

quint16 VornirHttp::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

bool VornirHttp::listen(quint16 port)
{
    delete m_server;
    m_server = listenForSim(this, m_address, port, m_log);
    if (!m_server)
        return false;
    connect(m_server, &QTcpServer::newConnection, this, &VornirHttp::onConnection);
    return true;
}

void VornirHttp::onConnection()
{
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        socket->setParent(this);
        // One request per connection; its head is read up to the blank line.
        auto buffer = std::make_shared<QByteArray>();
        auto answered = std::make_shared<bool>(false);
        QTimer::singleShot(kClientTimeoutMs, socket, [socket]() { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer, answered]() {
            const QByteArray data = socket->readAll();
            if (*answered)
                return;
            *buffer += data;
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end >= 0) {
                *answered = true;
                // takeOver gets the whole buffer, including any bytes past the blank line, and a
                // true result leaves the reply to it.
                if (m_extraPages && m_extraPages->takeOver(socket, *buffer)) return;
                onRequest(socket, buffer->left(end));
            } else if (buffer->size() > kMaxHead) {
                socket->abort();
            }
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}

void VornirHttp::onRequest(QTcpSocket *socket, const QByteArray &head)
{
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
    const QByteArray target = requestLine.value(1);
    QString user, password;
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        if (line.toLower().startsWith("authorization: basic ")) {
            const QByteArray pair = QByteArray::fromBase64(line.mid(21).trimmed());
            const qsizetype colon = pair.indexOf(':');
            // The Basic credentials are read as UTF-8 here, whereas parseSimHttpRequest uses
            // decodeCameraText.
            user = QString::fromUtf8(pair.left(colon < 0 ? pair.size() : colon));
            password = colon < 0 ? QString() : QString::fromUtf8(pair.mid(colon + 1));
        }
    }

    const qsizetype q = target.indexOf('?');
    const QByteArray path = target.left(q < 0 ? target.size() : q);
    QString cmd, devId;
    bool hasDevId = false;
    // Without a '?', the query is empty and matches nothing. Keys are compared undecoded and only
    // values are percent-decoded. A repeated cmd keeps its last value.
    for (const QByteArray &item : target.mid(q < 0 ? target.size() : q + 1).split('&')) {
        const qsizetype eq = item.indexOf('=');
        const QByteArray k = item.left(eq < 0 ? item.size() : eq);
        const QString v = decodeCameraText(QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : item.mid(eq + 1)));
        if (k == "cmd")
            cmd = v;
        else if (k == "-devid") {
            devId = v;
            hasDevId = true;
        }
    }

    QByteArray reply;
    // setsysinfo and getsysinfo never reach the fallbacks. Other commands are offered to them with
    // the head reparsed and an empty body, and the first answer wins.
    if (cmd != QLatin1String("setsysinfo") && cmd != QLatin1String("getsysinfo")) {
        for (const SimHttpHandler &h : m_fallbacks) {
            if (const auto answer = h(parseSimHttpRequest(head, QByteArray()))) {
                if (answer->silent)
                    return;
                socket->write(answer->bytes);
                socket->disconnectFromHost();
                return;
            }
        }
    }
    // The method and path are checked before the login, so a wrong path gets 404 even without
    // credentials.
    if (requestLine.value(0) != "GET" || path != "/cgi-bin/hi3510/param.cgi") {
        reply = simHttpReply("HTTP/1.1 404 Not Found", "");
    } else if (!m_check(user, password)) {
        m_log(QStringLiteral("web request %1 refused: wrong login (user %2)").arg(cmd, user));
        reply = simHttpReply("HTTP/1.1 401 Unauthorized", "");
    } else if (cmd == QLatin1String("setsysinfo") && hasDevId) {
        m_devId = devId;
        m_log(QStringLiteral("web request setsysinfo: devid \"%1\"").arg(devId));
        reply = simHttpReply("HTTP/1.1 200 OK", "[Succeed]set ok.\r\n");
    } else if (cmd == QLatin1String("getsysinfo")) {
        m_log(QStringLiteral("web request getsysinfo"));
        reply = simHttpReply("HTTP/1.1 200 OK", "var devid=\"" + encodeCameraText(m_devId) + "\";\r\n");
    } else {
        m_log(QStringLiteral("web request %1: not simulated").arg(cmd));
        reply = simHttpReply("HTTP/1.1 200 OK", "[Error]cmd not supported.\r\n");
    }
    socket->write(reply);
    socket->disconnectFromHost();
}
