/*
 * Turns each ConnectPicture into an SVG resource built into the program, and a widget that draws
 * it. PictureWidget loads the drawing once into its renderer. On every paint it scales the drawing
 * to the widget's rectangle without stretching and centres it. connectPictureWidget registers the
 * resource before it builds the widget, then names the widget after the enumerator's number.
 */
#include "ui/wizard/ConnectPictures.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QWidget>

namespace {

const char *resourceOf(ConnectPicture picture)
{
    switch (picture) {
    case ConnectPicture::ThroughRouter: return ":/wizard/pictures/camera-router-computer.svg";
    case ConnectPicture::Direct: return ":/wizard/pictures/camera-computer.svg";
    case ConnectPicture::PortLights: return ":/wizard/pictures/port-lights.svg";
    case ConnectPicture::MachineLabel: return ":/wizard/pictures/machine-label.svg";
    }
    // Reached only for a value outside the four enumerators.
    return "";
}

class PictureWidget final : public QWidget {
public:
    PictureWidget(ConnectPicture picture, QWidget *parent)
        : QWidget(parent), m_renderer(QString::fromLatin1(resourceOf(picture)), this)
    {
        // The widget may shrink to half the drawing's natural size, e.g. from 200x100 down to
        // 100x50.
        setMinimumSize(m_renderer.defaultSize() / 2);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    }

    QSize sizeHint() const override { return m_renderer.defaultSize(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        QSizeF size = m_renderer.defaultSize();
        size.scale(QSizeF(rect().size()), Qt::KeepAspectRatio);
        // A 200x100 drawing in a 300x300 widget scales to 300x150 and starts 75 pixels down, which
        // leaves equal bands above and below it.
        const QRectF target(QPointF((width() - size.width()) / 2, (height() - size.height()) / 2), size);
        m_renderer.render(&p, target);
    }

private:
    QSvgRenderer m_renderer;
};

} // namespace

QWidget *connectPictureWidget(ConnectPicture picture, QWidget *parent)
{
    // The pictures are compiled into this static library; referencing the
    // resource keeps the linker from dropping it.
    Q_INIT_RESOURCE(wizard);
    auto *w = new PictureWidget(picture, parent);
    // The names follow enumerator order, so PortLights becomes picture2; reordering the enum
    // renames the widgets.
    w->setObjectName(QStringLiteral("picture%1").arg(int(picture)));
    return w;
}
