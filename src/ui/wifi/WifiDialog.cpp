#include "ui/wifi/WifiDialog.h"

#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "i18n/WifiTexts.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/WifiDialogKit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

WifiDialog::WifiDialog(QWidget *owner)
    : QDialog(owner)
{
}

void WifiDialog::arrange(QWidget *listCaption, QWidget *list, QWidget *scanButton, QLayout *form, QWidget *setButton,
                         QWidget *cancelButton)
{
    auto *left = new QVBoxLayout;
    left->addWidget(listCaption);
    left->addWidget(list, 1);
    left->addWidget(scanButton);
    auto *right = new QVBoxLayout;
    right->addLayout(form);
    right->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(setButton);
    buttons->addWidget(cancelButton);
    right->addLayout(buttons);
    auto *top = new QHBoxLayout(this);
    top->addLayout(left, 2);
    top->addLayout(right, 3);
}

void WifiDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!m_loadStarted) {
        m_loadStarted = true;
        FormShow();
    }
}

void WifiDialog::setBusy(bool busy, const QList<QWidget *> &buttons)
{
    wifiui::setBusy(this, busy, buttons);
}

bool WifiDialog::refuseInput(const InputCheck &check, const QWidget *label, QWidget *field, const QString &caption)
{
    if (check.ok())
        return false;
    const auto *text = qobject_cast<const QLabel *>(label);
    const QString name = text ? text->text() : QString();
    if (field)
        field->setFocus();
    UserDialogs::current().showMsg(this, inputRefusalText(name, check, lang::currentCode()), caption,
                                   QMessageBox::Warning);
    return true;
}

void WifiDialog::warnReadFailed(const wifi::Outcome &outcome, const QString &caption)
{
    UserDialogs::current().showMsg(this, wifiui::outcomeText(outcome, lang::currentCode()), caption,
                                   QMessageBox::Warning);
}

void WifiDialog::warnScanFailed(const wifi::Outcome &outcome, const QString &caption)
{
    const QString code = lang::currentCode();
    UserDialogs::current().showMsg(this,
                                   wifiText(WifiTextTable::Common, "scanFailed", code)
                                       + wifiui::outcomeText(outcome, code),
                                   caption, QMessageBox::Warning);
}
