#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "i18n/Language.h"
#include "ui/advanced/DeviceSortProxy.h"

#include <QApplication>
#include <QTimer>
#include <QTreeView>

TfrmDevFinder::TfrmDevFinder(QWidget *parent) : QWidget(parent)
{
    // Reading the adapters opens the network layer (a few milliseconds):
    // it waits until the window has painted, as the first search does.
    init({}, true);
    m_cardsPending = true;
}

TfrmDevFinder::TfrmDevFinder(const QList<AdapterRecord> &cards, QWidget *parent) : QWidget(parent)
{
    init(cards, false);
}

void TfrmDevFinder::init(const QList<AdapterRecord> &cards, bool systemAdapters)
{
    setObjectName(QStringLiteral("frmDevFinder"));
    m_textCode = lang::currentCode();

    // Every family searches in this window, so that cameras of all six
    // families show in the list people use.
    m_session = new DiscoverySession(RowForm::Short, allFamilyCodes(), this);
    m_model = m_session->model();
    // The headers the list starts with, before the list exists: a header
    // view measures its texts on every change, and the design texts would
    // be measured only to be replaced at once.
    setStartHeaders(lang::currentCode());

    buildLayout();
    wireControls();
    applyDesignTexts();

    // Creation, in order: texts of the current language, the computer's
    // adapters, the search cycle, the family notifications.
    TransFerLan(lang::currentCode());
    fillCards(cards);
    // The list's marks judge addresses by this computer's own, or by the
    // adapters the window was given.
    setupHints(systemAdapters);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(DiscoverySession::kCycleMs);
    connect(m_timer1, &QTimer::timeout, this, &TfrmDevFinder::Timer1Timer);
    m_timer1->start();

    connectFamilySignals();
    ListViewSelectItem(); // nothing selected: the details start disabled
}

TfrmDevFinder::~TfrmDevFinder()
{
    if (m_timer1)
        m_timer1->stop();
    if (m_applyRunning)
        QApplication::restoreOverrideCursor();
}

PTDevInfo TfrmDevFinder::selectedRecord() const
{
    const QModelIndexList rows = ListView->selectionModel()->selectedRows();
    if (rows.size() != 1)
        return nullptr;
    return m_model->record(m_proxy->mapToSource(rows.first()).row());
}
