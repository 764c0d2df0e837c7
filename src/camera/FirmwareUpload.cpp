/*
 * Runs one firmware upload as a state machine driven by socket signals and two timers. start
 * queues begin; begin checks the file, builds the head and connects. On connect, the head and the
 * part head go out, and pump then streams the file in chunks and appends the closing delimiter.
 * m_timer is re-armed for each phase (connecting, each stall while sending, the answer), while
 * m_deadline bounds the whole upload. Answer bytes collect in m_answer until judgeAnswer finds a
 * status line, and every path ends in finish, which the m_running guard lets act only once.
 */
#include "camera/FirmwareUpload.h"

#include "camera/FirmwareRequest.h"
#include "platform/SocketTap.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QNetworkProxy>
#include <QTcpSocket>
#include <QTimer>
#include <limits>

namespace {

// pump reads the file this much at a time and hands each chunk to the socket before reading the
// next.
constexpr qint64 kChunkBytes = 64 * 1024;
// At most this much waits in the socket's buffer at any time.
constexpr qint64 kMaxQueuedBytes = 256 * 1024;
// A status line longer than this is no status line.
constexpr qsizetype kMaxAnswerBytes = 8 * 1024;

} // namespace

FirmwareUpload::FirmwareUpload(QObject *parent)
    : QObject(parent), m_timer(new QTimer(this)), m_deadline(new QTimer(this))
{
    m_deadline->setSingleShot(true);
    // The overall deadline fires in any phase: after the last byte left it counts as NoAnswer,
    // before that as Failed.
    connect(m_deadline, &QTimer::timeout, this, [this]() {
        finish(m_allSent ? FirmwareOutcome::NoAnswer : FirmwareOutcome::Failed,
               QStringLiteral("the upload took longer than its time limit"), Reason::TookTooLong);
    });
    m_timer->setSingleShot(true);
    // One single-shot timer serves three phases, and its timeout tells them apart by the socket's
    // state and m_allSent.
    connect(m_timer, &QTimer::timeout, this, [this]() {
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
            finish(FirmwareOutcome::Failed, QStringLiteral("could not connect in time"), Reason::NoConnection);
        else if (!m_allSent)
            finish(FirmwareOutcome::Failed, QStringLiteral("the camera stopped taking data"), Reason::StoppedTakingData);
        else
            finish(FirmwareOutcome::NoAnswer, QStringLiteral("no answer in time"), Reason::NoAnswerInTime);
    });
}

FirmwareUpload::~FirmwareUpload() = default;

void FirmwareUpload::start(const FirmwareTarget &target, const QString &filePath)
{
    m_target = target;
    m_path = filePath;
    m_running = true;
    // Queued, so finished is never emitted from inside start, not even for a missing file.
    QMetaObject::invokeMethod(this, &FirmwareUpload::begin, Qt::QueuedConnection);
}

void FirmwareUpload::cancel()
{
    if (m_running)
        finish(FirmwareOutcome::Failed, QStringLiteral("cancelled"), Reason::Cancelled);
}

