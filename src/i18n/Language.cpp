/*
 * Keeps the language list's seven entries in one array whose index is both the list position and
 * the stored setting, and maps between indexes, codes and desktop locale names. The current code
 * lives in a function-local static. It starts as the build default, which is
 * CAMSCOUT_DEFAULT_LANGUAGE mapped through codeForIndex, and changes only through setCurrentCode.
 */
#include "i18n/Language.h"

#include <QLocale>

#include <array>

#ifndef CAMSCOUT_DEFAULT_LANGUAGE
// Index into kEntries used when the build gives no value; 3 is the KOREA entry.
#define CAMSCOUT_DEFAULT_LANGUAGE 3
#endif

namespace lang {

namespace {

struct Entry {
    const char *text; // UTF-8
    const char *code;
};

// Index order is the list order; the index is also what the "Language"
// setting stores.
constexpr std::array<Entry, kListSize> kEntries{{
    {"English", ENU},
    {"中文简体", CHS},
    {"中文繁体", CHT},
    {"Korean", KOREA},
    {"Türkçe", TKY},
    {"Português", portu},
    {"Русский", Rus},
}};

// Initialized on the first call, so the build default is read lazily and every caller shares this
// one string.
QString &currentStorage()
{
    static QString code = buildDefaultCode();
    return code;
}

} // namespace

QString entryText(int index)
{
    if (index < 0 || index >= kListSize)
        return {};
    return QString::fromUtf8(kEntries[index].text);
}

QString codeForIndex(int index)
{
    if (index < 0 || index >= kListSize)
        return QString::fromLatin1(ENU);
    return QString::fromLatin1(kEntries[index].code);
}

int indexForCode(const QString &code)
{
    for (int i = 0; i < kListSize; ++i) {
        if (code == QLatin1String(kEntries[i].code))
            return i;
    }
    return -1;
}

int buildDefaultIndex()
{
    return CAMSCOUT_DEFAULT_LANGUAGE;
}

QString buildDefaultCode()
{
    return codeForIndex(buildDefaultIndex());
}

int indexForLocaleName(const QString &name)
{
    // "C" and "POSIX" name no language; QLocale would read them as English.
    const QString base = name.section(u'.', 0, 0).section(u'@', 0, 0);
    if (base.isEmpty() || base == QLatin1String("C") || base == QLatin1String("POSIX"))
        return -1;
    const QLocale locale(base);
    switch (locale.language()) {
    case QLocale::English:
        return 0;
    case QLocale::Chinese: {
        if (locale.script() == QLocale::TraditionalHanScript)
            return 2;
        if (locale.script() == QLocale::SimplifiedHanScript)
            return 1;
        // Chinese without an explicit script goes by territory: Taiwan, Hong Kong and Macao read
        // as traditional (2), and every other territory reads as simplified (1).
        const auto territory = locale.territory();
        return territory == QLocale::Taiwan || territory == QLocale::HongKong || territory == QLocale::Macao ? 2 : 1;
    }
    case QLocale::Korean:
        return 3;
    case QLocale::Turkish:
        return 4;
    case QLocale::Portuguese:
        return 5;
    case QLocale::Russian:
        return 6;
    default:
        return -1;
    }
}

// Returns the first desktop language that maps to an entry; an empty list, or one with no match,
// yields the build default.
int firstStartIndex(const QStringList &desktopLanguages)
{
    for (const QString &name : desktopLanguages)
        if (const int index = indexForLocaleName(name); index >= 0)
            return index;
    return buildDefaultIndex();
}

QString currentCode()
{
    return currentStorage();
}

void setCurrentCode(const QString &code)
{
    // Stores any code without checking it, so codes outside the list, such as "PLK", are kept as
    // well.
    currentStorage() = code;
}

} // namespace lang
