// The main window: the application's frame. It carries the bottom command
// bar (language list, Find, Apply, Close), the mode choice, the wizard's
// step panels, and embeds the advanced window from its first showing on.
#pragma once

#include "i18n/MainWindowTexts.h"
#include "i18n/WizardTexts.h"
#include "model/DevInfo.h"
#include "platform/Adapters.h"
#include "ui/main/NamedControls.h"

#include <functional>
#include <optional>

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class DeviceListModel;
class DdnsClient;
class DiscoverySession;
class QNetworkAccessManager;
class QSortFilterProxyModel;
class QStackedLayout;
class QTabWidget;
class QTimer;
class TfrmDevFinder;
struct ApplyResult;

class TfrmDev final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDev(QWidget *parent = nullptr);
    ~TfrmDev() override;

    // Where the first showing leads: the advanced mode, or straight into the
    // wizard's first step (the advanced window is embedded in both cases).
    enum class StartMode { Advanced, Wizard };
    void setStartMode(StartMode start) { m_startMode = start; }

    // Sets every text of a language code: controls, list headers, message
    // fields, window caption, application title, and selects the code's
    // entry in the language list (a selection that writes no setting). A
    // code without a table leaves everything as it is.
    void ApplyLan(const QString &code);

    // Stores an integer setting under the program's organisation.
    void WriteSetting(const QString &name, int value);

    // Creates the advanced window once, filling the client panel, and hands
    // it the bottom bar.
    void showAdvancedWindow();
    void settleSize();

    // Bottom bar and mode panel actions, as a click runs them.
    void btnprevClick();
    void btnNextClick();
    void btncloseClick();
    void btnadvanceClick();
    void btnwizardClick();
    void cbblanChange(int index);
    void chkadvanceClick();

    // Wizard (WizardNavigation.cpp): the top band's Mode button shows the
    // mode choice; the bottom bar's first two buttons become Back and Next
    // while a step shows. step is 1 to 5 on a step, 0 elsewhere.
    void btnmodeClick();
    void wizardBack();
    void wizardNext();
    void showStep(int newStep);
    int wizardStep() const { return step; }

    // Wizard list (WizardList.cpp).
    void btnsearchClick();
    void tmr1Timer();
    void lvdataColumnClick(int column);
    void lvdataSelectItem();
    QTimer *wizardTimer() const { return tmr1; }
    DiscoverySession *wizardSession() const { return m_wizard; }
    // The record of the selected row of lvdata; nullptr when none.
    PTDevInfo selectedWizardRecord() const;

    // IP step (WizardSetIp.cpp).
    void btnQsetClick();
    void btnManualSetClick();
    void ApplyToDevice(const TDevInfo &oldInfo, const TDevInfo &newInfo, const QString &user,
                       const QString &password);
    // The computer's adapters; read from the system unless a test set them.
    void setComputerAdapters(const QList<AdapterRecord> &adapters);
    QList<AdapterRecord> computerAdapters() const;
    std::optional<AdapterRecord> adapterForCamera(const TDevInfo &camera) const;
    const TDevInfo &newData() const { return mydata; }
    void setNewData(const TDevInfo &info) { mydata = info; }

    // DDNS and outside checks (WizardChecks.cpp). CheckDDNS answers through
    // done (true: the account is fine) and sets strsbreason on a refusal.
    void btn1Click();
    void tmr2Timer();
    void btnmodifyClick();
    void btncheckClick();
    void ClsBtnClick();
    void CheckDDNS(const QString &server, const QString &machineNo, const QString &password,
                   std::function<void(bool)> done);
    const QString &ddnsReason() const { return strsbreason; }
    // A Vornap report on the wizard list, and a Vornut set confirmation.
    void vornapRecordChanged(PTDevInfo record);
    void vornutConfirmation(const QString &text);

    // A control of this window by object name (never one of the advanced
    // window's); nullptr when there is none. The wizard's step panels are
    // built the first time one of their controls is asked for.
    QWidget *control(const QString &name) const;
    template <class W>
    W *control(const QString &name) const
    {
        return m_controls.get<W>(name);
    }

    TfrmDevFinder *advancedWindow() const;
    bool isAdvancedMode() const { return mode; }
    const MainWindowMessages &messages() const { return m_messages; }
    const TDevInfo &Data() const { return olddata; }
    DeviceListModel *wizardListModel() const { return m_lvdataModel; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Layout (TfrmDevLayout.cpp, WizardPanels.cpp).
    void buildLayout();
    QWidget *buildTopBand();
    QWidget *buildBottomBar();
    QWidget *buildModePanel();
    QWidget *buildConnectPanel();
    QWidget *buildSearchPanel();
    QWidget *buildSetIpPanel();
    QWidget *buildCheckDnsPanel();
    QWidget *buildPortPanel();
    // Builds the five step panels once, wires them and gives them the texts
    // set so far. Nothing on the first screen needs them, so the window
    // builds them on their first use instead of at start.
    void buildWizardPanels();
    void wireControls();

    enum class TitleUse { Apply, Keep };
    void applyTexts(const mainwin::Table &table, TitleUse title);
    void setControlText(const char *target, const QString &text);
    void CreateSearchers();
    void ClearList();
    void SearchAll();

    // WizardNavigation.cpp
    QWidget *stepPanel(int n) const;
    // Shows the mode choice, adding it to the client area the first time.
    void showModePanel();
    void enterAdvancedView();
    void refreshBands();
    void fillStepEdits();
    void wireWizard();
    void wireWizardPanels();
    void wireDdns();
    void openLink(const QString &name);

    // WizardSetIp.cpp
    // The adapter towards the camera being set up, or a warning and none.
    std::optional<AdapterRecord> adapterOrWarn();
    // The camera's login, asked where its family needs one, with the
    // family's default password offered when prefill is set; false when
    // the person cancelled.
    bool askCameraLogin(bool prefill, QString &user, QString &password);
    void applyFinished(qint32 family, const ApplyResult &result);
    void searchAgainAfterSet();
    void followOldData();

    bool eventFilter(QObject *watched, QEvent *event) override;

    NamedControls m_controls;
    bool m_wizardPanelsBuilt = false;
    // Texts for step-panel controls set before the panels were built.
    QHash<QString, QString> m_pendingTexts;
    QStackedLayout *m_client = nullptr;
    QTabWidget *m_pgc1 = nullptr;
    DeviceListModel *m_lvdataModel = nullptr;
    QSortFilterProxyModel *m_lvdataProxy = nullptr;
    DiscoverySession *m_wizard = nullptr;
    WizardNavTexts m_nav;
    QString m_lanCode; // the code ApplyLan applied last
    StartMode m_startMode = StartMode::Advanced;
    std::optional<QList<AdapterRecord>> m_adapters;
    bool m_ddnsRunning = false;
    bool m_advancedLanPending = false; // a language was chosen while the wizard showed
    QNetworkAccessManager *m_network = nullptr;
    DdnsClient *m_ddns = nullptr;
    bool m_applyRunning = false;
    QString strsbreason;
    QStringList m_lvdataHeaders;
    QTimer *tmr1 = nullptr;
    QTimer *tmr2 = nullptr;

    int m_nSort = 0;
    bool m_bSortAsc = false;
    bool mode = false; // true: advanced mode, false: wizard mode
    int step = 0;
    QString strserver;
    QString struser;
    MainWindowMessages m_messages;
    TDevInfo mydata;
    TDevInfo olddata;
    QPointer<TfrmDevFinder> frmDevFinder;
};
