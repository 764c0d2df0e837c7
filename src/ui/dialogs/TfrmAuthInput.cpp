/*
 * A modal user-and-password prompt. It is built with its design texts, takes the texts of the
 * language current at each showing, and grows to fit them before it centres on its owner. Callers
 * fill it with setUser and setPassword, run it, and read user and password back once it is
 * accepted. In the password box, Enter presses OK and Escape presses Cancel; Enter in the user box
 * does nothing because no button is a default.
 */
#include "ui/dialogs/TfrmAuthInput.h"

#include "i18n/Language.h"
#include "i18n/LoginPromptTexts.h"
#include "ui/dialogs/PromptLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The dialog never gets smaller than this; a language with longer texts makes it larger through
// sizeHint.
constexpr QSize kDesignSize{274, 147};
}

TfrmAuthInput::TfrmAuthInput(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmAuthInput"));
    promptlayout::fixedDialog(this);

    Label1 = new QLabel(this);
    Label1->setObjectName(QStringLiteral("Label1"));
    edUser = new QLineEdit(this);
    edUser->setObjectName(QStringLiteral("edUser"));
    // setText is cut to the maximum length as well, so a longer name passed to setUser comes back
    // shortened.
    edUser->setMaxLength(kMaxLength);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    edPwd = new QLineEdit(this);
    edPwd->setObjectName(QStringLiteral("edPwd"));
    edPwd->setMaxLength(kMaxLength);
    promptlayout::maskWithStars(edPwd);
    btnOK = new QPushButton(this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    // No default button: Enter in the user name box does nothing.
    btnOK->setAutoDefault(false);
    // Push buttons in a dialog are auto-default, and Enter would otherwise press one of them from
    // any field.
    btnCancel->setAutoDefault(false);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // Two bevels frame the fields.
    auto *outer = new QFrame(this);
    outer->setFrameShape(QFrame::Box);
    outer->setFrameShadow(QFrame::Sunken);
    auto *inner = new QFrame(outer);
    inner->setFrameShape(QFrame::Box);
    inner->setFrameShadow(QFrame::Raised);
    auto *fields = new QGridLayout(inner);
    fields->addWidget(Label1, 0, 0);
    fields->addWidget(edUser, 0, 1);
    fields->addWidget(Label2, 1, 0);
    fields->addWidget(edPwd, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(3, 3, 3, 3);
    outerLayout->addWidget(inner);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(outer, 1);
    layout->addLayout(buttons);

    // Tab runs from user to password to OK to Cancel.
    setTabOrder(edUser, edPwd);
    setTabOrder(edPwd, btnOK);
    setTabOrder(btnOK, btnCancel);
    // The dialog filters the password box's keys; eventFilter below gives Enter and Escape their
    // meaning there.
    edPwd->installEventFilter(this);

    // These design texts stay only until the first showing, when applyLanguage replaces them.
    const LoginPromptTexts design = authInputDesignTexts();
    setWindowTitle(design.caption);
    Label1->setText(design.userLabel);
    Label2->setText(design.passwordLabel);
    btnOK->setText(design.ok);
    btnCancel->setText(design.cancel);
}

void TfrmAuthInput::setUser(const QString &user)
{
    edUser->setText(user);
}

void TfrmAuthInput::setPassword(const QString &password)
{
    edPwd->setText(password);
}

QString TfrmAuthInput::user() const
{
    return edUser->text();
}

QString TfrmAuthInput::password() const
{
    return edPwd->text();
}

void TfrmAuthInput::setVisible(bool visible)
{
    // The texts follow the language current at each showing; the size is
    // settled before the dialog centres itself on its owner.
    if (visible && !isVisible()) {
        // Runs only when a hidden dialog is shown, so calling show on a visible dialog does not
        // lay it out again.
        applyLanguage();
        // Sized before QDialog::setVisible so the dialog centres itself at its final size.
        promptlayout::fitAtLeast(this, kDesignSize);
    }
    QDialog::setVisible(visible);
}

void TfrmAuthInput::applyLanguage()
{
    const std::optional<LoginPromptTexts> texts = authInputTextsFor(lang::currentCode());
    if (!texts)
        return; // a code without a row keeps the texts the dialog has
    setWindowTitle(texts->caption);
    Label1->setText(texts->userLabel);
    Label2->setText(texts->passwordLabel);
    btnOK->setText(texts->ok);
    btnCancel->setText(texts->cancel);
}

bool TfrmAuthInput::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == edPwd && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // click emits clicked, which accepts the dialog. Returning true keeps the key from
            // also reaching the line edit or the dialog's own key handling.
            btnOK->click();
            return true;
        }
        if (key == Qt::Key_Escape) {
            // Escape goes through Cancel's click, so it rejects the dialog the same way the button
            // does.
            btnCancel->click();
            return true;
        }
    }
    // Other keys and other watched objects go to the base class.
    return QDialog::eventFilter(watched, event);
}
