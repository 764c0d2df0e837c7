// SPDX-License-Identifier: GPL-3.0-or-later
// ONVIF rows in the advanced window. Discovery tells little of such a
// camera (its name, address and device service); the rest comes from the
// device service after a login: Get Information reads it, and Apply reads
// it first when this window has not, so that only what the user changed
// is sent.
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/ApplyPath.h"
#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "i18n/Language.h"
#include "i18n/OnvifWindowTexts.h"
#include "discovery/Searcher.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/advanced/OnvifInfoBox.h"
#include "ui/common/OnvifLogin.h"
#include "ui/common/UserDialogs.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>

namespace {

// The whole read, or the whole apply: several calls to the device service.
constexpr int kOnvifWaitMs = 8000;

QString cameraLabel(const TDevInfo &camera)
{
    return camera.szName.isEmpty() ? camera.szIP : QStringLiteral("%1 (%2)").arg(camera.szName, camera.szIP);
}

QString readFailureText(const onvif::OnvifOutcome &o, const TDevInfo &camera, const QString &code)
{
    const OnvifWindowTexts t = onvifWindowTexts(code);
    const QString who = cameraLabel(camera);
    switch (o.outcome) {
    case onvif::CallOutcome::Refused: return t.refused.arg(who);
    case onvif::CallOutcome::Fault: return t.fault.arg(who, o.reason);
    case onvif::CallOutcome::TimedOut: return t.timedOut.arg(who);
    case onvif::CallOutcome::Accepted:
    case onvif::CallOutcome::Failed: break;
    }
    const QString why = o.failedCall.isEmpty() ? o.reason : QStringLiteral("%1: %2").arg(o.failedCall, o.reason);
    return t.failed.arg(who, why);
}

// The user's edits, made on pages that showed `shown`, carried onto the
// record the camera's details describe: a field left as it was shown takes
// the camera's own value, so nothing the user did not touch is sent.
TDevInfo carryEdits(const TDevInfo &shown, const TDevInfo &edited, TDevInfo filled)
{
    const auto carry = [&](auto member) {
        if (edited.*member != shown.*member)
            filled.*member = edited.*member;
    };
    carry(&TDevInfo::szName);
    carry(&TDevInfo::Port);
    carry(&TDevInfo::szIP);
    carry(&TDevInfo::szSubMask);
    carry(&TDevInfo::szGateway);
    carry(&TDevInfo::bDnsServerAuto);
    carry(&TDevInfo::szDnsServer);
    carry(&TDevInfo::szDnsServer2);
    if (shown.IpAss != 2) {
        carry(&TDevInfo::IpAss);
    } else {
        // The type was unknown while the user edited: "Dynamic IP" chosen
        // asks for DHCP, an address typed asks for a fixed one, and
        // otherwise the camera keeps its own.
        const bool addressTyped = edited.szIP != shown.szIP || edited.szSubMask != shown.szSubMask ||
                                  edited.szGateway != shown.szGateway;
        if (edited.IpAss == 1)
            filled.IpAss = 1;
        else if (addressTyped)
            filled.IpAss = 0;
    }
    return filled;
}

} // namespace

TDevInfo TfrmDevFinder::withOnvifDetails(const TDevInfo &row) const
{
    TDevInfo out = row;
    if (row.nDevType == FamilyOnvif) {
        const auto it = m_onvifDetails.constFind(row.onvif.endpoint);
        if (it != m_onvifDetails.constEnd())
            onvif::fillRecord(out, *it);
    }
    return out;
}

void TfrmDevFinder::readOnvifDetails(const TDevInfo &camera, const Credentials &login, OnvifPages pages,
                                     QObject *context, std::function<void(const std::optional<TDevInfo> &)> done)
{
    QPointer<TfrmDevFinder> self(this);
    onvif::readDetails(camera, login.user, login.password, kOnvifWaitMs, context,
                       [self, camera, pages, done = std::move(done)](const onvif::DetailsResult &r) {
        if (!self)
            return;
        if (r.result.outcome != onvif::CallOutcome::Accepted) {
            UserDialogs::current().showMsg(self, readFailureText(r.result, camera, lang::currentCode()),
                                           self->m_messages.warningCaption, QMessageBox::Warning);
            done(std::nullopt);
            return;
        }
        const QString key = camera.onvif.endpoint;
        self->m_onvifDetails.insert(key, r.details);
        DeviceListModel *model = self->m_session->model();
        for (int row : model->rowsOf(FamilyOnvif, key)) {
            PTDevInfo record = model->record(row);
            if (!record)
                continue;
            // The row keeps the name discovery gives it: a host name that
            // differs would make the next answer replace the whole record.
            const QString found = record->szName;
            onvif::fillRecord(*record, r.details);
            record->szName = found;
            model->notifyRecordChanged(row);
        }
        TDevInfo filled = camera;
        onvif::fillRecord(filled, r.details);
        // Only the camera that is still selected shows on the pages.
        const PTDevInfo selected = self->selectedRecord();
        if (selected && selected->nDevType == FamilyOnvif && selected->onvif.endpoint == key) {
            if (pages == OnvifPages::Refresh)
                self->showRecord(self->withOnvifDetails(*selected));
            else
                self->m_onvifInfo->showInformation(r.details.information);
        }
        done(filled);
    });
}

