// SPDX-License-Identifier: GPL-3.0-or-later
// What the Wi-Fi dialog tests share: a simulated camera of a family with
// Wi-Fi on loopback, and the dialog of its family on a session to that
// camera.
#pragma once

#include "discovery/Families.h"
#include "sim/SimCamera.h"
#include "support/NamedControl.h"
#include "ui/wifi/TfrmDaskomSetWIFI.h"
#include "ui/wifi/TfrmSetWifi.h"
#include "ui/wifi/TfrmVornirSetWifi.h"
#include "ui/wifi/TfrmVornutSetWifi.h"
#include "wifi/DaskomWifiSession.h"
#include "wifi/GenericWifiSession.h"
#include "wifi/VornirWifiSession.h"
#include "wifi/VornutWifiSession.h"
#include "wifi/WifiDispatch.h"

#include <QDialog>
#include <QJsonDocument>
#include <QJsonObject>

namespace wifitest {

inline constexpr char kPassword[] = "cam-pass-7";

// A camera at 127.0.0.1:port whose MAC ends in macGroup and the family
// code; wifiJson is its "extra" settings (the "wifi" object).
inline SimCameraConfig simCamera(int family, quint16 port, int macGroup, const char *wifiJson)
{
    SimCameraConfig c;
    c.family = family;
    c.info.nDevType = family;
    c.info.szMac = QStringLiteral("00:AB:CD:00:%1:%2").arg(macGroup, 2, 10, QLatin1Char('0')).arg(family, 2, 10, QLatin1Char('0'));
    c.info.szName = QStringLiteral("wifi cam");
    c.info.szIP = QStringLiteral("127.0.0.1");
    c.info.Port = port;
    c.password = QLatin1String(kPassword);
    c.loopback = true;
    c.extra = QJsonDocument::fromJson(wifiJson).object();
    return c;
}

inline wifi::Target target(quint16 port)
{
    return wifi::Target{QStringLiteral("127.0.0.1"), port, QStringLiteral("admin"), QLatin1String(kPassword)};
}

// The family's dialog on a new session to the camera at port.
inline QDialog *openDialog(int family, quint16 port)
{
    wifi::WifiSession *s = wifi::createSession(family, target(port), nullptr);
    switch (family) {
    case FamilyDask:
    case FamilyVornap: return new TfrmSetWifi(qobject_cast<wifi::GenericWifiSession *>(s), nullptr);
    case FamilyVornir: return new TfrmVornirSetWifi(qobject_cast<wifi::VornirWifiSession *>(s), nullptr);
    case FamilyDaskom: return new TfrmDaskomSetWIFI(qobject_cast<wifi::DaskomWifiSession *>(s), nullptr);
    case FamilyVornut: return new TfrmVornutSetWifi(qobject_cast<wifi::VornutWifiSession *>(s), nullptr);
    default: return nullptr;
    }
}

} // namespace wifitest
