// Language codes and list, the main window's text tables and the login
// prompts' texts.
#include "i18n/Language.h"
#include "i18n/LoginPromptTexts.h"
#include "i18n/MainWindowTexts.h"

#include <QSet>
#include <QTest>

// Each slot ending in _data supplies the rows for the slot of the same name without that ending.
class TestI18n : public QObject {
    Q_OBJECT
private slots:
    void languageList_data();
    void languageList();
    void codesOutsideTheList();
    void buildDefault();
    void desktopLanguage_data();
    void desktopLanguage();
    void firstStartLanguage();

    void mainTablesAreComplete_data();
    void mainTablesAreComplete();
    void mainTablesAreTranslated_data();
    void mainTablesAreTranslated();
    void givenTextsKeepTheirBlanks_data();
    void givenTextsKeepTheirBlanks();
    void captionAndTitle_data();
    void captionAndTitle();
    void uncoveredCodes();
    void messageFields();

    void authInputTexts_data();
    void authInputTexts();
    void authorityTexts_data();
    void authorityTexts();
};

// The seven list entries in order, each with its code; languageList checks both directions of the
// code and index lookup.
void TestI18n::languageList_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("code");
    QTest::newRow("0") << 0 << QStringLiteral("English") << QStringLiteral("ENU");
    QTest::newRow("1") << 1 << QStringLiteral("中文简体") << QStringLiteral("CHS");
    QTest::newRow("2") << 2 << QStringLiteral("中文繁体") << QStringLiteral("CHT");
    QTest::newRow("3") << 3 << QStringLiteral("Korean") << QStringLiteral("KOREA");
    QTest::newRow("4") << 4 << QStringLiteral("Türkçe") << QStringLiteral("TKY");
    QTest::newRow("5") << 5 << QStringLiteral("Português") << QStringLiteral("portu");
    QTest::newRow("6") << 6 << QStringLiteral("Русский") << QStringLiteral("Rus");
}

void TestI18n::languageList()
{
    QFETCH(int, index);
    QFETCH(QString, entry);
    QFETCH(QString, code);
    QCOMPARE(lang::entryText(index), entry);
    QCOMPARE(lang::codeForIndex(index), code);
    QCOMPARE(lang::indexForCode(code), index);
}

void TestI18n::codesOutsideTheList()
{
    // An index outside the list means English; codes compare exactly.
    QCOMPARE(lang::codeForIndex(-1), QStringLiteral("ENU"));
    // Index 7 is one past the last entry, so it falls back to "ENU".
    QCOMPARE(lang::codeForIndex(7), QStringLiteral("ENU"));
    QVERIFY(lang::entryText(7).isEmpty());
    // Codes must match exactly in case: "RUS" and "rus" do not match "Rus", and "Korea" does not
    // match "KOREA".
    for (const char *code : {"RUS", "PLK", "rus", "enu", "Korea", ""})
        QCOMPARE(lang::indexForCode(QLatin1String(code)), -1);
}

void TestI18n::buildDefault()
{
    // CAMSCOUT_DEFAULT_LANGUAGE comes from the build settings, and the default code is the list
    // code at that index.
    QCOMPARE(lang::buildDefaultIndex(), CAMSCOUT_DEFAULT_LANGUAGE);
    QCOMPARE(lang::buildDefaultCode(), lang::codeForIndex(CAMSCOUT_DEFAULT_LANGUAGE));
    // The current code is shared by the whole process, so it is set back to the build default
    // afterwards, and later tests start from that.
    lang::setCurrentCode(QStringLiteral("TKY"));
    QCOMPARE(lang::currentCode(), QStringLiteral("TKY"));
    lang::setCurrentCode(lang::buildDefaultCode());
}

