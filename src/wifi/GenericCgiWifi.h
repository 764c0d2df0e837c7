// The generic CGI Wi-Fi command set of Dask and Vornap cameras:
// get_params.cgi (current settings), wifi_scan.cgi and
// get_wifi_scan_result.cgi (access points), set_wifi.cgi and reboot.cgi.
// Replies are "var name=value;" lines. Dask takes the login in the query
// string everywhere; Vornap reads its settings and starts its scan over raw
// requests with Basic credentials and writes with loginuse/loginpas.
#pragma once

#include "wifi/WifiModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace wifi::generic {

enum class Variant { Dask, Vornap };

// Security list of the dialog; its index is what the camera exchanges
// (wifi_encrypt, encrypt, ap_security).
inline constexpr int kSecurityCount = 6; // None, WEP, WPA AES, WPA TKIP, WPA2 AES, WPA2 TKIP

// The camera's values, as indexes and texts.
struct Params {
    std::optional<bool> enable;
    QString ssid;
    std::optional<int> encrypt;  // 0-5, see kSecurityCount
    std::optional<int> mode;     // 0 infra, other adhoc
    QString wpaPsk;
    std::optional<int> authtype; // 0 open system, 1 shared key
    std::optional<int> keyformat; // 0 hex, 1 ASCII
    std::optional<int> defkey;   // 0-3
    std::array<QString, 4> keys;
    std::array<std::optional<int>, 4> keyBits; // 0 64 bits, 1 128 bits
    // Whether the answer held any of the names above: a page that holds
    // none (a proxy's, a login form) is not a reading.
    bool found = false;
};

struct ScanEntry {
    QString shown;               // the name as the camera lists it
    QString ssid;                // the network's name, as it is set
    std::optional<int> mode;     // 0 infra, 1 adhoc
    int security = 0;            // index as above; 0 when not given
};

Params readParams(const QString &text);
// Vornap cameras write the channel after the name ("HomeNet[6]"): the
// network's name is what stands before the first "[".
QList<ScanEntry> readScan(const QString &text, Variant v);

// Accepted answers: a body holding "ok".
bool bodyAccepted(const QByteArray &body);

wifi::Settings toSettings(const Params &p);
Params fromSettings(const wifi::Settings &s);
wifi::AccessPoint toAccessPoint(const ScanEntry &e);
wifi::Capabilities capabilities();

// "http://" host ":" port.
QString siteUrl(const QString &host, quint16 port);

// Dask: the settings page with the login in the query.
QString daskParamsUrl(const QString &host, quint16 port, const QString &user, const QString &password);
// Vornap: the raw settings request with Basic credentials.
QByteArray vornapParamsRequest(const QString &host, quint16 port, const QString &user, const QString &password);

// Dask: starts a scan; the body holds "ok" when it started.
QString daskScanUrl(const QString &host, quint16 port, const QString &user, const QString &password);
// Vornap: the raw scan start; accepted with an HTTP 200 status.
QByteArray vornapScanRequest(const QString &host, quint16 port, const QString &user, const QString &password);

QString scanResultUrl(Variant v, const QString &host, quint16 port, const QString &user, const QString &password);
QString setUrl(Variant v, const QString &host, quint16 port, const Params &p, const QString &user,
               const QString &password);
QString rebootUrl(Variant v, const QString &host, quint16 port, const QString &user, const QString &password);
// The name write that doubles as the login check before the dialog opens;
// the name goes as the camera's own bytes.
QString aliasUrl(Variant v, const QString &host, quint16 port, const QByteArray &alias, const QString &user,
                 const QString &password);

} // namespace wifi::generic