void FirmwareUpload::begin()
{
    // A cancel between start and this queued call has already finished the upload, so begin then
    // does nothing.
    if (!m_running)
        return;
    const QFileInfo info(m_path);
    if (m_path.isEmpty() || !info.isFile()) {
        finish(FirmwareOutcome::Invalid, QStringLiteral("no firmware file at \"%1\"").arg(m_path), Reason::FileMissing);
        return;
    }
    // Checked from the file info before opening, so an oversized file is refused without being
    // read.
    if (info.size() > kFirmwareMaxBytes) {
        finish(FirmwareOutcome::Invalid, QStringLiteral("the file has %1 bytes; at most %2 can be sent")
                                             .arg(info.size())
                                             .arg(kFirmwareMaxBytes),
               Reason::FileTooLarge);
        return;
    }
    m_file = new QFile(m_path, this);
    if (!m_file->open(QIODevice::ReadOnly)) {
        finish(FirmwareOutcome::Invalid, QStringLiteral("cannot read \"%1\": %2").arg(m_path, m_file->errorString()),
               Reason::FileUnreadable);
        return;
    }
    const QByteArray boundary = firmwareBoundary(QDateTime::currentDateTime());
    const qint64 fileSize = m_file->size();
    const QByteArray partHead = firmwarePartHead(boundary, m_path);
    m_closing = firmwareClosingDelimiter(boundary);
    const qint64 bodyLength = firmwareBodyLength(boundary, m_path, fileSize);
    const QByteArray head =
        firmwareRequestHead(m_target.ip, m_target.port, m_target.user, m_target.password, boundary, bodyLength);
    m_headBytes = head.size() + partHead.size();
    // Everything that goes on the wire: request head + part head + file + closing delimiter, which
    // is the total that progress reports.
    m_total = head.size() + bodyLength;

    m_socket = new QTcpSocket(this);
    m_socket->setProxy(QNetworkProxy::NoProxy); // cameras are on the LAN
    // Only the status line is read: what a camera sends beyond it is never
    // taken into memory.
    m_socket->setReadBufferSize(kMaxAnswerBytes);
    // head and partHead are captured by value because this runs after begin has returned; the tap
    // is bound to the descriptor of the now-connected socket.
    connect(m_socket, &QTcpSocket::connected, this, [this, head, partHead]() {
        m_tap = std::make_unique<SocketTap>(m_socket->socketDescriptor());
        m_timer->start(m_limits.idleMs);
        m_socket->write(head + partHead);
        m_written = head.size() + partHead.size();
        pump();
    });
    // Each confirmed write re-arms the idle timer while sending, so only a stall of idleMs fails;
    // once everything is sent, the answer timer is left to run.
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this](qint64) {
        if (!m_allSent)
            m_timer->start(m_limits.idleMs);
        emit progress(sentBytes(), m_total);
        pump();
    });
    connect(m_socket, &QTcpSocket::readyRead, this, &FirmwareUpload::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, [this]() {
        // A close can arrive with answer bytes still buffered, so they are judged first, and the
        // close decides only if they did not.
        onReadyRead();
        if (m_running)
            finish(m_allSent ? FirmwareOutcome::NoAnswer : FirmwareOutcome::Failed,
                   QStringLiteral("the camera closed the connection"), Reason::ConnectionClosed);
    });
    connect(m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // A camera that refuses the file answers and closes while we still
        // write; the failed write closed the socket's handle with the answer
        // unread. Take it through ours.
        takeUnreadAnswer();
        // For a remote close, disconnected follows and decides, so nothing is finished here.
        if (e == QAbstractSocket::RemoteHostClosedError)
            return; // disconnected follows
        onReadyRead();
        if (m_running)
            finish(m_allSent ? FirmwareOutcome::NoAnswer : FirmwareOutcome::Failed, m_socket->errorString(),
                   m_socket->state() == QAbstractSocket::ConnectedState || m_written > 0 ? Reason::ConnectionClosed
                                                                                          : Reason::NoConnection);
    });
    m_timer->start(m_limits.connectMs);
    const qint64 rate = qMax<qint64>(1, m_limits.minBytesPerSecond);
    // With the default limits and a 32 MiB total: 8000 + 60000 + 33554432 * 1000 / 32768 =
    // 1,092,000 ms.
    const qint64 overall = qint64(m_limits.connectMs) + m_limits.answerMs + m_total * 1000 / rate;
    // QTimer takes an int, so the sum is clamped to the largest int.
    m_deadline->start(int(qMin<qint64>(overall, std::numeric_limits<int>::max())));
    m_socket->connectToHost(m_target.ip, m_target.port);
}

qint64 FirmwareUpload::sentBytes() const
{
    // Bytes still queued in the socket do not count as sent.
    return m_socket ? m_written - m_socket->bytesToWrite() : 0;
}

