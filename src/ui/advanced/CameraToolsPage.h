// The advanced window's Tools page: the camera extras (model number,
// infrared lamp, audio, the pan-tilt burn-in test, temperature and
// humidity), the firmware upgrade, and the wiring of the UID controls of
// the Others page and the outer-access check of the General page. Every
// action runs asynchronously: its button is disabled, the busy cursor and
// the wait strip (with Cancel and an overall limit) show while it waits,
// and its outcome is reported in the current language; failures with the
// warning icon.
#pragma once

#include "camera/CameraExtras.h"
#include "camera/FirmwareUpload.h"
#include "model/DevInfo.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class BurnInTest;
class CameraWait;
class DdnsClient;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QProgressBar;
class QPushButton;
class TfrmDevFinder;
struct ToolsTexts;

class CameraToolsPage final : public QWidget {
    Q_OBJECT
public:
    explicit CameraToolsPage(TfrmDevFinder *finder);
    ~CameraToolsPage() override;

    // Applies the texts of a language code.
    void retranslate(const QString &code);

    // Handlers, as the controls run them.
    void GetParamBtnClick();
    void SetUiDBtnClick();
    void GetModelBtnClick();
    void SetModelBtnClick();
    void InfraRedBtnClick();
    void PlaybtnClick();
    void PlayListBtnClick();
    void ptzBtnClick();
    void btnSelClick();
    void btnUpgradeClick();
    void btncheckoutClick();

    BurnInTest *burnInTest() const { return m_burnIn; }
    bool upgradeRunning() const;
    // Actions still waiting for a camera or the service.
    int busyCount() const { return m_busy; }
    // The strip that shows while an action waits; the window places it
    // under its pages, so that it shows whichever page started the action.
    CameraWait *waitStrip() const { return m_wait; }
    // Another action of the window (Apply, Set WIFI) waits on the same
    // strip: its exchanges run under the returned context. Cancel or the
    // overall limit ends them, runs ended (the action's own clean-up) and
    // tells the user, under camera's name; endWait() when it told its
    // outcome itself.
    QObject *waitFor(QPushButton *button, const TDevInfo &camera, std::function<void()> ended);
    void endWait(QPushButton *button) { endBusy(button); }

private:
    // CameraToolsLayout.cpp
    void buildLayout();
    void wireControls();
    // CameraToolsPage.cpp
    void selectionChanged();
    std::optional<TDevInfo> selectedCamera() const;
    std::optional<Credentials> askLogin(const QString &password);
    // Starts the wait of an action started by button; its exchanges run
    // under the returned context, which Cancel and the overall limit end.
    // limitMs 0: no overall limit (an upload that shows its progress).
    QObject *startBusy(QPushButton *button, int limitMs = -1, std::optional<TDevInfo> camera = std::nullopt,
                       std::function<void()> ended = {});
    // The same with the action's own camera extras under that context.
    CameraExtras *beginWait(QPushButton *button);
    void endBusy(QPushButton *button);
    // An outcome with the information or the warning icon; while
    // m_outcomeCamera is set, under that camera's name and address.
    void say(const QString &text, const QString &caption, bool warning);
    void tell(const QString &text, const QString &caption = {});
    void warn(const QString &text, const QString &caption = {});
    // The same under the name and address of the camera it is about: the
    // selection may have moved on since the action started.
    void tellAbout(const TDevInfo &camera, const QString &text, const QString &caption = {});
    void warnAbout(const TDevInfo &camera, const QString &text, const QString &caption = {});
    void reportFailure(const TDevInfo &camera, const ExtrasResult &result);
    // Why an action failed, in the page's language: the camera's own words
    // quoted, or the reason's phrase.
    QString why(Reason reason, const QString &detail) const;
    // Shows the wait on button; the returned handler ends it and, while the
    // page lives, calls onDone when the camera did it, or reports why not.
    std::function<void(const ExtrasResult &)> whenDone(QPushButton *button, const TDevInfo &camera,
                                                       std::function<void(const ExtrasResult &)> onDone = {});
    void showInformation(const TDevInfo &camera, const CameraInformation &info);
    void showPtzState();
    void upgradeFinished(const FirmwareResult &result);
    QString upgradeResultText(const FirmwareResult &result) const;
    const ToolsTexts &texts() const;

    TfrmDevFinder *m_finder;
    QNetworkAccessManager *m_nam;
    CameraExtras *m_extras;
    DdnsClient *m_ddns;
    BurnInTest *m_burnIn;
    QPointer<FirmwareUpload> m_upload;
    CameraWait *m_wait = nullptr;
    std::optional<FirmwareResult> m_lastUpgrade; // shown under the bar, in the current language
    std::optional<TDevInfo> m_upgradeCamera;     // where the running upload goes
    std::optional<TDevInfo> m_outcomeCamera;     // while an action's outcome is told
    QString m_code;
    int m_busy = 0;
    int m_lastDirection = -1;

    // Controls of the other pages this page drives.
    QPushButton *GetParamBtn = nullptr, *SetUiDBtn = nullptr, *btncheckout = nullptr;
    QLineEdit *UIDEdit = nullptr, *edVersion = nullptr, *edwifi = nullptr, *edtnetout = nullptr;
    QLabel *LbUIDLen = nullptr;

    // This page.
    QGroupBox *grpExtras = nullptr, *grpFirmware = nullptr;
    QLabel *lblModel = nullptr, *lblRed = nullptr, *lblPlay = nullptr, *lblPtz = nullptr, *lblPtzLast = nullptr,
           *lblTempera = nullptr, *lblHum = nullptr, *lblSFireware = nullptr, *lblUpgradeState = nullptr;
    QLineEdit *ModelEdt = nullptr, *temperaEdt = nullptr, *HumEdit = nullptr, *edtSFireware = nullptr;
    QPushButton *GetModelBtn = nullptr, *SetModelBtn = nullptr, *InfraRedBtn = nullptr, *Playbtn = nullptr,
                *PlayListBtn = nullptr, *ptzBtn = nullptr, *btnSel = nullptr, *btnUpgrade = nullptr;
    QComboBox *RedCBox = nullptr, *PlayCombox = nullptr;
    QProgressBar *ProBarUpgrade = nullptr;
};
