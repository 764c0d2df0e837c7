// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/QtTranslations.h"

#include "i18n/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace qttexts {

QString localeNameFor(const QString &code)
{
    struct Row {
        const char *code;
        const char *locale;
    };
    // A code matches only with its exact case, so "Rus" and "RUS" each need their own row; any
    // code not listed here gives an empty name.
    static const Row kRows[] = {
        {lang::CHS, "zh_CN"}, {lang::CHT, "zh_TW"}, {lang::KOREA, "ko"}, {lang::TKY, "tr"},
        {lang::portu, "pt_BR"}, {lang::Rus, "ru"},  {lang::RUS, "ru"},   {lang::PLK, "pl"},
    };
    for (const Row &r : kRows)
        if (code == QLatin1String(r.code))
            return QString::fromLatin1(r.locale);
    return {};
}

bool use(const QString &code)
{
    auto *app = QCoreApplication::instance();
    if (!app)
        return false;
    // One translator for the application's lifetime, refilled per language.
    static QPointer<QTranslator> translator;
    // QPointer becomes null once the translator is destroyed with its parent application, so a
    // later call builds a new one under the current application.
    if (!translator)
        translator = new QTranslator(app);
    // The old translation is taken out before the lookup, so an unknown code or a missing file
    // leaves Qt's texts in English and not in the previous language.
    QCoreApplication::removeTranslator(translator);
    const QString locale = localeNameFor(code);
    if (locale.isEmpty())
        return false;
    // "qtbase_pt_BR" is looked up, then "qtbase_pt".
    if (!translator->load(QLocale(locale), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return false;
    // Installing sends a LanguageChange event, so widgets that handle it take the new texts.
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace qttexts
