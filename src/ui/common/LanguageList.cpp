#include "ui/common/LanguageList.h"

#include <QEvent>
#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QtMath>
#include <algorithm>

LanguageList::LanguageList(QWidget *parent) : QComboBox(parent)
{
    // The hint is computed at the first layout and again after anything
    // that changes the entries.
    const auto entriesChanged = [this]() {
        m_hint = QSize();
        updateGeometry();
    };
    connect(model(), &QAbstractItemModel::rowsInserted, this, entriesChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, entriesChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, entriesChanged);
}

bool LanguageList::isIdeographic(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const char32_t c : text.toUcs4()) {
        if (QChar::script(c) != QChar::Script_Han)
            return false;
    }
    return true;
}

int LanguageList::entryWidth(const QString &text) const
{
    if (isIdeographic(text)) {
        // One em, rounded up: a font hinted to whole pixels rounds each
        // advance, one that is not gives a little less.
        const QFont f = font();
        const qreal em = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * logicalDpiY() / 72.0;
        return int(text.toUcs4().size()) * qCeil(em);
    }
    return fontMetrics().boundingRect(text).width();
}

QSize LanguageList::computeHint() const
{
    // As a combo box that adjusts to its contents computes its hint, with
    // the entries measured by entryWidth.
    int width = 0;
    for (int i = 0; i < count(); ++i) {
        const int icon = itemIcon(i).isNull() ? 0 : iconSize().width() + 4;
        width = std::max(width, entryWidth(itemText(i)) + icon);
    }
    if (count() == 0)
        width = 7 * fontMetrics().horizontalAdvance(QLatin1Char('x'));
    const int height = std::max(qCeil(QFontMetricsF(fontMetrics()).height()), 14) + 2;
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opt, QSize(width, height), this);
}

QSize LanguageList::sizeHint() const
{
    if (!m_hint.isValid())
        m_hint = computeHint();
    return m_hint;
}

QSize LanguageList::minimumSizeHint() const
{
    return sizeHint();
}

void LanguageList::changeEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::FontChange:
    case QEvent::StyleChange:
    case QEvent::MacSizeChange:
        m_hint = QSize();
        break;
    default:
        break;
    }
    QComboBox::changeEvent(event);
}
