// The group boxes' frame: drawn as lines where Fusion's picture frame lies,
// so that titles and contents sit as they did, in the colour Fusion's frame
// gives over the window's background.
#include "ui/common/GroupFrameStyle.h"

#include <QGroupBox>
#include <QImage>
#include <QStyleFactory>
#include <QTest>
#include <memory>

namespace {

// The rows and columns the frame's line takes: pixels clearly darker than
// the background (Fusion also tints the inside faintly, by a few levels).
struct Edges {
    int top = -1, bottom = -1, left = -1, right = -1;
    bool operator==(const Edges &o) const
    {
        return top == o.top && bottom == o.bottom && left == o.left && right == o.right;
    }
};

bool isLine(QRgb pixel, QRgb background)
{
    return qGray(background) - qGray(pixel) > 12;
}

Edges edgesOf(const QImage &image)
{
    // The background: a pixel left of the frame, halfway down.
    const QRgb bg = image.pixel(0, image.height() / 2);
    Edges e;
    const int midX = image.width() / 2 + 30; // right of any title
    const int midY = image.height() * 3 / 4;
    for (int y = 0; y < image.height(); ++y) {
        if (isLine(image.pixel(midX, y), bg)) {
            if (e.top < 0)
                e.top = y;
            e.bottom = y;
        }
    }
    for (int x = 0; x < image.width(); ++x) {
        if (isLine(image.pixel(x, midY), bg)) {
            if (e.left < 0)
                e.left = x;
            e.right = x;
        }
    }
    return e;
}

QImage drawn(QGroupBox &box)
{
    box.resize(240, 140);
    return box.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

class TestGroupFrame : public QObject {
    Q_OBJECT
private slots:
    void lineLiesWhereFusionsFrameDoes_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("checkable");
        QTest::newRow("titled") << QStringLiteral("Camera") << false;
        QTest::newRow("untitled") << QString() << false;
        QTest::newRow("checkable, untitled") << QString() << true;
        QTest::newRow("Korean title") << QStringLiteral("장치 목록") << false;
    }

    void lineLiesWhereFusionsFrameDoes()
    {
        QFETCH(QString, title);
        QFETCH(bool, checkable);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("fusion")));
        QVERIFY(fusion);
        GroupFrameStyle ours(QStringLiteral("fusion"));
        QGroupBox plain(title), lined(title);
        plain.setCheckable(checkable);
        lined.setCheckable(checkable);
        plain.setStyle(fusion.get());
        lined.setStyle(&ours);

        const QImage a = drawn(plain);
        const QImage b = drawn(lined);
        const Edges fusionEdges = edgesOf(a);
        const Edges ourEdges = edgesOf(b);
        QVERIFY2(fusionEdges.top >= 0 && fusionEdges.left >= 0, "Fusion drew no frame to compare with");
        QVERIFY2(fusionEdges == ourEdges,
                 qPrintable(QStringLiteral("Fusion's frame at rows %1-%2, columns %3-%4; ours at %5-%6, %7-%8")
                                .arg(fusionEdges.top)
                                .arg(fusionEdges.bottom)
                                .arg(fusionEdges.left)
                                .arg(fusionEdges.right)
                                .arg(ourEdges.top)
                                .arg(ourEdges.bottom)
                                .arg(ourEdges.left)
                                .arg(ourEdges.right)));
        // The same shade of line, within a level or two of rounding.
        const QRgb fusionLine = a.pixel(a.width() / 2 + 30, fusionEdges.bottom);
        const QRgb ourLine = b.pixel(b.width() / 2 + 30, ourEdges.bottom);
        QVERIFY2(qAbs(qGray(fusionLine) - qGray(ourLine)) <= 2,
                 qPrintable(QStringLiteral("line grey %1, Fusion's %2").arg(qGray(ourLine)).arg(qGray(fusionLine))));
    }

    // Under another style the style's own frame is drawn, untouched.
    void otherStylesDrawTheirOwn()
    {
        std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("windows")));
        if (!windows)
            QSKIP("no Windows style in this Qt");
        GroupFrameStyle ours(QStringLiteral("windows"));
        QGroupBox theirs(QStringLiteral("Camera")), lined(QStringLiteral("Camera"));
        theirs.setStyle(windows.get());
        lined.setStyle(&ours);
        QCOMPARE(drawn(lined), drawn(theirs));
    }
};

QTEST_MAIN(TestGroupFrame)
#include "tst_group_frame.moc"
