// SPDX-License-Identifier: GPL-3.0-or-later
// The device service of a simulated ONVIF camera: answers one SOAP request
// against the camera's state. Every call but GetSystemDateAndTime needs a
// UsernameToken whose digest matches, whose nonce is new and whose Created
// time lies within five minutes of the camera's clock, which runs hours off
// on purpose.
#pragma once

#include "model/DevInfo.h"

#include <QByteArray>
#include <QDateTime>
#include <QSet>
#include <QString>
#include <functional>
#include <optional>

struct OnvifSimState {
    TDevInfo info; // address, mask, gateway, DNS, name (host name), MAC
    QString user;
    QString password;
    QString manufacturer, model, firmware, serial, hardware;
    QStringList scopes;
    qint64 clockOffsetSeconds = 0;
    bool rebootNeeded = true;  // SetNetworkInterfaces waits for SystemReboot
    // Set by SetNetworkInterfaces, taken on by SystemReboot (or at once
    // when no reboot is needed).
    std::optional<TDevInfo> pendingNetwork;
    QSet<QByteArray> seenNonces;
};

struct OnvifSimAnswer {
    int status = 200;
    QByteArray body;
    bool networkChanged = false; // the camera now lives at info's address
};

// The camera's clock.
QDateTime onvifSimNow(const OnvifSimState &state);

OnvifSimAnswer answerOnvifRequest(OnvifSimState &state, const QByteArray &requestBody,
                                  const std::function<void(const QString &)> &log);
