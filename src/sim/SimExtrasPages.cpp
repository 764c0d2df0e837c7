/*
 * Serves the extra HTTP pages of a simulated camera and records what they change in the object's
 * public fields. takeOver gives each connection's buffered bytes a first look once the head is
 * complete: it claims known paths, answers GET pages through answerGet in one write and close, and
 * streams firmware uploads through readUpload. listen runs a standalone server for cameras without
 * their own; it buffers each connection, asks takeOver first, then the fallback handlers in order,
 * then answers 404. Every connection it accepts is aborted after five seconds.
 */
#include "sim/SimExtrasPages.h"

#include "model/CameraText.h"
#include "model/MacText.h"
#include "sim/SimCamera.h"
#include "sim/SimWebServer.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {

// Builds one script-style line: var("uid", "X") gives var uid="X"; followed by CRLF, with the
// value passed through encodeCameraText.
QByteArray var(const char *key, const QString &value)
{
    return "var " + QByteArray(key) + "=\"" + encodeCameraText(value) + "\";\r\n";
}

struct Head {
    QByteArray method, target, path;
    QString user, password;
    qint64 contentLength = -1;
};

// Splits on '\n' and trims each line, so CRLF endings work. Header names are matched on a
// lowercased copy, while values come from the original line. contentLength stays -1 when the
// header is absent or not a number.
Head parseHead(const QByteArray &head)
{
    Head h;
    const QList<QByteArray> lines = head.split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    h.method = first.value(0);
    h.target = first.value(1);
    const qsizetype q = h.target.indexOf('?');
    h.path = q < 0 ? h.target : h.target.left(q);
    for (const QByteArray &raw : lines) {
        const QByteArray line = raw.trimmed();
        const QByteArray lower = line.toLower();
        if (lower.startsWith("authorization: basic ")) {
            // 21 is the length of "authorization: basic ". With no colon, the whole decoded text
            // is the user and the password stays null.
            const QByteArray pair = QByteArray::fromBase64(line.mid(21).trimmed());
            const qsizetype colon = pair.indexOf(':');
            h.user = decodeCameraText(pair.left(colon < 0 ? pair.size() : colon));
            h.password = colon < 0 ? QString() : decodeCameraText(pair.mid(colon + 1));
        } else if (lower.startsWith("content-length:")) {
            bool ok = false;
            // 15 is the length of "content-length:".
            const qint64 n = line.mid(15).trimmed().toLongLong(&ok);
            h.contentLength = ok ? n : -1;
        }
    }
    return h;
}

// Returns the first item whose key matches exactly; a key without '=' gives an empty value. The
// value is percent-decoded, then passed through decodeCameraText.
QString queryValue(const QByteArray &target, const char *key)
{
    const qsizetype q = target.indexOf('?');
    if (q < 0)
        return {};
    for (const QByteArray &item : target.mid(q + 1).split('&')) {
        const qsizetype eq = item.indexOf('=');
        if (item.left(eq < 0 ? item.size() : eq) == key)
            return decodeCameraText(QByteArray::fromPercentEncoding(eq < 0 ? QByteArray() : item.mid(eq + 1)));
    }
    return {};
}

// Only these cmd values on param.cgi are claimed by takeOver; other param.cgi commands stay with
// the camera's own server.
const QList<QByteArray> kParamCommands = {"getp2pattr", "gettp2pattr", "setp2pattr", "getobjattr", "getsensorattr",
                                           "setinfrared", "setplaymode"};

} // namespace

SimExtrasPages::SimExtrasPages(const TDevInfo &info, LoginCheck check, Log log, QObject *parent)
    : QObject(parent), m_check(std::move(check)), m_log(std::move(log))
{
    // Seeds the state from the device record; forCamera may replace p2pUid afterwards.
    p2pUid = info.Uid;
    version = info.szVersion;
    deviceId = info.DeviceID;
    wifiMac = info.szWifiMac;
}

