#include "i18n/Language.h"

#include <array>

#ifndef CAMSCOUT_DEFAULT_LANGUAGE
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

QString currentCode()
{
    return currentStorage();
}

void setCurrentCode(const QString &code)
{
    currentStorage() = code;
}

} // namespace lang