// Both "_" and "-" separators are accepted, and encoding suffixes and "@" modifiers are ignored.
// Simplified Chinese covers CN, SG, bare "zh" and Hans; traditional covers TW, HK and Hant. Any
// Portuguese region maps to 5. Languages without a table, C, POSIX, empty and garbage names all
// give -1.
void TestI18n::desktopLanguage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("index");
    QTest::newRow("en_US.UTF-8") << QStringLiteral("en_US.UTF-8") << 0;
    QTest::newRow("en_GB") << QStringLiteral("en_GB") << 0;
    QTest::newRow("en-US (ui form)") << QStringLiteral("en-US") << 0;
    QTest::newRow("zh_CN.UTF-8") << QStringLiteral("zh_CN.UTF-8") << 1;
    QTest::newRow("zh_SG") << QStringLiteral("zh_SG") << 1;
    QTest::newRow("zh") << QStringLiteral("zh") << 1;
    QTest::newRow("zh-Hans-CN") << QStringLiteral("zh-Hans-CN") << 1;
    QTest::newRow("zh_TW.UTF-8") << QStringLiteral("zh_TW.UTF-8") << 2;
    QTest::newRow("zh_HK") << QStringLiteral("zh_HK") << 2;
    QTest::newRow("zh-Hant-TW") << QStringLiteral("zh-Hant-TW") << 2;
    QTest::newRow("ko_KR.UTF-8") << QStringLiteral("ko_KR.UTF-8") << 3;
    QTest::newRow("tr_TR") << QStringLiteral("tr_TR") << 4;
    QTest::newRow("pt_BR") << QStringLiteral("pt_BR.UTF-8") << 5;
    QTest::newRow("pt_PT") << QStringLiteral("pt_PT") << 5;
    QTest::newRow("ru_RU.UTF-8") << QStringLiteral("ru_RU.UTF-8") << 6;
    QTest::newRow("ru_UA@euro") << QStringLiteral("ru_UA@euro") << 6;
    QTest::newRow("de_DE: none") << QStringLiteral("de_DE.UTF-8") << -1;
    QTest::newRow("ja_JP: none") << QStringLiteral("ja_JP.UTF-8") << -1;
    QTest::newRow("C: none") << QStringLiteral("C") << -1;
    QTest::newRow("C.UTF-8: none") << QStringLiteral("C.UTF-8") << -1;
    QTest::newRow("POSIX: none") << QStringLiteral("POSIX") << -1;
    QTest::newRow("empty: none") << QString() << -1;
    QTest::newRow("garbage: none") << QStringLiteral("xx_??") << -1;
}

void TestI18n::desktopLanguage()
{
    QFETCH(QString, name);
    QFETCH(int, index);
    QCOMPARE(lang::indexForLocaleName(name), index);
}

void TestI18n::firstStartLanguage()
{
    // The first of the desktop's languages the window speaks, else the build default.
    QCOMPARE(lang::firstStartIndex({QStringLiteral("de-DE"), QStringLiteral("ru-RU"), QStringLiteral("en-US")}), 6);
    QCOMPARE(lang::firstStartIndex({QStringLiteral("en-US"), QStringLiteral("ru-RU")}), 0);
    // When no entry matches, or the list is empty, the build default is used.
    QCOMPARE(lang::firstStartIndex({QStringLiteral("de-DE"), QStringLiteral("fr-FR")}), lang::buildDefaultIndex());
    QCOMPARE(lang::firstStartIndex({QStringLiteral("C")}), lang::buildDefaultIndex());
    QCOMPARE(lang::firstStartIndex({}), lang::buildDefaultIndex());
}

// One row for each code that has a main window table.
void TestI18n::mainTablesAreComplete_data()
{
    QTest::addColumn<QString>("code");
    for (const QString &code : mainwin::codes())
        QTest::newRow(qPrintable(code)) << code;
}

void TestI18n::mainTablesAreComplete()
{
    // Every language fills the same 93 targets in the same order, each with
    // a text.
    QFETCH(QString, code);
    // Every language in the list has a table.
    QCOMPARE(mainwin::codes().size(), lang::kListSize);
    const mainwin::Table *table = mainwin::textsFor(code);
    QVERIFY(table);
    // The English table is the reference for the order of targets.
    const mainwin::Table &english = *mainwin::textsFor(QStringLiteral("ENU"));
    QSet<QByteArray> seen;
    for (int i = 0; i < mainwin::kRowCount; ++i) {
        const TextRow &row = (*table)[i];
        // Both the target and the text must be set; the row number is named on failure.
        QVERIFY2(row.target && row.text, qPrintable(QStringLiteral("row %1").arg(i)));
        // The same target sits at the same position as in English, so tables can be compared row
        // by row.
        QCOMPARE(QByteArray(row.target), QByteArray(english[i].target));
        // The trimmed text must not be empty; givenTextsKeepTheirBlanks checks that the stored
        // text itself keeps its blanks.
        QVERIFY2(!QString::fromUtf8(row.text).trimmed().isEmpty(), row.target);
        // No target may appear twice within a table.
        QVERIFY2(!seen.contains(row.target), row.target);
        seen.insert(row.target);
    }
    // The ten list view columns, lvdata:0 to lvdata:9, must each have a row.
    for (int column = 0; column < 10; ++column)
        QVERIFY(seen.contains(QByteArray("lvdata:") + QByteArray::number(column)));
}