void TfrmDevFinder::onvifGetInformation(const TDevInfo &camera, std::function<void(bool)> busy)
{
    const std::optional<Credentials> login = askOnvifLogin(this);
    if (!login)
        return;
    busy(true);
    readOnvifDetails(camera, *login, OnvifPages::Refresh, this,
                     [busy = std::move(busy)](const std::optional<TDevInfo> &) { busy(false); });
}

void TfrmDevFinder::applyOnvif()
{
    const PTDevInfo row = selectedRecord();
    if (!row || m_applyRunning)
        return;
    const bool known = m_onvifDetails.contains(row->onvif.endpoint);
    const TDevInfo camera = *row;
    const TDevInfo shown = withOnvifDetails(camera);
    TDevInfo edited = shown;
    if (!collectEditedRecord(edited))
        return;
    // With the camera's details at hand everything is checked before the
    // login is asked; otherwise once they are read.
    if (known) {
        if (!checkTypedAddresses(edited, shown) || !confirmAddressFree(shown, edited))
            return;
        if (const auto refused = checkChange(shown, edited)) {
            showApplyResult(*refused, camera);
            return;
        }
    }
    const std::optional<Credentials> login = askOnvifLogin(this);
    if (!login)
        return; // cancelled: nothing is sent
    setApplyRunning(true);
    QPointer<TfrmDevFinder> self(this);
    // The read and the set show the wait under the pages; Cancel or its
    // limit ends them: the read's exchange goes with the wait, the set's
    // with the family's run, and nothing is sent after it.
    QPointer<Searcher> family(m_session->searcher(FamilyOnvif));
    QPointer<QObject> wait = m_tools->waitFor(nullptr, camera, [self, family]() {
        if (family)
            family->cancelApply();
        if (self)
            self->setApplyRunning(false);
    });
    if (known) {
        applyOnvifChange(shown, edited, *login, wait);
        return;
    }
    const Credentials credentials = *login;
    const auto stop = [self]() {
        self->m_tools->endWait(nullptr);
        self->setApplyRunning(false);
    };
    readOnvifDetails(camera, credentials, OnvifPages::Keep, wait,
                     [self, wait, stop, shown, edited, credentials](const std::optional<TDevInfo> &filled) {
        if (!self || !wait)
            return;
        if (!filled) {
            stop(); // told why; nothing was sent
            return;
        }
        const TDevInfo changed = carryEdits(shown, edited, *filled);
        if (!self->checkTypedAddresses(changed, *filled) || !self->confirmAddressFree(*filled, changed)) {
            stop();
            return;
        }
        if (const auto refused = checkChange(*filled, changed)) {
            stop();
            self->showApplyResult(*refused, *filled);
            return;
        }
        self->applyOnvifChange(*filled, changed, credentials, wait);
    });
}

void TfrmDevFinder::applyOnvifChange(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                                     QPointer<QObject> wait)
{
    Searcher *searcher = m_session->searcher(FamilyOnvif);
    if (!searcher || !wait) {
        if (wait)
            m_tools->endWait(nullptr);
        setApplyRunning(false);
        return;
    }
    const QString key = current.onvif.endpoint;
    QPointer<TfrmDevFinder> self(this);
    applyDeviceSettings(*searcher, current, changed, login, kOnvifWaitMs,
                        [self, wait, key, current](const ApplyResult &result) {
        // A report after Cancel or the wait's limit is not used.
        if (!self || !wait)
            return;
        self->m_tools->endWait(nullptr);
        // Unless nothing was sent, the camera's settings may have changed:
        // the next action reads them anew.
        if (result.outcome != ApplyOutcome::Invalid && result.code != ApplyCode::WrongPassword)
            self->m_onvifDetails.remove(key);
        self->applyFinished(current, result);
    });
}

void TfrmDevFinder::showOnvifRow(const TDevInfo &info)
{
    const bool onvifRow = info.nDevType == FamilyOnvif;
    m_onvifInfo->setVisible(onvifRow);
    if (!onvifRow)
        return;
    const auto it = m_onvifDetails.constFind(info.onvif.endpoint);
    if (it != m_onvifDetails.constEnd())
        m_onvifInfo->showInformation(it->information);
    else
        m_onvifInfo->clear();
    // Until the details are read the network type is unknown; the camera
    // was found at its address, so that address is what the page edits.
    if (info.IpAss == 2) {
        cbbnettype->setCurrentIndex(2);
        cbbnettypeChange();
    }
}

void TfrmDevFinder::retranslateOnvif(const QString &code)
{
    if (m_onvifInfo)
        m_onvifInfo->retranslate(code);
}
