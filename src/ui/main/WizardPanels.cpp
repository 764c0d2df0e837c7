// The five wizard step panels: connect the cable, choose the camera, set
// its address, check its DDNS name, check the port mapping. Their controls
// carry their names and texts; the steps' actions are wired elsewhere.
#include "discovery/DeviceListModel.h"
#include "ui/common/DeviceListView.h"
#include "ui/main/ControlFactory.h"
#include "ui/main/TfrmDev.h"
#include "ui/wizard/ConnectPictures.h"
#include "ui/wizard/WizardSortProxy.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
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

// Builds the five step panels on first use and appends them to the stacked client area. showStep
// switches panels by widget rather than by index, so their position in the stack does not matter.
void TfrmDev::buildWizardPanels()
{
    // The flag keeps a second call from building and adding every control again.
    if (m_wizardPanelsBuilt)
        return;
    m_wizardPanelsBuilt = true;
    for (QWidget *panel : {buildConnectPanel(), buildSearchPanel(), buildSetIpPanel(), buildCheckDnsPanel(),
                           buildPortPanel()})
        m_client->addWidget(panel);
    // Wiring looks up the controls that were just built, so it must come after the panel loop.
    wireWizardPanels();
    // std::exchange empties m_pendingTexts before the texts are applied, so each parked text is
    // applied once. Keys go back to the Latin-1 names that setControlText takes.
    const QHash<QString, QString> texts = std::exchange(m_pendingTexts, {});
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        setControlText(it.key().toLatin1().constData(), it.value());
    // The list's headers, and its columns as wide as them.
    auto *lvdata = control<QTreeView>(QStringLiteral("lvdata"));
    // Column count follows the header texts, so each column starts as wide as its header while the
    // list is still empty.
    for (int column = 0; column < m_lvdataHeaders.size(); ++column)
        lvdata->resizeColumnToContents(column);
}

// Step 1: an instruction line, then two picture tabs for the two ways to cable the camera beside a
// picture of the port lights, then six wrapped instruction lines.
QWidget *TfrmDev::buildConnectPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlconnect");
    auto *layout = new QVBoxLayout(panel);

    auto *lbl1 = m_controls.add<QLabel>("lbl1");
    controlstyle::wrapping(lbl1);
    layout->addWidget(lbl1);

    auto *row = new QHBoxLayout;
    m_pgc1 = m_controls.add<QTabWidget>("pgc1");
    const std::pair<const char *, ConnectPicture> pages[] = {{"ts1", ConnectPicture::ThroughRouter},
                                                             {"ts2", ConnectPicture::Direct}};
    // Each tab starts with an empty title.
    for (const auto &[page, picture] : pages) {
        auto *ts = m_controls.add<QWidget>(page);
        auto *pageLayout = new QVBoxLayout(ts);
        pageLayout->setContentsMargins(4, 4, 4, 4);
        pageLayout->addWidget(connectPictureWidget(picture, ts));
        m_pgc1->addTab(ts, QString());
    }
    // With stretch factors 2 and 1, the tabs take two thirds of the row's width and the port-light
    // picture takes one third.
    row->addWidget(m_pgc1, 2);
    row->addWidget(connectPictureWidget(ConnectPicture::PortLights, panel), 1);
    // Stretch 1 gives the picture row all spare height, while the label lines keep their natural
    // height.
    layout->addLayout(row, 1);

    for (const char *name : {"lbl2", "lbl3", "lbl4", "lbl5", "lbl6", "lbl7"}) {
        auto *label = m_controls.add<QLabel>(name);
        controlstyle::wrapping(label);
        layout->addWidget(label);
    }
    // The panel stays hidden until the stacked layout makes it current.
    panel->hide();
    return panel;
}

