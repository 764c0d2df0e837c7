// Apply and the actions that end in it: the edited record is collected from
// the pages, every typed address is checked, the family's login is asked,
// and the family's set command goes out through the same path as the
// command line's "set".
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornut/VornutCodec.h"
#include "i18n/ApplyTexts.h"
#include "i18n/CameraGoneTexts.h"
#include "i18n/Language.h"
#include "model/Addresses.h"
#include "model/StrictNumbers.h"
#include "platform/Settings.h"
#include "ui/advanced/BrowserOpen.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/common/CameraWait.h"
#include "ui/common/FieldName.h"
#include "ui/common/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>

namespace {

// How long a family may take to confirm a set command before Apply ends.
constexpr int kApplyWaitMs = 3000;
// The pause between the set command and acting on its result.
constexpr int kAfterApplyMs = 10;

} // namespace

bool TfrmDevFinder::collectEditedRecord(TDevInfo &record)
{
    if (httpport->text().trimmed().isEmpty()) {
        UserDialogs::current().showMsg(this, withLineBreaks(m_messages.portMessage), m_messages.warningCaption,
                                       QMessageBox::Warning);
        httpport->setFocus();
        return false;
    }
    record.szName = edtname->text().trimmed();
    record.Port = quint16(httpport->value());

    const int entry = cbbnettype->currentIndex();
    const qint32 family = record.nDevType;
    // Dask and Daskom hide the network type: its entry is left from another
    // camera and says nothing about this one.
    const bool typeShown = family != FamilyDask && family != FamilyDaskom;
    if (family == FamilyVornut || family == FamilyVornir || family == FamilyVornap) {
        record.IpAss = entry == 1 ? 1 : 0;
    } else if (!typeShown) {
    } else if (entry == 0) {
        record.IpAss = 2;
    } else if (entry == 1) {
        record.IpAss = 1;
    }
    if (family == FamilyVornir)
        record.nCHCount = entry == 1 ? 1 : 0;
    // A Daskom camera takes one blank as "no second server".
    if (family == FamilyDaskom && edtseconddnsserver->text().isEmpty())
        edtseconddnsserver->setText(QStringLiteral(" "));

    record.szIP = edtip->text();
    record.szSubMask = edtnetmask->text();
    record.szGateway = edtgateway->text();
    record.bDnsServerAuto = rbauto->isChecked();
    record.szDnsServer = edtmaindnsserver->text();
    record.szDnsServer2 = edtseconddnsserver->text();
    return true;
}

bool TfrmDevFinder::checkTypedAddresses(const TDevInfo &record, const TDevInfo &old)
{
    // The same rule as the apply path's: address and mask must be dotted
    // IPv4 addresses in their plain form (no "01.2.3.4"), gateway and name
    // servers too unless left empty; a value left as the camera reported it
    // passes as it did.
    struct Field {
        const QString &value;
        const QString &old;
        QLabel *label;
        QLineEdit *edit;
        bool required;
    };
    const Field fields[] = {
        {record.szIP, old.szIP, Label5, edtip, true},
        {record.szSubMask, old.szSubMask, Label6, edtnetmask, true},
        {record.szGateway, old.szGateway, Label8, edtgateway, false},
        {record.szDnsServer, old.szDnsServer, Label11, edtmaindnsserver, false},
        {record.szDnsServer2, old.szDnsServer2, Label13, edtseconddnsserver, false},
    };
    for (const Field &f : fields) {
        if (!f.required && f.value.trimmed().isEmpty())
            continue;
        if (isCanonicalIPv4(f.value) || (f.value == f.old && isDottedIPv4(f.value)))
            continue;
        UserDialogs::current().showMsg(this, m_invalidAddress.arg(fieldName(f.label), f.value),
                                       m_messages.warningCaption, QMessageBox::Warning);
        if (f.edit->isEnabled())
            f.edit->setFocus();
        return false;
    }
    return true;
}

void TfrmDevFinder::btnapplyClick()
{
    // One wait at a time: another action still waits for a camera.
    if (m_applyRunning || m_tools->waitStrip()->isWaiting())
        return;
    if (m_cameraGone) {
        // The details belong to a camera that left the list: nothing goes
        // anywhere, least of all to another camera.
        UserDialogs::current().showMsg(this, cameraGoneTextsFor(m_textCode).applyRefused, m_messages.warningCaption,
                                       QMessageBox::Warning);
        return;
    }
    const PTDevInfo row = selectedRecord();
    if (!row)
        return;
    if (row->nDevType == FamilyOnvif) {
        applyOnvif(); // its details come after the login
        return;
    }
    const TDevInfo old = *row;
    TDevInfo changed = *row;
    if (!collectEditedRecord(changed) || !checkTypedAddresses(changed, old) || !confirmAddressFree(old, changed))
        return;
    // What the family cannot carry is refused before the login is asked.
    if (const auto refused = checkChange(old, changed)) {
        showApplyResult(*refused, old);
        return;
    }

    Searcher *searcher = m_session->searcher(changed.nDevType);
    if (!searcher)
        return;
    const LoginRule rule = loginRuleFor(changed.nDevType);
    Credentials login;
    if (rule.asksLogin) {
        const QString prefill = rule.prefillDefaultPassword ? settings::FamilyDefaultPassword.get() : QString();
        const auto answer =
            UserDialogs::current().askLogin(this, LoginPromptKind::AuthInput, QStringLiteral("admin"), prefill);
        if (!answer)
            return; // cancelled: nothing is sent
        login = {answer->user, answer->password};
    }

    setApplyRunning(true);
    QPointer<TfrmDevFinder> self(this);
    QPointer<Searcher> family(searcher);
    // The wait shows under the pages; Cancel or its limit ends the family's
    // exchange, and a report that comes later is not used.
    QPointer<QObject> wait = m_tools->waitFor(nullptr, old, [self, family]() {
        if (family)
            family->cancelApply();
        if (self)
            self->setApplyRunning(false);
    });
    applyDeviceSettings(*searcher, old, changed, login, kApplyWaitMs, [self, wait, old](const ApplyResult &result) {
        if (!self || !wait)
            return;
        self->m_tools->endWait(nullptr);
        self->applyFinished(old, result);
    });
}

