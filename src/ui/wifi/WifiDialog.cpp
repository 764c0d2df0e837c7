// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/wifi/WifiDialog.h"

#include "i18n/CameraGoneTexts.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "i18n/WifiTexts.h"
#include "ui/common/CameraWait.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/WifiDialogKit.h"
#include "wifi/WifiSession.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

// The wait strip is a child of the dialog and is deleted with it.
WifiDialog::WifiDialog(wifi::WifiSession *session, QWidget *owner)
    : QDialog(owner), m_session(session), m_wait(new CameraWait(this))
{
}

QString WifiDialog::cameraLineText() const
{
    // Until setCameraName is called the name is empty, and the line shows the host.
    return cameraLine(m_cameraName, m_session->target().host);
}

// Returns the wait object that whileAsking watches. The end handler runs on Cancel or timeout, and
// only while the dialog exists. It stops the session's exchanges, re-enables the buttons and
// reports why the wait ended.
QObject *WifiDialog::startWait(const QList<QWidget *> &buttons)
{
    wifiui::setBusy(this, true, buttons);
    m_wait->retranslate(lang::currentCode());
    QPointer<WifiDialog> self(this);
    return m_wait->start([self, buttons](CameraWait::End how) {
        if (!self)
            return;
        // The camera's exchanges end here: a late answer is not used and
        // no further request of this action goes out.
        self->m_session->cancel();
        wifiui::setBusy(self, false, buttons);
        self->tellOutcome(CameraWait::endText(how, self->m_wait->limitMs(), lang::currentCode()),
                          self->windowTitle(), QMessageBox::Warning);
    });
}

void WifiDialog::endWait(const QList<QWidget *> &buttons)
{
    // The wait is finished before the buttons are re-enabled.
    m_wait->finish();
    wifiui::setBusy(this, false, buttons);
}

void WifiDialog::tellOutcome(const QString &text, const QString &caption, QMessageBox::Icon icon)
{
    // Every outcome is prefixed with the camera's line and a blank line.
    UserDialogs::current().showMsg(this, cameraLineText() + QStringLiteral("\n\n") + text, caption, icon);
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
    auto *columns = new QHBoxLayout;
    // The list column and the form column share the width 2 to 3.
    columns->addLayout(left, 2);
    columns->addLayout(right, 3);
    auto *top = new QVBoxLayout(this);
    top->addLayout(columns, 1);
    top->addWidget(m_wait);
}

void WifiDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // FormShow runs on the first showing only; hiding and showing the dialog again reads nothing.
    if (!m_loadStarted) {
        m_loadStarted = true;
        FormShow();
    }
}

bool WifiDialog::refuseInput(const InputCheck &check, const QWidget *label, QWidget *field, const QString &caption)
{
    if (check.ok())
        return false;
    // A label that is not a QLabel, or a null one, leaves the field's name empty.
    const auto *text = qobject_cast<const QLabel *>(label);
    const QString name = text ? text->text() : QString();
    // field may be null; the focus then stays where it is.
    if (field)
        field->setFocus();
    UserDialogs::current().showMsg(this, inputRefusalText(name, check, lang::currentCode()), caption,
                                   QMessageBox::Warning);
    return true;
}

void WifiDialog::warnReadFailed(const wifi::Outcome &outcome, const QString &caption)
{
    tellOutcome(wifiui::outcomeText(outcome, lang::currentCode()), caption, QMessageBox::Warning);
}

void WifiDialog::warnScanFailed(const wifi::Outcome &outcome, const QString &caption)
{
    const QString code = lang::currentCode();
    // The scan-failed prefix runs straight into the outcome text, with no separator added here.
    tellOutcome(wifiText(WifiTextTable::Common, "scanFailed", code) + wifiui::outcomeText(outcome, code), caption,
                QMessageBox::Warning);
}
