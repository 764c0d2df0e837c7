// The frame of the window's group boxes, drawn as lines.
//
// Fusion draws a group box's frame by stretching a small picture over the
// whole box. Reading that picture makes Qt load every image-format plugin
// it has (SVG, JPEG, GIF, ICO: several milliseconds of dynamic loading
// before the window can first show), and stretching it blends the whole
// interior of the box. This style is the application's style with that one
// element replaced: the same light rounded line, in an opaque colour
// mixed from the background, along the same edges. Under any other style
// the style's own frame is drawn.
#pragma once

#include <QProxyStyle>

class QGroupBox;

class GroupFrameStyle final : public QProxyStyle {
    Q_OBJECT
public:
    // baseKey: the style to draw everything else with (a new instance of
    // it is made); empty for the application's style.
    explicit GroupFrameStyle(const QString &baseKey = QString());

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
};

namespace ui {

// A group box under its object name that draws its frame with the style
// above (one instance for the whole program, made on first use).
QGroupBox *makeGroupBox(const char *objectName, QWidget *parent);

} // namespace ui
