#include "ui/common/GroupFrameStyle.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

namespace {

// Fusion's frame: a grey of 117 at an opacity of 50/255.
constexpr int kLineGrey = 117;
constexpr int kLineAlpha = 50;
// The gap between the title's text and the line under it.
constexpr int kGapBelowTitle = 3;

QString applicationStyleKey()
{
    const QStyle *app = QApplication::style();
    return app ? app->name() : QString();
}

int mix(int background, int line)
{
    return (background * (255 - kLineAlpha) + line * kLineAlpha + 127) / 255;
}

// The colour of the line over a background: the translucent grey of
// Fusion's frame, mixed into it.
QColor lineColor(const QColor &background)
{
    return QColor(mix(background.red(), kLineGrey), mix(background.green(), kLineGrey),
                  mix(background.blue(), kLineGrey));
}

} // namespace

GroupFrameStyle::GroupFrameStyle(const QString &baseKey)
    : QProxyStyle(baseKey.isEmpty() ? applicationStyleKey() : baseKey)
{
}

void GroupFrameStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    if (element != PE_FrameGroupBox || baseStyle()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // The frame starts below the title (or the check box), as Fusion's does.
    const auto *box = qobject_cast<const QGroupBox *>(widget);
    int top = kGapBelowTitle;
    if (!box || box->isCheckable() || !box->title().isEmpty())
        top += qMax(pixelMetric(PM_ExclusiveIndicatorHeight, option, widget), option->fontMetrics.height());
    // One pixel in from the left and the top, to the right and bottom edges;
    // each corner is cut, with a pixel in a lighter shade inside it.
    const QRect r = option->rect.adjusted(1, top + 1, 0, 0);
    if (r.width() < 3 || r.height() < 3)
        return;
    const QColor background = option->palette.color(QPalette::Window);
    const QColor line = lineColor(background);
    const QColor corner(mix(background.red(), line.red()), mix(background.green(), line.green()),
                        mix(background.blue(), line.blue()));
    // Opaque rectangles: drawn as plain fills, without blending.
    painter->fillRect(QRect(r.left() + 1, r.top(), r.width() - 2, 1), line);
    painter->fillRect(QRect(r.left() + 1, r.bottom(), r.width() - 2, 1), line);
    painter->fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), line);
    painter->fillRect(QRect(r.right(), r.top() + 1, 1, r.height() - 2), line);
    for (const QPoint &p : {QPoint(r.left() + 1, r.top() + 1), QPoint(r.right() - 1, r.top() + 1),
                            QPoint(r.left() + 1, r.bottom() - 1), QPoint(r.right() - 1, r.bottom() - 1)})
        painter->fillRect(QRect(p, QSize(1, 1)), corner);
}

namespace ui {

QGroupBox *makeGroupBox(const char *objectName, QWidget *parent)
{
    // One style for every group box, owned by the application.
    static QPointer<GroupFrameStyle> style;
    if (!style) {
        style = new GroupFrameStyle;
        style->setParent(qApp);
    }
    auto *box = new QGroupBox(parent);
    box->setObjectName(QLatin1String(objectName));
    box->setStyle(style);
    return box;
}

} // namespace ui
