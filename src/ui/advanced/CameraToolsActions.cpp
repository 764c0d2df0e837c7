// The Tools page's actions: each asks the login it needs, runs the core
// action without blocking the window, and reports the outcome.
#include "ui/advanced/CameraToolsPage.h"

#include "camera/BurnInTest.h"
#include "camera/OuterAccessCheck.h"
#include "ddns/DdnsClient.h"
#include "i18n/AdvancedTexts.h"
#include "i18n/CameraGoneTexts.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "i18n/ToolsTexts.h"
#include "model/InputRules.h"
#include "i18n/WaitTexts.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/UserDialogs.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>

namespace {

// The default password offered in the login prompts comes from the FamilyDefaultPassword setting.
QString factoryPassword()
{
    return settings::FamilyDefaultPassword.get();
}

} // namespace

void CameraToolsPage::GetParamBtnClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera)
        return;
    // ONVIF cameras are handed to the window. The callback only toggles the button's busy state
    // and is dropped if the page was destroyed meanwhile.
    if (camera->nDevType == FamilyOnvif) {
        // Its own login and details; the window fills its pages.
        m_finder->onvifGetInformation(*camera, [self = QPointer<CameraToolsPage>(this)](bool busy) {
            if (!self)
                return;
            if (busy)
                self->startBusy(self->GetParamBtn);
            else
                self->endBusy(self->GetParamBtn);
        });
        return;
    }
    // A dismissed prompt still reads the pages that need no login.
    const std::optional<Credentials> login = askLogin(factoryPassword());
    // With no login, the version and Wi-Fi MAC already known from discovery are shown.
    if (!login) {
        if (edVersion)
            edVersion->setText(camera->szVersion);
        if (edwifi)
            edwifi->setText(camera->szWifiMac);
        // extrasTakesInformation decides by family whether a request without a login is still
        // made; if so, the empty login is passed on.
        if (!extrasTakesInformation(camera->nDevType, false))
            return; // cancelled, and nothing can be read without a login
    }
    // beginWait marks the button busy and returns the object that runs the request. The callback
    // ends the busy state before anything else, on every outcome.
    CameraExtras *extras = beginWait(GetParamBtn);
    QPointer<CameraToolsPage> self(this);
    // The camera is captured as a copy, so the answer is checked against the camera as it was when
    // the button was clicked.
    extras->getInformation(*camera, login, [self, camera](const CameraInformation &info) {
        if (!self)
            return;
        self->endBusy(self->GetParamBtn);
        if (info.outcome != ExtrasOutcome::Done) {
            // The failure is reported with an empty value, since no single value came back.
            self->reportFailure(*camera, {info.outcome, info.detail, {}, info.reason});
            return;
        }
        self->showInformation(*camera, info);
    });
}

void CameraToolsPage::showInformation(const TDevInfo &camera, const CameraInformation &info)
{
    // What a camera told belongs to its own row and pages only: another row
    // may be selected by now.
    const PTDevInfo record = m_finder->selectedRecord();
    // Compared by family and MAC rather than by record; a mismatch means the selection moved while
    // the request ran.
    if (!record || record->nDevType != camera.nDevType || record->szMac != camera.szMac) {
        tellAbout(camera, cameraGoneTextsFor(m_code).answerForOther);
        return;
    }
    // The row's record keeps what the camera told, for the next selection.
    {
        // Only fields the camera returned overwrite the record; absent ones keep their earlier
        // values.
        if (info.uid)
            record->Uid = *info.uid;
        if (info.version)
            record->szVersion = *info.version;
        if (info.deviceId)
            record->DeviceID = *info.deviceId;
        if (info.wifiMac)
            record->szWifiMac = *info.wifiMac;
    }
    if (info.uid && UIDEdit)
        UIDEdit->setText(*info.uid); // its count follows (CameraToolsPage)
    if (info.version && edVersion)
        edVersion->setText(*info.version);
    if (info.wifiMac && edwifi)
        edwifi->setText(*info.wifiMac);
    // Temperature and humidity are shown but not kept in the record. Their boxes are always built
    // by buildLayout, so they are not checked for null.
    if (info.temperature)
        temperaEdt->setText(*info.temperature);
    if (info.humidity)
        HumEdit->setText(*info.humidity);
}

