// The doctor's report in the window's languages: one text per phrase of the
// report (DoctorLines) and language. The command line prints the English
// one; the window the one of its current language.
#pragma once

#include "discovery/doctor/DoctorLines.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstddef>

// The report as text in a language code ("ENU", "KOREA", "Rus", ...); "RUS"
// reads the "Rus" table, any code without a table reads English.
QString doctorReportText(const DoctorReport &report, const QString &languageCode);

// One phrase's text in a language, its arguments still as %1, %2.
QString doctorPhraseText(DoctorPhrase phrase, const QString &languageCode);

// The codes that have a table of their own, English first.
QStringList doctorLanguageCodes();

namespace doctor_texts {

// UTF-8 texts by phrase; one table per language, one file per group of
// languages.
using Table = std::array<const char *, std::size_t(DoctorPhrase::Count)>;

extern const Table english;
extern const Table chineseSimplified;
extern const Table chineseTraditional;
extern const Table korean;
extern const Table turkish;
extern const Table portuguese;
extern const Table russian;

} // namespace doctor_texts
