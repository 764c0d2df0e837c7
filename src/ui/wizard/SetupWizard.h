// SPDX-License-Identifier: GPL-3.0-or-later
// The five-step setup wizard: connect the cable, choose the camera, set its
// address, check its DDNS name, check the port mapping. It owns its state
// (the step, the camera being set up and the values meant for it), its
// timers, its own discovery session and DDNS client, and its step panels.
// The main window keeps the frame around it: it shows the panels in its
// client area and hands its Back and Next buttons to back() and next().
#pragma once

#include "i18n/MainWindowTexts.h"
#include "i18n/WizardTexts.h"
#include "model/DevInfo.h"
#include "platform/Adapters.h"

#include <functional>
#include <optional>

#include <QObject>
#include <QStringList>

class AddressMarks;
class CameraWait;
class DdnsClient;
class DeviceListModel;
class DiscoverySession;
class NamedControls;
class QLabel;
class QLineEdit;
class QNetworkAccessManager;
class QPlainTextEdit;
class QPushButton;
class QStackedLayout;
class QTabWidget;
class QTimer;
class QTreeView;
class WizardSortProxy;
struct ApplyResult;

class SetupWizard final : public QObject {
    Q_OBJECT
public:
    static constexpr int kFirstStep = 1;
    static constexpr int kLastStep = 5;

    // frame owns the dialogs the wizard opens; the step panels join client
    // and register their controls in controls, so that the frame's text
    // tables and tests find them by name; messages are the frame's texts.
    SetupWizard(QWidget *frame, QStackedLayout *client, NamedControls &controls,
                const MainWindowMessages &messages);
    ~SetupWizard() override;

    // Builds the five step panels once. Nothing on the first screen needs
    // them, so they are built on their first use instead of at start.
    void buildPanels();
    bool panelsBuilt() const { return m_built; }
    // The connect step's tab pages (their captions come with the texts).
    QTabWidget *connectTabs() const { return pgc1; }

    // The language of the wizard's own texts (buttons, boxes, outcomes).
    void setLanguage(const QString &code);
    const WizardNavTexts &nav() const { return m_nav; }
    // The list's column headers, and its columns as wide as them.
    void setListHeaders(const QStringList &headers);

    // Navigation. enter() creates the searchers once and shows step 1;
    // leave() stops the list's refresh when another panel takes over.
    void enter();
    void leave();
    void showStep(int newStep);
    void back();
    void next();
    int step() const { return m_step; }
    QWidget *stepPanel(int n);
    // The frame is closing: timers stop, answers still awaited are dropped.
    void shutdown();

    // Step 2: the list.
    void btnsearchClick();
    void tmr1Timer();
    void lvdataColumnClick(int column);
    void lvdataSelectItem();
    void clearList();
    QTimer *timer() const { return tmr1; }
    DiscoverySession *session() const { return m_session; }
    DeviceListModel *listModel() const { return m_lvdataModel; }
    // The record of the selected row; nullptr when none.
    PTDevInfo selectedRecord() const;

    // Step 3: the address.
    void btnQsetClick();
    void btnManualSetClick();
    void ApplyToDevice(const TDevInfo &oldInfo, const TDevInfo &newInfo, const QString &user,
                       const QString &password);
    bool applyRunning() const { return m_applyRunning; }
    void setComputerAdapters(const QList<AdapterRecord> &adapters);
    QList<AdapterRecord> computerAdapters() const;
    std::optional<AdapterRecord> adapterForCamera(const TDevInfo &camera) const;
    const TDevInfo &newData() const { return mydata; }
    void setNewData(const TDevInfo &info) { mydata = info; }
    const TDevInfo &Data() const { return olddata; }

    // Steps 4 and 5: the DDNS check and the outside check.
    void btn1Click();
    void tmr2Timer();
    void btnmodifyClick();
    void btncheckClick();
    // The check runs under context: deleting it ends the check unanswered.
    void CheckDDNS(const QString &server, const QString &machineNo, const QString &password, QObject *context,
                   std::function<void(bool)> done);
    const QString &ddnsReason() const { return strsbreason; }

