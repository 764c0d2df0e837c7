// The advanced window: the live list of every camera, its details pages and
// Apply. The main window embeds it and drives it through btnsearchClick,
// btnapplyClick and TransFerLan.
//
// The window is spread over several files: the layout (DevFinderLayout),
// the list and its search cycle (DevFinderList), the details shown for the
// selected row (DevFinderSelection), apply and the actions that end in it
// (DevFinderApply), the current-computer page (DevFinderComputer), the
// export (DevFinderExport) and the texts (DevFinderTexts).
#pragma once

#include "i18n/AdvancedTexts.h"
#include "model/DevInfo.h"
#include "onvif/OnvifActions.h"
#include "platform/Adapters.h"

#include <QHash>
#include <QList>
#include <QPointer>
#include <utility>
#include <QWidget>

class AssignAddressesDialog;
class CameraToolsPage;
class AddressMarks;
class DiscoverySession;
class DeviceListModel;
class DeviceSortProxy;
class OnvifInfoBox;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QModelIndex;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTimer;
class QTreeView;
class WhyNotListedLink;
struct ApplyResult;
struct Credentials;

class TfrmDevFinder final : public QWidget {
    Q_OBJECT
public:
    // The current-computer page shows this computer's adapters, read from
    // the system; the second form takes them as given (tests, other hosts).
    explicit TfrmDevFinder(QWidget *parent = nullptr);
    TfrmDevFinder(const QList<AdapterRecord> &cards, QWidget *parent);
    ~TfrmDevFinder() override;

    // Bottom-bar actions of the main window.
    void btnsearchClick();
    void btnapplyClick();
    // Switches every text to a language code ("ENU", "KOREA", ...); a code
    // without a table changes nothing.
    void TransFerLan(const QString &code);

    // The search cycle's timer; the main window stops it when it closes.
    QTimer *Timer1() const { return m_timer1; }
    DiscoverySession *session() const { return m_session; }
    // The list as shown: sorted, whole rows selectable.
    QTreeView *listView() const { return ListView; }
    // The record of the selected row; nullptr unless exactly one is selected.
    PTDevInfo selectedRecord() const;
    // DevFinderAssign.cpp: the selected rows' records in the list's order,
    // and "Assign addresses…" for them.
    QList<TDevInfo> selectedRecords() const;
    void btnAssignClick();
    AssignAddressesDialog *assignDialog() const;
    // The selected camera left the list: its details stay, greyed, with
    // the user's edits, and nothing can be sent until a row is chosen.
    bool cameraGone() const { return m_cameraGone; }
    // True from the moment Apply sends until the family reported.
    bool applyRunning() const { return m_applyRunning; }
    // The Tools page, whose wait strip (under every page) shows every
    // action that waits for a camera.
    CameraToolsPage *tools() const { return m_tools; }
    // Texts of the Wi-Fi launcher, set by TransFerLan.
    const QString &conurl() const { return Fconurl; }
    const QString &errorinfo() const { return Ferrorinfo; }

    // Handlers, as the controls run them.
    void ListViewSelectItem();
    void cbbnettypeChange();
    void rbfixClick();
    void btnFillClick();
    void btnsetipClick();
    void btnopeninClick();
    void btnopenoutClick();
    void spbExportClick();
    void cmbCardsChange();
    void Timer1Timer();

    // The end of an Apply, as the family reported it: the outcome is shown
    // in the current language, and a confirmed change searches anew.
    void applyFinished(const TDevInfo &camera, const ApplyResult &result);

    // DevFinderOnvif.cpp: Get Information on an ONVIF row. Asks the login;
    // busy(true) once the read starts, busy(false) when it ended.
    void onvifGetInformation(const TDevInfo &camera, std::function<void(bool busy)> busy);

    // A Vornap row's record was changed by a query reply.
    void deviceRecordChanged(PTDevInfo record);
    // The reply of a Vornut camera to its set command.
    void vornutConfirmation(const QString &text);

signals:
    // Apply started (true) or its result came (false); the main window can
    // disable its own Apply button meanwhile.
    void applyBusyChanged(bool running);

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // DevFinderLayout.cpp
    void buildLayout();
    QWidget *buildListGroup();
    QWidget *buildDetailsGroup();
    QWidget *buildGeneralPage();
    QWidget *buildOthersPage();
    QWidget *buildComputerPage();
    QWidget *buildBottomRow();
    void wireControls();
    void applyControlTexts(const ControlTexts &texts);

    // DevFinderList.cpp
    void search();
    void showCount();
    void connectFamilySignals();
    // What a showing starts once the window has painted: the search, and
    // on the first showing the computer's adapters.
    void startAfterPaint();

    // DevFinderSelection.cpp
    void showRecord(const TDevInfo &info);
    void clearDetails();
    void enableDetails(bool enabled);
    void selectedCameraLeft();
    // The details group's title: its caption, or that the camera is gone.
    void showDetailsTitle();
    bool composeOuterAddress(const TDevInfo &info);
    // DevFinderAccess.cpp: the selected row's record changed in place.
    void selectedRowUpdated(int sourceRow);

    // DevFinderApply.cpp
    bool collectEditedRecord(TDevInfo &record);
    bool checkTypedAddresses(const TDevInfo &record, const TDevInfo &old);
    // The outcome, under the name and address of the camera it went to.
    void showApplyResult(const ApplyResult &result, const TDevInfo &camera);
    void setApplyRunning(bool running);

