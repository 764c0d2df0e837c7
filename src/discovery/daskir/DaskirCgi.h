// Daskir cameras take new network settings over HTTP: a GET of
// /set_network.cgi with the new values and the login in the query, and,
// once the camera answered "ok", a GET of /reboot.cgi so that it restarts
// with them. Both go to the camera's current address and HTTP port.
//
// Every query value is percent-encoded (its 8-bit camera text, then every
// byte outside the unreserved set), so a password holding "&", "=", "#" or
// a blank arrives as typed and cannot add or cut query parameters.
#pragma once

#include "model/CameraText.h"
#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <optional>
#include <utility>

namespace daskir {

inline constexpr char kSetNetworkPath[] = "/set_network.cgi";
inline constexpr char kRebootPath[] = "/reboot.cgi";
// What the camera's answer must contain, case-sensitive, anywhere.
inline constexpr char kAcceptedMarker[] = "ok";

// The texts the window shows when a camera accepted its settings.
inline const QString kSetSuccessText = QStringLiteral("设置成功！");
inline const QString kSetSuccessCaption = QStringLiteral("提示");

// True when the new record differs from the camera's current one in a field
// that the set request carries or that the user may edit: MAC, address,
// name, mask, gateway, HTTP port and both DNS servers.
bool networkSettingsDiffer(const TDevInfo &newDev, const TDevInfo &oldDev);

struct CgiUrl {
    QString url;   // empty when error is set
    QString error; // why nothing may be sent
};

// http://<old IP>:<old port>/set_network.cgi?ipaddr=..&mask=..&gateway=..
// &dns1=..&dns2=..&dhcp=0&port=..&loginuse=<user>&loginpas=<password>.
// The DHCP flag is always 0; the device name is not sent. The camera's
// current address must be a dotted IPv4 address, since it comes from the
// camera's own reply and becomes the request's host.
CgiUrl buildSetNetworkUrl(const TDevInfo &newDev, const TDevInfo &oldDev, const QString &user,
                          const QString &password, CameraCharset charset = cameraCharset());

// http://<old IP>:<old port>/reboot.cgi?user=<user>&pwd=<password>.
CgiUrl buildRebootUrl(const TDevInfo &oldDev, const QString &user, const QString &password,
                      CameraCharset charset = cameraCharset());

// A query value as sent: camera text, percent-encoded.
QByteArray encodeQueryValue(const QString &value, CameraCharset charset = cameraCharset());

// True when the set answer's body says the camera took the settings.
bool setAnswerAccepted(QByteArrayView body);

// --- the camera's side, for the simulated cameras ---

struct CgiRequest {
    QString path;
    QList<std::pair<QString, QString>> query; // decoded, in order

    // The first value of key; nothing when the key is absent.
    std::optional<QString> value(const QString &key) const;
};

// The request line of an HTTP request head ("GET /path?query HTTP/1.x").
// Nothing for another method, a missing version or a target that is not a
// path.
std::optional<CgiRequest> parseRequestHead(QByteArrayView head, CameraCharset charset = cameraCharset());

struct NetworkSettings {
    QString ip, mask, gateway, dns1, dns2;
    bool dhcp = false;
    quint16 port = 0;
    QString user, password;
};

// The values of a /set_network.cgi request; nothing when the path differs,
// a value is missing or the port is not a number from 1 to 65535.
std::optional<NetworkSettings> parseSetNetwork(const CgiRequest &request);

} // namespace daskir
