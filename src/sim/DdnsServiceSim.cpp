/*
 * Answers a DDNS service's HTTP GET queries from an in-memory table of accounts. The table comes
 * from accountsFromJson or accountsForCameras and is handed in through setAccounts. listen opens
 * the TCP server, and onConnection buffers each client's bytes until the blank line that ends the
 * head. It then takes the request target from the request line and passes it to answer, which
 * picks a reply by URL path and looks the account up with find. An empty answer goes out as a 404
 * and any other answer as a 200 with that text as body; the connection is closed after that one
 * reply.
 */
#include "sim/DdnsServiceSim.h"

#include "sim/SimCamera.h"
#include "sim/SimWebServer.h"

#include <QJsonObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUrlQuery>
#include <memory>

namespace {

// Limit on bytes buffered while no blank line has arrived; a client that sends more than 16 KiB of
// head without ending it is aborted instead of growing its buffer further.
constexpr qsizetype kMaxHead = 16 * 1024;
// A connection still open 5000 ms after it was accepted is aborted; the timer is parented to the
// socket, so it goes away with a socket already deleted.
constexpr int kClientTimeoutMs = 5000;

} // namespace

DdnsServiceSim::DdnsServiceSim(Log log, QObject *parent) : QObject(parent), m_log(std::move(log)) {}

// Objects with a missing or empty "id" are dropped, and missing flags read as false. An object
// with only "id" and "password" therefore gives an account that is offline, not expired and not
// disabled.
QList<SimDdnsAccount> DdnsServiceSim::accountsFromJson(const QJsonArray &array)
{
    QList<SimDdnsAccount> out;
    for (const QJsonValue &v : array) {
        const QJsonObject o = v.toObject();
        SimDdnsAccount a;
        a.id = o.value(QLatin1String("id")).toString();
        a.password = o.value(QLatin1String("password")).toString();
        a.online = o.value(QLatin1String("online")).toBool();
        a.expired = o.value(QLatin1String("expired")).toBool();
        a.disabled = o.value(QLatin1String("disabled")).toBool();
        if (!a.id.isEmpty())
            out.append(a);
    }
    return out;
}

// Accounts follow the camera order and skip cameras with an empty DDNS user; the two fixed demo
// accounts always come last.
QList<SimDdnsAccount> DdnsServiceSim::accountsForCameras(const QList<SimCamera *> &cameras)
{
    QList<SimDdnsAccount> out;
    for (const SimCamera *c : cameras) {
        const TDevInfo &info = c->info();
        if (info.szDDnsUser.isEmpty())
            continue;
        SimDdnsAccount a;
        a.id = info.szDDnsUser;
        a.password = info.szDDnsPwd;
        a.online = c->config().extra.value(QLatin1String("ddns_online")).toBool(true);
        out.append(a);
    }
    // The brace list follows the member order id, password, online, expired, disabled, so this
    // account is offline and expired, and the next one is offline and disabled.
    out.append({QStringLiteral("expired01"), QStringLiteral("expired"), false, true, false});
    out.append({QStringLiteral("disabled01"), QStringLiteral("disabled"), false, false, true});
    return out;
}

bool DdnsServiceSim::listen(const QHostAddress &address, quint16 port)
{
    // Calling listen again drops the previous server. On failure m_server is left null, so port()
    // returns 0 and errorString() holds the reason.
    delete m_server;
    m_server = new QTcpServer(this);
    connect(m_server, &QTcpServer::newConnection, this, &DdnsServiceSim::onConnection);
    if (!m_server->listen(address, port)) {
        m_error = m_server->errorString();
        delete m_server;
        m_server = nullptr;
        return false;
    }
    return true;
}

quint16 DdnsServiceSim::port() const
{
    return m_server ? m_server->serverPort() : 0;
}

// Linear search in which the first account with a matching id wins. The pointer goes into
// m_accounts and no longer holds after setAccounts replaces the table.
SimDdnsAccount *DdnsServiceSim::find(const QString &id)
{
    for (SimDdnsAccount &a : m_accounts)
        if (a.id == id)
            return &a;
    return nullptr;
}