void CameraToolsPage::SetUiDBtnClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera || !UIDEdit)
        return;
    const ToolsTexts &t = texts();
    const QString uid = UIDEdit->text().trimmed();
    // The length is checked first, with its own message, before the content check.
    if (uid.size() != kP2pUidLength) {
        tell(t.uidLength, t.notifyCaption);
        return;
    }
    // Twenty characters, but not all letters and digits; or no P2P servers
    // to give the camera yet: nothing is asked and nothing sent.
    const QString code = lang::currentCode();
    if (const InputCheck c = checkP2pUid(uid); !c.ok()) {
        tell(inputRefusalText(QStringLiteral("UID"), c, code), t.notifyCaption);
        return;
    }
    const QStringList servers = settings::P2pServers.get();
    // The server list from settings is checked under the setting's key, but its refusal is worded
    // under the UID label like the UID's own.
    if (const InputCheck c = checkP2pServers(servers, QLatin1String(settings::P2pServers.key())); !c.ok()) {
        tell(inputRefusalText(QStringLiteral("UID"), c, code), t.notifyCaption);
        return;
    }
    // The login is asked only once every input has passed, so a refused input never prompts.
    const std::optional<Credentials> login = askLogin(factoryPassword());
    if (!login)
        return;
    CameraExtras *extras = beginWait(SetUiDBtn);
    QPointer<CameraToolsPage> self(this);
    extras->setUid(*camera, *login, uid, servers, [self, camera](const ExtrasResult &r) {
        if (!self)
            return;
        self->endBusy(self->SetUiDBtn);
        const ToolsTexts &t = self->texts();
        // Done gives a notice and NotSupported goes to reportFailure. Any other outcome warns with
        // setError, plus " (reason)" unless both the detail and the reason are unknown.
        if (r.outcome == ExtrasOutcome::Done)
            self->tellAbout(*camera, t.setOk);
        else if (r.outcome == ExtrasOutcome::NotSupported)
            self->reportFailure(*camera, r);
        else
            self->warnAbout(*camera,
                            t.setError + (r.detail.isEmpty() && r.reason == Reason::Unspecified
                                              ? QString()
                                              : QStringLiteral(" (") + self->why(r.reason, r.detail) + u')'));
    });
}

void CameraToolsPage::GetModelBtnClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera)
        return;
    const std::optional<Credentials> login = askLogin(factoryPassword());
    if (!login)
        return;
    // The model number the camera returns arrives in r.value and is written to the model box.
    beginWait(GetModelBtn)->getModel(*camera, *login,
                       whenDone(GetModelBtn, *camera, [this](const ExtrasResult &r) { ModelEdt->setText(r.value); }));
}

void CameraToolsPage::SetModelBtnClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera)
        return;
    const QString model = ModelEdt->text().trimmed();
    // The model text is checked against modelNumberMaxLength before any prompt.
    if (const InputCheck c = checkModelNumber(model, modelNumberMaxLength()); !c.ok()) {
        tell(inputRefusalText(texts().control("lblModel"), c, lang::currentCode()));
        return;
    }
    const std::optional<Credentials> login = askLogin(factoryPassword());
    if (!login)
        return;
    beginWait(SetModelBtn)->setModel(*camera, *login, model,
                       whenDone(SetModelBtn, *camera, [this](const ExtrasResult &) { tell(texts().modelSet); }));
}

