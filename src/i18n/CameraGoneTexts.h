// SPDX-License-Identifier: GPL-3.0-or-later
// What the advanced window says when the camera whose details it shows has
// left the list, and the line that names the camera an outcome is about.
#pragma once

#include <QString>

struct CameraGoneTexts {
    QString banner;       // over the greyed details
    QString applyRefused; // Apply pressed while they show
    QString answerForOther; // a camera's answer came after another row was chosen
};

// Codes without a row of their own read the English row; "RUS" reads the
// Russian one.
CameraGoneTexts cameraGoneTextsFor(const QString &code);

// "Name (192.168.1.20)": the camera an outcome went to, the same in every
// language. A camera without a name shows its address alone.
QString cameraLine(const QString &name, const QString &ip);
