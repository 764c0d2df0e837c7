// The camera extras: reading a camera's UID, versions and sensors, giving
// it a UID, its model number, the infrared lamp mode, audio playback and
// pan-tilt steps. Each call is one asynchronous action on one camera that
// reports exactly once; connecting and each answer have the camera time
// limit (CameraHttpTimeoutMs), every exchange of the action shares one
// deadline (at most kActionDeadlineMs), and every answer has a byte cap. Families that cannot take an
// action are refused before anything is sent.
#pragma once

#include "camera/ExtrasRequests.h"
#include "model/Credentials.h"
#include "model/DevInfo.h"
#include "model/Reason.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QNetworkAccessManager;

enum class ExtrasOutcome {
    Done,         // the camera confirmed, or the request went out where none is read
    Refused,      // the camera answered, but not with success
    NoAnswer,     // no usable answer in time
    Failed,       // no connection
    NotSupported, // the family has no such command: nothing was sent
};

struct ExtrasResult {
    ExtrasOutcome outcome = ExtrasOutcome::Failed;
    QString detail; // the camera's words or what went wrong, for logs and the CLI
    QString value;  // the model number read by getModel
    // Why, for the window's language; CameraAnswered: detail holds the
    // camera's own words.
    Reason reason = Reason::Unspecified;
};

using ExtrasDone = std::function<void(const ExtrasResult &)>;

// What Get Information found; a field is set only when the camera gave it.
struct CameraInformation {
    ExtrasOutcome outcome = ExtrasOutcome::Failed;
    QString detail;
    Reason reason = Reason::Unspecified; // as in ExtrasResult
    std::optional<QString> uid, version, deviceId, wifiMac, temperature, humidity;
};

// The longest model number a Vornir camera takes: its device id is also
// its device name, under the family's name limit.
int modelNumberMaxLength();

// Which families take which action.
bool extrasTakesModel(qint32 family);        // get/set model, infrared: Vornir
bool extrasTakesSetUid(qint32 family);       // Vornir
bool extrasTakesInformation(qint32 family, bool withLogin); // Vornir, Daskir, Dask; without login Dask, Daskir

class CameraExtras final : public QObject {
    Q_OBJECT
public:
    explicit CameraExtras(QObject *parent = nullptr);

    // Time limit of every exchange; CameraHttpTimeoutMs unless set.
    void setTimeoutMs(int ms) { m_timeoutMs = ms; }

    // With a login (a confirmed prompt): the Vornir CGI or the Daskir
    // pages; without: the Dask and Daskir pages that need none.
    void getInformation(const TDevInfo &camera, const std::optional<Credentials> &login,
                        std::function<void(const CameraInformation &)> done);

    // uid must pass checkP2pUid and servers checkP2pServers, model
    // checkModelNumber: a value they refuse is never sent.
    void setUid(const TDevInfo &camera, const Credentials &login, const QString &uid, const QStringList &servers,
                ExtrasDone done);
    void getModel(const TDevInfo &camera, const Credentials &login, ExtrasDone done);
    void setModel(const TDevInfo &camera, const Credentials &login, const QString &model, ExtrasDone done);
    void setInfrared(const TDevInfo &camera, const Credentials &login, InfraredMode mode, ExtrasDone done);

    // No answer is read: Done means the request went out.
    void play(const TDevInfo &camera, const Credentials &login, int choice, ExtrasDone done);
    void playList(const TDevInfo &camera, const Credentials &login, ExtrasDone done);
    void ptzStep(const TDevInfo &camera, const Credentials &login, PtzDirection direction, ExtrasDone done);

private:
    int timeoutMs() const;
    void later(std::function<void()> f);
    void vornirInformation(const TDevInfo &camera, const Credentials &login,
                           std::function<void(const CameraInformation &)> done);
    void daskirInformation(const TDevInfo &camera, const Credentials &login,
                           std::function<void(const CameraInformation &)> done);
    void pageWithoutLogin(const TDevInfo &camera, std::function<void(const CameraInformation &)> done);
    void confirmedSet(const TDevInfo &camera, const Credentials &login, const QString &path, int lines,
                      ExtrasDone done);
    void sendOnly(const TDevInfo &camera, const Credentials &login, const QString &path, ExtrasDone done);

    // The extras' own, so that no proxy of the environment ever stands
    // between the tool and a camera on the LAN.
    QNetworkAccessManager *m_manager;
    int m_timeoutMs = 0;
};

// How the hi3510 CGI says yes: "HTTP/1.1 200 OK" in the reply and no
// "[Error]" answer after it.
bool cgiReplySucceeded(const QString &replyText);
// Set UID's test: an HTTP success status line, then "ok" in the reply and
// no "[Error]"; an answer that is no HTTP answer never passes.
bool setUidReplySucceeded(const QString &replyText);