void TfrmDevFinder::showApplyResult(const ApplyResult &result, const TDevInfo &camera)
{
    const bool good = result.outcome == ApplyOutcome::Accepted || result.outcome == ApplyOutcome::Sent;
    // Another row may be selected by now: the text says which camera it was.
    const QString text = cameraLine(camera.szName, camera.szIP) + QStringLiteral("\n\n") +
                         applyResultText(result, lang::currentCode());
    UserDialogs::current().showMsg(this, text,
                                   good ? m_messages.informationCaption : m_messages.warningCaption,
                                   good ? QMessageBox::Information : QMessageBox::Warning);
}

void TfrmDevFinder::applyFinished(const TDevInfo &camera, const ApplyResult &result)
{
    setApplyRunning(false);
    // Every outcome is told, in the window's language.
    showApplyResult(result, camera);
    const qint32 family = camera.nDevType;

    // Only the families whose set command reports its result can clear
    // the list; a confirmed change shows the camera anew.
    const bool success = result.outcome == ApplyOutcome::Accepted &&
                         (family == FamilyVornir || family == FamilyDaskom || family == FamilyDaskir);
    if (!success)
        return;
    QTimer::singleShot(kAfterApplyMs, this, [this]() { btnsearchClick(); });
}

void TfrmDevFinder::setApplyRunning(bool running)
{
    if (running == m_applyRunning)
        return;
    m_applyRunning = running;
    if (running)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
    btnapply->setEnabled(!running && selectedRecord());
    emit applyBusyChanged(running);
}

void TfrmDevFinder::vornutConfirmation(const QString &text)
{
    // Our own Apply, and "Assign addresses…", tell their results
    // themselves, in the window's language.
    if (m_applyRunning || assignRunning())
        return;
    // Otherwise the camera's own words decide; these two texts are the same
    // in every language.
    UserDialogs &dialogs = UserDialogs::current();
    switch (vornut::confirmationVerdict(text)) {
    case vornut::Confirmation::Accepted:
        dialogs.showMsg(nullptr, QStringLiteral("设置成功!"), QStringLiteral("提示"), QMessageBox::NoIcon);
        break;
    case vornut::Confirmation::Unauthorized:
        dialogs.showMsg(nullptr, QStringLiteral("设置失败，用户名或密码错误!"), QStringLiteral("提示"),
                        QMessageBox::NoIcon);
        break;
    case vornut::Confirmation::None: break;
    }
}

void TfrmDevFinder::btnFillClick()
{
    const PTDevInfo row = selectedRecord();
    if (!row)
        return;
    UserDialogs &dialogs = UserDialogs::current();
    if (row->nDevType != FamilyDaskom && cbbnettype->currentIndex() != 2) {
        dialogs.showMsg(this, withLineBreaks(m_messages.notFixedIp), m_messages.informationCaption,
                        QMessageBox::Warning);
        return;
    }
    if (dialogs.showMsg(this, withLineBreaks(m_messages.fillConfirmation), m_messages.informationCaption,
                        QMessageBox::Question, QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
        return;

    // The computer's network with the camera's own host number.
    const QStringList computer = edCurIP->text().split(u'.');
    const QStringList camera = edtip->text().split(u'.');
    edtip->setText(computer.mid(0, 3).join(u'.') + u'.' + camera.last());
    edtnetmask->setText(edCurSubmask->text());
    edtgateway->setText(edCurGate->text());
    const int card = cmbCards->currentIndex();
    if (rbfix->isChecked() && card >= 0 && card < m_Cards.size()) {
        // The computer's own resolver (127.0.0.53, 127.0.0.1) is no server
        // for a camera: its upstream servers or the gateway stand in.
        const AdapterRecord &a = m_Cards[card];
        const bool noDns = a.dns1.trimmed().isEmpty();
        edtmaindnsserver->setText(noDns ? a.gateway : cameraNameServer(a));
        edtseconddnsserver->setText(noDns || isLoopbackIPv4(a.dns2) ? a.gateway : a.dns2);
    }
    btnapplyClick();
}

void TfrmDevFinder::btnsetipClick()
{
    if (!selectedRecord())
        return;
    edtip->setText(QStringLiteral("192.168.1.126"));
    edtnetmask->setText(QStringLiteral("255.255.255.0"));
    edtgateway->setText(QStringLiteral("192.168.1.1"));
    btnapplyClick();
}

void TfrmDevFinder::btnopeninClick()
{
    if (!edtnetin->text().isEmpty())
        openWebAddress(edtnetin->text());
}

void TfrmDevFinder::btnopenoutClick()
{
    if (!edtnetout->text().isEmpty())
        openWebAddress(edtnetout->text());
}
