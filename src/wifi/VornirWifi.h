// The Wi-Fi command set of Vornir cameras (the hi3510 CGI): getwifi.cgi
// says whether wireless is on, getwifiattr.cgi gives the settings,
// param.cgi?cmd=searchwireless the access points, cmd=setwirelessattr writes
// and cmd=sysreboot restarts. Every request is raw text with Basic
// credentials; replies are "var name="value";" lines.
#pragma once

#include "wifi/WifiModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace wifi::vornir {

// Security types; the index is the camera's wifistatus.
enum SafeMode { SafeNone = 0, SafeWep64 = 1, SafeWep128 = 2, SafeWpaPsk = 3, SafeWpa2Psk = 4 };

struct Params {
    std::optional<bool> enabled;   // from getwifi
    std::array<QString, 4> keys;   // wkd1-wkd4
    QString ssid;
    bool adhoc = false;            // wkmode holds "Ad-Hoc"
    int wepSlot = -1;              // wepid - 1; -1 when not a slot
    bool aes = false;              // wpatype holds "AES"
    int safeMode = 0;              // wifistatus; -1 for a number outside the known types
    bool asciiKey = false;         // wktype holds "1"
    // Whether the getwifiattr answer held any of the names read: a page
    // that holds none (a proxy's, a login form) is not a reading.
    bool found = false;
};

struct ScanEntry {
    QString ssid;
    std::optional<int> safeMode;   // from enc/auth; unset when they say nothing
    std::optional<bool> aes;       // cipher named in enc
    QString signal;
};

// What the camera is told on apply.
struct Apply {
    QString ssid;
    int safeMode = 0;
    QString key;
    bool aes = false;
};

// The enable flag: the first body line of getwifi holds "1".
std::optional<bool> readEnabled(const QByteArray &body);
// Fills p from the getwifiattr body.
void readAttributes(const QString &body, Params &p);
QList<ScanEntry> readScan(const QString &body);
// Whether the apply was taken: the first body line holds "Success".
bool applyAccepted(const QByteArray &body);

wifi::Settings toSettings(const Params &p);
Apply fromSettings(const wifi::Settings &s);
wifi::AccessPoint toAccessPoint(const ScanEntry &e);
wifi::Capabilities capabilities();

QByteArray getWifiRequest(const QString &host, quint16 port, const QString &user, const QString &password);
QByteArray getWifiAttrRequest(const QString &host, quint16 port, const QString &user, const QString &password);
QByteArray searchRequest(const QString &host, quint16 port, const QString &user, const QString &password);
// The network an apply with security "none" joins instead (the factory
// network of these cameras): name and key come from settings.
QByteArray applyRequest(const QString &host, const Apply &a, const QString &fallbackSsid, const QString &fallbackKey,
                        const QString &user, const QString &password);
QByteArray rebootRequest(const QString &host, const QString &user, const QString &password);
// The probe that checks the login before the dialog opens.
QByteArray probeRequest(const QString &host, const QString &user, const QString &password);
// Whether the probe's answer refuses the login: a 401 status line in either
// of its first two lines (some cameras put a line before the status line).
bool probeRefusesLogin(const QByteArray &reply);

} // namespace wifi::vornir
