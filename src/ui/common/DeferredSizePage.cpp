#include "ui/common/DeferredSizePage.h"

#include <QShowEvent>

DeferredSizePage::DeferredSizePage(QWidget *parent) : QWidget(parent) {}

QSize DeferredSizePage::sizeHint() const
{
    // The other pages' preferred sizes shape the area, so that it keeps
    // its proportions whichever page shows.
    return m_measured ? QWidget::minimumSizeHint() : QSize(0, 0);
}

QSize DeferredSizePage::minimumSizeHint() const
{
    return m_measured ? QWidget::minimumSizeHint() : QSize(0, 0);
}

bool DeferredSizePage::hasHeightForWidth() const
{
    return m_measured && QWidget::hasHeightForWidth();
}

int DeferredSizePage::heightForWidth(int width) const
{
    return m_measured ? QWidget::heightForWidth(width) : -1;
}

void DeferredSizePage::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!m_measured) {
        m_measured = true;
        // The area that holds the page measures it from now on.
        updateGeometry();
    }
}
