// SPDX-License-Identifier: GPL-3.0-or-later
// Moving through the wizard: the five step panels, Back and Next, the
// read-only edits each step fills from the camera being set up (olddata)
// and the computer's adapter towards it, the links that open those
// addresses, and the outside check of the last step.
#include "ui/wizard/SetupWizard.h"

#include "camera/OuterAccessCheck.h"
#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "discovery/OneKeySet.h"
#include "platform/Settings.h"
#include "platform/TcpReach.h"
#include "ui/advanced/AccessAddresses.h"
#include "ui/advanced/AddressMarks.h"
#include "ui/advanced/BrowserOpen.h"
#include "ui/common/CameraWait.h"
#include "ui/common/UserDialogs.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QTreeView>

namespace {

} // namespace

SetupWizard::SetupWizard(QWidget *frame, QStackedLayout *client, NamedControls &controls,
                         const MainWindowMessages &messages)
    : QObject(frame), m_frame(frame), m_client(client), m_controls(controls), m_messages(messages)
{
    tmr1 = new QTimer(this);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->setInterval(1000);
    connect(tmr1, &QTimer::timeout, this, &SetupWizard::tmr1Timer);
    tmr2 = new QTimer(this);
    tmr2->setObjectName(QStringLiteral("tmr2"));
    tmr2->setInterval(1);
    tmr2->setSingleShot(true);
    connect(tmr2, &QTimer::timeout, this, &SetupWizard::tmr2Timer);
    // The list's model exists from the start: searchers and tests fill it
    // before it shows; its sorted view is built with the list.
    m_lvdataModel = new DeviceListModel(RowForm::Long, this);
}

SetupWizard::~SetupWizard()
{
    // A window closed without its close event (or destroyed while a set or
    // a check still ran) leaves no hourglass behind.
    for (bool running : {m_applyRunning, m_ddnsRunning}) {
        if (running)
            QApplication::restoreOverrideCursor();
    }
}

void SetupWizard::setLanguage(const QString &code)
{
    m_nav = wizardNavTextsFor(code);
    m_language = code;
    for (CameraWait *wait : {m_ddnsWait, m_outsideWait, m_applyWait}) {
        if (wait)
            wait->retranslate(code);
    }
    if (m_marks)
        m_marks->setLanguage(code);
    // The hints of a camera chosen before the switch follow the language.
    showReachHint();
}

void SetupWizard::setListHeaders(const QStringList &headers)
{
    m_lvdataHeaders = headers;
    m_lvdataModel->setHeaderTexts(headers);
    // Columns as wide as their headers, so that no language cuts one short.
    if (lvdata) {
        for (int column = 0; column < headers.size(); ++column)
            lvdata->resizeColumnToContents(column);
    }
}

QWidget *SetupWizard::stepPanel(int n)
{
    if (n < kFirstStep || n > kLastStep)
        return nullptr;
    if (!m_built) {
        buildPanels();
        setLanguage(m_language);
    }
    QWidget *const panels[] = {pnlconnect, pnlsearch, pnlsetip, pnlcheckdns, pnlport};
    return panels[n - 1];
}

void SetupWizard::enter()
{
    CreateSearchers();
    showStep(kFirstStep);
}

void SetupWizard::leave()
{
    tmr1->stop();
    m_step = 0;
}

void SetupWizard::showStep(int newStep)
{
    QWidget *panel = stepPanel(newStep);
    if (!panel)
        return;
    m_step = newStep;
    m_client->setCurrentWidget(panel);

    // The list refreshes only while it can be seen.
    if (m_step == 2) {
        SearchAll();
        tmr1->start();
    } else {
        tmr1->stop();
    }
    if (m_step >= 3)
        fillStepEdits();
    emit stepShown();
}

void SetupWizard::back()
{
    if (m_step > kFirstStep)
        showStep(m_step - 1);
}