QByteArray DdnsServiceSim::answer(const QByteArray &target)
{
    // An origin-form target such as "/api/getremote.aspx?id=x" gets a dummy scheme and host so
    // that QUrl parses its path and query. An absolute proxy-form target is parsed as is, and only
    // its path is compared afterwards, so any host name works.
    const QUrl url = QUrl::fromEncoded(target.startsWith('/') ? "http://service" + target : target);
    const QUrlQuery query(url);
    const auto value = [&query](const char *key) {
        return query.queryItemValue(QLatin1String(key), QUrl::FullyDecoded);
    };
    const QString path = url.path();
    QByteArray out;
    // The order of the checks decides which error is reported: unknown id, then expired, then
    // disabled, then password. A stored empty password also accepts a single blank, so userpwd=" "
    // against "" gives "Update-OK".
    if (path == QLatin1String("/api/userip.aspx")) {
        const QString id = value("username");
        SimDdnsAccount *a = find(id);
        if (!a)
            out = "ERRIDS_SERVER_NOID";
        else if (a->expired)
            out = "ERRIDS_SERVER_OVER";
        else if (a->disabled)
            out = "ERRIDS_SERVER_ERR_IDDISABLE";
        else if (a->password != value("userpwd") && !(a->password.isEmpty() && value("userpwd") == QLatin1String(" ")))
            out = "ERRIDS_SERVER_NOAUTH";
        else
            out = "Update-OK";
        m_log(QStringLiteral("ddns: registration of \"%1\" from %2: %3")
                  .arg(id, value("lanip"), QString::fromLatin1(out)));
    } else if (path == QLatin1String("/api/getremote.aspx")) {
        const QString id = value("id");
        const SimDdnsAccount *a = find(id);
        // This check needs only the id and reads the online flag; no password is compared.
        out = !a ? "0IDS_SERVER_NOID" : a->online ? "1" : "0IDS_SERVER_OFFLINE";
        m_log(QStringLiteral("ddns: online check of \"%1\": %2").arg(id, QString::fromLatin1(out)));
    } else if (path == QLatin1String("/api/checkauth.aspx")) {
        const QString id = value("id");
        const SimDdnsAccount *a = find(id);
        // This check compares "pwd" exactly, with no blank exception, and does not look at the
        // expired or disabled flags.
        out = !a ? "0ERRIDS_SERVER_NOID" : a->password != value("pwd") ? "0ERRIDS_SERVER_NOAUTH" : "1";
        m_log(QStringLiteral("ddns: account check of \"%1\": %2").arg(id, QString::fromLatin1(out)));
    }
    // Unknown paths return an empty answer, which onConnection sends as a 404.
    return out;
}

void DdnsServiceSim::onConnection()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *socket = m_server->nextPendingConnection()) {
        // Reparenting to the service means that deleting m_server in a later listen does not take
        // open client sockets with it.
        socket->setParent(this);
        // Each connection has its own buffer, shared by the readyRead handler across calls.
        auto buffer = std::make_shared<QByteArray>();
        QTimer::singleShot(kClientTimeoutMs, socket, [socket]() { socket->abort(); });
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket, buffer]() {
            *buffer += socket->readAll();
            // Only the head is used; any request body is never read.
            const qsizetype end = buffer->indexOf("\r\n\r\n");
            if (end < 0) {
                if (buffer->size() > kMaxHead)
                    socket->abort();
                return;
            }
            // "GET /api/x?id=1 HTTP/1.1" splits on single blanks into method, target and version;
            // a missing part reads as an empty array through value().
            const QList<QByteArray> requestLine = buffer->left(buffer->indexOf("\r\n")).split(' ');
            buffer->clear();
            // Any method other than GET gets an empty body and so a 404.
            const QByteArray body = requestLine.value(0) == "GET" ? answer(requestLine.value(1)) : QByteArray();
            socket->write(body.isEmpty() ? simHttpReply("HTTP/1.1 404 Not Found", "") : simHttpReply("HTTP/1.1 200 OK", body));
            // One request per connection; the disconnected signal then schedules the socket's
            // deletion.
            socket->disconnectFromHost();
        });
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    }
}
