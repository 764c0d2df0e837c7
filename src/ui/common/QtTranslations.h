// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts (message-box buttons, the file chooser, the line-edit
// menu) in the window's language: Qt's translations for the language code,
// swapped when the language changes. Without Qt's translation files the
// texts stay English.
#pragma once

#include <QString>

namespace qttexts {

// The locale Qt names its translation files by, for a language code
// ("Rus" gives "ru", "CHT" "zh_TW"); empty for English and unknown codes.
QString localeNameFor(const QString &code);

// Puts Qt's translation for the code in place of the one used so far.
// Returns true when a translation file was found and loaded.
bool use(const QString &code);

} // namespace qttexts
