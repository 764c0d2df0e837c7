// The Tools page's controls: the camera group (model number, infrared lamp,
// audio, pan-tilt test, sensors) above the firmware group.
#include "ui/advanced/CameraToolsPage.h"

#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/GroupFrameStyle.h"
#include "ui/common/NamedWidget.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using ui::make;
using ui::makeGroupBox;

// Lays out the widgets side by side. Only the one at stretchIndex gets stretch 1, so it takes the
// spare width; the first widget by default. For example, row({ptzBtn, lblPtzLast}, 1) gives the
// spare width to the label.
QHBoxLayout *row(std::initializer_list<QWidget *> widgets, int stretchIndex = 0)
{
    auto *h = new QHBoxLayout;
    int i = 0;
    for (QWidget *w : widgets)
        h->addWidget(w, i++ == stretchIndex ? 1 : 0);
    return h;
}

} // namespace

// Each label sits in column 0 and its row of controls in column 1, the only column that stretches.
void CameraToolsPage::buildLayout()
{
    grpExtras = makeGroupBox("grpExtras", this);
    lblModel = make<QLabel>("lblModel", grpExtras);
    ModelEdt = make<QLineEdit>("ModelEdt", grpExtras);
    GetModelBtn = make<QPushButton>("GetModelBtn", grpExtras);
    SetModelBtn = make<QPushButton>("SetModelBtn", grpExtras);
    lblRed = make<QLabel>("lblRed", grpExtras);
    RedCBox = make<QComboBox>("RedCBox", grpExtras);
    InfraRedBtn = make<QPushButton>("InfraRedBtn", grpExtras);
    lblPlay = make<QLabel>("lblPlay", grpExtras);
    PlayCombox = make<QComboBox>("PlayCombox", grpExtras);
    Playbtn = make<QPushButton>("Playbtn", grpExtras);
    PlayListBtn = make<QPushButton>("PlayListBtn", grpExtras);
    lblPtz = make<QLabel>("lblPtz", grpExtras);
    ptzBtn = make<QPushButton>("ptzBtn", grpExtras);
    lblPtzLast = make<QLabel>("lblPtzLast", grpExtras);
    lblTempera = make<QLabel>("lblTempera", grpExtras);
    temperaEdt = make<QLineEdit>("temperaEdt", grpExtras);
    // The sensor boxes are read-only and filled only from a camera's answer in showInformation.
    temperaEdt->setReadOnly(true);
    lblHum = make<QLabel>("lblHum", grpExtras);
    HumEdit = make<QLineEdit>("HumEdit", grpExtras);
    HumEdit->setReadOnly(true);

    auto *g = new QGridLayout(grpExtras);
    g->setVerticalSpacing(4);
    g->addWidget(lblModel, 0, 0);
    g->addLayout(row({ModelEdt, GetModelBtn, SetModelBtn}), 0, 1);
    g->addWidget(lblRed, 1, 0);
    g->addLayout(row({RedCBox, InfraRedBtn}), 1, 1);
    g->addWidget(lblPlay, 2, 0);
    g->addLayout(row({PlayCombox, Playbtn, PlayListBtn}), 2, 1);
    g->addWidget(lblPtz, 3, 0);
    g->addLayout(row({ptzBtn, lblPtzLast}, 1), 3, 1);
    g->addWidget(lblTempera, 4, 0);
    QHBoxLayout *sensors = row({temperaEdt, lblHum, HumEdit});
    sensors->insertSpacing(1, 12); // the humidity label apart from the temperature box
    g->addLayout(sensors, 4, 1);
    g->setColumnStretch(1, 1);

    grpFirmware = makeGroupBox("grpFirmware", this);
    lblSFireware = make<QLabel>("lblSFireware", grpFirmware);
    edtSFireware = make<QLineEdit>("edtSFireware", grpFirmware);
    btnSel = make<QPushButton>("btnSel", grpFirmware);
    btnUpgrade = make<QPushButton>("btnUpgrade", grpFirmware);
    ProBarUpgrade = make<QProgressBar>("ProBarUpgrade", grpFirmware);
    // The range is 0–1000 so the bar moves in tenths of a percent, matching the upgrade's progress
    // handler.
    ProBarUpgrade->setRange(0, 1000);
    ProBarUpgrade->setValue(0);
    ProBarUpgrade->setTextVisible(false);
    lblUpgradeState = make<QLabel>("lblUpgradeState", grpFirmware);
    // The state label wraps, because the result and reason texts may be long.
    lblUpgradeState->setWordWrap(true);

    auto *f = new QGridLayout(grpFirmware);
    f->setVerticalSpacing(4);
    f->addWidget(lblSFireware, 0, 0);
    f->addLayout(row({edtSFireware, btnSel}), 0, 1);
    f->addLayout(row({ProBarUpgrade, btnUpgrade}), 1, 1);
    // The state label spans both columns under the firmware controls.
    f->addWidget(lblUpgradeState, 2, 0, 1, 2);
    f->setColumnStretch(1, 1);

    auto *v = new QVBoxLayout(this);
    v->addWidget(grpExtras);
    v->addWidget(grpFirmware);
    // The trailing stretch keeps both groups at the top of the page.
    v->addStretch(1);
}

void CameraToolsPage::wireControls()
{
    // GetParamBtn, SetUiDBtn and btncheckout are not created by buildLayout, so each is wired only
    // if it exists.
    if (GetParamBtn)
        connect(GetParamBtn, &QPushButton::clicked, this, &CameraToolsPage::GetParamBtnClick);
    if (SetUiDBtn) {
        // Shown in this window; which rows take it is decided on selection.
        SetUiDBtn->show();
        connect(SetUiDBtn, &QPushButton::clicked, this, &CameraToolsPage::SetUiDBtnClick);
    }
    if (btncheckout) {
        btncheckout->show();
        connect(btncheckout, &QPushButton::clicked, this, &CameraToolsPage::btncheckoutClick);
    }
    // These buttons are created by buildLayout, so it must run before this function.
    connect(GetModelBtn, &QPushButton::clicked, this, &CameraToolsPage::GetModelBtnClick);
    connect(SetModelBtn, &QPushButton::clicked, this, &CameraToolsPage::SetModelBtnClick);
    connect(InfraRedBtn, &QPushButton::clicked, this, &CameraToolsPage::InfraRedBtnClick);
    connect(Playbtn, &QPushButton::clicked, this, &CameraToolsPage::PlaybtnClick);
    connect(PlayListBtn, &QPushButton::clicked, this, &CameraToolsPage::PlayListBtnClick);
    connect(ptzBtn, &QPushButton::clicked, this, &CameraToolsPage::ptzBtnClick);
    connect(btnSel, &QPushButton::clicked, this, &CameraToolsPage::btnSelClick);
    connect(btnUpgrade, &QPushButton::clicked, this, &CameraToolsPage::btnUpgradeClick);
}
