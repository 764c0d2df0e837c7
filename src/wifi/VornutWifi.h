// The Wi-Fi command set of Vornut cameras: /cfgwnic holds the wireless
// interface's configuration (read with GET as "-option value" lines,
// written with a POSTed form), /iwlist lists the access points in range as
// comma-separated records and /restart?obj=app restarts the camera
// software. The wireless interface has its own DHCP/IP/mask/gateway.
#pragma once

#include "wifi/WifiModel.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace wifi::vornut {

struct Config {
    QString ssid, enable, authmode, encryptype, key, wepen, dhcpen, svrip, netmask, gateway, mac;
    // Whether the page held any of the options: a page that holds none (a
    // proxy's, a login form) is not a reading.
    bool found = false;
};

// One access point of /iwlist: ssid, encrypted ("1"), wpa ("0" WEP, "1"
// WPA, other WPA2), cipher ("0" WEP auto, "1" TKIP, other AES), auth,
// quality.
struct APInfo {
    QString ssid, encrypted, wpa, cipher, auth, quality;
};

Config readConfig(const QString &body);
// The access points of a reply to /iwlist; nullopt when the reply is not a
// 200 answer.
std::optional<QList<APInfo>> readScan(const QByteArray &reply);
APInfo apFromRecord(const QString &record);
// Save accepted: the last non-empty line of the reply is exactly "OK".
bool saveAccepted(const QByteArray &reply);

// authmode and encryptype for the camera from a picked access point.
QString authmodeFor(const APInfo &ap);
QString encryptypeFor(const APInfo &ap);

wifi::Settings toSettings(const Config &c);
Config withSettings(Config c, const wifi::Settings &s);
wifi::AccessPoint toAccessPoint(const APInfo &ap);
wifi::Capabilities capabilities();

// The read, with the login in the query string.
QString configUrl(const QString &host, quint16 port, const QString &user, const QString &password);
QByteArray scanRequest(const QString &host, quint16 port, const QString &user, const QString &password);
// The form body in the camera's order, each value in the camera's
// character set with only the bytes that would break the form escaped.
QByteArray saveBody(const Config &c);
QByteArray saveRequest(const QString &host, quint16 port, const Config &c, const QString &user, const QString &password);
QByteArray restartRequest(const QString &host, quint16 port, const QString &user, const QString &password);
// The probe that checks the login before the dialog opens.
QByteArray probeRequest(const QString &host, quint16 port, const QString &user, const QString &password);

} // namespace wifi::vornut
