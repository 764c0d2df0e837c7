/*
 * Builds the login prompt: two edits with the password masked, and OK and Cancel, which accept and
 * reject the dialog. The constructor first sets the design texts and then overlays those of the
 * current language. It fixes the size only after all texts are in place. Each showing puts focus
 * in the password edit, and an event filter handles Enter in both edits.
 */
#include "ui/dialogs/Tfrmauthority.h"

#include "i18n/Language.h"
#include "i18n/LoginPromptTexts.h"
#include "ui/dialogs/PromptLayout.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The least size of the dialog, given to fitAtLeast once the texts are final.
constexpr QSize kDesignSize{246, 143};
}

Tfrmauthority::Tfrmauthority(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("frmauthority"));
    promptlayout::fixedDialog(this);

    lbl1 = new QLabel(this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    edtuser = new QLineEdit(this);
    edtuser->setObjectName(QStringLiteral("edtuser"));
    lbl2 = new QLabel(this);
    lbl2->setObjectName(QStringLiteral("lbl2"));
    edtpwd = new QLineEdit(this);
    edtpwd->setObjectName(QStringLiteral("edtpwd"));
    promptlayout::maskWithStars(edtpwd);
    btnok = new QPushButton(this);
    btnok->setObjectName(QStringLiteral("btnok"));
    btncancel = new QPushButton(this);
    btncancel->setObjectName(QStringLiteral("btncancel"));
    // Enter on a focused button presses that button; no button presses
    // itself on Enter elsewhere.
    btnok->setDefault(false);
    btncancel->setDefault(false);
    connect(btnok, &QPushButton::clicked, this, &QDialog::accept);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);

    auto *fields = new QGridLayout;
    fields->addWidget(lbl1, 0, 0);
    fields->addWidget(edtuser, 0, 1);
    fields->addWidget(lbl2, 1, 0);
    fields->addWidget(edtpwd, 1, 1);
    fields->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch();
    layout->addLayout(buttons);

    // The event filter's focusNextChild follows this order, so Enter in the password edit moves to
    // OK, and a second Enter presses it.
    setTabOrder(edtuser, edtpwd);
    setTabOrder(edtpwd, btnok);
    setTabOrder(btnok, btncancel);
    edtuser->installEventFilter(this);
    edtpwd->installEventFilter(this);

    // Design texts come first because ApplyLan returns without touching anything when the code has
    // no texts, so these stay as the fallback.
    const LoginPromptTexts design = authorityDesignTexts();
    setWindowTitle(design.caption);
    lbl1->setText(design.userLabel);
    lbl2->setText(design.passwordLabel);
    btnok->setText(design.ok);
    btncancel->setText(design.cancel);
    ApplyLan(lang::currentCode());
    // Called last, after the current language's texts have replaced the design ones.
    promptlayout::fitAtLeast(this, kDesignSize);
}

void Tfrmauthority::ApplyLan(const QString &code)
{
    const std::optional<LoginPromptTexts> texts = authorityTextsFor(code);
    if (!texts)
        return;
    setWindowTitle(texts->caption);
    lbl1->setText(texts->userLabel);
    lbl2->setText(texts->passwordLabel);
    btnok->setText(texts->ok);
    btncancel->setText(texts->cancel);
}

void Tfrmauthority::setUser(const QString &user)
{
    edtuser->setText(user);
}

void Tfrmauthority::setPassword(const QString &password)
{
    edtpwd->setText(password);
}

QString Tfrmauthority::user() const
{
    return edtuser->text();
}

QString Tfrmauthority::password() const
{
    return edtpwd->text();
}

void Tfrmauthority::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Runs after the base handler on every showing, whatever control held focus before.
    edtpwd->setFocus();
}

bool Tfrmauthority::eventFilter(QObject *watched, QEvent *event)
{
    // Enter in an edit moves on to the next control in tab order.
    if ((watched == edtuser || watched == edtpwd) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            focusNextChild();
            // Returning true swallows the key, so the dialog never sees this Enter and does not
            // close.
            return true;
        }
    }
    // Other events, and any object other than the two edits, go to the base filter unchanged.
    return QDialog::eventFilter(watched, event);
}
