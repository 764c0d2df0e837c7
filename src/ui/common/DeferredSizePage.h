// A page of a tab widget (or any stacked area) that counts towards the
// area's size only from its first showing on, and then only with the room
// it needs.
//
// A stacked area asks every page for its size whenever it lays itself out,
// shown or not, and a page answers by measuring every text on it: at the
// window's start that is every control of every tab, though only the first
// tab is seen. This page answers with nothing until it has been shown once,
// and from then on with its minimum size as both its minimum and its
// preferred size: the other pages keep the area's proportions, and the page
// is never cut. The page is built, named and filled at once as before; only
// its measuring waits, and it lays itself out when it shows, as every
// hidden widget does.
//
// Use it only for pages that fit the space the other pages give (the tests
// check every language): a larger page would move the window's layout when
// it is first shown.
#pragma once

#include <QWidget>

class DeferredSizePage : public QWidget {
    Q_OBJECT
public:
    explicit DeferredSizePage(QWidget *parent = nullptr);

    // True once the page was shown and counts towards the area's size.
    bool measured() const { return m_measured; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_measured = false;
};