SimExtrasPages *SimExtrasPages::forCamera(SimCamera *camera, Log log)
{
    const SimCameraConfig &c = camera->config();
    auto *pages = new SimExtrasPages(
        c.info,
        [camera](const QString &user, const QString &password) {
            // Reads the camera's config on each check, so the login compared is the camera's
            // current one.
            return user == camera->config().user && password == camera->config().password;
        },
        std::move(log), camera);
    const QJsonObject &x = c.extra;
    // The order is the extra p2p_uid, then the record's Uid, then this generated value. For
    // example, a 12-character normalized MAC gives 3+12+5, exactly 20 characters.
    const QString generated = (QStringLiteral("SIM") + NormalizeMac(c.info.szMac) + QStringLiteral("ABCDE")).left(20);
    pages->p2pUid = x.value(QLatin1String("p2p_uid")).toString(c.info.Uid.isEmpty() ? generated : c.info.Uid);
    pages->objUid = x.value(QLatin1String("obj_uid")).toString();
    pages->legacyP2pCommand = x.value(QLatin1String("p2p_legacy")).toBool();
    return pages;
}

bool SimExtrasPages::takeOver(QTcpSocket *socket, const QByteArray &received)
{
    // False without a complete head, so the caller keeps buffering and asks again.
    const qsizetype end = received.indexOf("\r\n\r\n");
    if (end < 0)
        return false;
    const Head h = parseHead(received.left(end));
    const bool upload = h.path == "/upgrade_firmware.cgi";
    const bool page = h.path == "/cgi-bin/hi3510/ptzctrl.cgi" || h.path == "/get_p2p.cgi"
        || h.path == "/gettutkinfo.cgi" || h.path == "/get_status.cgi"
        || (h.path == "/cgi-bin/hi3510/param.cgi" && kParamCommands.contains(queryValue(h.target, "cmd").toLatin1()));
    if (!upload && !page)
        return false;

    // From here on this object reads the connection.
    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
    if (upload) {
        // Bytes after the blank line are the start of the body already received.
        readUpload(socket, received.left(end), received.mid(end + 4), h.contentLength, h.user, h.password);
        return true;
    }
    bool handled = false;
    const QByteArray reply = answerGet(h.target, h.user, h.password, &handled);
    socket->write(reply);
    socket->disconnectFromHost();
    return true;
}

