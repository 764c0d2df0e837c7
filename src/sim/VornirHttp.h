// The web server of a simulated Vornir camera: just enough of the camera
// CGI for the tool's requests to land somewhere. It answers
// "param.cgi?cmd=setsysinfo&-devid=..." and "cmd=getsysinfo" behind Basic
// credentials and logs what it was asked.
#pragma once

#include <QHostAddress>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class SimExtrasPages;
class QTcpSocket;

class VornirHttp final : public QObject {
public:
    using LoginCheck = std::function<bool(const QString &user, const QString &password)>;
    using Log = std::function<void(const QString &)>;

    VornirHttp(const QHostAddress &address, LoginCheck check, Log log, QObject *parent);

    // Listens on port instead of the previous one; false (and a log line)
    // when the port cannot be had.
    bool listen(quint16 port);
    quint16 port() const;

    QString devId() const { return m_devId; }
    void setDevId(const QString &id) { m_devId = id; }
    // Pages served before the camera's own (see SimExtrasPages).
    void setExtraPages(SimExtrasPages *pages) { m_extraPages = pages; }

private:
    void onConnection();
    void onRequest(QTcpSocket *socket, const QByteArray &head);

    QHostAddress m_address;
    LoginCheck m_check;
    Log m_log;
    QTcpServer *m_server = nullptr;
    QString m_devId;
    SimExtrasPages *m_extraPages = nullptr;
};
