// The wizard's device list: its own six searchers (on the same sockets as
// the advanced window's, so both lists fill at once), the search button,
// the 1-second refresh while step 2 shows, sorting, selection, and the two
// family reports that concern the wizard.
#include "ui/main/TfrmDev.h"

#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "discovery/vornap/VornapSearcher.h"
#include "discovery/vornir/VornirSearcher.h"
#include "discovery/vornut/VornutCodec.h"
#include "discovery/vornut/VornutSearcher.h"
#include "ui/common/UserDialogs.h"
#include "ui/wizard/WizardSortProxy.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeView>

void TfrmDev::CreateSearchers()
{
    // Once per window: entering the wizard again reuses them.
    if (m_wizard)
        return;
    m_wizard = new DiscoverySession(RowForm::Long, allFamilyCodes(), this);
    DeviceListModel *old = m_lvdataModel;
    m_lvdataModel = m_wizard->model();
    m_lvdataModel->setHeaderTexts(m_lvdataHeaders);
    if (m_lvdataProxy)
        m_lvdataProxy->setSourceModel(m_lvdataModel);
    delete old;
    if (auto *vornir = qobject_cast<TNewSearchVornir *>(m_wizard->searcher(FamilyVornir))) {
        vornir->setClientID(TNewSearchVornir::newClientID());
        // The IP step sends the set command alone.
        vornir->setNameRequest(TNewSearchVornir::NameRequest::NotSent);
    }
    if (auto *vornap = qobject_cast<TMYSearchVornap *>(m_wizard->searcher(FamilyVornap)))
        connect(vornap, &TMYSearchVornap::deviceRecordChanged, this, &TfrmDev::vornapRecordChanged);
    if (auto *vornut = qobject_cast<TSearchVornut *>(m_wizard->searcher(FamilyVornut)))
        connect(vornut, &TSearchVornut::setConfirmation, this, &TfrmDev::vornutConfirmation);
    // The camera being set up follows its row: a new address shows on the
    // steps as soon as the camera answers with it.
    connect(m_lvdataModel, &DeviceListModel::rowUpdated, this, [this](int) { followOldData(); });
    connect(m_lvdataModel, &QAbstractItemModel::rowsInserted, this, [this]() { followOldData(); });
}

void TfrmDev::ClearList()
{
    m_lvdataModel->clear();
}

void TfrmDev::SearchAll()
{
    if (m_wizard)
        m_wizard->search();
}

void TfrmDev::btnsearchClick()
{
    ClearList();
    SearchAll();
}

void TfrmDev::tmr1Timer()
{
    // Search, then age every row: a camera that stopped answering leaves.
    if (m_wizard)
        m_wizard->cycle();
}

PTDevInfo TfrmDev::selectedWizardRecord() const
{
    auto *lvdata = control<QTreeView>(QStringLiteral("lvdata"));
    const QModelIndexList rows = lvdata->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    return m_lvdataModel->record(m_lvdataProxy->mapToSource(rows.first()).row());
}

void TfrmDev::lvdataColumnClick(int column)
{
    if (column == m_nSort) {
        m_bSortAsc = !m_bSortAsc;
    } else {
        m_nSort = column;
        m_bSortAsc = true;
    }
    m_lvdataProxy->sort(m_nSort, m_bSortAsc ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void TfrmDev::lvdataSelectItem()
{
    const PTDevInfo record = selectedWizardRecord();
    if (!record || record->nDevType != FamilyVornap || !m_wizard)
        return;
    // A Vornap camera tells its DDNS account and versions only when asked.
    if (auto *vornap = qobject_cast<TMYSearchVornap *>(m_wizard->searcher(FamilyVornap)))
        vornap->requestDetails(*record);
}

void TfrmDev::vornapRecordChanged(PTDevInfo record)
{
    if (!record || record->nDevType != FamilyVornap)
        return;
    struser = record->szDDnsUser;
    strserver = record->szDDnsServer;
    // Only the camera being set up fills the DDNS step.
    if (step >= 2 && !olddata.szMac.isEmpty() && record->szMac != olddata.szMac)
        return;
    control<QLineEdit>(QStringLiteral("edtmachineno"))->setText(struser);
    control<QLineEdit>(QStringLiteral("edtserver"))->setText(strserver);
}

void TfrmDev::vornutConfirmation(const QString &text)
{
    UserDialogs &dialogs = UserDialogs::current();
    switch (vornut::confirmationVerdict(text)) {
    case vornut::Confirmation::Accepted:
        dialogs.showMsg(nullptr, m_messages.strVornutshint, m_messages.strtshi, QMessageBox::NoIcon);
        break;
    case vornut::Confirmation::Unauthorized:
        dialogs.showMsg(nullptr, m_messages.strVornutfhint, m_messages.strtshi, QMessageBox::Critical);
        break;
    case vornut::Confirmation::None: break;
    }
}
