// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's modes: the mode choice behind the top band's Mode button, the
// advanced window and the wizard's steps in the client area, the captions
// of the top band and the bottom bar's first two buttons for each, and the
// calls the frame hands on to the wizard.
#include "ui/main/TfrmDev.h"

#include "i18n/Language.h"
#include "platform/DetachedProcess.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/wizard/SetupWizard.h"

#include <QLabel>
#include <QPushButton>
#include <QStackedLayout>

void TfrmDev::wireWizard()
{
    connect(control<QPushButton>(QStringLiteral("btnmode")), &QPushButton::clicked, this, &TfrmDev::btnmodeClick);
    connect(control<QPushButton>(QStringLiteral("ClsBtn")), &QPushButton::clicked, this, &TfrmDev::ClsBtnClick);
    connect(m_wizard, &SetupWizard::stepShown, this, [this]() {
        mode = false;
        control(QStringLiteral("Label1"))->show();
        refreshBands();
    });
    connect(m_wizard, &SetupWizard::bandsChanged, this, &TfrmDev::refreshBands);
    connect(m_wizard, &SetupWizard::panelsReady, this, &TfrmDev::applyPendingTexts);
    connect(m_wizard, &SetupWizard::finished, this, &TfrmDev::btnadvanceClick);
    connect(m_wizard, &SetupWizard::addressSet, this, [this]() {
        if (frmDevFinder)
            frmDevFinder->btnsearchClick();
    });
}

void TfrmDev::btnmodeClick()
{
    m_wizard->leave();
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
    m_wizard->enter();
}

void TfrmDev::enterAdvancedView()
{
    m_wizard->leave();
    m_client->setCurrentWidget(control(QStringLiteral("pnladvance")));
    control(QStringLiteral("Label1"))->hide();
    refreshBands();
}

void TfrmDev::refreshBands()
{
    const QString code = m_lanCode.isEmpty() ? lang::currentCode() : m_lanCode;
    m_nav = wizardNavTextsFor(code);
    m_wizard->setLanguage(code);
    auto *btnmode = control<QPushButton>(QStringLiteral("btnmode"));
    btnmode->setText(m_nav.modeButton);
    // It would lead where the user already is.
    btnmode->setEnabled(m_client->currentWidget() != control(QStringLiteral("Panel5")));
    // The top band names where the user is: a step, or the mode choice.
    const int step = m_wizard->step();
    auto *label1 = control<QLabel>(QStringLiteral("Label1"));
    const QString captions[] = {m_messages.strfirst, m_messages.strsec, m_messages.strthird, m_messages.strforth,
                                m_messages.strfifth};
    if (step >= SetupWizard::kFirstStep)
        label1->setText(captions[step - 1]);
    else if (m_client->currentWidget() == control(QStringLiteral("Panel5")))
        label1->setText(m_messages.strselectmode);
    auto *first = control<QPushButton>(QStringLiteral("btnprev"));
    auto *second = control<QPushButton>(QStringLiteral("btnNext"));
    if (step >= SetupWizard::kFirstStep) {
        first->setText(m_nav.back);
        second->setText(step == SetupWizard::kLastStep ? m_nav.finish : m_nav.next);
        first->setEnabled(step > SetupWizard::kFirstStep);
        second->setEnabled(!m_wizard->applyRunning());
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

void TfrmDev::ClsBtnClick()
{
    // Started and left alone; their results do not matter.
    startDetachedCommand(QStringLiteral("ip"), {QStringLiteral("neigh"), QStringLiteral("flush"), QStringLiteral("all")});
    startDetachedCommand(QStringLiteral("resolvectl"), {QStringLiteral("flush-caches")});
}

// What the frame hands on to the wizard.
void TfrmDev::showStep(int newStep) { m_wizard->showStep(newStep); }
int TfrmDev::wizardStep() const { return m_wizard->step(); }
void TfrmDev::lvdataColumnClick(int column) { m_wizard->lvdataColumnClick(column); }
QTimer *TfrmDev::wizardTimer() const { return m_wizard->timer(); }
DiscoverySession *TfrmDev::wizardSession() const { return m_wizard->session(); }
DeviceListModel *TfrmDev::wizardListModel() const { return m_wizard->listModel(); }
void TfrmDev::btnQsetClick() { m_wizard->btnQsetClick(); }
void TfrmDev::setComputerAdapters(const QList<AdapterRecord> &adapters) { m_wizard->setComputerAdapters(adapters); }
const TDevInfo &TfrmDev::newData() const { return m_wizard->newData(); }
const TDevInfo &TfrmDev::Data() const { return m_wizard->Data(); }
void TfrmDev::btn1Click() { m_wizard->btn1Click(); }
void TfrmDev::btnmodifyClick() { m_wizard->btnmodifyClick(); }
void TfrmDev::btncheckClick() { m_wizard->btncheckClick(); }
void TfrmDev::vornutConfirmation(const QString &text) { m_wizard->vornutConfirmation(text); }
