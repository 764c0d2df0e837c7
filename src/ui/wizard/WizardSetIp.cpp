// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's IP step: the one-key set that moves the camera into the
// computer's subnet, the manual set, and ApplyToDevice, which hands both to
// the same apply path the advanced window and the command line use.
#include "ui/wizard/SetupWizard.h"

#include "discovery/DeviceListModel.h"

#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/OneKeySet.h"
#include "i18n/ApplyTexts.h"
#include "i18n/CameraGoneTexts.h"
#include "i18n/Language.h"
#include "platform/Settings.h"
#include "ui/common/CameraWait.h"
#include "ui/common/UserDialogs.h"
#include "ui/wizard/TfrmManualSetIP.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

// How long a family may take to confirm a set command.
constexpr int kApplyWaitMs = 3000;

} // namespace

void SetupWizard::setComputerAdapters(const QList<AdapterRecord> &adapters)
{
    m_adapters = adapters;
}

QList<AdapterRecord> SetupWizard::computerAdapters() const
{
    return m_adapters ? *m_adapters : readAdapters();
}

std::optional<AdapterRecord> SetupWizard::adapterForCamera(const TDevInfo &camera) const
{
    return adapterTowardsCamera(computerAdapters(), camera);
}

std::optional<AdapterRecord> SetupWizard::adapterOrWarn()
{
    const std::optional<AdapterRecord> adapter = adapterForCamera(olddata);
    if (!adapter)
        UserDialogs::current().showMsg(m_frame, m_nav.noAdapter, m_messages.strtshi, QMessageBox::Warning);
    return adapter;
}

bool SetupWizard::askCameraLogin(bool prefill, QString &user, QString &password)
{
    if (!loginRuleFor(olddata.nDevType).asksLogin)
        return true;
    const auto answer = UserDialogs::current().askLogin(m_frame, LoginPromptKind::AuthInput, QStringLiteral("admin"),
                                                        prefill ? settings::FamilyDefaultPassword.get() : QString());
    if (!answer)
        return false;
    user = answer->user.trimmed();
    password = answer->password.trimmed();
    return true;
}

void SetupWizard::btnQsetClick()
{
    if (m_applyRunning || olddata.szIP.isEmpty())
        return;
    const std::optional<AdapterRecord> adapter = adapterOrWarn();
    if (!adapter)
        return;
    const OneKeyProposal proposal = proposeOneKey(edtip->text(), adapter->ip, adapter->mask);
    // Either way the one-key set has nothing to send.
    if (proposal.kind == OneKeyProposal::Kind::AlreadyThere || proposal.kind == OneKeyProposal::Kind::CannotMove) {
        UserDialogs::current().showMsg(m_frame, m_messages.strqhint, m_messages.strtshi, QMessageBox::Warning);
        return;
    }
    if (proposal.kind == OneKeyProposal::Kind::Invalid)
        return;

    QString user;
    QString password;
    if (!askCameraLogin(olddata.nDevType == FamilyVornir, user, password))
        return; // cancelled: nothing is sent
    mydata = olddata;
    mydata.szIP = proposal.newIp;
    ApplyToDevice(olddata, mydata, user, password);
}

void SetupWizard::btnManualSetClick()
{
    if (m_applyRunning || olddata.szIP.isEmpty())
        return;
    const std::optional<AdapterRecord> adapter = adapterOrWarn();
    if (!adapter)
        return;
    TfrmManualSetIP dialog(olddata, *adapter, m_frame);
    if (dialog.exec() != QDialog::Accepted)
        return;
    mydata = dialog.NData();

    QString user;
    QString password;
    if (!askCameraLogin(olddata.nDevType == FamilyVornir || olddata.nDevType == FamilyVornut, user, password))
        return;
    ApplyToDevice(olddata, mydata, user, password);
}