    // DevFinderAssign.cpp
    void wireAssign();
    bool assignRunning() const;
    void retranslateAssign(const QString &code);

    // DevFinderComputer.cpp
    void fillCards(const QList<AdapterRecord> &cards);

    // DevFinderTexts.cpp
    void applyDesignTexts();
    void setStartHeaders(const QString &code);

    // DevFinderHints.cpp: the list's address marks, the link to doctor's
    // report, and Apply's warning about an address in use.
    void setupHints(bool systemAddresses);
    bool confirmAddressFree(const TDevInfo &old, const TDevInfo &changed);
    void retranslateHints(const QString &code);

    // DevFinderOnvif.cpp: ONVIF cameras tell their details only after a
    // login; those read in this window are kept by endpoint reference.
    enum class OnvifPages { Refresh, Keep };
    // The read runs under context: it ends, without done, when context goes.
    void readOnvifDetails(const TDevInfo &camera, const Credentials &login, OnvifPages pages, QObject *context,
                          std::function<void(const std::optional<TDevInfo> &filled)> done);
    TDevInfo withOnvifDetails(const TDevInfo &row) const;
    void applyOnvif();
    void applyOnvifChange(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                          QPointer<QObject> wait);
    void showOnvifRow(const TDevInfo &info);
    void retranslateOnvif(const QString &code);

    void init(const QList<AdapterRecord> &cards, bool systemAdapters);

    DiscoverySession *m_session = nullptr;
    DeviceListModel *m_model = nullptr;
    DeviceSortProxy *m_proxy = nullptr;
    QTimer *m_timer1 = nullptr;
    AddressMarks *m_marks = nullptr;
    WhyNotListedLink *m_whyNotListed = nullptr;

    QList<AdapterRecord> m_Cards;
    // The adapters are read from the system after the first paint.
    bool m_cardsPending = false;
    // Shown, and the search of this showing has not started yet.
    bool m_searchPending = false;
    int m_nSort = 0;         // the list sorts by its first column
    bool m_bSortAsc = false; // in descending order
    QString Fconurl;
    QString Ferrorinfo;
    AdvancedMessageTexts m_messages;
    QString m_invalidAddress;
    bool m_applyRunning = false;
    bool m_detailsShown = false; // the pages show a selected row's record
    bool m_cameraGone = false;   // the pages show a camera that left the list
    std::pair<qint32, QString> m_goneCamera; // its family and MAC text
    QString m_detailsCaption;    // the details group's title in this language
    QString m_textCode;          // the language the texts were applied in
    CameraToolsPage *m_tools = nullptr; // the Tools page: camera extras and firmware
    QHash<QString, onvif::OnvifDetails> m_onvifDetails; // by endpoint reference
    OnvifInfoBox *m_onvifInfo = nullptr;                // on the Others page

    // List group.
    QGroupBox *TeGroupBox2 = nullptr;
    QTreeView *ListView = nullptr;
    QLabel *lblDevNum = nullptr;
    QPushButton *spbExport = nullptr;
    QPushButton *btnAssign = nullptr;
    QPointer<AssignAddressesDialog> m_assign;

    // Details group and its pages.
    QGroupBox *GroupBox1 = nullptr;
    QTabWidget *PageControl1 = nullptr;
    QWidget *TabSheet1 = nullptr;
    QWidget *TabSheet2 = nullptr;
    QWidget *ComputerTabSheet = nullptr;

    QLabel *Label2 = nullptr, *Label3 = nullptr, *Label4 = nullptr, *Label5 = nullptr, *Label6 = nullptr,
           *Label8 = nullptr, *Label11 = nullptr, *Label13 = nullptr, *Label14 = nullptr, *Label15 = nullptr;
    QLineEdit *edtname = nullptr;
    QSpinBox *httpport = nullptr;
    QComboBox *cbbnettype = nullptr;
    QLineEdit *edtip = nullptr, *edtnetmask = nullptr, *edtgateway = nullptr;
    QRadioButton *rbfix = nullptr, *rbauto = nullptr;
    QLineEdit *edtmaindnsserver = nullptr, *edtseconddnsserver = nullptr;
    QLineEdit *edtnetin = nullptr, *edtnetout = nullptr;
    QPushButton *btnopenin = nullptr, *btnopenout = nullptr, *btncheckout = nullptr, *btnsetip = nullptr;

    QLabel *lbluid = nullptr, *LbUIDLen = nullptr, *Label17 = nullptr, *lblPreMac = nullptr, *lblWifi = nullptr,
           *Label16 = nullptr, *lbl1 = nullptr, *lbl2 = nullptr;
    QLineEdit *UIDEdit = nullptr, *edVersion = nullptr, *lblMac = nullptr, *edwifi = nullptr, *edDDnsPwd = nullptr,
              *edtwebversion = nullptr;
    QPushButton *GetParamBtn = nullptr, *SetUiDBtn = nullptr, *btnsetwifi = nullptr;

    QLabel *lblCard = nullptr, *Label1 = nullptr, *Label7 = nullptr, *Label9 = nullptr, *Label10 = nullptr,
           *Label12 = nullptr;
    QComboBox *cmbCards = nullptr;
    QLineEdit *edCurIP = nullptr, *edCurSubmask = nullptr, *edCurGate = nullptr, *edCurDNS = nullptr,
              *edCurDNS2 = nullptr;

    // Below the group boxes.
    QPushButton *btnFill = nullptr, *btnsearch = nullptr, *btnapply = nullptr, *btnclose = nullptr;
    QComboBox *cbblan = nullptr;
};
