#include "ui/common/PlainHeaderView.h"

#include <QIcon>
#include <QPixmap>
#include <QStyleOption>

PlainHeaderView::PlainHeaderView(Qt::Orientation orientation, QWidget *parent) : QHeaderView(orientation, parent)
{
}

QSize PlainHeaderView::sectionSizeFromContents(int logicalIndex) const
{
    // A highlighted section is drawn bold: leave its room as the base does.
    if (highlightSections() || !model())
        return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const QVariant hint = model()->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    if (hint.isValid())
        return qvariant_cast<QSize>(hint);

    QStyleOptionHeaderV2 opt;
    initStyleOption(&opt);
    opt.section = logicalIndex;
    const QVariant font = model()->headerData(logicalIndex, orientation(), Qt::FontRole);
    opt.fontMetrics = font.isValid() && font.canConvert<QFont>() ? QFontMetrics(qvariant_cast<QFont>(font))
                                                                 : fontMetrics();
    opt.text = model()->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration = model()->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    opt.icon = qvariant_cast<QIcon>(decoration);
    if (opt.icon.isNull())
        opt.icon = qvariant_cast<QPixmap>(decoration);
    if (isSortIndicatorShown())
        opt.sortIndicator = QStyleOptionHeader::SortDown;
    QSize size = style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), this);
    // The caption is drawn after a margin and ends flush with the section's
    // edge; one more margin along the text keeps it clear of the divider
    // (the room the bold measure used to leave).
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, &opt, this);
    size.rwidth() += margin;
    return size;
}
