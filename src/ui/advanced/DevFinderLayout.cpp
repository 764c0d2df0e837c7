// The advanced window's controls: the list group on the left, the details
// group with its three pages on the right, and the row of buttons below
// that the main window's bottom bar replaces (hidden).
#include "ui/advanced/TfrmDevFinder.h"

#include "discovery/DeviceListModel.h"
#include "discovery/DiscoverySession.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/common/CameraWait.h"
#include "ui/advanced/DeviceSortProxy.h"
#include "ui/advanced/OnvifInfoBox.h"
#include "ui/common/DeferredSizePage.h"
#include "ui/common/DeviceListView.h"
#include "ui/common/GroupFrameStyle.h"
#include "ui/common/NamedWidget.h"
#include "ui/common/PlainHeaderView.h"
#include "ui/wifi/WifiLauncher.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using ui::make;
using ui::makeGroupBox;

QLineEdit *makeReadOnlyEdit(const char *name, QWidget *parent)
{
    auto *e = make<QLineEdit>(name, parent);
    e->setReadOnly(true);
    return e;
}

// A label and its field in one row of a form grid.
void addRow(QGridLayout *grid, int row, QWidget *label, QWidget *field, QWidget *extra = nullptr)
{
    grid->addWidget(label, row, 0);
    grid->addWidget(field, row, 1, 1, extra ? 1 : 2);
    if (extra)
        grid->addWidget(extra, row, 2);
}

} // namespace

void TfrmDevFinder::buildLayout()
{
    auto *top = new QHBoxLayout;
    // The details get the larger share: their address fields must show a
    // whole web address in every language.
    top->addWidget(buildListGroup(), 8);
    top->addWidget(buildDetailsGroup(), 11);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(4, 4, 4, 4);
    outer->addLayout(top, 1);
    outer->addWidget(buildBottomRow());
}

QWidget *TfrmDevFinder::buildListGroup()
{
    TeGroupBox2 = makeGroupBox("TeGroupBox2", this);

    // A camera that leaves the list takes the selection with it; no other
    // row is selected in its place.
    auto *list = make<DeviceListView>("ListView", TeGroupBox2);
    connect(list, &DeviceListView::selectedRowLeaving, this, [this]() { selectedCameraLeft(); });
    ListView = list;
    // Its captions are never drawn bold: measured as drawn. Aligned as a
    // tree view's own header.
    auto *plainHeader = new PlainHeaderView(Qt::Horizontal, ListView);
    plainHeader->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    ListView->setHeader(plainHeader);
    m_proxy = new DeviceSortProxy(this);
    m_proxy->setSourceModel(m_model);
    ListView->setModel(m_proxy);
    ListView->setRootIsDecorated(false);
    ListView->setItemsExpandable(false);
    ListView->setUniformRowHeights(true); // keeps a list of a thousand rows smooth
    ListView->setAllColumnsShowFocus(true);
    ListView->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Several rows for "Assign addresses…"; the details and every
    // single-camera action need exactly one.
    ListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListView->setSortingEnabled(false);
    m_proxy->sort(m_nSort, Qt::AscendingOrder); // ListViewCompare already puts the descending order first

    QHeaderView *header = ListView->header();
    header->setSectionsClickable(false);
    header->setSectionsMovable(false);
    header->setStretchLastSection(false);
    header->setMinimumSectionSize(20);
    // Family and address as wide as their texts; the name takes the rest, so
    // that a long name shows whole while the window has room.
    header->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::ResizeToContents);

    lblDevNum = make<QLabel>("lblDevNum", TeGroupBox2);
    spbExport = make<QPushButton>("spbExport", TeGroupBox2);
    btnAssign = make<QPushButton>("btnAssign", TeGroupBox2);

    auto *count = new QHBoxLayout;
    count->addWidget(lblDevNum, 1);
    count->addWidget(btnAssign);
    count->addWidget(spbExport);
    auto *box = new QVBoxLayout(TeGroupBox2);
    box->addWidget(ListView, 1);
    box->addLayout(count);
    return TeGroupBox2;
}

