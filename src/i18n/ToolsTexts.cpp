/*
 * Picks the Tools-page text set for a language code and looks captions up in it by object name.
 * Each language's set is built once, on the first request, and is handed out by reference from
 * then on.
 */
#include "i18n/ToolsTexts.h"

#include "i18n/Language.h"
#include "i18n/TableLookup.h"

QString ToolsTexts::control(const char *objectName) const
{
    // Linear search comparing C strings; an object name with no entry gets an empty string.
    for (const auto &[name, text] : controls)
        if (qstrcmp(name, objectName) == 0)
            return text;
    return {};
}

const ToolsTexts &toolsTextsFor(const QString &code)
{
    static const ToolsTexts en = tools_texts::english();
    static const ToolsTexts tr = tools_texts::turkish();
    static const ToolsTexts pt = tools_texts::portuguese();
    static const ToolsTexts chs = tools_texts::chineseSimplified();
    static const ToolsTexts cht = tools_texts::chineseTraditional();
    static const ToolsTexts ko = tools_texts::korean();
    static const ToolsTexts ru = tools_texts::russian();
    if (code == QLatin1String(lang::TKY))
        return tr;
    if (code == QLatin1String(lang::portu))
        return pt;
    if (code == QLatin1String(lang::CHS))
        return chs;
    if (code == QLatin1String(lang::CHT))
        return cht;
    if (code == QLatin1String(lang::KOREA))
        return ko;
    // Tested through tableCode, so both "RUS" and "Rus" give Russian.
    if (lang::tableCode(code) == QLatin1String(lang::Rus))
        return ru;
    return en;
}
