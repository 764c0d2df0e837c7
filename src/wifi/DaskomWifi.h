// The Wi-Fi command set of Daskom cameras: one CGI, /cgi-bin/wireless.cgi,
// that returns the settings as XML, starts a scan (StartSearch), returns
// the access points (GetAP, TAB-separated lines inside <AP>) and takes new
// settings as query parameters. Raw requests with Basic credentials.
#pragma once

#include "wifi/WifiModel.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

namespace wifi::daskom {

// The camera's settings, element by element, as texts.
struct Params {
    QString network, mode, country, channel, rate, ssid, auth, encry, webid;
    std::array<QString, 4> webkeys;
    QString wpakey, signal, bitrate, linked, status;
    // Whether the XML held any of the elements above: a well-formed page
    // that holds none is not a reading.
    bool found = false;
};

struct ScanEntry {
    QString ssid, channel, auth, encry;
    QStringList fields; // every field of the line
};

// The settings XML; nullopt when it is not well-formed XML.
std::optional<Params> readSettings(const QByteArray &body);
// The access points: the text of the last <AP> with text, or the whole
// body when there is none; one per line, fields separated by TAB.
std::optional<QList<ScanEntry>> readScan(const QByteArray &body);

// Authentication codes: 0 open, 1 WEP, 2 WPA-PSK, 5 WPA2-PSK; encryption
// codes 0 none, 1 WEP, 2 TKIP, 3 AES.
wifi::Settings toSettings(const Params &p);
// p with the settings' values put in (the rest as read).
Params withSettings(Params p, const wifi::Settings &s);
wifi::AccessPoint toAccessPoint(const ScanEntry &e);
wifi::Capabilities capabilities();

QByteArray settingsRequest(const QString &host, quint16 port, const QString &user, const QString &password);
QByteArray startSearchRequest(const QString &host, quint16 port, const QString &user, const QString &password);
// Also the probe that checks the login before the dialog opens.
QByteArray getApRequest(const QString &host, quint16 port, const QString &user, const QString &password);
// country always goes as "2"; the default key number is not part of it.
QByteArray setRequest(const QString &host, quint16 port, const Params &p, const QString &user, const QString &password);

} // namespace wifi::daskom
