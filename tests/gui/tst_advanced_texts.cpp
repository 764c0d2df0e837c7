// The advanced window's texts in each of its nine language codes, what a
// code without a table leaves alone, and screenshots of the window in
// English and Korean with cameras listed and one selected.
#include "tst_advanced_fixture.h"

#include "i18n/Language.h"
#include "platform/BroadcastTarget.h"
#include "support/FakeUserDialogs.h"
#include "../support/ScriptCheck.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QtTest>

using namespace advtest;

namespace {

// Every text the window shows, by control.
QMap<QString, QString> allTexts(TfrmDevFinder &w)
{
    // Builds a map from object name to shown text, filled in the order labels, buttons, group
    // boxes, tab pages, list columns and network types; a later entry with the same name
    // overwrites an earlier one. The parenthesised keys cannot match a real object name, so they
    // never clash with controls.
    QMap<QString, QString> out;
    out[QStringLiteral("(caption)")] = w.windowTitle();
    for (QLabel *l : w.findChildren<QLabel *>())
        out[l->objectName()] = l->text();
    for (QAbstractButton *b : w.findChildren<QAbstractButton *>())
        out[b->objectName()] = b->text();
    for (QGroupBox *g : w.findChildren<QGroupBox *>())
        out[g->objectName()] = g->title();
    // Each page's tab text is keyed by the object name of the page widget, not by the tab's index.
    auto *pages = w.findChild<QTabWidget *>(QStringLiteral("PageControl1"));
    for (int i = 0; i < pages->count(); ++i)
        out[pages->widget(i)->objectName()] = pages->tabText(i);
    // List columns are keyed by their index, because header sections have no object names.
    QAbstractItemModel *m = w.listView()->model();
    for (int c = 0; c < m->columnCount(); ++c)
        out[QStringLiteral("(column %1)").arg(c)] = m->headerData(c, Qt::Horizontal).toString();
    auto *type = w.findChild<QComboBox *>(QStringLiteral("cbbnettype"));
    for (int i = 0; i < type->count(); ++i)
        out[QStringLiteral("(net type %1)").arg(i)] = type->itemText(i);
    // Every unnamed label or button also lands under the empty key, so removing it drops all of
    // them, not only the tab bar's.
    out.remove(QString()); // the tab bar's own buttons
    return out;
}

// Only the names in the table's controls list are kept and their texts are ignored, so two tables
// compare equal when they target the same controls.
QSet<QString> controlNames(const AdvancedTexts &t)
{
    QSet<QString> out;
    for (const auto &[name, text] : t.controls)
        out.insert(QLatin1String(name));
    return out;
}

} // namespace

class TestAdvancedTexts : public QObject {
    Q_OBJECT


    static std::unique_ptr<TfrmDevFinder> openWindow(const QString &code)
    {
        // The code is set before the window is built because the window takes its first texts from
        // the current code, as the Polish test shows for a window opened directly in PLK.
        lang::setCurrentCode(code);
        auto w = std::make_unique<TfrmDevFinder>(oneAdapter(), nullptr);
        // Stopping the timer keeps periodic ticks from rewriting the count or the rows while texts
        // are compared; the screenshots call the tick by hand instead.
        w->Timer1()->stop();
        // A fixed size makes the screenshots and the column-width checks the same on every run.
        w->resize(713, 389);
        w->show();
        return w;
    }

private slots:
    void initTestCase()
    {
        initTestSettings();
        // Broadcasts go to the loopback broadcast address, so any search the window starts stays
        // on this machine.
        BroadcastTarget::setOverride(BroadcastTarget{QHostAddress(QStringLiteral("127.255.255.255")), QString()});
    }

    void everyCodeSetsItsTable_data()
    {
        // Each code that has an advanced-window table becomes one data row, named by the code.
        QTest::addColumn<QString>("code");
        for (const QString &code : advancedLanguageCodes())
            QTest::newRow(qPrintable(code)) << code;
    }

