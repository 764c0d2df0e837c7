// SPDX-License-Identifier: GPL-3.0-or-later
// The apply results only the ONVIF device service gives, in the seven
// languages.
#pragma once

#include "discovery/ApplyCodes.h"

#include <QString>

// The sentence of an ONVIF-only code (DeviceFault, AcceptedRestarting,
// NotHostName); field is the field's name in the same language.
QString onvifApplyText(const ApplyResult &result, const QString &field, const QString &languageCode);
