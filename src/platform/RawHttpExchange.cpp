/*
 * A RawExchangeJob owns its socket and a single-shot deadline timer, and is parented to the
 * context, so destroying the context deletes it without calling done. start arms the deadline and
 * queues the connect. The request is written once connected, and sent is set when the write buffer
 * empties. Reply bytes pile up, capped at maxBytes, until the reply is whole, the peer closes, the
 * cap is hit or the deadline fires. Each of these paths ends in finish, which runs once.
 */
#include "platform/RawHttpExchange.h"

#include "platform/WireLog.h"

#include <QElapsedTimer>
#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

bool rawHttpReplyComplete(const QByteArray &reply)
{
    // The stream counts as open, so a body framed by close is never complete here; only onClosed
    // ends one.
    return readHttpReply(reply, HttpStreamEnd::Open).complete();
}

namespace {

class RawExchangeJob final : public QObject {
public:
    RawExchangeJob(const QByteArray &request, const RawExchangeLimits &limits, QObject *context,
                   RawExchangeCallback done)
        : QObject(context), m_request(request), m_limits(limits), m_done(std::move(done)),
          m_socket(new QTcpSocket(this)), m_deadline(new QTimer(this))
    {
        // Straight to the camera, never through a proxy (see TcpExchange).
        m_socket->setProxy(QNetworkProxy::NoProxy);
        m_deadline->setSingleShot(true);
        connect(m_deadline, &QTimer::timeout, this, [this]() {
            m_result.timedOut = true;
            finish(m_result.connected ? QStringLiteral("the camera did not answer in time")
                                      : QStringLiteral("connection timed out"));
        });
        connect(m_socket, &QTcpSocket::connected, this, [this]() {
            m_result.connected = true;
            m_socket->write(m_request);
        });
        connect(m_socket, &QTcpSocket::bytesWritten, this, [this]() {
            // bytesWritten can fire several times for one request; sent is set only once, when
            // nothing is left to write.
            if (m_result.sent || m_socket->bytesToWrite() > 0)
                return;
            m_result.sent = true;
            // Without reading a reply, the exchange ends as soon as the request is out, and
            // result.read keeps its defaults.
            if (!m_limits.readReply)
                finish({});
        });
        connect(m_socket, &QTcpSocket::readyRead, this, [this]() { onReadyRead(); });
        connect(m_socket, &QTcpSocket::disconnected, this, [this]() { onClosed(QStringLiteral("connection closed")); });
        connect(m_socket, &QTcpSocket::errorOccurred, this,
                [this](QAbstractSocket::SocketError) { onClosed(m_socket->errorString()); });
    }

    void start(const QString &host, quint16 port)
    {
        // The deadline counts from the call, not from when the loop gets
        // round to connecting.
        m_deadline->start(qMax(0, m_limits.deadlineMs));
        QMetaObject::invokeMethod(
            this,
            [this, host, port]() { m_socket->connectToHost(host, port); },
            Qt::QueuedConnection);
    }

private:
    void onReadyRead()
    {
        if (m_finished)
            return;
        // Reads only what still fits, so reply never passes maxBytes; with the default 262144 and
        // 262000 held, at most 144 bytes are read.
        const qsizetype room = m_limits.maxBytes - m_result.reply.size();
        m_result.reply += m_socket->read(qMax<qsizetype>(0, room));
        // Reaching the cap exactly also counts as capped, even if nothing more would have come.
        if (m_result.reply.size() >= m_limits.maxBytes) {
            m_result.capped = true;
            finish({});
            return;
        }
        if (rawHttpReplyComplete(m_result.reply))
            finish({});
    }

    void onClosed(const QString &reason)
    {
        // The abort in finish can raise disconnected or an error afterwards; m_finished turns
        // those late calls into no-ops.
        if (m_finished)
            return;
        // Takes in bytes still buffered first; they may complete the reply or reach the cap and
        // finish there.
        onReadyRead();
        if (m_finished)
            return;
        // A peer that closes after its reply is the normal end of a reply;
        // one that closes inside it cut it short.
        m_closed = true;
        // Nothing arrived at all, so the socket's own reason is the error.
        if (m_result.reply.isEmpty() && m_limits.readReply)
            return finish(reason);
        const HttpReplyRead read = readHttpReply(m_result.reply, HttpStreamEnd::Closed);
        // With the stream closed, a body framed by close reads as Complete, while a Content-Length
        // or chunked body cut short is Malformed and its problem becomes the error.
        finish(read.state == HttpReadState::Malformed ? read.problem : QString());
    }

    void finish(const QString &error)
    {
        if (m_finished)
            return;
        m_finished = true;
        m_deadline->stop();
        m_result.error = error;
        if (m_limits.readReply)
            m_result.read = readHttpReply(m_result.reply, m_closed ? HttpStreamEnd::Closed : HttpStreamEnd::Open);
        if (m_socket->state() != QAbstractSocket::UnconnectedState)
            m_socket->abort();
        // done may destroy the context and with it this job, so the callback and the result are
        // moved to locals first, and the QPointer tells whether the job still exists.
        QPointer<RawExchangeJob> self(this);
        const RawExchangeCallback done = std::move(m_done);
        const RawExchangeResult result = m_result;
        if (done)
            done(result);
        if (self)
            self->deleteLater();
    }

    QByteArray m_request;
    RawExchangeLimits m_limits;
    RawExchangeCallback m_done;
    QTcpSocket *m_socket;
    QTimer *m_deadline;
    RawExchangeResult m_result;
    bool m_finished = false;
    bool m_closed = false;
};

} // namespace

void rawHttpExchange(const QString &host, quint16 port, const QByteArray &request, const RawExchangeLimits &limits,
                     QObject *context, RawExchangeCallback done)
{
    qCDebug(lcWire).noquote() << QStringLiteral("tcp %1:%2 -> %3").arg(host).arg(port).arg(wireFirstLine(request));
    auto *job = new RawExchangeJob(request, limits, context,
                                   [host, done = std::move(done)](const RawExchangeResult &r) {
                                       qCDebug(lcWire).noquote()
                                           << QStringLiteral("tcp %1 <- %2, %3 bytes%4")
                                                  .arg(host, wireFirstLine(r.reply))
                                                  .arg(r.reply.size())
                                                  .arg(r.error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.error));
                                       if (done)
                                           done(r);
                                   });
    job->start(host, port);
}
