// Sends a firmware file to a camera: the multipart POST streamed from the
// file in small chunks (never read whole), then the camera's status line.
// Every phase has a time limit and the answer a size cap; the upload reports
// its progress as bytes sent and its outcome exactly once.
#pragma once

#include "camera/FirmwareRequest.h"
#include "model/Reason.h"
#include "platform/SocketTap.h"

#include <QMetaType>
#include <QObject>
#include <QString>
#include <memory>

class QFile;
class QTcpSocket;
class QTimer;

enum class FirmwareOutcome {
    Accepted,  // the camera answered with a 2xx status
    Refused,   // the camera answered with another status
    NoAnswer,  // the file went out, the camera closed or kept silent
    Failed,    // no connection, or the connection broke while sending
    Invalid,   // no such file, or too large: nothing was sent
};

struct FirmwareResult {
    FirmwareOutcome outcome = FirmwareOutcome::Failed;
    int httpStatus = 0;  // from the status line, when one came
    QString statusLine;  // the camera's status line as it came
    QString detail;      // what went wrong, in plain English for logs and the CLI
    Reason reason = Reason::Unspecified; // the same for the window's language
    qint64 bytesSent = 0;
    qint64 totalBytes = 0;
};

Q_DECLARE_METATYPE(FirmwareResult)

struct FirmwareTarget {
    QString ip;
    quint16 port = 80;
    QString user;
    QString password;
};

class FirmwareUpload final : public QObject {
    Q_OBJECT
public:
    // connectMs bounds the connection, idleMs every stall while sending, and
    // answerMs the wait for the status line once the file is out (cameras
    // write their flash before they answer). The whole upload must also end
    // within connectMs + answerMs + the time the bytes take at
    // minBytesPerSecond, so a camera that reads a trickle cannot hold it.
    struct Limits {
        int connectMs = 8000;
        int idleMs = 8000;
        int answerMs = 60000;
        qint64 minBytesPerSecond = 32 * 1024;
    };

    explicit FirmwareUpload(QObject *parent = nullptr);
    ~FirmwareUpload() override;

    void setLimits(const Limits &limits) { m_limits = limits; }

    // Starts the upload from the event loop; finished follows exactly once
    // (also for a file that cannot be sent).
    void start(const FirmwareTarget &target, const QString &filePath);
    bool isRunning() const { return m_running; }
    // Ends a running upload; finished reports Failed.
    void cancel();

signals:
    void progress(qint64 sent, qint64 total);
    void finished(const FirmwareResult &result);

private:
    void begin();
    void pump();
    void onReadyRead();
    void takeUnreadAnswer();
    void judgeAnswer();
    // The camera's status line is its own reason unless another is given.
    void finish(FirmwareOutcome outcome, const QString &detail, Reason reason = Reason::CameraAnswered);
    qint64 sentBytes() const;

    Limits m_limits;
    FirmwareTarget m_target;
    QString m_path;
    QFile *m_file = nullptr;
    QTcpSocket *m_socket = nullptr;
    std::unique_ptr<SocketTap> m_tap; // for an answer that a failed write left unread
    QTimer *m_timer = nullptr;
    QTimer *m_deadline = nullptr;
    QByteArray m_closing;
    QByteArray m_answer;
    qint64 m_written = 0; // bytes handed to the socket, head included
    qint64 m_headBytes = 0;
    qint64 m_total = 0;   // head and body
    bool m_fileDone = false;
    bool m_allSent = false;
    bool m_running = false;
    HttpStatusLine m_status;
};