void SetupWizard::ApplyToDevice(const TDevInfo &oldInfo, const TDevInfo &newInfo, const QString &user,
                            const QString &password)
{
    if (!m_session || m_applyRunning)
        return;
    Searcher *searcher = m_session->searcher(oldInfo.nDevType);
    if (!searcher)
        return;
    m_applyRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (QPushButton *b : {btnQset, btnManualSet})
        b->setEnabled(false);
    emit bandsChanged();

    QPointer<SetupWizard> self(this);
    QPointer<Searcher> family(searcher);
    // Cancel or the wait's limit ends the family's exchange; a report that
    // comes later is not used.
    QPointer<QObject> wait = m_applyWait->start([self, family, oldInfo](CameraWait::End how) {
        if (family)
            family->cancelApply();
        if (!self)
            return;
        self->endApplyWait();
        UserDialogs::current().showMsg(self->m_frame,
                                       cameraLine(oldInfo.szName, oldInfo.szIP) + QStringLiteral("\n\n")
                                           + CameraWait::endText(how, self->m_applyWait->limitMs(), self->m_language),
                                       self->m_messages.strtshi, QMessageBox::Warning);
    });
    applyDeviceSettings(*searcher, oldInfo, newInfo, {user, password}, kApplyWaitMs,
                        [self, wait, oldInfo](const ApplyResult &result) {
                            if (self && wait)
                                self->applyFinished(oldInfo, result);
                        });
}

void SetupWizard::endApplyWait()
{
    m_applyWait->finish();
    m_applyRunning = false;
    QApplication::restoreOverrideCursor();
    for (QPushButton *b : {btnQset, btnManualSet})
        b->setEnabled(true);
    emit bandsChanged();
}

void SetupWizard::applyFinished(const TDevInfo &camera, const ApplyResult &result)
{
    endApplyWait();
    const qint32 family = camera.nDevType;

    // A Vornut camera's own answer shows as its two boxes (vornutConfirmation);
    // every other outcome is told here.
    const bool vornutAnswered = family == FamilyVornut &&
                                (result.outcome == ApplyOutcome::Accepted || result.outcome == ApplyOutcome::Refused);
    if (!vornutAnswered) {
        QString text;
        QMessageBox::Icon icon = QMessageBox::Information;
        switch (result.outcome) {
        case ApplyOutcome::Sent: text = m_nav.applySent; break;
        case ApplyOutcome::Accepted: text = m_nav.applyAccepted; break;
        // A failure is told as the advanced window tells it, wholly in the
        // window's language (the result's message is English, for logs).
        case ApplyOutcome::Refused: text = applyResultText(result, lang::currentCode()); icon = QMessageBox::Warning; break;
        case ApplyOutcome::NotConfirmed:
            text = applyResultText(result, lang::currentCode());
            icon = QMessageBox::Warning;
            break;
        case ApplyOutcome::Invalid: text = applyResultText(result, lang::currentCode()); icon = QMessageBox::Warning; break;
        case ApplyOutcome::Failed: text = applyResultText(result, lang::currentCode()); icon = QMessageBox::Warning; break;
        }
        // The list may show another camera by now: the text says which one.
        UserDialogs::current().showMsg(m_frame, cameraLine(camera.szName, camera.szIP) + QStringLiteral("\n\n") + text.trimmed(),
                                       m_messages.strtshi, icon);
    }
    // Both lists start afresh, so the camera shows with its new address.
    if (result.outcome == ApplyOutcome::Sent || result.outcome == ApplyOutcome::Accepted) {
        emit addressSet();
        btnsearchClick();
    }
}

void SetupWizard::followOldData()
{
    if (olddata.szMac.isEmpty() || m_step < 3)
        return;
    const QList<int> rows = m_lvdataModel->rowsOf(olddata.nDevType, olddata.szMac);
    if (rows.isEmpty())
        return;
    const PTDevInfo record = m_lvdataModel->record(rows.first());
    if (!record)
        return;
    // The row's lifetime count changes with every reply; only a change of
    // the camera's values counts.
    TDevInfo fresh = *record;
    fresh.nCnt = olddata.nCnt;
    if (fresh == olddata)
        return;
    // The camera answered with new values: the steps show them from now on.
    olddata = *record;
    fillStepEdits();
}
