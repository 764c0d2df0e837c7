// Language codes, the entries of the main window's language list and the
// program-wide current language code that every window and dialog reads.
#pragma once

#include <QString>
#include <QStringList>

namespace lang {

// The codes the main window's list produces, plus the two that only some
// windows know ("PLK" Polish, "RUS" Russian). Codes compare exactly.
inline constexpr const char *ENU = "ENU";
inline constexpr const char *CHS = "CHS";
inline constexpr const char *CHT = "CHT";
inline constexpr const char *KOREA = "KOREA";
inline constexpr const char *TKY = "TKY";
inline constexpr const char *portu = "portu";
inline constexpr const char *Rus = "Rus";
inline constexpr const char *PLK = "PLK";
inline constexpr const char *RUS = "RUS";

// Number of entries in the language list.
inline constexpr int kListSize = 7;

// The list entry at an index (fixed texts, never translated); empty outside
// 0..6.
QString entryText(int index);

// The code of a list index; an index outside 0..6 means "ENU".
QString codeForIndex(int index);

// The list index of a code, or -1 for a code the list does not produce
// ("PLK", "RUS", anything else).
int indexForCode(const QString &code);

// The language the program starts in, chosen when it is built.
int buildDefaultIndex();
QString buildDefaultCode();

// The list index of a locale name as the desktop gives it ("ru_RU.UTF-8",
// "zh-Hant-TW", "pt"): -1 when it is none of the seven. Chinese goes by its
// script, else by its territory (Taiwan, Hong Kong and Macao traditional).
int indexForLocaleName(const QString &name);
// The language of a first start, before any choice was saved: the first of
// the desktop's languages (most wanted first) that is one of the seven,
// else the build default.
int firstStartIndex(const QStringList &desktopLanguages);

// The current language: starts as the build default and changes only
// through the main window's language list.
QString currentCode();
void setCurrentCode(const QString &code);

} // namespace lang