    void everyCodeSetsItsTable()
    {
        QFETCH(QString, code);
        const AdvancedTexts *t = advancedTextsFor(code);
        QVERIFY(t);
        // The window always opens in English and then switches, so each table is checked as a
        // change away from English rather than as a first load.
        auto w = openWindow(QStringLiteral("ENU"));
        w->TransFerLan(code);

        QCOMPARE(w->windowTitle(), t->windowCaption);
        // The table and the combo box must both have exactly three network types, and they are
        // compared position by position.
        QCOMPARE(t->netTypes.size(), 3);
        auto *type = child<QComboBox>(*w, "cbbnettype");
        QCOMPARE(type->count(), 3);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(type->itemText(i), t->netTypes[i]);
        for (int c = 0; c < 3; ++c)
            QCOMPARE(w->listView()->model()->headerData(c, Qt::Horizontal).toString(), t->columns[c]);
        const QMap<QString, QString> shown = allTexts(*w);
        // Each control named in the table must show exactly its text. lblDevNum is the exception:
        // with no rows the label reads the count prefix followed by "0".
        for (const auto &[name, text] : t->controls) {
            // The count's caption is followed by the number of rows.
            if (qstrcmp(name, "lblDevNum") == 0)
                QCOMPARE(shown.value(QLatin1String(name)), t->messages.countPrefix + QStringLiteral("0"));
            else
                QCOMPARE(shown.value(QLatin1String(name)), text);
        }

        // The same targets as English, less what the differences leave out.
        const AdvancedTexts *en = advancedTextsFor(QStringLiteral("ENU"));
        QSet<QString> expected = controlNames(*en);
        // PLK and RUS leave out GetParamBtn and btnsetwifi. The same two codes also have null
        // connection and error texts, while every other code must carry both.
        const bool leavesLauncher = code == QLatin1String("PLK") || code == QLatin1String("RUS");
        if (leavesLauncher) {
            expected.remove(QStringLiteral("GetParamBtn"));
            expected.remove(QStringLiteral("btnsetwifi"));
        }
        QCOMPARE(controlNames(*t), expected);
        // A null string, not an empty one, is what marks a text as absent, so isNull is the test
        // here.
        QCOMPARE(t->conurl.isNull(), leavesLauncher);
        QCOMPARE(t->errorinfo.isNull(), leavesLauncher);
        // The window's connection and error texts come from the table only when the table has
        // them.
        if (!leavesLauncher) {
            QCOMPARE(w->conurl(), t->conurl);
            QCOMPARE(w->errorinfo(), t->errorinfo);
        }

        // Every message role has a text, and the count prefix is the one
        // the list shows.
        const AdvancedMessageTexts &m = t->messages;
        // Each text is trimmed first, so a message that holds only spaces fails as if it were
        // empty.
        for (const QString *text : {&m.portMessage, &m.warningCaption, &m.fillConfirmation, &m.informationCaption,
                                    &m.checkSuccess, &m.noDdnsAccount, &m.cameraNotLoggedIn, &m.wrongDdnsPassword,
                                    &m.otherError, &m.ddnsConnectFailure, &m.notFixedIp, &m.countPrefix})
            QVERIFY(!text->trimmed().isEmpty());
        // The invalid-address message has two placeholders, filled later with the field and the
        // value it refused. messagesFollowTheLanguage checks the filled Korean text.
        QVERIFY(t->invalidAddress.contains(QLatin1String("%1")) && t->invalidAddress.contains(QLatin1String("%2")));
        // Switching the language also updates the shared message texts, so other code reads the
        // same count prefix as this table.
        QCOMPARE(sharedMessageTexts().countPrefix, m.countPrefix);
        // A search with nothing found rewrites the count label, and the label must still use this
        // language's prefix.
        w->btnsearchClick();
        QCOMPARE(child<QLabel>(*w, "lblDevNum")->text(), m.countPrefix + QLatin1Char('0'));
        // Texts no language changes.
        QCOMPARE(child<QLabel>(*w, "lbluid")->text(), QStringLiteral("UID"));
        QCOMPARE(child<QAbstractButton>(*w, "btnsetip")->text(), QStringLiteral("设置IP"));
    }

