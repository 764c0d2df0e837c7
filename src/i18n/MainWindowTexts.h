// The main window's texts in its seven languages, as data. Each language is
// a table of 93 rows; a row names what it fills:
//   - a control's object name (labels, buttons, the check box, the tab
//     pages "ts1" and "ts2");
//   - "lvdata:N", header N of the wizard's device list;
//   - a message field of the window ("strlblhints", ...), kept for later
//     boxes and memo lines (MainWindowMessages);
//   - "@caption" for the window caption and "@title" for the application
//     title.
#pragma once

#include "i18n/TextRow.h"

#include <QString>
#include <QStringList>
#include <array>

namespace mainwin {

inline constexpr int kRowCount = 93;
using Table = std::array<TextRow, kRowCount>;

inline constexpr const char *kCaptionTarget = "@caption";
inline constexpr const char *kTitleTarget = "@title";
inline constexpr const char *kColumnPrefix = "lvdata:";

// The table of a code (compared exactly), or nullptr for a code the main
// window does not cover ("PLK", "RUS", ...).
const Table *textsFor(const QString &code);

// The texts the window is built with before any language is applied: the
// simplified Chinese ones.
const Table &designTexts();

// The codes with a table, in list order.
QStringList codes();

// The window caption and the application title of a code; null strings for
// a code without a table.
QString captionFor(const QString &code);
QString applicationTitleFor(const QString &code);

// The text of one target in a table; a null string when the table has none.
QString textOf(const Table &table, const char *target);

// The column of an "lvdata:N" target, or -1 for any other target.
int columnOf(const char *target);

} // namespace mainwin

// Message texts of the main window that later boxes and memo lines use; the
// window keeps one of these, filled by its language routine.
struct MainWindowMessages {
    QString strlblhints;
    QString strlbl22s;
    QString strlblhintf;
    QString strlbl22f;
    QString strmmoinfo;
    QString strmmoinfosucced;
    QString strmmoinfofailed;
    QString strselectmode;
    QString strfirst;
    QString strsec;
    QString strthird;
    QString strforth;
    QString strqhint;
    QString strtshi;
    QString strfinish;
    QString strfifth;
    QString strcheckdns1;
    QString strcg;
    QString strsb;
    QString strcheckdns2;
    QString strcheckdns3;
    QString strVornutshint;
    QString strVornutfhint;

    // Stores the row's text when the row is one of these fields; false for
    // any other row.
    bool take(const TextRow &row);

    bool operator==(const MainWindowMessages &) const = default;
};
