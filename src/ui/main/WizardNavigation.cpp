// Moving through the wizard: the mode choice behind the top band's Mode
// button, the five step panels with their captions, Back and Next on the
// bottom bar, and the read-only edits each step fills from the camera
// being set up (olddata) and the computer's adapter towards it.
#include "ui/main/TfrmDev.h"

#include "camera/OuterAccessCheck.h"
#include "discovery/OneKeySet.h"
#include "i18n/Language.h"
#include "platform/Settings.h"
#include "ui/advanced/AccessAddresses.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/UserDialogs.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>

namespace {

constexpr int kFirstStep = 1;
constexpr int kLastStep = 5;

} // namespace

QWidget *TfrmDev::stepPanel(int n) const
{
    static const char *const panels[] = {"pnlconnect", "pnlsearch", "pnlsetip", "pnlcheckdns", "pnlport"};
    if (n < kFirstStep || n > kLastStep)
        return nullptr;
    return control(QLatin1String(panels[n - 1]));
}

void TfrmDev::btnmodeClick()
{
    tmr1->stop();
    step = 0;
    showModePanel();
    control(QStringLiteral("Label1"))->show();
    refreshBands();
}

void TfrmDev::showModePanel()
{
    QWidget *panel5 = control(QStringLiteral("Panel5"));
    if (m_client->indexOf(panel5) < 0)
        m_client->addWidget(panel5);
    m_client->setCurrentWidget(panel5);
}

void TfrmDev::btnwizardClick()
{
    mode = false;
    CreateSearchers();
    showStep(kFirstStep);
}

void TfrmDev::enterAdvancedView()
{
    tmr1->stop();
    step = 0;
    m_client->setCurrentWidget(control(QStringLiteral("pnladvance")));
    control(QStringLiteral("Label1"))->hide();
    refreshBands();
}

void TfrmDev::showStep(int newStep)
{
    QWidget *panel = stepPanel(newStep);
    if (!panel)
        return;
    mode = false;
    step = newStep;
    m_client->setCurrentWidget(panel);
    control(QStringLiteral("Label1"))->show();

    // The list refreshes only while it can be seen.
    if (step == 2) {
        SearchAll();
        tmr1->start();
    } else {
        tmr1->stop();
    }
    if (step >= 3)
        fillStepEdits();
    refreshBands();
}

void TfrmDev::wizardBack()
{
    if (step > kFirstStep)
        showStep(step - 1);
}

void TfrmDev::wizardNext()
{
    if (step == 2) {
        const PTDevInfo record = selectedWizardRecord();
        if (!record) {
            UserDialogs::current().showMsg(this, m_nav.needSelection, m_messages.strtshi,
                                           QMessageBox::Information);
            return;
        }
        olddata = *record;
        mydata.clear();
        // A Vornap camera's account came with its query replies, which
        // changed the row's record in place.
        control<QLineEdit>(QStringLiteral("edtmachineno"))->setText(olddata.szDDnsUser);
        control<QLineEdit>(QStringLiteral("edtserver"))->setText(olddata.szDDnsServer);
        control<QPlainTextEdit>(QStringLiteral("mmo1"))->clear();
        control<QPlainTextEdit>(QStringLiteral("mmoinfo"))->clear();
    }
    if (step < kLastStep) {
        showStep(step + 1);
        return;
    }
    // After the last step: another camera, or back to the advanced mode.
    if (UserDialogs::current().showMsg(this, m_messages.strfinish, m_messages.strtshi, QMessageBox::Question,
                                       QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes) {
        olddata.clear();
        ClearList();
        showStep(2);
    } else {
        btnadvanceClick();
    }
}

void TfrmDev::refreshBands()
{
    const QString code = m_lanCode.isEmpty() ? lang::currentCode() : m_lanCode;
    m_nav = wizardNavTextsFor(code);
    control<QPushButton>(QStringLiteral("btnmode"))->setText(m_nav.modeButton);
    // The top band names where the user is: a step, or the mode choice.
    auto *label1 = control<QLabel>(QStringLiteral("Label1"));
    const QString captions[] = {m_messages.strfirst, m_messages.strsec, m_messages.strthird, m_messages.strforth,
                                m_messages.strfifth};
    if (step >= kFirstStep)
        label1->setText(captions[step - 1]);
    else if (m_client->currentWidget() == control(QStringLiteral("Panel5")))
        label1->setText(m_messages.strselectmode);
    auto *first = control<QPushButton>(QStringLiteral("btnprev"));
    auto *second = control<QPushButton>(QStringLiteral("btnNext"));
    if (step >= kFirstStep) {
        first->setText(m_nav.back);
        second->setText(step == kLastStep ? m_nav.finish : m_nav.next);
        first->setEnabled(step > kFirstStep);
        second->setEnabled(!m_applyRunning);
        return;
    }
    const mainwin::Table *table = mainwin::textsFor(code);
    const mainwin::Table &texts = table ? *table : mainwin::designTexts();
    first->setText(mainwin::textOf(texts, "btnprev"));
    second->setText(mainwin::textOf(texts, "btnNext"));
    // Find and Apply act on the advanced window, only while it shows.
    const bool advancedShown = frmDevFinder && m_client->currentWidget() == control(QStringLiteral("pnladvance"));
    first->setEnabled(advancedShown);
    second->setEnabled(advancedShown && !frmDevFinder->applyRunning());
}

void TfrmDev::fillStepEdits()
{
    auto set = [this](const char *name, const QString &text) {
        auto *edit = control<QLineEdit>(QLatin1String(name));
        edit->setText(text);
        edit->setCursorPosition(0);
    };
    const QString inner = innerAccessAddress(olddata);
    const std::optional<AdapterRecord> adapter = adapterForCamera(olddata);

    // Step 3: the camera's current values.
    set("edtip", olddata.szIP);
    set("edtport", QString::number(olddata.Port));
    set("edtsubmask", olddata.szSubMask);
    set("edtgateway", olddata.szGateway);
    set("edtdnsserver", olddata.szDnsServer);
    set("edturlin", inner);
    const bool reachable = adapter && sameSubnet(olddata.szIP, adapter->ip, adapter->mask);
    control<QLabel>(QStringLiteral("lblhint"))->setText(reachable ? m_messages.strlblhints : m_messages.strlblhintf);
    control<QLabel>(QStringLiteral("lbl22"))->setText(reachable ? m_messages.strlbl22s : m_messages.strlbl22f);

    // Step 4: the inner address; the DDNS account stays as typed.
    set("edt3", inner);

    // Step 5: the addresses of the port mapping.
    set("edt1", olddata.szIP);
    set("edt2", QString::number(olddata.Port));
    set("edtroute", adapter ? adapter->gateway : QString());
    set("edtouturl", outerAccessAddressOf(olddata, settings::DdnsDomainSuffix.get()));
    set("edturl", inner);
}
