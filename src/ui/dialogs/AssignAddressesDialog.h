// SPDX-License-Identifier: GPL-3.0-or-later
// "Assign addresses…": the chosen cameras get addresses from a start
// address on (or from an imported plan), the preview shows each camera's
// current and assigned address beside the addresses skipped and why, and
// Apply moves them through the shared commissioning core, with a live
// status per camera. Nothing here waits: the neighbour check and the apply
// report back through the event loop.
#pragma once

#include "commission/AddressPlanner.h"
#include "commission/CommissionStatus.h"

#include <QDialog>
#include <functional>
#include <memory>

class Commissioner;
class DiscoverySession;
class NeighbourCheck;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

class AssignAddressesDialog final : public QDialog {
    Q_OBJECT
public:
    // cameras: the chosen ones, in the list's order. The session is the
    // window's (its list and searchers); it outlives the dialog.
    AssignAddressesDialog(DiscoverySession *session, QList<PlanCamera> cameras, QWidget *parent = nullptr);
    ~AssignAddressesDialog() override;

    void retranslate(const QString &languageCode);

    // The buttons' work, without the file dialogs (tests call these).
    void makePlan();
    bool importPlan(const QString &path);
    bool exportReport(const QString &path);
    void applyPlan();

    const QList<PlanRow> &planRows() const { return m_rows; }
    bool applying() const;

signals:
    // The preview holds a new plan (or a refusal was shown).
    void planShown();
    // Every row of an apply reached its end.
    void applyFinished();

private:
    void build();
    void showPlan(const PlanMade &made);
    void showProblems(const QList<PlanProblem> &problems);
    void showStatus(int planRow);
    void showSummary();
    void setBusy(bool busy);
    void fillDefaults();
    QString text(int which) const;
    // The info line, made again in the current language on each switch.
    void setInfo(std::function<QString()> make);

    DiscoverySession *m_session;
    QList<PlanCamera> m_cameras;
    QList<PlanRow> m_rows;
    QList<SkippedAddress> m_skipped;
    QList<int> m_tableRowOf; // the table row of each plan row
    QString m_code;
    NeighbourCheck *m_check = nullptr;
    std::unique_ptr<Commissioner> m_run;
    bool m_checking = false;
    std::function<QString()> m_info;

    QLabel *m_labels[7] = {};
    QLineEdit *edtStart = nullptr, *edtMask = nullptr, *edtGateway = nullptr, *edtDns = nullptr,
              *edtNameFormat = nullptr, *edtUser = nullptr, *edtPassword = nullptr;
    QLabel *lblNameHint = nullptr, *lblInfo = nullptr, *lblSummary = nullptr;
    QPushButton *btnMakePlan = nullptr, *btnImportPlan = nullptr, *btnApply = nullptr, *btnExportReport = nullptr,
                *btnClose = nullptr;
    QTableWidget *tblPlan = nullptr;
};