void TestI18n::mainTablesAreTranslated_data()
{
    QTest::addColumn<QString>("code");
    // Every code except ENU, the reference itself.
    for (const char *code : {"CHS", "CHT", "KOREA", "TKY", "portu", "Rus"})
        QTest::newRow(code) << QString::fromLatin1(code);
}

void TestI18n::mainTablesAreTranslated()
{
    // A table copied from English and left untranslated shows up here; a
    // few rows ("Port", "DNS", the fixed titles) may equal English.
    QFETCH(QString, code);
    const mainwin::Table &table = *mainwin::textsFor(code);
    const mainwin::Table &english = *mainwin::textsFor(QStringLiteral("ENU"));
    int same = 0;
    for (int i = 0; i < mainwin::kRowCount; ++i)
        same += qstrcmp(table[i].text, english[i].text) == 0;
    QVERIFY2(same <= 8, qPrintable(QStringLiteral("%1 rows equal English").arg(same)));
}

void TestI18n::givenTextsKeepTheirBlanks_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("text");
    // Exact texts, including a tab, a trailing blank, a leading blank and a full-width semicolon,
    // must come back unchanged.
    QTest::newRow("ENU tab") << QStringLiteral("ENU") << QByteArray("strmmoinfo") << QStringLiteral("Checking...\t");
    QTest::newRow("ENU quotes") << QStringLiteral("ENU") << QByteArray("chkadvance")
                                << QStringLiteral("Open \"Advance Mode\" on running");
    QTest::newRow("ENU trailing") << QStringLiteral("ENU") << QByteArray("strcheckdns1")
                                  << QStringLiteral("Obtaining DDNS options from device... ");
    QTest::newRow("ENU column") << QStringLiteral("ENU") << QByteArray("lvdata:9") << QStringLiteral("MAC Address");
    QTest::newRow("KOREA leading") << QStringLiteral("KOREA") << QByteArray("btnwizard")
                                   << QStringLiteral(" 최적화모드(&W)");
    QTest::newRow("KOREA close") << QStringLiteral("KOREA") << QByteArray("btnclose") << QStringLiteral(" 닫기");
    QTest::newRow("KOREA trailing") << QStringLiteral("KOREA") << QByteArray("lbl37")
                                    << QStringLiteral("주의: 기본설정 아이디는 admin이며 비밀번호는 빈칸입니다.(Vornir시리즈는 plumo) ");
    QTest::newRow("KOREA full-width") << QStringLiteral("KOREA") << QByteArray("lbl3")
                                      << QStringLiteral("1. 전원어댑터가 정상적인지 확인；");
    QTest::newRow("KOREA column") << QStringLiteral("KOREA") << QByteArray("lvdata:2") << QStringLiteral("IP주소 IP");
}

void TestI18n::givenTextsKeepTheirBlanks()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, target);
    QFETCH(QString, text);
    // textOf looks up a row by its target name in the given table.
    QCOMPARE(mainwin::textOf(*mainwin::textsFor(code), target.constData()), text);
}

// TKY and portu use the same text for caption and title; the ENU title has two blanks before
// "Finder".
void TestI18n::captionAndTitle_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("title");
    QTest::newRow("CHS") << QStringLiteral("CHS") << QStringLiteral("搜索IPCamera") << QStringLiteral("网络摄像机*查找器");
    QTest::newRow("CHT") << QStringLiteral("CHT") << QStringLiteral("搜索配置設備") << QStringLiteral("網絡攝像機*查找器");
    QTest::newRow("ENU") << QStringLiteral("ENU") << QStringLiteral("Search Tool")
                         << QStringLiteral("Search IP Camera  Finder");
    QTest::newRow("KOREA") << QStringLiteral("KOREA") << QStringLiteral("장치검색") << QStringLiteral("Search IP Camera");
    QTest::newRow("TKY") << QStringLiteral("TKY") << QStringLiteral("IPCam Finder Tarvek 2")
                         << QStringLiteral("IPCam Finder Tarvek 2");
    QTest::newRow("portu") << QStringLiteral("portu") << QStringLiteral("IPCam Finder Tarvek 2")
                           << QStringLiteral("IPCam Finder Tarvek 2");
    QTest::newRow("Rus") << QStringLiteral("Rus") << QStringLiteral("Искать IP камеру")
                         << QStringLiteral("Поиск IP камеры.");
}

