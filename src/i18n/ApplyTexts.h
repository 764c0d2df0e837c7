// What an apply ended with, as a sentence in each of the seven languages:
// the result code picks the sentence, its arguments and the field's name
// fill it in.
#pragma once

#include "discovery/ApplyCodes.h"

#include <QString>

// The text of a result in a language code ("ENU", "KOREA", "Rus", ...); a
// code without a table reads as English.
QString applyResultText(const ApplyResult &result, const QString &languageCode);

// The name of a field inside such a sentence ("IP address").
QString setFieldLabel(SetField field, const QString &languageCode);
