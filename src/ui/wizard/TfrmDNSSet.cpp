/*
 * Collects a DDNS server, a machine number and a password, and hands them to the registrar given
 * at construction. While an answer is awaited the dialog is busy: a wait cursor shows and OK is
 * disabled. The answer arrives through a callback that reaches the dialog only if the dialog still
 * exists. Accepted closes the dialog after a message; Refused and Unreachable leave it open with
 * the typed values. All texts come from the language that is current at construction.
 */
#include "ui/wizard/TfrmDNSSet.h"

#include "i18n/Language.h"
#include "ui/common/NamedWidget.h"
#include "ui/common/UserDialogs.h"
#include "ui/wizard/ConnectPictures.h"

#include <QApplication>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using ui::make;

TfrmDNSSet::TfrmDNSSet(Registrar registrar, QWidget *parent) : QDialog(parent), m_registrar(std::move(registrar))
{
    setObjectName(QStringLiteral("frmDNSSet"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);

    QWidget *img1 = connectPictureWidget(ConnectPicture::MachineLabel, this);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setFixedSize(144, 105);
    lbl1 = make<QLabel>("lbl1", this);
    lbl1->setWordWrap(true);
    lbl1->setAlignment(Qt::AlignHCenter);
    lbl2 = make<QLabel>("lbl2", this);
    lbl3 = make<QLabel>("lbl3", this);
    lbl4 = make<QLabel>("lbl4", this);
    edtserver = make<QLineEdit>("edtserver", this);
    edtmachine = make<QLineEdit>("edtmachine", this);
    edtno = make<QLineEdit>("edtno", this);
    edtno->setEchoMode(QLineEdit::Password);
    btnok = make<QPushButton>("btnok", this);
    btncancel = make<QPushButton>("btncancel", this);
    btnok->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(lbl2, edtserver);
    form->addRow(lbl3, edtmachine);
    form->addRow(lbl4, edtno);
    auto *line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnok);
    buttons->addWidget(btncancel);

    auto *root = new QVBoxLayout(this);
    root->addWidget(img1, 0, Qt::AlignHCenter);
    root->addWidget(lbl1);
    root->addLayout(form);
    root->addStretch();
    root->addWidget(line);
    root->addLayout(buttons);

    const QString code = lang::currentCode();
    const DnsSetTexts t = dnsSetTextsFor(code);
    m_nav = wizardNavTextsFor(code);
    setWindowTitle(t.caption);
    lbl1->setText(t.lbl1);
    lbl2->setText(t.lbl2);
    lbl3->setText(t.lbl3);
    lbl4->setText(t.lbl4);
    btnok->setText(t.ok);
    btncancel->setText(t.cancel);

    connect(btnok, &QPushButton::clicked, this, &TfrmDNSSet::btnokClick);
    connect(btncancel, &QPushButton::clicked, this, &QDialog::reject);
    resize(QSize(312, 319).expandedTo(minimumSizeHint()));
}

TfrmDNSSet::~TfrmDNSSet()
{
    // Without this, a dialog destroyed while a registration is still awaited would leave behind
    // the wait cursor that setBusy pushed.
    setBusy(false);
}

void TfrmDNSSet::SetValue(const TDevInfo &value, const QString &stepServer, const QString &stepMachineNo)
{
    if (value.nDevType == FamilyVornap) {
        edtserver->setText(stepServer);
        edtmachine->setText(stepMachineNo);
    } else {
        edtserver->setText(value.szDDnsServer);
        edtmachine->setText(value.szDDnsUser);
    }
    // The password never carries over from an earlier call; m_data keeps the whole record for
    // data().
    edtno->clear();
    m_data = value;
}

void TfrmDNSSet::setBusy(bool busy)
{
    // Skipping repeated calls keeps each override cursor paired with exactly one restore, so a
    // second setBusy(true) cannot stack a cursor that a single restore would leave behind.
    if (busy == m_busy)
        return;
    m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    btnok->setEnabled(!busy);
}

void TfrmDNSSet::btnokClick()
{
    // A second click while waiting, or a click on a dialog built without a registrar, sends
    // nothing.
    if (m_busy || !m_registrar)
        return;
    setBusy(true);
    QPointer<TfrmDNSSet> self(this);
    // Server and machine number lose their surrounding spaces; the password goes exactly as typed.
    m_registrar(edtserver->text().trimmed(), edtmachine->text().trimmed(), edtno->text(), [self](Outcome outcome) {
        if (self)
            self->finished(outcome);
    });
}

void TfrmDNSSet::finished(Outcome outcome)
{
    // Busy ends before the message box, so the box shows with the normal cursor and OK enabled
    // again.
    setBusy(false);
    UserDialogs &dialogs = UserDialogs::current();
    switch (outcome) {
    case Outcome::Accepted:
        dialogs.showMsg(this, m_nav.ddnsSaved, windowTitle(), QMessageBox::Information);
        accept();
        return;
    case Outcome::Refused:
        // The typed values stay, so that the user can correct them.
        dialogs.showMsg(this, m_nav.ddnsNotSaved, windowTitle(), QMessageBox::Warning);
        return;
    case Outcome::Unreachable:
        dialogs.showMsg(this, m_nav.ddnsUnreachable.trimmed(), windowTitle(), QMessageBox::Warning);
        return;
    }
}