    void theTwoRussianTablesAreWordedDifferently()
    {
        // "RUS" and "Rus" are separate codes with separate tables, and the lookup tells them apart
        // by case.
        const AdvancedTexts *formal = advancedTextsFor(QStringLiteral("RUS"));
        const AdvancedTexts *plain = advancedTextsFor(QStringLiteral("Rus"));
        QVERIFY(formal && plain);
        QVERIFY(formal->windowCaption != plain->windowCaption);
        int differing = 0;
        for (const auto &[name, text] : formal->controls)
            if (plain->control(name) != text)
                ++differing;
        // More than half of the controls must be worded differently. With 20 controls, at least 11
        // must differ, and integer division makes the threshold 10. The failure message gives the
        // count.
        QVERIFY2(differing > int(formal->controls.size()) / 2, qPrintable(QString::number(differing)));
        QVERIFY(formal->messages.fillConfirmation != plain->messages.fillConfirmation);
    }

    void unknownCodeChangesNothing_data()
    {
        QTest::addColumn<QString>("code");
        // Each of these codes differs from a known code only in case, or is empty, so each must
        // match no table.
        QTest::newRow("lower case") << "enu";
        QTest::newRow("Russian, other case") << "rUS";
        QTest::newRow("Korean, other case") << "Korea";
        QTest::newRow("empty") << "";
    }

    void unknownCodeChangesNothing()
    {
        QFETCH(QString, code);
        // The window opens in Korean so that a change back to English would show up as a
        // difference.
        auto w = openWindow(QStringLiteral("KOREA"));
        const QMap<QString, QString> before = allTexts(*w);
        const QString prefix = sharedMessageTexts().countPrefix;
        w->TransFerLan(code);
        QCOMPARE(allTexts(*w), before);
        // An unknown code must leave the shared count prefix alone as well as the window's own
        // texts.
        QCOMPARE(sharedMessageTexts().countPrefix, prefix);
    }

    void polishKeepsTheLayoutsGetButton()
    {
        auto w = openWindow(QStringLiteral("PLK"));
        // Opened directly in Polish, the two buttons that the PLK table omits keep the captions
        // given in the window's layout.
        QCOMPARE(child<QAbstractButton>(*w, "GetParamBtn")->text(), QStringLiteral("获取"));
        QCOMPARE(child<QAbstractButton>(*w, "btnsetwifi")->text(), QStringLiteral("&Set WIFI"));
        QCOMPARE(child<QAbstractButton>(*w, "SetUiDBtn")->text(), QStringLiteral("Ustaw UID"));
        // After English, Polish leaves the English captions of those two.
        w->TransFerLan(QStringLiteral("ENU"));
        w->TransFerLan(QStringLiteral("PLK"));
        // After an English pass, the omitted buttons keep their English captions. The connection
        // text likewise stays English, because PLK has none to set.
        QCOMPARE(child<QAbstractButton>(*w, "GetParamBtn")->text(), QStringLiteral("Get Information"));
        QCOMPARE(child<QAbstractButton>(*w, "SetUiDBtn")->text(), QStringLiteral("Ustaw UID"));
        QCOMPARE(w->conurl(), QStringLiteral("Can't connect the "));
    }

    // One language per screen: in each language of the list, no caption on
    // any page of the window is written in another language's script (the
    // Set UID button showed "设置" in Russian).
    void everyPageSpeaksOneLanguage_data()
    {
        QTest::addColumn<QString>("code");
        // This covers every code in the language list, lang::kListSize entries, not only the codes
        // with advanced tables.
        for (int i = 0; i < lang::kListSize; ++i)
            QTest::newRow(qPrintable(lang::codeForIndex(i))) << lang::codeForIndex(i);
    }

