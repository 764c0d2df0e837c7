// The list side of the advanced window: searching, the 3-second cycle that
// searches and ages the rows, the count below the list, and the families'
// notifications.
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "discovery/vornap/VornapSearcher.h"
#include "discovery/vornir/VornirSearcher.h"
#include "discovery/vornut/VornutSearcher.h"

#include <QLabel>
#include <QPaintEvent>
#include <QShowEvent>

void TfrmDevFinder::search()
{
    m_session->search();
}

void TfrmDevFinder::showCount()
{
    lblDevNum->setText(m_messages.countPrefix + QString::number(m_model->rowCount()));
}

void TfrmDevFinder::btnsearchClick()
{
    m_model->clear();
    search();
    showCount();
}

void TfrmDevFinder::Timer1Timer()
{
    m_session->cycle();
    showCount();
}

void TfrmDevFinder::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    // Each showing asks under a new Client-ID, so that answers meant for an
    // earlier showing (or another program) are not taken.
    if (auto *vornir = qobject_cast<TNewSearchVornir *>(m_session->searcher(FamilyVornir)))
        vornir->setClientID(TNewSearchVornir::newClientID());
    // The search starts once the window has painted: opening the sockets
    // and sending the first queries would otherwise delay its first showing.
    m_searchPending = true;
}

void TfrmDevFinder::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // Queued, so that it runs once the whole window is painted and shown.
    if (m_searchPending || m_cardsPending)
        QMetaObject::invokeMethod(this, &TfrmDevFinder::startAfterPaint, Qt::QueuedConnection);
}

void TfrmDevFinder::startAfterPaint()
{
    if (m_cardsPending) {
        m_cardsPending = false;
        fillCards(readAdapters());
    }
    if (m_searchPending) {
        m_searchPending = false;
        search();
    }
}

void TfrmDevFinder::connectFamilySignals()
{
    // The count below the list follows the rows as they come and go, not
    // only once per cycle: after Find it would say 0 beside the rows.
    for (auto signal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(m_model, signal, this, &TfrmDevFinder::showCount);
    connect(m_model, &QAbstractItemModel::modelReset, this, &TfrmDevFinder::showCount);
    connect(m_model, &DeviceListModel::rowUpdated, this, &TfrmDevFinder::selectedRowUpdated);

    if (auto *vornap = qobject_cast<TMYSearchVornap *>(m_session->searcher(FamilyVornap)))
        connect(vornap, &TMYSearchVornap::deviceRecordChanged, this, &TfrmDevFinder::deviceRecordChanged);
    if (auto *vornut = qobject_cast<TSearchVornut *>(m_session->searcher(FamilyVornut)))
        connect(vornut, &TSearchVornut::setConfirmation, this, &TfrmDevFinder::vornutConfirmation);
}
