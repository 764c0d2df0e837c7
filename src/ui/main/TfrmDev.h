// The main window: the application's frame. It carries the bottom command
// bar (language list, Find, Apply, Close) and the mode choice, shows the
// wizard's step panels, and embeds the advanced window from its first
// showing on.
#pragma once

#include "i18n/MainWindowTexts.h"
#include "i18n/WizardTexts.h"
#include "model/DevInfo.h"
#include "platform/Adapters.h"
#include "ui/main/NamedControls.h"

#include <QHash>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class DeviceListModel;
class DiscoverySession;
class QStackedLayout;
class QTimer;
class SetupWizard;
class TfrmDevFinder;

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

    // The wizard (ui/wizard/SetupWizard) owns its steps; the top band's Mode
    // button shows the mode choice, and the bottom bar's first two buttons
    // become Back and Next while a step shows. These hand on to it.
    void btnmodeClick();
    SetupWizard *wizard() const { return m_wizard; }
    void showStep(int newStep);
    int wizardStep() const;
    void lvdataColumnClick(int column);
    QTimer *wizardTimer() const;
    DiscoverySession *wizardSession() const;
    void btnQsetClick();
    void setComputerAdapters(const QList<AdapterRecord> &adapters);
    const TDevInfo &newData() const;
    void btn1Click();
    void btnmodifyClick();
    void btncheckClick();
    void vornutConfirmation(const QString &text);
    // Clears the computer's address caches (a hidden button).
    void ClsBtnClick();

    // A control of this window by object name (never one of the advanced
    // window's); nullptr when there is none. The wizard's step panels are
    // built the first time one of their controls is asked for.
    QWidget *control(const QString &name) const;
    template <class W>
    W *control(const QString &name) const
    {
        return qobject_cast<W *>(control(name));
    }

    TfrmDevFinder *advancedWindow() const;
    bool isAdvancedMode() const { return mode; }
    const MainWindowMessages &messages() const { return m_messages; }
    const TDevInfo &Data() const;
    DeviceListModel *wizardListModel() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // Layout (TfrmDevLayout.cpp).
    void buildLayout();
    QWidget *buildTopBand();
    QWidget *buildBottomBar();
    QWidget *buildModePanel();
    void wireControls();
    void wireWizard();

    enum class TitleUse { Apply, Keep };
    void applyTexts(const mainwin::Table &table, TitleUse title);
    void setControlText(const char *target, const QString &text);
    // The step panels were built: they get the texts set so far.
    void applyPendingTexts();

    // FrameModes.cpp
    // Shows the mode choice, adding it to the client area the first time.
    void showModePanel();
    void enterAdvancedView();
    void refreshBands();

    NamedControls m_controls;
    // Texts for step-panel controls set before the panels were built.
    QHash<QString, QString> m_pendingTexts;
    QStackedLayout *m_client = nullptr;
    SetupWizard *m_wizard = nullptr;
    WizardNavTexts m_nav;
    QString m_lanCode; // the code ApplyLan applied last
    StartMode m_startMode = StartMode::Advanced;
    bool m_advancedLanPending = false; // a language was chosen while the wizard showed
    QStringList m_lvdataHeaders;
    bool mode = false; // true: advanced mode, false: wizard mode
    MainWindowMessages m_messages;
    QPointer<TfrmDevFinder> frmDevFinder;
};
