// SPDX-License-Identifier: GPL-3.0-or-later
// The five wizard step panels: connect the cable, choose the camera, set
// its address, check its DDNS name, check the port mapping. Their controls
// carry their names (the frame's text tables and tests find them by it) and
// the wizard keeps a typed pointer to each control it drives.
#include "ui/wizard/SetupWizard.h"

#include "discovery/DeviceListModel.h"
#include "ui/common/DeviceListView.h"
#include "ui/main/ControlFactory.h"
#include "ui/main/NamedControls.h"
#include "ui/common/CameraWait.h"
#include "ui/wizard/ConnectPictures.h"
#include "ui/wizard/WizardSortProxy.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

// Builds the five panels once each and adds them to m_client in step order, so connect, search,
// set IP, check DNS and port take places 0 to 4 there. Wiring must wait until every builder has
// run, because wirePanels connects controls made in three different builders. vornapRecordChanged
// calls this before it fills edtmachineno and edtserver, so the first Vornap report can build the
// panels.
void SetupWizard::buildPanels()
{
    // A second build would register every named control again and add five more panels to
    // m_client.
    if (m_built)
        return;
    m_built = true;
    pnlconnect = buildConnectPanel();
    pnlsearch = buildSearchPanel();
    pnlsetip = buildSetIpPanel();
    pnlcheckdns = buildCheckDnsPanel();
    pnlport = buildPortPanel();
    for (QWidget *panel : {pnlconnect, pnlsearch, pnlsetip, pnlcheckdns, pnlport})
        m_client->addWidget(panel);
    // wirePanels reads lvdata's selection model, which exists only after buildSearchPanel has
    // given the view its model.
    wirePanels();
    emit panelsReady();
    // The list's columns as wide as their headers.
    for (int column = 0; column < m_lvdataHeaders.size(); ++column)
        lvdata->resizeColumnToContents(column);
}

// The first step holds only text and pictures: a two-page tab widget showing the cable through a
// router or direct, with the port-lights picture beside it. The wizard keeps pointers only to pgc1
// and the tab pages; the labels are reached through m_controls by name.
QWidget *SetupWizard::buildConnectPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlconnect");
    auto *layout = new QVBoxLayout(panel);

    auto *lbl1 = m_controls.add<QLabel>("lbl1");
    controlstyle::wrapping(lbl1);
    layout->addWidget(lbl1);

    auto *row = new QHBoxLayout;
    pgc1 = m_controls.add<QTabWidget>("pgc1");
    // Tab order follows this array: the router picture is the first page, the direct cable the
    // second.
    const std::pair<const char *, ConnectPicture> pages[] = {{"ts1", ConnectPicture::ThroughRouter},
                                                             {"ts2", ConnectPicture::Direct}};
    for (const auto &[page, picture] : pages) {
        auto *ts = m_controls.add<QWidget>(page);
        auto *pageLayout = new QVBoxLayout(ts);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        pageLayout->addWidget(connectPictureWidget(picture, ts));
        // Tab titles are left empty here and written later through the named tab pages.
        pgc1->addTab(ts, QString());
    }
    // Stretch factors 2 and 1 give the tab widget two thirds of the row's spare width and the
    // port-lights picture one third.
    row->addWidget(pgc1, 2);
    row->addWidget(connectPictureWidget(ConnectPicture::PortLights, panel), 1);
    // Stretch 1 lets the picture row take the panel's spare height, so the labels below keep their
    // natural size.
    layout->addLayout(row, 1);

    for (const char *name : {"lbl2", "lbl3", "lbl4", "lbl5", "lbl6", "lbl7"}) {
        auto *label = m_controls.add<QLabel>(name);
        controlstyle::wrapping(label);
        layout->addWidget(label);
    }
    panel->hide();
    return panel;
}

QWidget *SetupWizard::buildSearchPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlsearch");
    auto *layout = new QVBoxLayout(panel);

    auto *top = new QHBoxLayout;
    lbl8 = m_controls.add<QLabel>("lbl8");
    controlstyle::plain(lbl8);
    top->addWidget(lbl8);
    top->addStretch();
    btnsearch = m_controls.add<QPushButton>("btnsearch");
    // Without this, the search button could become the default button that Enter presses in a
    // dialog.
    btnsearch->setAutoDefault(false);
    top->addWidget(btnsearch);
    layout->addLayout(top);

    // A camera that leaves the list never hands its selection to another.
    lvdata = m_controls.add<DeviceListView>("lvdata");
    lvdata->setRootIsDecorated(false);
    lvdata->setUniformRowHeights(true);
    // Single selection matches selectedRecord, which reads only the first selected row.
    lvdata->setSelectionMode(QAbstractItemView::SingleSelection);
    lvdata->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Until the wizard's searchers exist the list shows an empty model.
    m_lvdataProxy = new WizardSortProxy(this);
    // The proxy may be built before or after CreateSearchers: that method swaps in the session's
    // model and hands over m_marks when the proxy already exists, and this code takes them when
    // they already exist.
    m_lvdataProxy->setSourceModel(m_lvdataModel);
    if (m_marks)
        m_lvdataProxy->setMarks(m_marks);
    lvdata->setModel(m_lvdataProxy);
    // Sorting stays with lvdataColumnClick, which flips the order on a second click of the same
    // column and sorts the proxy. The header is made clickable by hand so that sectionClicked
    // still fires.
    lvdata->setSortingEnabled(false);
    lvdata->header()->setSectionsClickable(true);
    lvdata->header()->setSortIndicatorShown(false);
    // Addresses and MACs read in full; the list scrolls sideways instead.
    lvdata->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // No section stretches, so a wide column widens the view instead of squeezing the others.
    lvdata->header()->setStretchLastSection(false);
    layout->addWidget(lvdata, 1);

    for (const char *name : {"lbl9", "lbl10", "lbl11", "lbl12", "lbl13"}) {
        auto *label = m_controls.add<QLabel>(name);
        controlstyle::wrapping(label);
        layout->addWidget(label);
    }
    panel->hide();
    return panel;
}

