#include "platform/TcpExchange.h"

#include "platform/WireLog.h"

#include "model/CameraText.h"
#include "platform/HttpReplyReader.h"

#include <QNetworkProxy>
#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

namespace {

// A reply line longer than this is taken as it is, so a peer that never
// sends a line end cannot make the buffer grow without bound.
constexpr qsizetype kMaxLineBytes = 64 * 1024;
// No camera page comes near this; a peer that streams more is cut off.
constexpr qsizetype kMaxReplyBytes = 512000;

class TcpExchangeJob final : public QObject {
public:
    TcpExchangeJob(const QByteArray &request, int linesToRead, const TcpTimeouts &timeouts, QObject *context,
                   TcpExchangeCallback done)
        : QObject(context), m_request(request), m_linesToRead(qMax(0, linesToRead)), m_timeouts(timeouts),
          m_done(std::move(done)), m_socket(new QTcpSocket(this)), m_timer(new QTimer(this)),
          m_deadline(new QTimer(this))
    {
        // Cameras sit on the LAN: a proxy from the environment or the
        // application would receive the camera's login and could not reach
        // the camera anyway.
        m_socket->setProxy(QNetworkProxy::NoProxy);
        // Qt reads no further ahead than this; what is read is consumed at once.
        m_socket->setReadBufferSize(2 * kMaxLineBytes);
        m_timer->setSingleShot(true);
        connect(m_timer, &QTimer::timeout, this, [this]() {
            m_result.timedOut = true;
            finish(m_result.connected ? QStringLiteral("timed out: no reply line within %1 ms").arg(m_timeouts.lineMs)
                                      : QStringLiteral("timed out: no connection within %1 ms").arg(m_timeouts.connectMs));
        });
        m_deadline->setSingleShot(true);
        connect(m_deadline, &QTimer::timeout, this, [this]() {
            m_result.timedOut = true;
            finish(QStringLiteral("timed out: the exchange took longer than %1 ms").arg(m_timeouts.total()));
        });
        connect(m_socket, &QTcpSocket::connected, this, &TcpExchangeJob::onConnected);
        connect(m_socket, &QTcpSocket::bytesWritten, this, &TcpExchangeJob::onBytesWritten);
        connect(m_socket, &QTcpSocket::readyRead, this, &TcpExchangeJob::onReadyRead);
        connect(m_socket, &QTcpSocket::disconnected, this, [this]() { onClosed(QStringLiteral("connection closed")); });
        connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError) {
            onClosed(m_socket->errorString());
        });
    }

    // Starts from the event loop, so that done never runs inside the call
    // that asked for the exchange.
    void start(const QString &host, quint16 port)
    {
        // The deadline counts from the call, not from when the loop gets
        // round to connecting.
        m_deadline->start(qMax(0, m_timeouts.total()));
        QMetaObject::invokeMethod(
            this,
            [this, host, port]() {
                m_timer->start(qMax(0, m_timeouts.connectMs));
                m_socket->connectToHost(host, port);
            },
            Qt::QueuedConnection);
    }

