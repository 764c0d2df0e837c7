// The main window: the application's frame. It carries the bottom command
// bar (language list, Find, Apply, Close), the mode choice, the wizard's
// step panels, and embeds the advanced window from its first showing on.
#pragma once

#include "i18n/MainWindowTexts.h"
#include "model/DevInfo.h"
#include "ui/main/NamedControls.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class DeviceListModel;
class QStackedLayout;
class QTabWidget;
class QTimer;
class TfrmDevFinder;

class TfrmDev final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmDev(QWidget *parent = nullptr);
    ~TfrmDev() override;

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

    // Bottom bar and mode panel actions, as a click runs them.
    void btnprevClick();
    void btnNextClick();
    void btncloseClick();
    void btnadvanceClick();
    void btnwizardClick();
    void cbblanChange(int index);
    void chkadvanceClick();

    // A control of this window by object name (never one of the advanced
    // window's); nullptr when there is none.
    QWidget *control(const QString &name) const { return m_controls.find(name); }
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
    void wireControls();

    enum class TitleUse { Apply, Keep };
    void applyTexts(const mainwin::Table &table, TitleUse title);
    void setControlText(const char *target, const QString &text);
    void CreateSearchers();
    void ClearList();

    NamedControls m_controls;
    QStackedLayout *m_client = nullptr;
    QTabWidget *m_pgc1 = nullptr;
    DeviceListModel *m_lvdataModel = nullptr;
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