    // A Vornap report on the list, and a Vornut set confirmation.
    void vornapRecordChanged(PTDevInfo record);
    void vornutConfirmation(const QString &text);

signals:
    // A step panel took the client area: the frame's bands name it.
    void stepShown();
    // Whether a set runs changed: the frame's bands follow.
    void bandsChanged();
    // The panels were just built: the frame gives them the texts set so far.
    void panelsReady();
    // After the last step the user wants no other camera.
    void finished();
    // A set went through: the frame's other lists search anew.
    void addressSet();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // WizardPanels.cpp
    QWidget *buildConnectPanel();
    QWidget *buildSearchPanel();
    QWidget *buildSetIpPanel();
    QWidget *buildCheckDnsPanel();
    QWidget *buildPortPanel();
    void wirePanels();

    // SetupWizard.cpp
    void fillStepEdits();
    void openLink(QLabel *link);

    // WizardList.cpp
    void CreateSearchers();
    void SearchAll();

    // WizardSetIp.cpp
    std::optional<AdapterRecord> adapterOrWarn();
    bool askCameraLogin(bool prefill, QString &user, QString &password);
    void applyFinished(const TDevInfo &camera, const ApplyResult &result);
    // The apply's wait ends: the buttons and the cursor come back.
    void endApplyWait();
    // Step 3's two hint lines, whether the chosen camera sits in this
    // computer's subnet, in the current language.
    void showReachHint();
    void followOldData();

    // WizardDdns.cpp
    QNetworkAccessManager *network();
    DdnsClient *ddnsClient();

    QWidget *m_frame;
    QStackedLayout *m_client;
    NamedControls &m_controls;
    const MainWindowMessages &m_messages;
    WizardNavTexts m_nav;
    bool m_built = false;

    int m_step = 0;
    TDevInfo mydata;
    TDevInfo olddata;
    QTimer *tmr1 = nullptr;
    QTimer *tmr2 = nullptr;
    DiscoverySession *m_session = nullptr;
    DeviceListModel *m_lvdataModel = nullptr;
    WizardSortProxy *m_lvdataProxy = nullptr;
    AddressMarks *m_marks = nullptr;
    QString m_language;
    QStringList m_lvdataHeaders;
    QNetworkAccessManager *m_network = nullptr;
    DdnsClient *m_ddns = nullptr;
    std::optional<QList<AdapterRecord>> m_adapters;
    bool m_applyRunning = false;
    std::optional<bool> m_reachable; // the chosen camera's subnet, for showReachHint()
    bool m_ddnsRunning = false;
    QString strsbreason;
    QString strserver;
    QString struser;
    int m_nSort = 0;
    bool m_bSortAsc = false;

    // The step panels and their controls, once built.
    QWidget *pnlconnect = nullptr, *pnlsearch = nullptr, *pnlsetip = nullptr, *pnlcheckdns = nullptr,
            *pnlport = nullptr;
    QTabWidget *pgc1 = nullptr;
    QLabel *lbl8 = nullptr, *lblhint = nullptr, *lbl22 = nullptr;
    QLabel *lbl21 = nullptr, *lbl30 = nullptr, *lbl31 = nullptr, *lbl32 = nullptr, *lbl38 = nullptr;
    QTreeView *lvdata = nullptr;
    QPushButton *btnsearch = nullptr, *btnQset = nullptr, *btnManualSet = nullptr, *btn1 = nullptr,
                *btnmodify = nullptr, *btncheck = nullptr;
    QLineEdit *edtip = nullptr, *edtport = nullptr, *edtsubmask = nullptr, *edtgateway = nullptr,
              *edtdnsserver = nullptr, *edturlin = nullptr;
    QLineEdit *edtmachineno = nullptr, *edtserver = nullptr, *edt3 = nullptr;
    QLineEdit *edt1 = nullptr, *edt2 = nullptr, *edtroute = nullptr, *edtouturl = nullptr, *edturl = nullptr;
    QPlainTextEdit *mmo1 = nullptr, *mmoinfo = nullptr;
    // The waits of the DDNS check (step 4) and the outside check (step 5).
    CameraWait *m_ddnsWait = nullptr, *m_outsideWait = nullptr, *m_applyWait = nullptr;
};