QWidget *TfrmDevFinder::buildDetailsGroup()
{
    GroupBox1 = makeGroupBox("GroupBox1", this);
    PageControl1 = make<QTabWidget>("PageControl1", GroupBox1);
    // The General and Tools pages size the group; the two others are
    // measured when first shown (they fit in the space those two give).
    PageControl1->addTab(buildGeneralPage(), QString());
    PageControl1->addTab(buildOthersPage(), QString());
    PageControl1->addTab(buildComputerPage(), QString());
    PageControl1->addTab(m_tools = new CameraToolsPage(this), QString());
    auto *box = new QVBoxLayout(GroupBox1);
    box->addWidget(PageControl1);
    // Under every page: an action started on any page shows its wait here.
    box->addWidget(m_tools->waitStrip());
    return GroupBox1;
}

QWidget *TfrmDevFinder::buildGeneralPage()
{
    TabSheet1 = make<QWidget>("TabSheet1", nullptr);
    QWidget *p = TabSheet1;

    Label2 = make<QLabel>("Label2", p);
    edtname = make<QLineEdit>("edtname", p);
    Label3 = make<QLabel>("Label3", p);
    httpport = make<QSpinBox>("httpport", p);
    httpport->setRange(0, 65535);
    Label4 = make<QLabel>("Label4", p);
    cbbnettype = make<QComboBox>("cbbnettype", p);
    Label5 = make<QLabel>("Label5", p);
    edtip = make<QLineEdit>("edtip", p);
    Label6 = make<QLabel>("Label6", p);
    edtnetmask = make<QLineEdit>("edtnetmask", p);
    Label8 = make<QLabel>("Label8", p);
    edtgateway = make<QLineEdit>("edtgateway", p);

    // The two DNS choices share one parent so that they exclude each other.
    auto *dnsChoice = make<QWidget>("DnsChoice", p);
    rbfix = make<QRadioButton>("rbfix", dnsChoice);
    rbauto = make<QRadioButton>("rbauto", dnsChoice);
    rbfix->setChecked(true);
    auto *dnsRow = new QHBoxLayout(dnsChoice);
    dnsRow->setContentsMargins(0, 0, 0, 0);
    dnsRow->addWidget(rbfix);
    dnsRow->addWidget(rbauto);
    dnsRow->addStretch(1);

    Label11 = make<QLabel>("Label11", p);
    edtmaindnsserver = make<QLineEdit>("edtmaindnsserver", p);
    Label13 = make<QLabel>("Label13", p);
    edtseconddnsserver = make<QLineEdit>("edtseconddnsserver", p);
    Label14 = make<QLabel>("Label14", p);
    edtnetin = make<QLineEdit>("edtnetin", p);
    btnopenin = make<QPushButton>("btnopenin", p);
    btnopenin->setEnabled(false);
    Label15 = make<QLabel>("Label15", p);
    edtnetout = make<QLineEdit>("edtnetout", p);
    btnopenout = make<QPushButton>("btnopenout", p);
    btncheckout = make<QPushButton>("btncheckout", p);
    btncheckout->hide();
    btnsetip = make<QPushButton>("btnsetip", p);
    btnsetip->hide();

    // The open buttons as wide as their captions, the addresses the rest.
    for (QPushButton *b : {btnopenin, btnopenout, btncheckout})
        b->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    auto *outButtons = new QHBoxLayout;
    outButtons->setContentsMargins(0, 0, 0, 0);
    outButtons->addWidget(btnopenout);
    outButtons->addWidget(btncheckout);

    auto *grid = new QGridLayout(p);
    grid->setVerticalSpacing(3);
    addRow(grid, 0, Label2, edtname);
    addRow(grid, 1, Label3, httpport);
    addRow(grid, 2, Label4, cbbnettype);
    addRow(grid, 3, Label5, edtip);
    addRow(grid, 4, Label6, edtnetmask);
    addRow(grid, 5, Label8, edtgateway);
    grid->addWidget(dnsChoice, 6, 1, 1, 2);
    addRow(grid, 7, Label11, edtmaindnsserver);
    addRow(grid, 8, Label13, edtseconddnsserver);
    // The two web addresses get the whole width under their labels: they
    // are long, and so are their labels in some languages.
    grid->addWidget(Label14, 9, 0, 1, 3);
    grid->addWidget(edtnetin, 10, 0, 1, 2);
    grid->addWidget(btnopenin, 10, 2);
    grid->addWidget(Label15, 11, 0, 1, 3);
    grid->addWidget(edtnetout, 12, 0, 1, 2);
    grid->addLayout(outButtons, 12, 2);
    grid->addWidget(btnsetip, 13, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(14, 1);
    return p;
}

QWidget *TfrmDevFinder::buildOthersPage()
{
    TabSheet2 = make<DeferredSizePage>("TabSheet2", nullptr);
    QWidget *p = TabSheet2;

    lbluid = make<QLabel>("lbluid", p);
    UIDEdit = make<QLineEdit>("UIDEdit", p);
    QPalette yellow = UIDEdit->palette();
    yellow.setColor(QPalette::Base, Qt::yellow);
    yellow.setColor(QPalette::Text, Qt::black);
    UIDEdit->setPalette(yellow);
    SetUiDBtn = make<QPushButton>("SetUiDBtn", p);
    SetUiDBtn->hide();
    LbUIDLen = make<QLabel>("LbUIDLen", p);
    LbUIDLen->hide(); // no text of its own: an empty row otherwise
    Label17 = make<QLabel>("Label17", p);
    edVersion = make<QLineEdit>("edVersion", p);
    lblPreMac = make<QLabel>("lblPreMac", p);
    lblMac = makeReadOnlyEdit("lblMac", p);
    lblWifi = make<QLabel>("lblWifi", p);
    edwifi = make<QLineEdit>("edwifi", p);
    Label16 = make<QLabel>("Label16", p);
    edDDnsPwd = make<QLineEdit>("edDDnsPwd", p);
    Label16->hide();
    edDDnsPwd->hide();
    lbl1 = make<QLabel>("lbl1", p);
    edtwebversion = make<QLineEdit>("edtwebversion", p);
    lbl1->hide();
    edtwebversion->hide();
    GetParamBtn = make<QPushButton>("GetParamBtn", p);
    btnsetwifi = make<QPushButton>("btnsetwifi", p);
    lbl2 = make<QLabel>("lbl2", p);
    QPalette red = lbl2->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    lbl2->setPalette(red);

    auto *grid = new QGridLayout(p);
    grid->setVerticalSpacing(3);
    addRow(grid, 0, lbluid, UIDEdit, SetUiDBtn);
    grid->addWidget(LbUIDLen, 1, 1);
    addRow(grid, 2, Label17, edVersion);
    addRow(grid, 3, lblPreMac, lblMac);
    addRow(grid, 4, lblWifi, edwifi);
    addRow(grid, 5, Label16, edDDnsPwd);
    addRow(grid, 6, lbl1, edtwebversion);
    grid->addWidget(GetParamBtn, 7, 1);
    grid->addWidget(btnsetwifi, 7, 2);
    grid->addWidget(lbl2, 8, 0, 1, 3);
    m_onvifInfo = new OnvifInfoBox(p);
    m_onvifInfo->hide(); // while an ONVIF row is selected
    grid->addWidget(m_onvifInfo, 9, 0, 1, 3);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(10, 1);
    return p;
}

QWidget *TfrmDevFinder::buildComputerPage()
{
    ComputerTabSheet = make<DeferredSizePage>("ComputerTabSheet", nullptr);
    QWidget *p = ComputerTabSheet;

    lblCard = make<QLabel>("lblCard", p);
    cmbCards = make<QComboBox>("cmbCards", p);
    Label1 = make<QLabel>("Label1", p);
    edCurIP = makeReadOnlyEdit("edCurIP", p);
    Label7 = make<QLabel>("Label7", p);
    edCurSubmask = makeReadOnlyEdit("edCurSubmask", p);
    Label9 = make<QLabel>("Label9", p);
    edCurGate = makeReadOnlyEdit("edCurGate", p);
    Label10 = make<QLabel>("Label10", p);
    edCurDNS = makeReadOnlyEdit("edCurDNS", p);
    Label12 = make<QLabel>("Label12", p);
    edCurDNS2 = makeReadOnlyEdit("edCurDNS2", p);

    auto *grid = new QGridLayout(p);
    grid->setVerticalSpacing(3);
    addRow(grid, 0, lblCard, cmbCards);
    addRow(grid, 1, Label1, edCurIP);
    addRow(grid, 2, Label7, edCurSubmask);
    addRow(grid, 3, Label9, edCurGate);
    addRow(grid, 4, Label10, edCurDNS);
    addRow(grid, 5, Label12, edCurDNS2);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(6, 1);
    return p;
}

QWidget *TfrmDevFinder::buildBottomRow()
{
    // The main window's bottom bar stands in for these; they stay hidden.
    auto *row = make<QWidget>("BottomRow", this);
    btnFill = make<QPushButton>("btnFill", row);
    btnsearch = make<QPushButton>("btnsearch", row);
    btnapply = make<QPushButton>("btnapply", row);
    btnclose = make<QPushButton>("btnclose", row);
    cbblan = make<QComboBox>("cbblan", row);
    cbblan->addItems({QStringLiteral("English"), QStringLiteral("中文简体"), QStringLiteral("中文繁体"),
                      QStringLiteral("Русский"), QStringLiteral("polski")});
    auto *h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    for (QWidget *w : {static_cast<QWidget *>(btnFill), static_cast<QWidget *>(btnsearch),
                       static_cast<QWidget *>(btnapply), static_cast<QWidget *>(btnclose),
                       static_cast<QWidget *>(cbblan)}) {
        h->addWidget(w);
        w->hide();
    }
    row->hide();
    return row;
}

void TfrmDevFinder::wireControls()
{
    connect(ListView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this]() { ListViewSelectItem(); });
    // A reset (Find, a confirmed Apply) or a removal (aging) takes the
    // selected row away without a selection change: the pages would go on
    // showing a camera that is gone, with Apply enabled.
    const auto selectionMayBeGone = [this]() {
        if (m_detailsShown && !selectedRecord())
            ListViewSelectItem();
    };
    connect(m_proxy, &QAbstractItemModel::modelReset, this, selectionMayBeGone);
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, this, selectionMayBeGone);
    connect(m_proxy, &QAbstractItemModel::layoutChanged, this, selectionMayBeGone);
    connect(ListView, &QTreeView::doubleClicked, this, [this]() { btnopeninClick(); });
    wireAssign();
    // The combo's change event is the user's choice only, as the layout
    // wires it; selection sets the entry without it.
    connect(cbbnettype, &QComboBox::activated, this, [this]() { cbbnettypeChange(); });
    // Checking either radio button, by click or by code, runs the DNS logic.
    connect(rbfix, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbfixClick();
    });
    connect(rbauto, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            rbfixClick();
    });
    connect(btnopenin, &QPushButton::clicked, this, [this]() { btnopeninClick(); });
    connect(btnopenout, &QPushButton::clicked, this, [this]() { btnopenoutClick(); });
    connect(btnsetip, &QPushButton::clicked, this, [this]() { btnsetipClick(); });
    connect(btnFill, &QPushButton::clicked, this, [this]() { btnFillClick(); });
    connect(btnsearch, &QPushButton::clicked, this, [this]() { btnsearchClick(); });
    connect(btnapply, &QPushButton::clicked, this, [this]() { btnapplyClick(); });
    connect(btnclose, &QPushButton::clicked, this, [this]() { close(); });
    connect(spbExport, &QPushButton::clicked, this, [this]() { spbExportClick(); });
    connect(cmbCards, &QComboBox::activated, this, [this]() { cmbCardsChange(); });
    connect(btnsetwifi, &QPushButton::clicked, this, [this]() { btnsetwifiClick(this); });
}
