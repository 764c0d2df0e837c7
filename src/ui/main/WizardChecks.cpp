// The wizard's outside check (can the camera's outer address be reached),
// the links that open an address in the browser, the cache-clearing button,
// and the wiring of every wizard control.
#include "ui/main/TfrmDev.h"

#include "platform/DetachedProcess.h"
#include "platform/TcpReach.h"
#include "ui/advanced/BrowserOpen.h"

#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>

namespace {

// The outside check gives up after this long.
constexpr int kOutsideCheckMs = 10000;

// Links and the edit whose address they open; "http://" goes before the
// router's address.
struct LinkTarget {
    // Object name of the clickable label; eventFilter and openLink both find their entry by
    // comparing against this name.
    const char *link;
    // Object name of the QLineEdit whose text the link opens; the text is read at the moment of
    // the click.
    const char *edit;
    bool addScheme;
    // When true, the label underlines on mouse Enter and loses it on Leave; lbl21 is the one entry
    // without it.
    bool hoverUnderline;
};
// Every label named here must exist when wireWizardPanels runs, because each one is looked up
// there to install the event filter.
constexpr LinkTarget kLinks[] = {
    {"lbl21", "edturlin", false, false}, {"lbl30", "edtroute", true, true}, {"lbl31", "edtouturl", false, true},
    {"lbl32", "edturl", false, true},    {"lbl38", "edt3", false, true},
};

} // namespace

// Connects the controls that exist from the start: the top band's Mode button, the list refresh
// timer and the hidden cache button.
void TfrmDev::wireWizard()
{
    connect(control<QPushButton>(QStringLiteral("btnmode")), &QPushButton::clicked, this, &TfrmDev::btnmodeClick);
    connect(tmr1, &QTimer::timeout, this, &TfrmDev::tmr1Timer);
    connect(control<QPushButton>(QStringLiteral("ClsBtn")), &QPushButton::clicked, this, &TfrmDev::ClsBtnClick);
    wireDdns();
}

// Called by buildWizardPanels after the five panels are added, so every control looked up here
// already exists.
void TfrmDev::wireWizardPanels()
{
    connect(control<QPushButton>(QStringLiteral("btnsearch")), &QPushButton::clicked, this,
            &TfrmDev::btnsearchClick);

    auto *lvdata = control<QTreeView>(QStringLiteral("lvdata"));
    // A header click sorts through lvdataColumnClick, because the view's own sorting is turned off
    // in buildSearchPanel.
    connect(lvdata->header(), &QHeaderView::sectionClicked, this, &TfrmDev::lvdataColumnClick);
    connect(lvdata->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TfrmDev::lvdataSelectItem);
    // A double click chooses the camera as Next does.
    connect(lvdata, &QTreeView::doubleClicked, this, [this]() {
        // Only step 2 copies the selected row into olddata, so the guard keeps a double click from
        // advancing any other step.
        if (step == 2)
            wizardNext();
    });

    connect(control<QPushButton>(QStringLiteral("btnQset")), &QPushButton::clicked, this, &TfrmDev::btnQsetClick);
    connect(control<QPushButton>(QStringLiteral("btnManualSet")), &QPushButton::clicked, this,
            &TfrmDev::btnManualSetClick);
    connect(control<QPushButton>(QStringLiteral("btncheck")), &QPushButton::clicked, this, &TfrmDev::btncheckClick);
    connect(control<QPushButton>(QStringLiteral("btn1")), &QPushButton::clicked, this, &TfrmDev::btn1Click);
    connect(control<QPushButton>(QStringLiteral("btnmodify")), &QPushButton::clicked, this, &TfrmDev::btnmodifyClick);

    // The window filters each link label's events itself, and eventFilter turns them into clicks
    // and hover underlines.
    for (const LinkTarget &l : kLinks)
        control(QLatin1String(l.link))->installEventFilter(this);
}

// Scans kLinks for the watched label. A button release opens that label's address and is consumed.
// Enter and Leave only toggle the underline and are then passed on. Objects that are not links
// reach the base filter unchanged.
bool TfrmDev::eventFilter(QObject *watched, QEvent *event)
{
    for (const LinkTarget &l : kLinks) {
        auto *label = control<QLabel>(QLatin1String(l.link));
        if (watched != label)
            continue;
        if (event->type() == QEvent::MouseButtonRelease) {
            openLink(QLatin1String(l.link));
            return true;
        }
        // For example, hovering lbl30 underlines it on Enter and clears the underline on Leave,
        // while lbl21 keeps its font.
        if (l.hoverUnderline && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            QFont f = label->font();
            f.setUnderline(event->type() == QEvent::Enter);
            label->setFont(f);
        }
        // A label matches at most one entry, so the scan stops at the first match.
        break;
    }
    return QWidget::eventFilter(watched, event);
}

// A name that is not in kLinks opens nothing.
void TfrmDev::openLink(const QString &name)
{
    for (const LinkTarget &l : kLinks) {
        if (name != QLatin1String(l.link))
            continue;
        const QString text = control<QLineEdit>(QLatin1String(l.edit))->text();
        // An empty or malformed address opens nothing.
        openWebAddress(l.addScheme ? QStringLiteral("http://") + text : text);
        return;
    }
}

// Shows the start message at once. Then it tests whether the host and port in edtouturl accept a
// TCP connection within kOutsideCheckMs, and writes the success or failure text to mmoinfo.
void TfrmDev::btncheckClick()
{
    auto *mmoinfo = control<QPlainTextEdit>(QStringLiteral("mmoinfo"));
    auto *btncheck = control<QPushButton>(QStringLiteral("btncheck"));
    mmoinfo->setPlainText(m_messages.strmmoinfo);
    // The failure text ends with the DDNS server of the camera chosen at step 2.
    const QString failed = m_messages.strmmoinfo + m_messages.strmmoinfofailed + olddata.szDDnsServer;

    QString host;
    quint16 port = 0;
    // If no host and port can be parsed, the check fails at once: no probe runs and the button
    // stays enabled.
    if (!hostAndPortOfWebAddress(control<QLineEdit>(QStringLiteral("edtouturl"))->text(), host, port)) {
        mmoinfo->setPlainText(failed);
        return;
    }
    // The button stays disabled until the probe answers, so a second click cannot start an
    // overlapping check.
    btncheck->setEnabled(false);
    // The window may be destroyed before the probe answers; the QPointer is then null and the
    // reply is dropped.
    QPointer<TfrmDev> self(this);
    const QString succeeded = m_messages.strmmoinfo + m_messages.strmmoinfosucced;
    probeTcpReach(host, port, kOutsideCheckMs, this, [self, succeeded, failed](const TcpReachResult &r) {
        if (!self)
            return;
        self->control<QPlainTextEdit>(QStringLiteral("mmoinfo"))->setPlainText(r.reached ? succeeded : failed);
        self->control(QStringLiteral("btncheck"))->setEnabled(true);
    });
}

// Flushes the neighbour table with ip and the resolver cache with resolvectl.
void TfrmDev::ClsBtnClick()
{
    // Started and left alone; their results do not matter.
    startDetachedCommand(QStringLiteral("ip"), {QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("all")});
    startDetachedCommand(QStringLiteral("resolvectl"), {QStringLiteral("flush-caches")});
}
