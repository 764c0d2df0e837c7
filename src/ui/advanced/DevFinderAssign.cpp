// SPDX-License-Identifier: GPL-3.0-or-later
// "Assign addresses…": the selected cameras, in the list's order, go to the
// address dialog, which works on this window's list and searchers.
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DeviceListModel.h"
#include "i18n/CommissionTexts.h"
#include "i18n/Language.h"
#include "ui/advanced/DeviceSortProxy.h"
#include "ui/dialogs/AssignAddressesDialog.h"

#include <QItemSelectionModel>
#include <QPushButton>
#include <QTreeView>

// Gathers the selected cameras in the order the list shows them, turns each into a plan entry and
// opens one AssignAddressesDialog for them, kept in m_assign; the Assign button is enabled only
// while at least one row is selected, and retranslation reaches the open dialog too.
QList<TDevInfo> TfrmDevFinder::selectedRecords() const
{
    QModelIndexList rows = ListView->selectionModel()->selectedRows();
    // selectedRows follows the order of selecting; sorting by proxy row gives the shown order, so
    // rows picked as 5 then 2 come out as 2, 5.
    std::sort(rows.begin(), rows.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    QList<TDevInfo> out;
    // Rows whose record the model no longer has are skipped.
    for (const QModelIndex &index : rows)
        if (const PTDevInfo record = m_model->record(m_proxy->mapToSource(index).row()))
            out.append(*record);
    return out;
}

AssignAddressesDialog *TfrmDevFinder::assignDialog() const
{
    return m_assign.data();
}

bool TfrmDevFinder::assignRunning() const
{
    // False when no dialog was ever opened.
    return m_assign && m_assign->applying();
}

void TfrmDevFinder::wireAssign()
{
    btnAssign->setEnabled(false);
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this]() { btnAssign->setEnabled(!ListView->selectionModel()->selectedRows().isEmpty()); });
    connect(btnAssign, &QPushButton::clicked, this, &TfrmDevFinder::btnAssignClick);
}

void TfrmDevFinder::retranslateAssign(const QString &code)
{
    btnAssign->setText(commissiontext::ui(commissiontext::AssignButton, code));
    if (m_assign)
        m_assign->retranslate(code);
}

void TfrmDevFinder::btnAssignClick()
{
    const QList<TDevInfo> records = selectedRecords();
    if (records.isEmpty())
        return;
    // One dialog at a time: a running apply keeps its own.
    if (m_assign && m_assign->applying()) {
        m_assign->raise();
        m_assign->activateWindow();
        return;
    }
    // An idle or finished dialog is replaced; deleting a null pointer does nothing.
    delete m_assign;
    QList<PlanCamera> cameras;
    for (const TDevInfo &r : records)
        cameras.append({r.nDevType, r.szMac, r.szIP, r.IpAss != 0, r.onvif.endpoint});
    m_assign = new AssignAddressesDialog(m_session, cameras, this);
    // Closing only hides the dialog: it stays reachable through assignDialog until the next click
    // deletes it.
    m_assign->setAttribute(Qt::WA_DeleteOnClose, false);
    m_assign->show();
}
