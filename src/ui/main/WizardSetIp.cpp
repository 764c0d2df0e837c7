// The wizard's IP step: the one-key set that moves the camera into the
// computer's subnet, the manual set, and ApplyToDevice, which hands both to
// the same apply path the advanced window and the command line use.
#include "ui/main/TfrmDev.h"

#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/OneKeySet.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"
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

void TfrmDev::setComputerAdapters(const QList<AdapterRecord> &adapters)
{
    m_adapters = adapters;
}

QList<AdapterRecord> TfrmDev::computerAdapters() const
{
    return m_adapters ? *m_adapters : readAdapters();
}

std::optional<AdapterRecord> TfrmDev::adapterForCamera(const TDevInfo &camera) const
{
    return adapterTowardsCamera(computerAdapters(), camera);
}

std::optional<AdapterRecord> TfrmDev::adapterOrWarn()
{
    const std::optional<AdapterRecord> adapter = adapterForCamera(olddata);
    if (!adapter)
        UserDialogs::current().showMsg(this, m_nav.noAdapter, m_messages.strtshi, QMessageBox::Warning);
    return adapter;
}

bool TfrmDev::askCameraLogin(bool prefill, QString &user, QString &password)
{
    if (!loginRuleFor(olddata.nDevType).asksLogin)
        return true;
    const auto answer = UserDialogs::current().askLogin(this, LoginPromptKind::AuthInput, QStringLiteral("admin"),
                                                        prefill ? settings::FamilyDefaultPassword.get() : QString());
    if (!answer)
        return false;
    user = answer->user.trimmed();
    password = answer->password.trimmed();
    return true;
}

void TfrmDev::btnQsetClick()
{
    if (m_applyRunning || olddata.szIP.isEmpty())
        return;
    const std::optional<AdapterRecord> adapter = adapterOrWarn();
    if (!adapter)
        return;
    const OneKeyProposal proposal =
        proposeOneKey(control<QLineEdit>(QStringLiteral("edtip"))->text(), adapter->ip, adapter->mask);
    // Either way the one-key set has nothing to send.
    if (proposal.kind == OneKeyProposal::Kind::AlreadyThere || proposal.kind == OneKeyProposal::Kind::CannotMove) {
        UserDialogs::current().showMsg(this, m_messages.strqhint, m_messages.strtshi, QMessageBox::Warning);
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

void TfrmDev::btnManualSetClick()
{
    if (m_applyRunning || olddata.szIP.isEmpty())
        return;
    const std::optional<AdapterRecord> adapter = adapterOrWarn();
    if (!adapter)
        return;
    TfrmManualSetIP dialog(olddata, *adapter, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    mydata = dialog.NData();

    QString user;
    QString password;
    if (!askCameraLogin(olddata.nDevType == FamilyVornir || olddata.nDevType == FamilyVornut, user, password))
        return;
    ApplyToDevice(olddata, mydata, user, password);
}

void TfrmDev::ApplyToDevice(const TDevInfo &oldInfo, const TDevInfo &newInfo, const QString &user,
                            const QString &password)
{
    if (!m_wizard || m_applyRunning)
        return;
    Searcher *searcher = m_wizard->searcher(oldInfo.nDevType);
    if (!searcher)
        return;
    m_applyRunning = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const char *name : {"btnQset", "btnManualSet"})
        control(QLatin1String(name))->setEnabled(false);
    refreshBands();

    const qint32 family = oldInfo.nDevType;
    QPointer<TfrmDev> self(this);
    applyDeviceSettings(*searcher, oldInfo, newInfo, {user, password}, kApplyWaitMs,
                        [self, family](const ApplyResult &result) {
                            if (self)
                                self->applyFinished(family, result);
                        });
}

void TfrmDev::applyFinished(qint32 family, const ApplyResult &result)
{
    m_applyRunning = false;
    QApplication::restoreOverrideCursor();
    for (const char *name : {"btnQset", "btnManualSet"})
        control(QLatin1String(name))->setEnabled(true);
    refreshBands();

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
        case ApplyOutcome::Refused: text = m_nav.applyRefused.arg(result.message); icon = QMessageBox::Critical; break;
        case ApplyOutcome::NotConfirmed:
            text = m_nav.applyNotConfirmed.arg(result.message);
            icon = QMessageBox::Warning;
            break;
        case ApplyOutcome::Invalid: text = m_nav.applyInvalid.arg(result.message); icon = QMessageBox::Warning; break;
        case ApplyOutcome::Failed: text = m_nav.applyFailed.arg(result.message); icon = QMessageBox::Critical; break;
        }
        UserDialogs::current().showMsg(this, text.trimmed(), m_messages.strtshi, icon);
    }
    if (result.outcome == ApplyOutcome::Sent || result.outcome == ApplyOutcome::Accepted)
        searchAgainAfterSet();
}

void TfrmDev::searchAgainAfterSet()
{
    // Both lists start afresh, so the camera shows with its new address.
    if (frmDevFinder)
        frmDevFinder->btnsearchClick();
    btnsearchClick();
}

void TfrmDev::followOldData()
{
    if (olddata.szMac.isEmpty() || step < 3)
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
