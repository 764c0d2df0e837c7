/*
 * Looks up the advanced window's per-language tables and the captions that no language owns.
 * advancedTextsFor builds every table in kAdvancedTables once and hands out pointers into that
 * store. advancedLanguageCodes lists the codes in the same order. The shared message texts live in
 * one object that setSharedMessageTexts overwrites and sharedMessageTexts returns by reference.
 */
#include "i18n/AdvancedTexts.h"

#include <cstring>

QString AdvancedTexts::control(const char *objectName) const
{
    // Linear scan by strcmp, so objectName must not be null. The first pair with that name wins,
    // and a name not listed falls through to a null QString.
    for (const auto &[name, text] : controls)
        if (std::strcmp(name, objectName) == 0)
            return text;
    return {};
}

namespace {

struct AdvancedCodeTable {
    const char *code;
    AdvancedTexts (*make)();
};

// "RUS" and "Rus" are two tables with their own wording.
const AdvancedCodeTable kAdvancedTables[] = {
    {"ENU", advanced_texts::english},
    {"PLK", advanced_texts::polish},
    {"CHS", advanced_texts::chineseSimplified},
    {"CHT", advanced_texts::chineseTraditional},
    {"RUS", advanced_texts::russianFormal},
    {"Rus", advanced_texts::russianPlain},
    {"KOREA", advanced_texts::korean},
    {"TKY", advanced_texts::turkish},
    {"portu", advanced_texts::portuguese},
};

// Default-constructed, so every field is a null string until setSharedMessageTexts copies a
// language's texts in.
AdvancedMessageTexts g_shared;

} // namespace

const AdvancedTexts *advancedTextsFor(const QString &code)
{
    // Built on the first call by calling every make function once. The vector is never changed
    // afterwards, so the returned pointers stay valid for the rest of the program.
    static const std::vector<std::pair<QString, AdvancedTexts>> tables = [] {
        std::vector<std::pair<QString, AdvancedTexts>> out;
        for (const AdvancedCodeTable &t : kAdvancedTables)
            out.emplace_back(QLatin1String(t.code), t.make());
        return out;
    }();
    // QString equality is case-sensitive: "Rus" finds the plain Russian table, while "rus" finds
    // nothing and yields nullptr.
    for (const auto &[c, texts] : tables)
        if (c == code)
            return &texts;
    return nullptr;
}

QStringList advancedLanguageCodes()
{
    QStringList out;
    for (const AdvancedCodeTable &t : kAdvancedTables)
        out.append(QLatin1String(t.code));
    return out;
}

const ControlTexts &advancedDesignTexts()
{
    // The layout is written in Polish; the captions that the Polish table
    // leaves alone carry the layout's own texts.
    static const ControlTexts design = [] {
        // Starts from the Polish captions, which lack GetParamBtn and btnsetwifi, then appends the
        // layout's own three. Polish already has a SetUiDBtn pair, so the vector holds two pairs
        // for it, the Polish one first.
        ControlTexts out = advanced_texts::polish().controls;
        out.emplace_back("GetParamBtn", QStringLiteral("获取"));
        out.emplace_back("SetUiDBtn", QStringLiteral("设置"));
        out.emplace_back("btnsetwifi", QStringLiteral("&Set WIFI"));
        return out;
    }();
    return design;
}

const ControlTexts &advancedFixedTexts()
{
    static const ControlTexts fixed = {
        {"lbluid", QStringLiteral("UID")},
        {"lblWifi", QStringLiteral("WIFI MAC")},
        {"Label18", QStringLiteral("型号:")},
        {"Label19", QStringLiteral("温度:")},
        {"Label20", QStringLiteral("湿度:")},
        {"Label21", QStringLiteral("歌曲:")},
        {"InfraRedLabel", QStringLiteral("红外灯")},
        {"lblSFireware", QStringLiteral("系统固件")},
        {"InfraRedBtn", QStringLiteral("设置")},
        {"SetModelBtn", QStringLiteral("设置")},
        {"GetModelBtn", QStringLiteral("Get")},
        {"ptzBtn", QStringLiteral("拷机")},
        {"btnsetip", QStringLiteral("设置IP")},
        {"btnSel", QStringLiteral("选择")},
        {"btnUpgrade", QStringLiteral("升级")},
        {"Playbtn", QStringLiteral("播放")},
        {"PlayListBtn", QStringLiteral("顺序播放")},
    };
    return fixed;
}

const AdvancedMessageTexts &sharedMessageTexts()
{
    return g_shared;
}

void setSharedMessageTexts(const AdvancedMessageTexts &texts)
{
    g_shared = texts;
}