void TestI18n::captionAndTitle()
{
    QFETCH(QString, code);
    QFETCH(QString, caption);
    QFETCH(QString, title);
    QCOMPARE(mainwin::captionFor(code), caption);
    QCOMPARE(mainwin::applicationTitleFor(code), title);
}

void TestI18n::uncoveredCodes()
{
    // Codes without a table give a null pointer and a null caption string, not merely an empty
    // one.
    for (const char *code : {"RUS", "PLK", "rus", "KOREAN", ""}) {
        QVERIFY2(!mainwin::textsFor(QLatin1String(code)), code);
        QVERIFY(mainwin::captionFor(QLatin1String(code)).isNull());
    }
    // The design texts are the simplified Chinese table.
    QCOMPARE(&mainwin::designTexts(), mainwin::textsFor(QStringLiteral("CHS")));
    // columnOf reads the number after "lvdata:"; a non-numeric suffix or another prefix gives -1.
    QCOMPARE(mainwin::columnOf("lvdata:7"), 7);
    QCOMPARE(mainwin::columnOf("lvdata:x"), -1);
    QCOMPARE(mainwin::columnOf("lbl7"), -1);
}

void TestI18n::messageFields()
{
    // take returns whether the row filled a message field; feeding it the whole ENU table fills
    // the fields checked below.
    MainWindowMessages messages;
    for (const TextRow &row : *mainwin::textsFor(QStringLiteral("ENU")))
        messages.take(row);
    QCOMPARE(messages.strmmoinfo, QStringLiteral("Checking...\t"));
    QCOMPARE(messages.strVornutfhint, QStringLiteral("Set Failed，Username or Password is wrong!"));
    QCOMPARE(messages.strqhint, QStringLiteral("It's same to the setting,don't need set again!"));
    QCOMPARE(messages.strtshi, QStringLiteral("Information"));
    // Controls, columns, caption and title are not message fields.
    for (const char *target : {"lbl7", "lvdata:0", "@caption", "@title"})
        QVERIFY(!messages.take({target, "x"}));
    // Every message field is filled by every table.
    for (const QString &code : mainwin::codes()) {
        MainWindowMessages m;
        int taken = 0;
        for (const TextRow &row : *mainwin::textsFor(code))
            taken += m.take(row);
        // Each table must hand over exactly 23 rows as messages.
        QCOMPARE(taken, 23);
    }
}

