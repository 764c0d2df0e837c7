// SPDX-License-Identifier: GPL-3.0-or-later
// The advanced window's texts for ONVIF cameras: the captions of their
// device information and why their details could not be read, in the seven
// languages.
#pragma once

#include <QString>

struct OnvifWindowTexts {
    QString informationTitle; // the group holding the device information
    QString manufacturer, model, firmware, serial, hardwareId;
    // %1 the camera ("Lobby (192.168.1.71)").
    QString refused;
    QString fault;    // %2 the device's reason
    QString timedOut;
    QString failed;   // %2 why
};

// "PLK" and unknown codes read English, "RUS" reads Russian.
OnvifWindowTexts onvifWindowTexts(const QString &languageCode);