void CameraToolsPage::InfraRedBtnClick()
{
    // The index is -1 when the combo box has no current entry, which gets a warning instead of a
    // request.
    const int entry = RedCBox->currentIndex();
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera)
        return;
    if (entry < 0) {
        UserDialogs::current().showMsg(this, waitTextsFor(m_code).noModeChosen, texts().notifyCaption,
                                       QMessageBox::Warning);
        return;
    }
    const std::optional<Credentials> login = askLogin(factoryPassword());
    if (!login)
        return;
    // The entry order is fixed: 0 is Auto, 1 is On, and any other entry is Off.
    const InfraredMode mode = entry == 0 ? InfraredMode::Auto : entry == 1 ? InfraredMode::On : InfraredMode::Off;
    beginWait(InfraRedBtn)->setInfrared(*camera, *login, mode, whenDone(InfraRedBtn, *camera, [this](const ExtrasResult &) { tell(texts().infraredSet); }));
}

void CameraToolsPage::PlaybtnClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera)
        return;
    // These requests go out even when the prompt was dismissed, without a login.
    const Credentials login = askLogin(factoryPassword()).value_or(Credentials{});
    // qMax sends entry 0 when no entry is current (-1).
    beginWait(Playbtn)->play(*camera, login, qMax(0, PlayCombox->currentIndex()), whenDone(Playbtn, *camera));
}

void CameraToolsPage::PlayListBtnClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera)
        return;
    const Credentials login = askLogin(factoryPassword()).value_or(Credentials{});
    beginWait(PlayListBtn)->playList(*camera, login, whenDone(PlayListBtn, *camera));
}

void CameraToolsPage::ptzBtnClick()
{
    // The button toggles the burn-in test. The prompt offers no default password, and a dismissed
    // prompt still starts the test without new credentials being set.
    if (m_burnIn->isRunning()) {
        m_burnIn->stop();
    } else {
        if (const std::optional<Credentials> login = askLogin(QString()))
            m_burnIn->setCredentials(*login);
        m_burnIn->start();
    }
    // The button state and the selection-dependent controls are refreshed after either a start or
    // a stop.
    showPtzState();
    selectionChanged();
}

void CameraToolsPage::btnSelClick()
{
    // The dialog opens in the folder of the current path, and a chosen path is kept only if it is
    // a regular file.
    const QString path = QFileDialog::getOpenFileName(this, QString(), QFileInfo(edtSFireware->text()).path(),
                                                      texts().firmwareFilter);
    if (!path.isEmpty() && QFileInfo(path).isFile())
        edtSFireware->setText(path);
}

void CameraToolsPage::btnUpgradeClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    // Refused while an upload is already running.
    if (!camera || upgradeRunning())
        return;
    const ToolsTexts &t = texts();
    const QString path = edtSFireware->text().trimmed();
    const QFileInfo file(path);
    if (!file.isFile()) {
        tell(t.noFirmwareFile.arg(path));
        return;
    }
    // The size is checked before the content, so an oversized file is never read for the content
    // check.
    if (file.size() > kFirmwareMaxBytes) {
        tell(t.firmwareTooLarge.arg(file.size()).arg(kFirmwareMaxBytes));
        return;
    }
    if (const InputCheck c = checkFirmwareContent(path); !c.ok()) {
        tell(inputRefusalText(t.control("lblSFireware"), c, lang::currentCode()));
        return;
    }
    const std::optional<Credentials> login = askLogin(factoryPassword());
    if (!login)
        return;

    // The previous upload object, if any, is deleted before the new one; deleting a null pointer
    // does nothing.
    delete m_upload;
    // The upload shows its own progress and has its own limits; Cancel
    // ends it with the rest of the wait.
    m_upload = new FirmwareUpload(startBusy(btnUpgrade, 0));
    FirmwareUpload::Limits limits;
    // Both limits use the camera HTTP timeout, raised to at least 1 ms when the setting is zero or
    // negative.
    limits.connectMs = limits.idleMs = qMax(1, settings::CameraHttpTimeoutMs.get());
    m_upload->setLimits(limits);
    connect(m_upload, &FirmwareUpload::progress, this, [this](qint64 sent, qint64 total) {
        // Shown in tenths of a percent to match the bar's 0–1000 range: 512 of 2048 bytes gives
        // 250. The product is formed in qint64, and an unknown total of 0 shows 0.
        ProBarUpgrade->setValue(total > 0 ? int(sent * 1000 / total) : 0);
        lblUpgradeState->setText(texts().upgradeProgress.arg(sent).arg(total));
    });
    connect(m_upload, &FirmwareUpload::finished, this, &CameraToolsPage::upgradeFinished);
    ProBarUpgrade->setValue(0);
    lblUpgradeState->clear();
    m_lastUpgrade.reset();
    // The camera is remembered so that the outcome is told about the camera being upgraded, not
    // whichever row is selected when it ends.
    m_upgradeCamera = *camera;
    m_upload->start({camera->szIP, camera->Port, login->user, login->password}, path);
}