void TestI18n::authInputTexts_data()
{
    QTest::addColumn<QString>("code");
    // Each list holds, in order: caption, user label, password label, OK and Cancel.
    QTest::addColumn<QStringList>("texts"); // caption, labels, buttons
    // The fallback used when a code has no login texts: a Chinese caption with Polish labels and
    // buttons.
    const QStringList design{QStringLiteral("请输入IPCamera 用户及密码"), QStringLiteral("Konto:"),
                             QStringLiteral("Hasło:"), QStringLiteral("OK"), QStringLiteral("Anuluj")};
    // PLK and RUS are not in the language list but still have login texts; RUS differs from the
    // list's own "Rus" row.
    QTest::newRow("PLK") << QStringLiteral("PLK")
                         << QStringList{QStringLiteral("Sprawdź uwierzytelnienie"), QStringLiteral("Konto:"),
                                        QStringLiteral("Hasło:"), QStringLiteral("OK"), QStringLiteral("Anuluj")};
    QTest::newRow("CHT") << QStringLiteral("CHT")
                         << QStringList{QStringLiteral("權限"), QStringLiteral("帳號:"), QStringLiteral("密碼:"),
                                        QStringLiteral("確定(&O)"), QStringLiteral("取消(&C)")};
    QTest::newRow("ENU") << QStringLiteral("ENU")
                         << QStringList{QStringLiteral("Validate Authentication"), QStringLiteral("Account:"),
                                        QStringLiteral("Password:"), QStringLiteral("&OK"),
                                        QStringLiteral("&Cancel")};
    QTest::newRow("RUS") << QStringLiteral("RUS")
                         << QStringList{QStringLiteral("Доступ"), QStringLiteral("Имя пользователя"),
                                        QStringLiteral("пароль"), QStringLiteral("&ок"), QStringLiteral("&отмена")};
    QTest::newRow("KOREA") << QStringLiteral("KOREA")
                           << QStringList{QStringLiteral("권한"), QStringLiteral("사용자아이디:"),
                                          QStringLiteral("비밀번호:"), QStringLiteral("확인(&O)"),
                                          QStringLiteral("취소(&C)")};
    QTest::newRow("TKY") << QStringLiteral("TKY")
                         << QStringList{QStringLiteral("Giriş"), QStringLiteral("Kullanıcı adı"),
                                        QStringLiteral("Parola"), QStringLiteral("&Tamam"), QStringLiteral("&İptal")};
    // The list's own Russian code reads Russian, and Portuguese has a row.
    QTest::newRow("Rus") << QStringLiteral("Rus")
                         << QStringList{QStringLiteral("Доступ"), QStringLiteral("Имя пользователя:"),
                                        QStringLiteral("Пароль:"), QStringLiteral("&ОК"), QStringLiteral("&Отмена")};
    QTest::newRow("portu") << QStringLiteral("portu")
                           << QStringList{QStringLiteral("Autenticação"), QStringLiteral("Usuário:"),
                                          QStringLiteral("Senha:"), QStringLiteral("&OK"), QStringLiteral("&Cancelar")};
    // "rus" has no entry, so value_or falls back to the design texts.
    QTest::newRow("unknown code") << QStringLiteral("rus") << design;
}

void TestI18n::authInputTexts()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    const LoginPromptTexts t = authInputTextsFor(code).value_or(authInputDesignTexts());
    QCOMPARE((QStringList{t.caption, t.userLabel, t.passwordLabel, t.ok, t.cancel}), texts);
}

void TestI18n::authorityTexts_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QStringList>("texts");
    // For the authority prompt, the design fallback reads the same as this English list.
    const QStringList english{QStringLiteral("Access"), QStringLiteral("user name"), QStringLiteral("password"),
                              QStringLiteral("&ok"), QStringLiteral("&cancel")};
    QTest::newRow("ENU") << QStringLiteral("ENU") << english;
    QTest::newRow("CHS") << QStringLiteral("CHS")
                         << QStringList{QStringLiteral("认证"), QStringLiteral("用户"), QStringLiteral("密码"),
                                        QStringLiteral("确定"), QStringLiteral("取消")};
    QTest::newRow("KOREA") << QStringLiteral("KOREA")
                           << QStringList{QStringLiteral("인증"), QStringLiteral("사용자아이디"),
                                          QStringLiteral("비밀번호"), QStringLiteral("확인"), QStringLiteral("취소")};
    QTest::newRow("Rus") << QStringLiteral("Rus")
                         << QStringList{QStringLiteral("Доступ"), QStringLiteral("Имя пользователя"),
                                        QStringLiteral("Пароль"), QStringLiteral("&ОК"), QStringLiteral("&Отмена")};
    QTest::newRow("portu") << QStringLiteral("portu")
                           << QStringList{QStringLiteral("Acesso"), QStringLiteral("Usuário"), QStringLiteral("Senha"),
                                          QStringLiteral("&OK"), QStringLiteral("&Cancelar")};
    // "rus" has no entry, so authorityDesignTexts() is used and must equal the English list.
    QTest::newRow("unknown code") << QStringLiteral("rus") << english;
}

void TestI18n::authorityTexts()
{
    QFETCH(QString, code);
    QFETCH(QStringList, texts);
    const LoginPromptTexts t = authorityTextsFor(code).value_or(authorityDesignTexts());
    QCOMPARE((QStringList{t.caption, t.userLabel, t.passwordLabel, t.ok, t.cancel}), texts);
}

QTEST_GUILESS_MAIN(TestI18n)
#include "tst_i18n.moc"