QByteArray SimExtrasPages::answerGet(const QByteArray &target, const QString &headUser, const QString &headPassword,
                                     bool *handled)
{
    *handled = true;
    const qsizetype q = target.indexOf('?');
    const QByteArray path = q < 0 ? target : target.left(q);
    // The plain pages take their login in the query, the CGI in the header.
    const bool queryLogin = !path.startsWith("/cgi-bin/");
    const QString user = queryLogin ? queryValue(target, "user") : headUser;
    const QString password = queryLogin ? queryValue(target, "pwd") : headPassword;

    if (path == "/get_p2p.cgi") {
        m_log(QStringLiteral("web request get_p2p.cgi"));
        return simHttpReply("HTTP/1.1 200 OK", "var P2PUID= \"" + encodeCameraText(p2pUid) + "\";\r\n");
    }
    if (path == "/gettutkinfo.cgi") {
        m_log(QStringLiteral("web request gettutkinfo.cgi (user \"%1\")").arg(user));
        // Without a login the page still tells the UID, as these cameras do.
        if (!user.isEmpty() && !m_check(user, password))
            return simHttpReply("HTTP/1.1 200 OK", "var result=\"Failed\";\r\n");
        return simHttpReply("HTTP/1.1 200 OK", var("uid", p2pUid));
    }
    if (path == "/get_status.cgi") {
        m_log(QStringLiteral("web request get_status.cgi (user \"%1\")").arg(user));
        if (!m_check(user, password))
            return simHttpReply("HTTP/1.1 200 OK", "var result=\"Failed\";\r\n");
        return simHttpReply("HTTP/1.1 200 OK", var("sys_ver", version) + var("deviceid", deviceId) + var("wifimac", wifiMac));
    }
    // Every page below this point needs a correct login; a wrong one gets 401 and changes no
    // state.
    if (!m_check(user, password)) {
        m_log(QStringLiteral("web request %1 refused: wrong login (user %2)").arg(QString::fromLatin1(target), user));
        return simHttpReply("HTTP/1.1 401 Unauthorized", "");
    }
    if (path == "/cgi-bin/hi3510/ptzctrl.cgi") {
        const QString act = queryValue(target, "-act");
        ptzLog.append(act);
        m_log(QStringLiteral("web request ptzctrl: %1").arg(act));
        return simHttpReply("HTTP/1.1 200 OK", "[Succeed]set ok.\r\n");
    }
    const QString cmd = queryValue(target, "cmd");
    m_log(QStringLiteral("web request %1").arg(QString::fromLatin1(target.mid(q + 1))));
    if (cmd == QLatin1String("getp2pattr") || cmd == QLatin1String("gettp2pattr")) {
        // With legacyP2pCommand false only getp2pattr answers; with it true only gettp2pattr does.
        const bool answers = (cmd == QLatin1String("gettp2pattr")) == legacyP2pCommand;
        if (!answers || p2pUid.isEmpty())
            return simHttpReply("HTTP/1.1 200 OK", "[Error]cmd not supported.\r\n");
        return simHttpReply("HTTP/1.1 200 OK", var("p2p_enable", QStringLiteral("1")) + var("p2p_uid", p2pUid));
    }
    if (cmd == QLatin1String("getobjattr")) {
        if (objUid.isEmpty())
            return simHttpReply("HTTP/1.1 404 Not Found", "");
        return simHttpReply("HTTP/1.1 200 OK", var("obj_uid", objUid));
    }
    if (cmd == QLatin1String("getsensorattr"))
        return simHttpReply("HTTP/1.1 200 OK", var("temperature", temperature) + var("humidity", humidity));
    if (cmd == QLatin1String("setp2pattr")) {
        // Replaces the UID even when -p2p_uid is absent, which leaves it empty. The server list
        // always holds four entries, empty for the ones not given.
        p2pUid = queryValue(target, "-p2p_uid");
        p2pServers.clear();
        for (const char *k : {"-p2p_server1", "-p2p_server2", "-p2p_server3", "-p2p_server4"})
            p2pServers.append(queryValue(target, k));
        m_log(QStringLiteral("setp2pattr: uid \"%1\", servers %2").arg(p2pUid, p2pServers.join(QLatin1Char(','))));
        return simHttpReply("HTTP/1.1 200 OK", "[Succeed]set ok.\r\n");
    }
    if (cmd == QLatin1String("setinfrared")) {
        const QString mode = queryValue(target, "-infraredstat");
        // Only these three values are accepted; any other leaves infrared unchanged.
        if (mode != QLatin1String("auto") && mode != QLatin1String("open") && mode != QLatin1String("close"))
            return simHttpReply("HTTP/1.1 200 OK", "[Error]bad -infraredstat.\r\n");
        infrared = mode;
        return simHttpReply("HTTP/1.1 200 OK", "[Succeed]set ok.\r\n");
    }
    if (cmd == QLatin1String("setplaymode")) {
        // For example, -mode=1&-fileindex=3 stores "1/3".
        playMode = queryValue(target, "-mode") + QLatin1Char('/') + queryValue(target, "-fileindex");
        return simHttpReply("HTTP/1.1 200 OK", "[Succeed]set ok.\r\n");
    }
    *handled = false;
    return simHttpReply("HTTP/1.1 200 OK", "[Error]cmd not supported.\r\n");
}

