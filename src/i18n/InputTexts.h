// SPDX-License-Identifier: GPL-3.0-or-later
// Why a typed value was refused before anything was sent, as a sentence in
// each of the seven languages. The caller puts the field's name before it.
#pragma once

#include "model/InputRules.h"

#include <QString>

// The sentence for check in a language code ("ENU", "KOREA", "Rus", ...);
// a code without a table reads as English. Empty when check is ok.
QString inputFaultText(const InputCheck &check, const QString &languageCode);

// "field: sentence", the field's own caption without a trailing colon.
QString inputRefusalText(const QString &field, const InputCheck &check, const QString &languageCode);
