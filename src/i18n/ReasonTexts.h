// SPDX-License-Identifier: GPL-3.0-or-later
// The reasons of model/Reason.h in the seven languages of the list, as the
// phrase that follows a colon in the window's messages.
#pragma once

#include "model/Reason.h"

#include <QString>

// The phrase for a reason in a language code ("RUS" reads Russian, other
// codes without a column English). cameraWords fills CameraAnswered: the
// camera's own words, quoted as they came. Unspecified gives an empty
// phrase: the caller says the outcome alone.
QString reasonText(Reason reason, const QString &languageCode, const QString &cameraWords = {});

// Whether every reason has a phrase in every language (a table check).
bool reasonTableComplete();