// The IP step shows the camera's values in six read-only edits; the members receive them through
// the pointers in rows.
QWidget *SetupWizard::buildSetIpPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlsetip");
    auto *layout = new QVBoxLayout(panel);
    auto *grid = new QGridLayout;

    // rows and editNames are paired by index r: both hold six entries and must keep the same
    // order, or an edit gets the wrong name.
    const std::pair<const char *, QLineEdit **> rows[] = {
        {"lbl14", &edtip},      {"lbl15", &edtport},      {"lbl16", &edtsubmask},
        {"lbl17", &edtgateway}, {"lbl18", &edtdnsserver}, {"lbl19", &edturlin},
    };
    static const char *const editNames[] = {"edtip", "edtport", "edtsubmask", "edtgateway", "edtdnsserver",
                                            "edturlin"};
    int r = 0;
    for (const auto &[labelName, edit] : rows) {
        auto *label = m_controls.add<QLabel>(labelName);
        controlstyle::plain(label);
        *edit = m_controls.add<QLineEdit>(editNames[r]);
        controlstyle::readOnly(*edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(*edit, r, 1);
        ++r;
    }
    lbl21 = m_controls.add<QLabel>("lbl21");
    controlstyle::link(lbl21);
    // After the loop r is 6, so the link sits in row 5, beside edturlin.
    grid->addWidget(lbl21, r - 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto *lbl20 = m_controls.add<QLabel>("lbl20");
    controlstyle::wrapping(lbl20);
    layout->addWidget(lbl20);

    auto *buttons = new QHBoxLayout;
    btnQset = m_controls.add<QPushButton>("btnQset");
    btnManualSet = m_controls.add<QPushButton>("btnManualSet");
    for (QPushButton *b : {btnQset, btnManualSet}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);
    // ApplyToDevice starts this wait and the apply callbacks end it; it shows under the two set
    // buttons.
    m_applyWait = new CameraWait(panel);
    layout->addWidget(m_applyWait);

    lblhint = m_controls.add<QLabel>("lblhint");
    controlstyle::wrapping(lblhint);
    // The hint label keeps its font and is only made bold.
    QFont bold = lblhint->font();
    bold.setBold(true);
    lblhint->setFont(bold);
    layout->addWidget(lblhint);
    lbl22 = m_controls.add<QLabel>("lbl22");
    controlstyle::wrapping(lbl22);
    layout->addWidget(lbl22);
    layout->addStretch();
    panel->hide();
    return panel;
}

// The DDNS step: machine number and server stay editable, since tmr2Timer sends their trimmed text
// to CheckDDNS and mmo1 shows the result. m_ddnsWait at the bottom shows the check's progress.
QWidget *SetupWizard::buildCheckDnsPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlcheckdns");
    auto *grid = new QGridLayout(panel);

    // Every label goes in column 0; the memo's label is top-aligned so it stays level with the
    // memo's first line.
    auto label = [&](const char *name, int row, Qt::Alignment align = Qt::AlignVCenter) {
        auto *l = m_controls.add<QLabel>(name);
        controlstyle::plain(l);
        grid->addWidget(l, row, 0, align);
    };
    label("lbl33", 0);
    edtmachineno = m_controls.add<QLineEdit>("edtmachineno");
    grid->addWidget(edtmachineno, 0, 1);
    label("lbl34", 1);
    edtserver = m_controls.add<QLineEdit>("edtserver");
    grid->addWidget(edtserver, 1, 1);
    label("lbl35", 2, Qt::AlignTop);
    mmo1 = m_controls.add<QPlainTextEdit>("mmo1");
    controlstyle::memo(mmo1);
    grid->addWidget(mmo1, 2, 1);

    auto *buttons = new QHBoxLayout;
    btn1 = m_controls.add<QPushButton>("btn1");
    btnmodify = m_controls.add<QPushButton>("btnmodify");
    for (QPushButton *b : {btn1, btnmodify}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 3, 1);

    label("lbl36", 4);
    edt3 = m_controls.add<QLineEdit>("edt3");
    controlstyle::readOnly(edt3);
    grid->addWidget(edt3, 4, 1);
    lbl38 = m_controls.add<QLabel>("lbl38");
    controlstyle::link(lbl38);
    grid->addWidget(lbl38, 4, 2);

    auto *lbl37 = m_controls.add<QLabel>("lbl37");
    controlstyle::wrapping(lbl37);
    grid->addWidget(lbl37, 5, 0, 1, 3);
    m_ddnsWait = new CameraWait(panel);
    grid->addWidget(m_ddnsWait, 6, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // Row 2 holds the memo, so the memo takes the panel's spare height.
    grid->setRowStretch(2, 1);
    panel->hide();
    return panel;
}

// The port step: each field row is a label, an edit and an optional link label. A linkName needs a
// link to write into; edt1 and edt2 pass neither.
QWidget *SetupWizard::buildPortPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlport");
    auto *grid = new QGridLayout(panel);

    auto field = [&](int row, const char *labelName, const char *editName, const char *linkName,
                     QLabel **link = nullptr) {
        auto *l = m_controls.add<QLabel>(labelName);
        controlstyle::plain(l);
        grid->addWidget(l, row, 0);
        auto *edit = m_controls.add<QLineEdit>(editName);
        grid->addWidget(edit, row, 1);
        if (linkName) {
            *link = m_controls.add<QLabel>(linkName);
            controlstyle::link(*link);
            grid->addWidget(*link, row, 2);
        }
        return edit;
    };
    // Rows 0 to 3 are the fields, 4 the memo, 5 the check button and 6 edturl.
    edt1 = field(0, "lbl23", "edt1", nullptr);
    edt2 = field(1, "lbl24", "edt2", nullptr);
    edtroute = field(2, "lbl25", "edtroute", "lbl30", &lbl30);
    edtouturl = field(3, "lbl26", "edtouturl", "lbl31", &lbl31);
    // Only these four are made read-only; edturl, built in row 6, is not.
    for (QLineEdit *e : {edt1, edt2, edtroute, edtouturl})
        controlstyle::readOnly(e);

    auto *lbl27 = m_controls.add<QLabel>("lbl27");
    controlstyle::plain(lbl27);
    grid->addWidget(lbl27, 4, 0, Qt::AlignTop);
    mmoinfo = m_controls.add<QPlainTextEdit>("mmoinfo");
    controlstyle::memo(mmoinfo);
    // Unlike mmo1, this memo only reports and cannot be typed into.
    mmoinfo->setReadOnly(true);
    grid->addWidget(mmoinfo, 4, 1);
    btncheck = m_controls.add<QPushButton>("btncheck");
    btncheck->setAutoDefault(false);
    grid->addWidget(btncheck, 5, 1, Qt::AlignLeft);

    edturl = field(6, "lbl28", "edturl", "lbl32", &lbl32);
    auto *lbl29 = m_controls.add<QLabel>("lbl29");
    controlstyle::wrapping(lbl29);
    grid->addWidget(lbl29, 7, 0, 1, 3);
    // btncheck's work shows its progress in this wait.
    m_outsideWait = new CameraWait(panel);
    grid->addWidget(m_outsideWait, 8, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    panel->hide();
    return panel;
}

// Joins the panels' controls to the wizard's handlers once, right after the build. The selection
// connection holds because CreateSearchers changes only the proxy's source, never the view's
// model, so lvdata's selection model is not replaced.
void SetupWizard::wirePanels()
{
    connect(btnsearch, &QPushButton::clicked, this, &SetupWizard::btnsearchClick);
    connect(lvdata->header(), &QHeaderView::sectionClicked, this, &SetupWizard::lvdataColumnClick);
    connect(lvdata->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SetupWizard::lvdataSelectItem);
    // A double click chooses the camera as Next does.
    connect(lvdata, &QTreeView::doubleClicked, this, [this]() {
        // Only on the choose-camera step; elsewhere a double click does nothing.
        if (m_step == 2)
            next();
    });
    connect(btnQset, &QPushButton::clicked, this, &SetupWizard::btnQsetClick);
    connect(btnManualSet, &QPushButton::clicked, this, &SetupWizard::btnManualSetClick);
    connect(btncheck, &QPushButton::clicked, this, &SetupWizard::btncheckClick);
    connect(btn1, &QPushButton::clicked, this, &SetupWizard::btn1Click);
    connect(btnmodify, &QPushButton::clicked, this, &SetupWizard::btnmodifyClick);
    // The wizard's own event filter receives these five link labels' events, so a click on a label
    // can act like a link.
    for (QLabel *link : {lbl21, lbl30, lbl31, lbl32, lbl38})
        link->installEventFilter(this);
}
