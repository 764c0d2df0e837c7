// Small helpers that give the main window's controls their common looks.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace controlstyle {

// A label whose text is taken literally and wraps to the space it gets.
inline void wrapping(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
}

// A one-line label taken literally.
inline void plain(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
}

// A label that opens an address: hand cursor, maroon text.
inline void link(QLabel *label)
{
    label->setTextFormat(Qt::PlainText);
    label->setCursor(Qt::PointingHandCursor);
    label->setStyleSheet(QStringLiteral("color: maroon;"));
}

inline void readOnly(QLineEdit *edit)
{
    edit->setReadOnly(true);
}

// A memo with both scroll bars and no wrapping.
inline void memo(QPlainTextEdit *memo)
{
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

} // namespace controlstyle
