// SPDX-License-Identifier: GPL-3.0-or-later
// The window's first start speaks the desktop's language: ctest runs this
// program once per desktop language (LANG) with the code it expects in
// CAMSCOUT_EXPECTED_LANGUAGE. A saved choice still wins over the desktop.
#include "support/FakeUserDialogs.h"

#include "i18n/Language.h"
#include "i18n/MainWindowTexts.h"
#include "platform/Settings.h"
#include "ui/main/TfrmDev.h"

#include <QComboBox>
#include <QSettings>
#include <QStandardPaths>
#include <QTest>

class TestFirstLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        QStandardPaths::setTestModeEnabled(true);
        initSettingsIdentity();
        m_dialogs = new FakeUserDialogs;
        m_expected = qEnvironmentVariable("CAMSCOUT_EXPECTED_LANGUAGE");
        QVERIFY2(lang::indexForCode(m_expected) >= 0, "CAMSCOUT_EXPECTED_LANGUAGE names no language of the list");
    }
    void init()
    {
        QSettings s;
        s.clear();
        s.sync();
    }

    void firstStartSpeaksTheDesktopLanguage()
    {
        TfrmDev w;
        QCOMPARE(lang::currentCode(), m_expected);
        QCOMPARE(w.control<QComboBox>(QStringLiteral("cbblan"))->currentIndex(), lang::indexForCode(m_expected));
        QCOMPARE(w.windowTitle(), mainwin::captionFor(m_expected));
        // Starting is no choice: nothing is saved until the user picks one.
        QVERIFY(!settings::Language.isStored());
        QVERIFY(!w.windowIcon().isNull());
        QVERIFY(!w.windowIcon().pixmap(48, 48).isNull());
    }

    void savedChoiceWins()
    {
        // Korean differs from both desktop languages this runs under.
        settings::Language.set(3);
        TfrmDev w;
        QCOMPARE(lang::currentCode(), QStringLiteral("KOREA"));
    }

private:
    FakeUserDialogs *m_dialogs = nullptr;
    QString m_expected;
};

QTEST_MAIN(TestFirstLanguage)
#include "first_language_window.moc"
