// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a wait for a camera: what the strip says while it waits, its
// Cancel button, and how a wait ended when the action itself could not say.
#pragma once

#include <QString>

struct WaitTexts {
    QString waiting;      // shown while an action waits for the camera
    QString cancel;       // the strip's button
    QString cancelled;    // the user ended the wait: nothing more comes of it
    QString stoppedAnswering; // %1 seconds: the overall limit passed
    QString noConnection; // the camera could not be reached at all; %1 why
    QString noReply;      // connected, but the camera stopped answering; %1 why
    QString noModeChosen; // infrared Set without a mode chosen
};

const WaitTexts &waitTextsFor(const QString &code);
