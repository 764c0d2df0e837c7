// SPDX-License-Identifier: GPL-3.0-or-later
// The wizard's device list: its own six searchers (on the same sockets as
// the advanced window's, so both lists fill at once), the search button,
// the 1-second refresh while step 2 shows, sorting, selection, and the two
// family reports that concern the wizard.
#include "ui/wizard/SetupWizard.h"

#include "discovery/DeviceListModel.h"

#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "discovery/vornap/VornapSearcher.h"
#include "discovery/vornir/VornirSearcher.h"
#include "discovery/vornut/VornutCodec.h"
#include "discovery/vornut/VornutSearcher.h"
#include "platform/LocalAddresses.h"
#include "ui/advanced/AddressMarks.h"
#include "ui/common/UserDialogs.h"
#include "ui/wizard/WizardSortProxy.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

void SetupWizard::CreateSearchers()
{
    // Once per window: entering the wizard again reuses them.
    if (m_session)
        return;
    m_session = new DiscoverySession(RowForm::Long, allFamilyCodes(), this);
    DeviceListModel *old = m_lvdataModel;
    m_lvdataModel = m_session->model();
    m_lvdataModel->setHeaderTexts(m_lvdataHeaders);
    if (m_lvdataProxy)
        m_lvdataProxy->setSourceModel(m_lvdataModel);
    delete old;
    if (auto *vornir = qobject_cast<TNewSearchVornir *>(m_session->searcher(FamilyVornir))) {
        vornir->setClientID(TNewSearchVornir::newClientID());
        // The IP step sends the set command alone.
        vornir->setNameRequest(TNewSearchVornir::NameRequest::NotSent);
    }
    if (auto *vornap = qobject_cast<TMYSearchVornap *>(m_session->searcher(FamilyVornap)))
        connect(vornap, &TMYSearchVornap::deviceRecordChanged, this, &SetupWizard::vornapRecordChanged);
    if (auto *vornut = qobject_cast<TSearchVornut *>(m_session->searcher(FamilyVornut)))
        connect(vornut, &TSearchVornut::setConfirmation, this, &SetupWizard::vornutConfirmation);
    // The list marks cameras outside this computer's subnets and addresses
    // used twice; this computer's addresses are read again every cycle.
    QPointer<SetupWizard> self(this);
    m_marks = new AddressMarks(
        m_lvdataModel, [self]() {
            if (self && self->m_adapters)
                return AddressMarks::addressesOfCards(*self->m_adapters);
            return systemLocalAddresses();
        },
        this);
    m_marks->setLanguage(m_language);
    if (m_lvdataProxy)
        m_lvdataProxy->setMarks(m_marks);
    connect(m_session, &DiscoverySession::cycleDone, m_marks, &AddressMarks::refreshLocalAddresses);
    // The camera being set up follows its row: a new address shows on the
    // steps as soon as the camera answers with it.
    connect(m_lvdataModel, &DeviceListModel::rowUpdated, this, [this](int) { followOldData(); });
    connect(m_lvdataModel, &QAbstractItemModel::rowsInserted, this, [this]() { followOldData(); });
}

void SetupWizard::clearList()
{
    m_lvdataModel->clear();
}

void SetupWizard::SearchAll()
{
    if (m_session)
        m_session->search();
}

void SetupWizard::btnsearchClick()
{
    clearList();
    SearchAll();
}

void SetupWizard::tmr1Timer()
{
    // Search, then age every row: a camera that stopped answering leaves.
    if (m_session)
        m_session->cycle();
}

PTDevInfo SetupWizard::selectedRecord() const
{
    if (!lvdata)
        return nullptr;
    const QModelIndexList rows = lvdata->selectionModel()->selectedRows();
    if (rows.isEmpty())
        return nullptr;
    return m_lvdataModel->record(m_lvdataProxy->mapToSource(rows.first()).row());
}

void SetupWizard::lvdataColumnClick(int column)
{
    if (column == m_nSort) {
        m_bSortAsc = !m_bSortAsc;
    } else {
        m_nSort = column;
        m_bSortAsc = true;
    }
    m_lvdataProxy->sort(m_nSort, m_bSortAsc ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void SetupWizard::lvdataSelectItem()
{
    const PTDevInfo record = selectedRecord();
    if (!record || record->nDevType != FamilyVornap || !m_session)
        return;
    // A Vornap camera tells its DDNS account and versions only when asked.
    if (auto *vornap = qobject_cast<TMYSearchVornap *>(m_session->searcher(FamilyVornap)))
        vornap->requestDetails(*record);
}

void SetupWizard::vornapRecordChanged(PTDevInfo record)
{
    if (!record || record->nDevType != FamilyVornap)
        return;
    struser = record->szDDnsUser;
    strserver = record->szDDnsServer;
    // Only the camera being set up fills the DDNS step.
    if (m_step >= 2 && !olddata.szMac.isEmpty() && record->szMac != olddata.szMac)
        return;
    buildPanels();
    edtmachineno->setText(struser);
    edtserver->setText(strserver);
}

void SetupWizard::vornutConfirmation(const QString &text)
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
