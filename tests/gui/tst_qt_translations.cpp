// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own dialogs speak the window's language: message-box buttons and the
// file chooser are Russian when Russian is chosen, English again after
// English. Skipped where Qt's translation files are not installed.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "ui/common/QtTranslations.h"
#include "ui/main/TfrmDev.h"

#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QtTest>

namespace {

// Looks for Qt's base translation file for the locale, for example qtbase_ru.qm, in Qt's
// translations directory; the tests skip when it is absent.
bool installed(const QString &locale)
{
    return QFile::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + QStringLiteral("/qtbase_") + locale +
                         QStringLiteral(".qm"));
}

// A new box is built on each call, so its Yes text comes from whatever translation is installed at
// that moment.
QString yesText()
{
    QMessageBox box;
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
}

// The non-native chooser is Qt's own widget, which holds a "lookInLabel"; when no such label is
// found, the result is an empty string.
QString fileDialogLabel()
{
    QFileDialog d(nullptr);
    d.setOption(QFileDialog::DontUseNativeDialog);
    auto *label = d.findChild<QLabel *>(QStringLiteral("lookInLabel"));
    return label ? label->text() : QString();
}

} // namespace

class TestQtTranslations : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { advtest::initTestSettings(); }
    // Goes back to English so that a Russian or Korean translation does not stay installed for the
    // next test.
    void cleanup() { qttexts::use(QStringLiteral("ENU")); }

    void everyLanguageNamesQtsLocale()
    {
        // Each list language but English has Qt's locale; English needs none.
        QVERIFY(qttexts::localeNameFor(QStringLiteral("ENU")).isEmpty());
        // Index 0 is left out of this loop; every later list index must name a Qt locale.
        for (int i = 1; i < lang::kListSize; ++i)
            QVERIFY2(!qttexts::localeNameFor(lang::codeForIndex(i)).isEmpty(), qPrintable(lang::codeForIndex(i)));
        QCOMPARE(qttexts::localeNameFor(QStringLiteral("Rus")), QStringLiteral("ru"));
        QCOMPARE(qttexts::localeNameFor(QStringLiteral("CHT")), QStringLiteral("zh_TW"));
        QCOMPARE(qttexts::localeNameFor(QStringLiteral("portu")), QStringLiteral("pt_BR"));
    }

    void messageBoxAndFileChooserFollowTheLanguage()
    {
        if (!installed(QStringLiteral("ru")))
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        const QString englishYes = yesText();
        const QString englishLookIn = fileDialogLabel();
        QCOMPARE(englishYes, QStringLiteral("&Yes"));

        // use() reports true when a translation for the locale was loaded; for ENU, which names no
        // locale, it reports false.
        QVERIFY(qttexts::use(QStringLiteral("Rus")));
        QCOMPARE(yesText(), QStringLiteral("&Да"));
        QVERIFY(!fileDialogLabel().isEmpty());
        QVERIFY2(fileDialogLabel() != englishLookIn, qPrintable(fileDialogLabel()));

        // Back to English: Qt's own English texts.
        QVERIFY(!qttexts::use(QStringLiteral("ENU")));
        QCOMPARE(yesText(), englishYes);
        QCOMPARE(fileDialogLabel(), englishLookIn);
    }

    void theLanguageListSwitchesThem()
    {
        if (!installed(QStringLiteral("ru")) || !installed(QStringLiteral("ko")))
            QSKIP("Qt's translations (qt6-translations-l10n) are not installed");
        // cbblanChange takes an index in the language list. The Korean text is only required to
        // differ from both the English and the Russian one.
        TfrmDev w;
        w.cbblanChange(lang::indexForCode(QStringLiteral("Rus")));
        QCOMPARE(yesText(), QStringLiteral("&Да"));
        w.cbblanChange(lang::indexForCode(QStringLiteral("KOREA")));
        QVERIFY2(yesText() != QStringLiteral("&Yes") && yesText() != QStringLiteral("&Да"), qPrintable(yesText()));
        w.cbblanChange(lang::indexForCode(QStringLiteral("ENU")));
        QCOMPARE(yesText(), QStringLiteral("&Yes"));
    }
};

QTEST_MAIN(TestQtTranslations)
#include "tst_qt_translations.moc"