private:
    void onConnected()
    {
        m_result.connected = true;
        m_timer->stop();
        if (m_request.isEmpty()) {
            requestWritten();
            return;
        }
        m_socket->write(m_request);
    }

    void onBytesWritten()
    {
        if (!m_result.sent && m_socket->bytesToWrite() == 0)
            requestWritten();
    }

    void requestWritten()
    {
        m_result.sent = true;
        if (m_linesToRead == 0) {
            m_socket->disconnectFromHost();
            finish({});
            return;
        }
        m_timer->start(qMax(0, m_timeouts.lineMs));
        onReadyRead();
    }

    void onReadyRead()
    {
        if (m_finished)
            return;
        const QByteArray in = m_socket->readAll();
        m_received += in.size();
        m_buffer += in;
        m_result.reply += in.left(qMax<qsizetype>(0, kMaxReplyBytes - m_result.reply.size()));
        if (m_received > kMaxReplyBytes) {
            m_result.capped = true;
            finish(QStringLiteral("the answer was longer than %1 bytes").arg(kMaxReplyBytes));
            return;
        }
        // Lines that arrive before the request was fully written still count.
        takeLines(false);
        if (!m_result.sent)
            return;
        const HttpReplyRead read = readHttpReply(m_result.reply, HttpStreamEnd::Open);
        if (read.complete())
            finish({}); // a whole answer, however many lines: the rest would only be waited for
        else if (m_result.lines.size() >= m_linesToRead && read.framing != HttpFraming::Chunked
                 && (read.headComplete || read.statusCode == 0))
            finish({}); // a chunked answer is read whole, so that its body can be decoded; a head
                        // that has not ended (a peer that drips header lines) is no answer yet
    }

    void takeLines(bool atEnd)
    {
        while (m_result.lines.size() < m_linesToRead) {
            qsizetype lf = m_buffer.indexOf('\n');
            qsizetype next = lf + 1;
            if (lf < 0) {
                if (m_buffer.size() >= kMaxLineBytes) {
                    lf = next = kMaxLineBytes;
                    // No camera answer has such a line: what follows is cut.
                    m_result.capped = true;
                }
                else if (atEnd && !m_buffer.isEmpty())
                    lf = next = m_buffer.size();
                else
                    return;
            }
            QByteArray line = m_buffer.left(lf);
            if (line.endsWith('\r'))
                line.chop(1);
            m_result.lines.append(decodeCameraText(line));
            m_buffer.remove(0, next);
            if (m_result.sent)
                m_timer->start(qMax(0, m_timeouts.lineMs));
        }
    }

    void onClosed(const QString &reason)
    {
        if (m_finished)
            return;
        const QByteArray in = m_socket->readAll();
        m_buffer += in;
        m_result.reply += in.left(qMax<qsizetype>(0, kMaxReplyBytes - m_result.reply.size()));
        m_closed = true;
        takeLines(true);
        finish(m_result.lines.size() >= m_linesToRead && m_result.sent ? QString() : reason);
    }

    void finish(const QString &error)
    {
        if (m_finished)
            return;
        m_finished = true;
        // Lines still in the buffer of a whole answer count as read.
        const bool whole = readHttpReply(m_result.reply, HttpStreamEnd::Open).complete();
        if (whole && !m_result.capped)
            takeLines(true);
        m_timer->stop();
        m_deadline->stop();
        m_result.error = error;
        if (m_linesToRead > 0)
            m_result.read = readHttpReply(m_result.reply, m_closed || whole ? HttpStreamEnd::Closed : HttpStreamEnd::Open);
        while (m_result.lines.size() < m_linesToRead)
            m_result.lines.append(QString());
        if (m_socket->state() != QAbstractSocket::UnconnectedState && m_socket->state() != QAbstractSocket::ClosingState)
            m_socket->abort();
        // The callback may destroy the context and with it this job.
        QPointer<TcpExchangeJob> self(this);
        const TcpExchangeCallback done = std::move(m_done);
        const TcpExchangeResult result = m_result;
        if (done)
            done(result);
        if (self)
            self->deleteLater();
    }

    QByteArray m_request;
    int m_linesToRead;
    TcpTimeouts m_timeouts;
    TcpExchangeCallback m_done;
    QTcpSocket *m_socket;
    QTimer *m_timer;    // connecting, then each line
    QTimer *m_deadline; // the whole exchange
    QByteArray m_buffer;
    qsizetype m_received = 0;
    TcpExchangeResult m_result;
    bool m_finished = false;
    bool m_closed = false;
};

} // namespace

void tcpExchangeDetailed(const QString &host, quint16 port, const QByteArray &requestText, int linesToRead,
                         const TcpTimeouts &timeouts, QObject *context, TcpExchangeCallback done)
{
    qCDebug(lcWire).noquote() << QStringLiteral("tcp %1:%2 -> %3").arg(host).arg(port).arg(wireFirstLine(requestText));
    auto *job = new TcpExchangeJob(requestText, linesToRead, timeouts, context,
                                   [host, done = std::move(done)](const TcpExchangeResult &r) {
                                       qCDebug(lcWire).noquote()
                                           << QStringLiteral("tcp %1 <- %2, %3 lines%4")
                                                  .arg(host, wireFirstLine(r.lines.value(0).toLatin1()))
                                                  .arg(r.lines.size())
                                                  .arg(r.error.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(r.error));
                                       if (done)
                                           done(r);
                                   });
    job->start(host, port);
}

void tcpExchange(const QString &host, quint16 port, const QByteArray &requestText, int linesToRead,
                 const TcpTimeouts &timeouts, QObject *context, TcpLinesCallback done)
{
    tcpExchangeDetailed(host, port, requestText, linesToRead, timeouts, context,
                        [done = std::move(done)](const TcpExchangeResult &r) {
                            if (done)
                                done(r.lines);
                        });
}