void SetupWizard::next()
{
    if (m_step == 2) {
        const PTDevInfo record = selectedRecord();
        if (!record) {
            UserDialogs::current().showMsg(m_frame, m_nav.needSelection, m_messages.strtshi,
                                           QMessageBox::Information);
            return;
        }
        olddata = *record;
        mydata.clear();
        // A Vornap camera's account came with its query replies, which
        // changed the row's record in place.
        edtmachineno->setText(olddata.szDDnsUser);
        edtserver->setText(olddata.szDDnsServer);
        mmo1->clear();
        mmoinfo->clear();
    }
    if (m_step < kLastStep) {
        showStep(m_step + 1);
        return;
    }
    // After the last step: another camera, or back to the advanced mode.
    if (UserDialogs::current().showMsg(m_frame, m_messages.strfinish, m_messages.strtshi, QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        olddata.clear();
        clearList();
        showStep(2);
    } else {
        emit finished();
    }
}

void SetupWizard::shutdown()
{
    tmr1->stop();
    tmr2->stop();
    if (m_session)
        m_session->stop();
    // Checks still waiting end unanswered.
    for (CameraWait *wait : {m_ddnsWait, m_outsideWait, m_applyWait}) {
        if (wait)
            wait->finish();
    }
    // An answer still awaited will not come back to this window: its
    // hourglass goes now.
    for (bool *running : {&m_applyRunning, &m_ddnsRunning}) {
        if (*running)
            QApplication::restoreOverrideCursor();
        *running = false;
    }
    clearList();
}

void SetupWizard::showReachHint()
{
    if (!m_reachable || !lblhint)
        return;
    lblhint->setText(*m_reachable ? m_messages.strlblhints : m_messages.strlblhintf);
    lbl22->setText(*m_reachable ? m_messages.strlbl22s : m_messages.strlbl22f);
}

void SetupWizard::fillStepEdits()
{
    auto set = [](QLineEdit *edit, const QString &text) {
        edit->setText(text);
        edit->setCursorPosition(0);
    };
    const QString inner = innerAccessAddress(olddata);
    const std::optional<AdapterRecord> adapter = adapterForCamera(olddata);

    // Step 3: the camera's current values.
    set(edtip, olddata.szIP);
    set(edtport, QString::number(olddata.Port));
    set(edtsubmask, olddata.szSubMask);
    set(edtgateway, olddata.szGateway);
    set(edtdnsserver, olddata.szDnsServer);
    set(edturlin, inner);
    m_reachable = adapter && sameSubnet(olddata.szIP, adapter->ip, adapter->mask);
    showReachHint();

    // Step 4: the inner address; the DDNS account stays as typed.
    set(edt3, inner);

    // Step 5: the addresses of the port mapping.
    set(edt1, olddata.szIP);
    set(edt2, QString::number(olddata.Port));
    set(edtroute, adapter ? adapter->gateway : QString());
    set(edtouturl, outerAccessAddressOf(olddata, settings::DdnsDomainSuffix.get()));
    set(edturl, inner);
}

bool SetupWizard::eventFilter(QObject *watched, QEvent *event)
{
    // The links open an address; all but the first underline under the mouse.
    for (QLabel *link : {lbl21, lbl30, lbl31, lbl32, lbl38}) {
        if (watched != link)
            continue;
        if (event->type() == QEvent::MouseButtonRelease) {
            openLink(link);
            return true;
        }
        if (link != lbl21 && (event->type() == QEvent::Enter || event->type() == QEvent::Leave)) {
            QFont f = link->font();
            f.setUnderline(event->type() == QEvent::Enter);
            link->setFont(f);
        }
        break;
    }
    return QObject::eventFilter(watched, event);
}

void SetupWizard::openLink(QLabel *link)
{
    const std::pair<QLabel *, QLineEdit *> targets[] = {
        {lbl21, edturlin}, {lbl30, edtroute}, {lbl31, edtouturl}, {lbl32, edturl}, {lbl38, edt3}};
    for (const auto &[label, edit] : targets) {
        if (label != link)
            continue;
        // The router's address comes without a scheme. An empty or
        // malformed address opens nothing.
        const QString text = edit->text();
        openWebAddress(label == lbl30 ? QStringLiteral("http://") + text : text);
        return;
    }
}

void SetupWizard::btncheckClick()
{
    mmoinfo->setPlainText(m_messages.strmmoinfo);
    const QString failed = m_messages.strmmoinfo + m_messages.strmmoinfofailed + olddata.szDDnsServer;

    QString host;
    quint16 port = 0;
    if (!hostAndPortOfWebAddress(edtouturl->text(), host, port)) {
        mmoinfo->setPlainText(failed);
        return;
    }
    btncheck->setEnabled(false);
    QPointer<SetupWizard> self(this);
    // Cancelled, or nothing in time: the check failed, and the memo says why.
    QObject *context = m_outsideWait->start([self, failed](CameraWait::End how) {
        if (!self)
            return;
        self->mmoinfo->setPlainText(failed + u'\n'
                                    + CameraWait::endText(how, self->m_outsideWait->limitMs(), self->m_language));
        self->btncheck->setEnabled(true);
    });
    const QString succeeded = m_messages.strmmoinfo + m_messages.strmmoinfosucced;
    // The probe's own limit lies beyond the wait's, which ends it first.
    probeTcpReach(host, port, CameraWait::kLimitMs + 1000, context, [self, succeeded, failed](const TcpReachResult &r) {
        if (!self)
            return;
        self->m_outsideWait->finish();
        self->mmoinfo->setPlainText(r.reached ? succeeded : failed);
        self->btncheck->setEnabled(true);
    });
}
