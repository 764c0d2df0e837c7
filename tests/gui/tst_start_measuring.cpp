// The two widgets that keep the window's start from measuring what it does
// not show: the language list, which sizes its ideographic entries without
// opening their font, and the tab page that is measured from its first
// showing on.
#include "ui/common/DeferredSizePage.h"
#include "ui/common/LanguageList.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

class TestStartMeasuring : public QObject {
    Q_OBJECT
private slots:
    void ideographicEntries_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ideographic");
        QTest::newRow("simplified") << QStringLiteral("中文简体") << true;
        QTest::newRow("traditional") << QStringLiteral("中文繁体") << true;
        QTest::newRow("latin") << QStringLiteral("English") << false;
        QTest::newRow("cyrillic") << QStringLiteral("Русский") << false;
        QTest::newRow("hangul") << QStringLiteral("한국어") << false;
        QTest::newRow("kana") << QStringLiteral("日本語のテキスト") << false;
        QTest::newRow("with a blank") << QStringLiteral("中文 简体") << false;
        QTest::newRow("with latin") << QStringLiteral("中文A") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void ideographicEntries()
    {
        QFETCH(QString, text);
        QFETCH(bool, ideographic);
        QCOMPARE(LanguageList::isIdeographic(text), ideographic);
    }

    // The list is as large as a combo box that measures every entry, and
    // an ideographic entry is as wide as its font makes it.
    void listIsSizedAsAMeasuredList_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("pointSize");
        const QStringList all = {QStringLiteral("English"), QStringLiteral("中文简体"), QStringLiteral("中文繁体"),
                                 QStringLiteral("Korean"),  QStringLiteral("Türkçe"),   QStringLiteral("Português"),
                                 QStringLiteral("Русский")};
        // One where an ideographic entry is the widest.
        const QStringList ideographsWidest = {QStringLiteral("中文简体"), QStringLiteral("Ok")};
        for (const int pointSize : {9, 12, 20}) {
            QTest::addRow("the list, %d pt", pointSize) << all << pointSize;
            QTest::addRow("ideographs widest, %d pt", pointSize) << ideographsWidest << pointSize;
        }
    }

    void listIsSizedAsAMeasuredList()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, pointSize);
        if (QFontDatabase::families(QFontDatabase::SimplifiedChinese).isEmpty())
            QSKIP("no font for Chinese on this machine");
        QFont font;
        font.setPointSize(pointSize);
        LanguageList list;
        list.setFont(font);
        list.addItems(entries);
        QComboBox measured;
        measured.setFont(font);
        measured.addItems(entries);
        // Ideographs never come out narrower than drawn, and at most a
        // pixel a character wider (the ink of the last one may end short
        // of its em); the list is as tall, and at most that much wider.
        const QFontMetrics metrics(font);
        for (const QString &entry : entries) {
            const int real = metrics.boundingRect(entry).width();
            const int estimate = list.entryWidth(entry);
            QVERIFY2(estimate >= real && estimate - real <= entry.size(),
                     qPrintable(QStringLiteral("%1: %2 for %3").arg(entry).arg(estimate).arg(real)));
        }
        QCOMPARE(list.sizeHint().height(), measured.sizeHint().height());
        QVERIFY(list.sizeHint().width() >= measured.sizeHint().width());
        QVERIFY(list.sizeHint().width() - measured.sizeHint().width() <= 4);
        QCOMPARE(list.minimumSizeHint(), list.sizeHint());
    }

    // Adding an entry later, or another font, is measured anew.
    void listFollowsItsEntriesAndFont()
    {
        LanguageList list;
        list.addItem(QStringLiteral("Korean"));
        const int narrow = list.sizeHint().width();
        list.addItem(QStringLiteral("A much longer language name"));
        QVERIFY(list.sizeHint().width() > narrow);
        const int wide = list.sizeHint().width();
        QFont big = list.font();
        big.setPointSize(big.pointSize() * 2);
        list.setFont(big);
        QVERIFY(list.sizeHint().width() > wide);
    }

    // A tab page counts towards the tab widget from its first showing on,
    // and is laid out whole when it shows.
    void pageCountsFromItsFirstShowing()
    {
        QWidget window;
        auto *tabs = new QTabWidget;
        (new QVBoxLayout(&window))->addWidget(tabs);
        auto *first = new QWidget;
        first->setMinimumSize(100, 80);
        auto *page = new DeferredSizePage;
        auto *big = new QWidget(page);
        big->setMinimumSize(400, 300);
        auto *layout = new QVBoxLayout(page);
        layout->addWidget(big);
        tabs->addTab(first, QStringLiteral("first"));
        tabs->addTab(page, QStringLiteral("second"));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!page->measured());
        QVERIFY(tabs->minimumSizeHint().width() < 400);
        QVERIFY(window.width() < 400);
        QCOMPARE(page->sizeHint(), QSize(0, 0));

        tabs->setCurrentIndex(1);
        QVERIFY(page->measured());
        QTRY_VERIFY(tabs->minimumSizeHint().width() >= 400);
        // The window grows to show the page whole, laid out.
        QTRY_VERIFY(window.width() >= 400);
        QTRY_COMPARE(big->size().expandedTo(QSize(400, 300)), big->size());

        // Hidden again, it still counts.
        tabs->setCurrentIndex(0);
        QVERIFY(tabs->minimumSizeHint().width() >= 400);
    }
};

QTEST_MAIN(TestStartMeasuring)
#include "tst_start_measuring.moc"