QString CameraToolsPage::upgradeResultText(const FirmwareResult &r) const
{
    const ToolsTexts &t = texts();
    switch (r.outcome) {
    case FirmwareOutcome::Accepted:
        return t.upgradeDone.arg(r.statusLine);
    case FirmwareOutcome::Refused:
        return t.upgradeRefused.arg(r.statusLine);
    case FirmwareOutcome::NoAnswer:
        return t.upgradeNoAnswer.arg(r.bytesSent);
    case FirmwareOutcome::Failed:
        return t.upgradeFailed.arg(r.bytesSent).arg(r.totalBytes).arg(why(r.reason, r.detail));
    case FirmwareOutcome::Invalid: {
        // Said as a sentence of its own.
        QString text = why(r.reason, r.detail);
        // The reason text is capitalised so it reads as a sentence on its own.
        if (!text.isEmpty())
            text[0] = text[0].toUpper();
        return text;
    }
    }
    return {};
}

void CameraToolsPage::upgradeFinished(const FirmwareResult &r)
{
    endBusy(btnUpgrade);
    m_lastUpgrade = r;
    const QString text = upgradeResultText(r);
    lblUpgradeState->setText(text);
    m_outcomeCamera = m_upgradeCamera;
    // m_outcomeCamera is set only for this call. The third argument is true for every outcome
    // except Accepted.
    say(text, {}, r.outcome != FirmwareOutcome::Accepted);
    m_outcomeCamera.reset();
}

void CameraToolsPage::btncheckoutClick()
{
    const std::optional<TDevInfo> camera = selectedCamera();
    if (!camera || !edtnetout)
        return;
    const QString outer = edtnetout->text();
    // A text without a dot is taken as having no domain, and nothing is shown.
    if (!outer.contains(u'.'))
        return; // no domain: nothing to ask
    // The client uses the page's shared network manager and is parented to what startBusy returns.
    auto *ddns = new DdnsClient(m_nam, startBusy(btncheckout));
    QPointer<CameraToolsPage> self(this);
    checkOuterAccess(ddns, outer, camera->szDDnsUser, camera->szDDnsPwd, [self, camera](const OuterAccessResult &r) {
        if (!self)
            return;
        self->endBusy(self->btncheckout);
        const AdvancedMessageTexts &m = sharedMessageTexts();
        // NotChecked gets its own text, and every other verdict uses the shared message texts.
        // Only Online is shown as information; everything else is shown as a warning.
        const QString text = r.verdict == OuterAccessVerdict::NotChecked ? self->texts().noDdnsService
                                                                          : outerAccessMessage(r.verdict, m);
        const bool online = r.verdict == OuterAccessVerdict::Online;
        UserDialogs::current().showMsg(self, cameraLine(camera->szName, camera->szIP) + QStringLiteral("\n\n") +
                                                 withLineBreaks(text),
                                       online ? m.informationCaption : m.warningCaption,
                                       online ? QMessageBox::Information : QMessageBox::Warning);
    });
}
