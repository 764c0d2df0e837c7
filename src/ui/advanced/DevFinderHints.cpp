// The list's address marks, the "why is my camera not listed?" link under
// it, and Apply's warning before a camera gets an address someone already
// uses.
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DiscoverySession.h"
#include "i18n/Language.h"
#include "platform/LocalAddresses.h"
#include "model/AddressHints.h"
#include "ui/advanced/AddressMarks.h"
#include "ui/advanced/DeviceSortProxy.h"
#include "ui/advanced/DoctorDialog.h"
#include "ui/advanced/WhyNotListedLink.h"
#include "ui/common/UserDialogs.h"

#include <QBoxLayout>
#include <QGroupBox>
#include <QHostAddress>
#include <QItemSelectionModel>
#include <QTreeView>


void TfrmDevFinder::setupHints(bool systemAddresses)
{
    const QList<AdapterRecord> cards = m_Cards;
    AddressMarks::LocalSource source = systemAddresses ? AddressMarks::LocalSource(systemLocalAddresses)
                                                       : AddressMarks::LocalSource([cards]() { return AddressMarks::addressesOfCards(cards); });
    m_marks = new AddressMarks(m_model, std::move(source), this);
    m_proxy->setMarks(m_marks);
    // Addresses come and go (a cable plugged in, DHCP): read them each cycle.
    connect(m_session, &DiscoverySession::cycleDone, m_marks, &AddressMarks::refreshLocalAddresses);

    m_whyNotListed = new WhyNotListedLink(m_session, TeGroupBox2);
    if (auto *box = qobject_cast<QBoxLayout *>(TeGroupBox2->layout()))
        box->addWidget(m_whyNotListed);
}

bool TfrmDevFinder::confirmAddressFree(const TDevInfo &old, const TDevInfo &changed)
{
    if (!m_marks || changed.szIP.trimmed() == old.szIP.trimmed())
        return true;
    const QModelIndexList rows = ListView->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : m_proxy->mapToSource(rows.first()).row();
    const QString warning = m_marks->usersOfAddress(changed.szIP, row);
    if (warning.isEmpty())
        return true;
    // Enter keeps the address as it was: a conflict is never taken by accident.
    return UserDialogs::current().askYesNo(this, warning, m_messages.warningCaption, QMessageBox::Warning,
                                           QMessageBox::No) == QMessageBox::Yes;
}

void TfrmDevFinder::retranslateHints(const QString &code)
{
    if (m_marks)
        m_marks->setLanguage(code);
    if (m_whyNotListed)
        m_whyNotListed->retranslate(code);
}