    void everyPageSpeaksOneLanguage()
    {
        QFETCH(QString, code);
        auto w = openWindow(code);
        // A selected camera fills in the per-camera controls, so their captions are checked too.
        selectSourceRow(*w, addRow(*w, camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:01"), QStringLiteral("Hall"),
                                              QStringLiteral("192.168.1.41"))));
        auto *pages = child<QTabWidget>(*w, "PageControl1");
        QStringList foreign;
        // The check records "where: text" for any text that contains letters which
        // scriptcheck::foreignLetters reports as foreign to this code.
        const auto check = [&](const QString &where, const QString &text) {
            const QString letters = scriptcheck::foreignLetters(text, code);
            if (!letters.isEmpty())
                foreign.append(where + QStringLiteral(": ") + text);
        };
        for (int p = 0; p < pages->count(); ++p) {
            // The page is made current first, because isVisibleTo reports a hidden page's children
            // as invisible and they would otherwise all be skipped.
            pages->setCurrentIndex(p);
            check(QStringLiteral("tab %1").arg(p), pages->tabText(p));
            for (QWidget *c : pages->widget(p)->findChildren<QWidget *>()) {
                if (!c->isVisibleTo(w.get()))
                    continue;
                // A combo box is checked on every item, including items not selected.
                if (auto *l = qobject_cast<QLabel *>(c))
                    check(c->objectName(), l->text());
                else if (auto *b = qobject_cast<QAbstractButton *>(c))
                    check(c->objectName(), b->text());
                else if (auto *g = qobject_cast<QGroupBox *>(c))
                    check(c->objectName(), g->title());
                else if (auto *box = qobject_cast<QComboBox *>(c))
                    for (int i = 0; i < box->count(); ++i)
                        check(c->objectName(), box->itemText(i));
            }
        }
        // These group boxes are checked by name because the page loop only covers widgets inside
        // the tab pages.
        for (const QString &name : {QStringLiteral("TeGroupBox2"), QStringLiteral("GroupBox1")})
            check(name, w->findChild<QGroupBox *>(name)->title());
        check(QStringLiteral("lblDevNum"), child<QLabel>(*w, "lblDevNum")->text());
        for (int c = 0; c < 3; ++c)
            check(QStringLiteral("column"), w->listView()->model()->headerData(c, Qt::Horizontal).toString());
        QVERIFY2(foreign.isEmpty(), qPrintable(foreign.join(QStringLiteral("; "))));
    }

    void switchingLanguageKeepsTheNetworkType()
    {
        auto w = openWindow(QStringLiteral("ENU"));
        selectSourceRow(*w, addRow(*w, camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                              QStringLiteral("192.168.1.61"))));
        auto *type = child<QComboBox>(*w, "cbbnettype");
        // Index 1 is chosen so the test can tell whether switching resets the selection to the
        // first entry.
        type->setCurrentIndex(1);
        w->TransFerLan(QStringLiteral("KOREA"));
        QCOMPARE(type->currentIndex(), 1);
        // The index is unchanged, and the text becomes the Korean table's entry at that index.
        QCOMPARE(type->currentText(), QStringLiteral("유동 IP"));
    }

    void messagesFollowTheLanguage()
    {
        auto w = openWindow(QStringLiteral("KOREA"));
        selectSourceRow(*w, addRow(*w, camera(FamilyVornut, QStringLiteral("00:50:C2:00:00:01"), QStringLiteral("Door"),
                                              QStringLiteral("192.168.1.61"))));
        // "1.2.3" has only three parts, so apply must refuse it before sending anything.
        child<QLineEdit>(*w, "edtgateway")->setText(QStringLiteral("1.2.3"));
        // FakeUserDialogs records message boxes instead of showing them, so the test can read the
        // one warning.
        FakeUserDialogs dialogs;
        w->btnapplyClick();
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text,
                 QStringLiteral("게이트웨이 \"1.2.3\"은(는) 올바른 주소가 아닙니다. 아무것도 보내지 않았습니다."));
        // The caption is compared exactly, trailing space included.
        QCOMPARE(dialogs.messages[0].caption, QStringLiteral("경고 "));
    }

    // The family and address columns are as wide as their captions: in
    // every language each caption shows whole, clear of both edges.
    void columnCaptionsShowWhole_data() { everyCodeSetsItsTable_data(); }

    void columnCaptionsShowWhole()
    {
        QFETCH(QString, code);
        auto w = openWindow(code);
        QHeaderView *header = w->listView()->header();
        // The margin is read from the header's own style, so the test follows whatever style the
        // run uses.
        const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
        for (int c : {0, 2}) {
            const QString caption = header->model()->headerData(c, Qt::Horizontal).toString();
            QVERIFY(!caption.isEmpty());
            // The needed width is the caption's width plus a margin on each side. For example, a
            // 60 px caption with a 4 px margin needs 68 px.
            const int needed = header->fontMetrics().horizontalAdvance(caption) + 2 * margin;
            QVERIFY2(header->sectionSize(c) >= needed,
                     qPrintable(QStringLiteral("column %1 \"%2\": %3 px, needs %4").arg(c).arg(caption)
                                    .arg(header->sectionSize(c)).arg(needed)));
        }
    }

    void screenshots_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("file");
        QTest::newRow("English") << "ENU" << "advanced-en.png";
        QTest::newRow("Korean") << "KOREA" << "advanced-ko.png";
        // The Russian shot uses the "Rus" table, not "RUS".
        QTest::newRow("Russian") << "Rus" << "advanced-ru.png";
    }

    void screenshots()
    {
        QFETCH(QString, code);
        QFETCH(QString, file);
        auto w = openWindow(code);
        TDevInfo dask = camera(FamilyDask, QStringLiteral("001A2B3C4D01"), QStringLiteral("Dask Lobby"),
                               QStringLiteral("192.168.1.21"));
        TDevInfo daskom = camera(FamilyDaskom, QStringLiteral("00:2B:3C:4D:5E:01"), QStringLiteral("DaskomDoor"),
                                 QStringLiteral("192.168.1.51"));
        TDevInfo daskir = camera(FamilyDaskir, QStringLiteral("00:3E:0B:12:34:01"), QStringLiteral("Daskir Hall"),
                                 QStringLiteral("192.168.1.31"));
        // A port other than the default, so the port column shows a distinct value.
        daskir.Port = 18081;
        TDevInfo vornir = camera(FamilyVornir, QStringLiteral("00:4E:56:10:00:02"), QStringLiteral("Yard"),
                                 QStringLiteral("192.168.1.42"));
        vornir.Port = 8092;
        vornir.IpAss = 1;
        vornir.nCHCount = 1;
        vornir.szVersion = QStringLiteral("V5.2.3.02");
        vornir.DeviceID = QStringLiteral("VR1A000042");
        vornir.szDDnsUser = QStringLiteral("yard042");
        vornir.szDDnsServer = QStringLiteral("ddns.example.net");
        // A long name that shows how the name column handles text wider than the column.
        TDevInfo vornap = camera(FamilyVornap, QStringLiteral("00:1A:2B:3C:4D:71"), QStringLiteral("Warehouse North Door Cam"),
                                 QStringLiteral("192.168.1.71"));
        TDevInfo vornut = camera(FamilyVornut, QStringLiteral("00:1F:54:A0:10:01"), QStringLiteral("Vornut Café"),
                                 QStringLiteral("192.168.1.32"));
        // Five cameras are added only as rows; vornir, the one with extra fields set, is added
        // last and selected so its details fill the pages.
        for (const TDevInfo &i : {dask, daskom, daskir, vornap, vornut})
            addRow(*w, i);
        selectSourceRow(*w, addRow(*w, vornir));
        w->Timer1Timer(); // shows the count; the rows age by one cycle
        // The short wait lets pending paint events finish before the window is grabbed.
        QTest::qWait(50);
        QVERIFY(w->grab().save(screenshotPath(file)));
        // The other two pages, for a look at their layout.
        auto *pages = child<QTabWidget>(*w, "PageControl1");
        // Page 1 was already captured above, so the loop starts at index 1.
        for (int page = 1; page < pages->count(); ++page) {
            pages->setCurrentIndex(page);
            // Each extra page's file name gets its page number, one-based: index 1 of
            // advanced-en.png saves as advanced-en-page2.png.
            QVERIFY(w->grab().save(screenshotPath(QString(file).replace(QLatin1String(".png"),
                                                                        QStringLiteral("-page%1.png").arg(page + 1)))));
        }
    }
};

// QTEST_MAIN supplies main(), which builds the application object and runs every private slot in
// declaration order, each _data slot feeding the test of the same name.
QTEST_MAIN(TestAdvancedTexts)
#include "tst_advanced_texts.moc"