// Step 2: a title row with the search button, the device list, and five wrapped help lines below
// it.
QWidget *TfrmDev::buildSearchPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlsearch");
    auto *layout = new QVBoxLayout(panel);

    auto *top = new QHBoxLayout;
    auto *lbl8 = m_controls.add<QLabel>("lbl8");
    controlstyle::plain(lbl8);
    top->addWidget(lbl8);
    top->addStretch();
    auto *btnsearch = m_controls.add<QPushButton>("btnsearch");
    btnsearch->setAutoDefault(false);
    top->addWidget(btnsearch);
    layout->addLayout(top);

    // A camera that leaves the list never hands its selection to another.
    auto *lvdata = m_controls.add<DeviceListView>("lvdata");
    lvdata->setRootIsDecorated(false);
    lvdata->setUniformRowHeights(true);
    // One row at a time: selectedWizardRecord reads only the first selected row, and Next takes
    // that camera.
    lvdata->setSelectionMode(QAbstractItemView::SingleSelection);
    lvdata->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The list is read-only; rows change only through the model.
    lvdata->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Until the wizard's searchers exist the list shows an empty model.
    m_lvdataProxy = new WizardSortProxy(this);
    m_lvdataProxy->setSourceModel(m_lvdataModel);
    lvdata->setModel(m_lvdataProxy);
    // View sorting stays off so that a header click does not sort by itself. lvdataColumnClick
    // sorts through the proxy and flips the direction on a repeated click.
    lvdata->setSortingEnabled(false);
    lvdata->header()->setSectionsClickable(true);
    // No sort arrow is shown, because the header does not track the order that lvdataColumnClick
    // chose.
    lvdata->header()->setSortIndicatorShown(false);
    // Addresses and MACs read in full; the list scrolls sideways instead.
    lvdata->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Without stretching, the last column keeps its content width and any spare room stays empty.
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