void FirmwareUpload::pump()
{
    if (!m_running || !m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
        return;
    while (!m_fileDone && m_socket->bytesToWrite() < kMaxQueuedBytes) {
        const QByteArray chunk = m_file->read(kChunkBytes);
        // An empty read means either end of file or a read error, and atEnd tells the two apart.
        if (chunk.isEmpty()) {
            if (!m_file->atEnd()) {
                finish(FirmwareOutcome::Failed, QStringLiteral("reading the file failed: %1").arg(m_file->errorString()),
                       Reason::FileUnreadable);
                return;
            }
            // m_fileDone stops the loop for good, so the delimiter is written exactly once.
            m_fileDone = true;
            m_socket->write(m_closing);
            m_written += m_closing.size();
            break;
        }
        m_socket->write(chunk);
        m_written += chunk.size();
    }
    // Everything counts as sent only once the delimiter is queued and the socket's buffer has
    // drained; this is rechecked on every bytesWritten.
    if (m_fileDone && !m_allSent && m_socket->bytesToWrite() == 0) {
        m_allSent = true;
        // A 2xx that arrived early was kept in m_status and is accepted now that every byte is
        // out.
        if (m_status.isSuccess()) {
            finish(FirmwareOutcome::Accepted, m_status.text);
            return;
        }
        // From here on only the answer counts, within its own limit.
        m_timer->start(m_limits.answerMs);
        onReadyRead();
    }
}

void FirmwareUpload::onReadyRead()
{
    // A socket that an error closed has nothing left to read.
    if (!m_running || !m_socket || !m_socket->isOpen())
        return;
    // While running, a nonzero code can only be a success, because any other status finishes the
    // upload.
    if (m_status.code != 0) {
        if (m_allSent)
            finish(FirmwareOutcome::Accepted, m_status.text);
        return; // the rest of an early answer stays unread
    }
    // The read is capped, so m_answer never grows past kMaxAnswerBytes.
    m_answer += m_socket->read(kMaxAnswerBytes - m_answer.size());
    judgeAnswer();
}

void FirmwareUpload::takeUnreadAnswer()
{
    if (!m_running || !m_socket || m_status.code != 0)
        return;
    // What the socket already read comes first, then what the system holds.
    if (m_socket->isOpen())
        m_answer += m_socket->read(kMaxAnswerBytes - m_answer.size());
    if (m_tap)
        m_answer += m_tap->takePending(kMaxAnswerBytes - m_answer.size());
    judgeAnswer();
}

void FirmwareUpload::judgeAnswer()
{
    const qsizetype lf = m_answer.indexOf('\n');
    // Without a line end this waits for more bytes, until the cap is reached; then the whole
    // capped buffer is parsed as one line.
    if (lf < 0 && m_answer.size() < kMaxAnswerBytes)
        return;
    const HttpStatusLine status = readHttpStatusLine(m_answer.left(lf < 0 ? m_answer.size() : lf));
    // An answer that is not an HTTP status line is NoAnswer, even while the file is still being
    // sent.
    if (status.code == 0) {
        finish(FirmwareOutcome::NoAnswer, QStringLiteral("the camera answered with no HTTP status"), Reason::NoHttpStatus);
        return;
    }
    m_status = status;
    // Any non-2xx status ends the upload at once as Refused, even partway through the file.
    if (!status.isSuccess()) {
        finish(FirmwareOutcome::Refused, status.text);
        return;
    }
    // A yes before the whole file arrived says nothing yet: the upload goes
    // on, and the answer counts once every byte is out.
    if (m_allSent)
        finish(FirmwareOutcome::Accepted, status.text);
}

void FirmwareUpload::finish(FirmwareOutcome outcome, const QString &detail, Reason reason)
{
    // Every later timer, signal or cancel returns here, so finished is emitted once.
    if (!m_running)
        return;
    m_running = false;
    m_timer->stop();
    m_deadline->stop();
    FirmwareResult r;
    r.outcome = outcome;
    r.detail = detail;
    r.reason = reason;
    r.httpStatus = m_status.code;
    r.statusLine = m_status.code ? m_status.text : QString();
    r.bytesSent = sentBytes();
    r.totalBytes = m_total;
    if (m_socket) {
        // Disconnecting first keeps the signals from abort from re-entering this object.
        m_socket->disconnect(this);
        m_socket->abort();
        // deleteLater, since finish can run inside one of this socket's own signals.
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    m_tap.reset();
    if (m_file) {
        m_file->deleteLater();
        m_file = nullptr;
    }
    emit finished(r);
}
