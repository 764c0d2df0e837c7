/*
 * Finds a main-window table for a language code by exact match over a seven-entry list, then reads
 * single texts from a table by their target name. captionFor and applicationTitleFor combine the
 * two steps and give a null string when the code has no table. columnOf parses list-header
 * targets. MainWindowMessages::take copies a row's text into the matching message field through a
 * table of member pointers.
 */
#include "i18n/MainWindowTexts.h"

#include "i18n/Language.h"
#include "i18n/MainTextTables.h"

#include <cstring>
#include <utility>

namespace mainwin {

namespace {

struct MainCodeTable {
    const char *code;
    const Table *table;
};

// List order (the codes the language list produces).
const MainCodeTable kMainTables[] = {
    {lang::ENU, &kMainTextsENU},   {lang::CHS, &kMainTextsCHS}, {lang::CHT, &kMainTextsCHT},
    {lang::KOREA, &kMainTextsKOREA}, {lang::TKY, &kMainTextsTKY}, {lang::portu, &kMainTextsPortu},
    {lang::Rus, &kMainTextsRus},
};

} // namespace

const Table *textsFor(const QString &code)
{
    for (const MainCodeTable &t : kMainTables) {
        if (code == QLatin1String(t.code))
            return t.table;
    }
    return nullptr;
}

const Table &designTexts()
{
    // Always returns the CHS table, whatever the current language is.
    return kMainTextsCHS;
}

QStringList codes()
{
    QStringList out;
    for (const MainCodeTable &t : kMainTables)
        out << QString::fromLatin1(t.code);
    return out;
}

QString textOf(const Table &table, const char *target)
{
    // Linear scan: rows with a null target are skipped, and the first row that names the target
    // wins.
    for (const TextRow &row : table) {
        if (row.target && std::strcmp(row.target, target) == 0)
            return QString::fromUtf8(row.text);
    }
    return {};
}

QString captionFor(const QString &code)
{
    const Table *t = textsFor(code);
    return t ? textOf(*t, kCaptionTarget) : QString();
}

QString applicationTitleFor(const QString &code)
{
    const Table *t = textsFor(code);
    return t ? textOf(*t, kTitleTarget) : QString();
}

int columnOf(const char *target)
{
    const size_t n = std::strlen(kColumnPrefix);
    // A null target, or one that does not start with "lvdata:", gives -1 before any parsing.
    if (!target || std::strncmp(target, kColumnPrefix, n) != 0)
        return -1;
    bool ok = false;
    // Parses what follows the prefix: "lvdata:2" gives 2, while "lvdata:x" fails toInt and
    // "lvdata:-1" fails the sign check, so both give -1.
    const int column = QByteArray(target + n).toInt(&ok);
    return ok && column >= 0 ? column : -1;
}

} // namespace mainwin

bool MainWindowMessages::take(const TextRow &row)
{
    // Function-local static table that pairs each target name with the member it fills; it is
    // built once, on the first call.
    static const std::pair<const char *, QString MainWindowMessages::*> kFields[] = {
        {"strlblhints", &MainWindowMessages::strlblhints},
        {"strlbl22s", &MainWindowMessages::strlbl22s},
        {"strlblhintf", &MainWindowMessages::strlblhintf},
        {"strlbl22f", &MainWindowMessages::strlbl22f},
        {"strmmoinfo", &MainWindowMessages::strmmoinfo},
        {"strmmoinfosucced", &MainWindowMessages::strmmoinfosucced},
        {"strmmoinfofailed", &MainWindowMessages::strmmoinfofailed},
        {"strselectmode", &MainWindowMessages::strselectmode},
        {"strfirst", &MainWindowMessages::strfirst},
        {"strsec", &MainWindowMessages::strsec},
        {"strthird", &MainWindowMessages::strthird},
        {"strforth", &MainWindowMessages::strforth},
        {"strqhint", &MainWindowMessages::strqhint},
        {"strtshi", &MainWindowMessages::strtshi},
        {"strfinish", &MainWindowMessages::strfinish},
        {"strfifth", &MainWindowMessages::strfifth},
        {"strcheckdns1", &MainWindowMessages::strcheckdns1},
        {"strcg", &MainWindowMessages::strcg},
        {"strsb", &MainWindowMessages::strsb},
        {"strcheckdns2", &MainWindowMessages::strcheckdns2},
        {"strcheckdns3", &MainWindowMessages::strcheckdns3},
        {"strVornutshint", &MainWindowMessages::strVornutshint},
        {"strVornutfhint", &MainWindowMessages::strVornutfhint},
    };
    if (!row.target)
        return false;
    for (const auto &[name, field] : kFields) {
        if (std::strcmp(name, row.target) == 0) {
            // The first matching name ends the search, and the row's text replaces whatever the
            // field held before.
            this->*field = QString::fromUtf8(row.text);
            return true;
        }
    }
    return false;
}
