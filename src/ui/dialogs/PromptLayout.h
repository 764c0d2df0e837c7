// What the two login prompts share: their window flags, the password mask
// and the fixed size that still fits the longest language.
#pragma once

#include <QDialog>
#include <QLineEdit>
#include <QSize>

namespace promptlayout {

// A fixed dialog with a title and a close box only.
inline void fixedDialog(QDialog *dialog)
{
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                           | Qt::WindowCloseButtonHint);
}

// Shows typed characters as "*".
inline void maskWithStars(QLineEdit *edit)
{
    edit->setEchoMode(QLineEdit::Password);
    edit->setStyleSheet(QStringLiteral("QLineEdit { lineedit-password-character: 42; }"));
}

// Fixes the dialog's size at its design size, or larger where the texts of
// the current language need it.
inline void fitAtLeast(QDialog *dialog, QSize design)
{
    const QSize wanted = dialog->sizeHint().expandedTo(design);
    if (dialog->minimumSize() == wanted && dialog->maximumSize() == wanted)
        return;
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->setFixedSize(wanted);
}

} // namespace promptlayout
