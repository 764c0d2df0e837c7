// A list header that measures its sections in the font it draws them in.
//
// QHeaderView sizes a section as if its caption were bold, leaving room
// for highlighted sections. Headers that never highlight a section draw
// every caption in the plain font, and measuring in bold only costs a bold
// font (and a bold fallback font for each script of the captions) that
// nothing on screen uses.
#pragma once

#include <QHeaderView>

class PlainHeaderView : public QHeaderView {
    Q_OBJECT
public:
    explicit PlainHeaderView(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
};