// Step 3: six read-only label and value rows for the camera's current settings, a link, the two
// set buttons, and two hint lines whose texts fillStepEdits picks by subnet.
QWidget *TfrmDev::buildSetIpPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlsetip");
    auto *layout = new QVBoxLayout(panel);
    auto *grid = new QGridLayout;

    const std::pair<const char *, const char *> rows[] = {
        {"lbl14", "edtip"},        {"lbl15", "edtport"},        {"lbl16", "edtsubmask"},
        {"lbl17", "edtgateway"},   {"lbl18", "edtdnsserver"},   {"lbl19", "edturlin"},
    };
    // The loop ends with r at 6, so the link goes to row 5, beside edturlin, which is the address
    // it opens.
    int r = 0;
    for (const auto &[labelName, editName] : rows) {
        auto *label = m_controls.add<QLabel>(labelName);
        controlstyle::plain(label);
        auto *edit = m_controls.add<QLineEdit>(editName);
        controlstyle::readOnly(edit);
        grid->addWidget(label, r, 0);
        grid->addWidget(edit, r, 1);
        ++r;
    }
    auto *lbl21 = m_controls.add<QLabel>("lbl21");
    controlstyle::link(lbl21);
    grid->addWidget(lbl21, r - 1, 2);
    grid->setColumnStretch(1, 1);
    layout->addLayout(grid);

    auto *lbl20 = m_controls.add<QLabel>("lbl20");
    controlstyle::wrapping(lbl20);
    layout->addWidget(lbl20);

    auto *buttons = new QHBoxLayout;
    for (const char *name : {"btnQset", "btnManualSet"}) {
        auto *b = m_controls.add<QPushButton>(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    layout->addLayout(buttons);

    // lblhint is shown in bold; fillStepEdits chooses its text and lbl22's from whether the
    // adapter shares the camera's subnet.
    auto *lblhint = m_controls.add<QLabel>("lblhint");
    controlstyle::wrapping(lblhint);
    QFont bold = lblhint->font();
    bold.setBold(true);
    lblhint->setFont(bold);
    layout->addWidget(lblhint);
    auto *lbl22 = m_controls.add<QLabel>("lbl22");
    controlstyle::wrapping(lbl22);
    layout->addWidget(lbl22);
    layout->addStretch();
    panel->hide();
    return panel;
}

// Step 4: the editable DDNS account and server, a memo, the two DDNS buttons, and the read-only
// inner address with its link.
QWidget *TfrmDev::buildCheckDnsPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlcheckdns");
    auto *grid = new QGridLayout(panel);

    // Labels go in column 0; the memo's label is aligned to the top so it stays level with the
    // memo's first line as the memo grows.
    auto label = [&](const char *name, int row, Qt::Alignment align = Qt::AlignVCenter) {
        auto *l = m_controls.add<QLabel>(name);
        controlstyle::plain(l);
        grid->addWidget(l, row, 0, align);
    };
    label("lbl33", 0);
    grid->addWidget(m_controls.add<QLineEdit>("edtmachineno"), 0, 1);
    label("lbl34", 1);
    grid->addWidget(m_controls.add<QLineEdit>("edtserver"), 1, 1);
    label("lbl35", 2, Qt::AlignTop);
    auto *mmo1 = m_controls.add<QPlainTextEdit>("mmo1");
    controlstyle::memo(mmo1);
    grid->addWidget(mmo1, 2, 1);

    auto *buttons = new QHBoxLayout;
    for (const char *name : {"btn1", "btnmodify"}) {
        auto *b = m_controls.add<QPushButton>(name);
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    grid->addLayout(buttons, 3, 1);

    label("lbl36", 4);
    auto *edt3 = m_controls.add<QLineEdit>("edt3");
    controlstyle::readOnly(edt3);
    grid->addWidget(edt3, 4, 1);
    auto *lbl38 = m_controls.add<QLabel>("lbl38");
    controlstyle::link(lbl38);
    grid->addWidget(lbl38, 4, 2);

    auto *lbl37 = m_controls.add<QLabel>("lbl37");
    controlstyle::wrapping(lbl37);
    grid->addWidget(lbl37, 5, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // Row 2, which holds the memo, takes all spare height.
    grid->setRowStretch(2, 1);
    panel->hide();
    return panel;
}

// Step 5: the port-mapping fields, the outside check's memo and button, and the inner address with
// its link.
QWidget *TfrmDev::buildPortPanel()
{
    auto *panel = m_controls.add<QWidget>("pnlport");
    auto *grid = new QGridLayout(panel);

    // Adds a label, an edit and an optional link to one row and returns the edit; a null linkName
    // leaves column 2 empty.
    auto field = [&](int row, const char *labelName, const char *editName, const char *linkName) {
        auto *l = m_controls.add<QLabel>(labelName);
        controlstyle::plain(l);
        grid->addWidget(l, row, 0);
        auto *edit = m_controls.add<QLineEdit>(editName);
        grid->addWidget(edit, row, 1);
        if (linkName) {
            auto *link = m_controls.add<QLabel>(linkName);
            controlstyle::link(link);
            grid->addWidget(link, row, 2);
        }
        return edit;
    };
    // Elements of a braced list are evaluated in order, so the rows are built top to bottom before
    // each edit is made read-only.
    for (QLineEdit *e : {field(0, "lbl23", "edt1", nullptr), field(1, "lbl24", "edt2", nullptr),
                         field(2, "lbl25", "edtroute", "lbl30"), field(3, "lbl26", "edtouturl", "lbl31")})
        controlstyle::readOnly(e);

    auto *lbl27 = m_controls.add<QLabel>("lbl27");
    controlstyle::plain(lbl27);
    grid->addWidget(lbl27, 4, 0, Qt::AlignTop);
    auto *mmoinfo = m_controls.add<QPlainTextEdit>("mmoinfo");
    controlstyle::memo(mmoinfo);
    // mmoinfo only holds check results, so the user cannot type into it.
    mmoinfo->setReadOnly(true);
    grid->addWidget(mmoinfo, 4, 1);
    auto *btncheck = m_controls.add<QPushButton>("btncheck");
    btncheck->setAutoDefault(false);
    // The check button sits in row 5 under the memo; btncheckClick disables it while a probe runs.
    grid->addWidget(btncheck, 5, 1, Qt::AlignLeft);

    // Row 6 pairs edturl with lbl32, and clicking lbl32 opens edturl's text.
    field(6, "lbl28", "edturl", "lbl32");
    auto *lbl29 = m_controls.add<QLabel>("lbl29");
    controlstyle::wrapping(lbl29);
    grid->addWidget(lbl29, 7, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    // Row 4, which holds the memo, takes all spare height.
    grid->setRowStretch(4, 1);
    panel->hide();
    return panel;
}