void SimExtrasPages::readUpload(QTcpSocket *socket, QByteArray head, QByteArray body, qint64 length,
                                const QString &user, const QString &password)
{
    // A missing Content-Length (-1) or one above 80 MiB is refused with 413 before any body is
    // read.
    if (length < 0 || length > kMaxUploadBytes) {
        m_log(QStringLiteral("firmware upload refused: content length %1").arg(length));
        socket->write(simHttpReply("HTTP/1.1 413 Payload Too Large", ""));
        socket->disconnectFromHost();
        return;
    }
    // Element 1 of the request line is the target; this user only appears in the log.
    const QString queryUser = queryValue(head.split(' ').value(1), "user");
    // Only the body's start and end are kept: the boundary is checked, the
    // bytes between only counted.
    auto state = std::make_shared<QByteArray>();
    auto tail = std::make_shared<QByteArray>();
    auto count = std::make_shared<qint64>(0);
    auto take = [state, tail, count](const QByteArray &bytes) {
        if (state->size() < 512)
            *state += bytes.left(512 - state->size());
        *tail = (*tail + bytes).right(256);
        *count += bytes.size();
    };
    take(body);
    auto finish = [this, socket, state, tail, count, length, user, password, queryUser]() {
        // Takes the text after the first two bytes up to the first CRLF; for example, "--abc\r\n"
        // gives "abc". A line with nothing after those two bytes gives no boundary.
        const QByteArray boundary = [&]() {
            const qsizetype eol = state->indexOf("\r\n");
            return eol > 2 ? state->mid(2, eol - 2) : QByteArray();
        }();
        // For boundary "abc", the body must end with "\r\n--abc--\r\n".
        const bool closed = !boundary.isEmpty() && tail->endsWith("\r\n--" + boundary + "--\r\n");
        QByteArray reply;
        // The login is checked only after the whole body has been counted, so a refused upload is
        // still drained before it gets 401.
        if (!m_check(user, password)) {
            reply = simHttpReply("HTTP/1.1 401 Unauthorized", "");
        } else if (*count != length || !closed) {
            reply = simHttpReply("HTTP/1.1 400 Bad Request", "upload incomplete\r\n");
        } else {
            // Only a complete, authorized upload updates lastUploadBytes.
            lastUploadBytes = *count;
            reply = simHttpReply("HTTP/1.1 200 OK", "Update-OK\r\n");
        }
        m_log(QStringLiteral("firmware upload (user \"%1\"): %2 of %3 bytes, closing delimiter %4: %5")
                  .arg(queryUser)
                  .arg(*count)
                  .arg(length)
                  .arg(closed ? QStringLiteral("seen") : QStringLiteral("missing"),
                       QString::fromLatin1(reply.left(reply.indexOf('\r')))));
        socket->write(reply);
        socket->disconnectFromHost();
    };
    // The whole body arrived together with the head.
    if (*count >= length) {
        finish();
        return;
    }
    connect(socket, &QTcpSocket::readyRead, this, [socket, take, count, length, finish]() {
        // After finish, any further bytes are read and discarded.
        if (*count >= length) {
            socket->readAll();
            return;
        }
        take(socket->readAll());
        if (*count >= length)
            finish();
    });
}

bool SimExtrasPages::listen(const QHostAddress &address, quint16 port)
{
    auto *server = new QTcpServer(this);
    // Port 0 is refused instead of letting the system pick one; on failure the server is deleted.
    if (port == 0 || !server->listen(address, port)) {
        m_log(QStringLiteral("web pages: cannot listen on port %1 (%2)").arg(port).arg(server->errorString()));
        delete server;
        return false;
    }
    connect(server, &QTcpServer::newConnection, this, [this, server]() {
        while (QTcpSocket *socket = server->nextPendingConnection()) {
            socket->setParent(this);
            auto buffer = std::make_shared<QByteArray>();
            // The timer is parented to the socket, so it goes away with it; otherwise it aborts
            // the connection five seconds after it was accepted, whatever state it is in.
            QTimer::singleShot(5000, socket, [socket]() { socket->abort(); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
                *buffer += socket->readAll();
                if (takeOver(socket, *buffer))
                    return;
                // Gives up buffering once the head is complete or the buffer passes 16 KiB without
                // one.
                if (buffer->contains("\r\n\r\n") || buffer->size() > 16 * 1024) {
                    QObject::disconnect(socket, &QTcpSocket::readyRead, nullptr, nullptr);
                    const QByteArray head = buffer->left(buffer->indexOf("\r\n\r\n"));
                    for (const SimHttpHandler &h : m_fallbacks) {
                        // The first handler that returns an answer wins, and the body is passed
                        // empty. For a silent answer nothing is written and the socket is left
                        // open for the handler.
                        if (const auto answer = h(parseSimHttpRequest(head, QByteArray()))) {
                            if (!answer->silent) {
                                socket->write(answer->bytes);
                                socket->disconnectFromHost();
                            }
                            return;
                        }
                    }
                    socket->write(simHttpReply("HTTP/1.1 404 Not Found", ""));
                    socket->disconnectFromHost();
                }
            });
        }
    });
    return true;
}
