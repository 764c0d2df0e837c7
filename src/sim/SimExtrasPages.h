// The extras pages of a simulated camera's web server: the hi3510 CGI
// commands for the UID, sensors, infrared lamp and playback, the pan-tilt
// page, the Dask and Daskir UID and status pages, and the firmware upload.
// A camera's web server hands each request head here first; a request for
// one of these pages is answered here (the upload's body read here too),
// any other stays with the camera's own server. Everything is logged.
#pragma once

#include "model/DevInfo.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QHostAddress;
class QTcpSocket;

class SimExtrasPages final : public QObject {
    Q_OBJECT
public:
    using LoginCheck = std::function<bool(const QString &user, const QString &password)>;
    using Log = std::function<void(const QString &)>;

    // The largest upload body the page takes.
    static constexpr qint64 kMaxUploadBytes = 80LL * 1024 * 1024;

    SimExtrasPages(const TDevInfo &info, LoginCheck check, Log log, QObject *parent);
    // The pages of a simulated camera: its login, its record, and the
    // "extra" settings p2p_uid, obj_uid, p2p_legacy (answers only the older
    // command name) and model.
    static SimExtrasPages *forCamera(class SimCamera *camera, Log log);

    // Called with the bytes a connection sent so far, once they hold the
    // whole request head. True when the request is one of these pages: the
    // socket then belongs to this object, which reads the rest, answers and
    // closes it.
    bool takeOver(QTcpSocket *socket, const QByteArray &received);

    // For a camera without a web server of its own: serves these pages on
    // port (anything else is answered 404). False, after a log line, when
    // the port cannot be had.
    bool listen(const QHostAddress &address, quint16 port);

    // The camera's state, as the pages report and change it.
    QString p2pUid, objUid, model, temperature = QStringLiteral("23.5"), humidity = QStringLiteral("41");
    QString version, deviceId, wifiMac, infrared = QStringLiteral("auto"), playMode = QStringLiteral("0");
    QStringList p2pServers;
    QStringList ptzLog;
    bool legacyP2pCommand = false; // answers only "gettp2pattr"
    qint64 lastUploadBytes = -1;

private:
    QByteArray answerGet(const QByteArray &target, const QString &user, const QString &password, bool *handled);
    void readUpload(QTcpSocket *socket, QByteArray head, QByteArray body, qint64 length, const QString &user,
                    const QString &password);

    LoginCheck m_check;
    Log m_log;
};
