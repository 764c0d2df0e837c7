// The main window's frame: top band, client panels and bottom bar, and the
// mode-choice panel.
#include "i18n/Language.h"
#include "ui/common/LanguageList.h"
#include "ui/main/ControlFactory.h"
#include "ui/main/TfrmDev.h"
#include "ui/wizard/SetupWizard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace {

// Starting size of the window's client area and of the two bands.
constexpr int kClientWidth = 713;
constexpr int kClientHeight = 501;
constexpr int kTopBandHeight = 41;
constexpr int kBottomBandHeight = 71;
constexpr QSize kModeButtonSize{176, 73};

QFrame *band(QFrame *frame)
{
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Raised);
    return frame;
}

} // namespace

void TfrmDev::buildLayout()
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowCloseButtonHint);

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    root->addWidget(buildTopBand());

    // Every client panel fills the same area; one shows at a time.
    auto *client = new QWidget;
    client->setObjectName(QStringLiteral("clientArea"));
    m_client = new QStackedLayout(client);
    auto *pnladvance = m_controls.add<QWidget>("pnladvance");
    auto *advanceLayout = new QVBoxLayout(pnladvance);
    advanceLayout->setContentsMargins(0, 0, 0, 0);
    m_client->addWidget(pnladvance);
    // The mode choice joins the client area when it is first shown
    // (showModePanel): a stacked area measures every page it holds, shown
    // or not, and most starts open the advanced window instead.
    QWidget *panel5 = buildModePanel();
    panel5->setParent(client);
    panel5->hide();
    // The wizard's step panels join the client area on their first use;
    // none of them is ever the first thing shown, and none is larger than
    // the window's starting size.
    m_wizard = new SetupWizard(this, m_client, m_controls, m_messages);
    root->addWidget(client, 1);

    root->addWidget(buildBottomBar());

    resize(QSize(kClientWidth, kClientHeight).expandedTo(minimumSizeHint()));
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

QWidget *TfrmDev::buildTopBand()
{
    auto *panel3 = band(m_controls.add<QFrame>("Panel3"));
    // The band keeps its height whatever the panel below it asks for.
    panel3->setFixedHeight(kTopBandHeight);
    auto *layout = new QHBoxLayout(panel3);
    auto *label1 = m_controls.add<QLabel>("Label1");
    controlstyle::plain(label1);
    QFont big = label1->font();
    big.setPointSize(12);
    big.setBold(true);
    label1->setFont(big);
    label1->hide();
    layout->addWidget(label1);
    layout->addStretch();
    // The way to the mode choice (and so to the wizard) from anywhere; it
    // keeps the band from being an empty strip.
    auto *btnmode = m_controls.add<QPushButton>("btnmode");
    btnmode->setAutoDefault(false);
    layout->addWidget(btnmode);
    return panel3;
}

QWidget *TfrmDev::buildBottomBar()
{
    auto *panel2 = band(m_controls.add<QFrame>("Panel2"));
    panel2->setMinimumHeight(kBottomBandHeight);
    auto *layout = new QHBoxLayout(panel2);
    layout->setContentsMargins(16, 8, 16, 8);

    auto *label2 = m_controls.add<QLabel>("Label2");
    controlstyle::plain(label2);
    auto *cbblan = m_controls.add<LanguageList>("cbblan");
    for (int i = 0; i < lang::kListSize; ++i)
        cbblan->addItem(lang::entryText(i));
    label2->setBuddy(cbblan);

    // Clears the computer's address caches; kept hidden.
    auto *clsBtn = m_controls.add<QPushButton>("ClsBtn", QStringLiteral("清除ARP"));
    clsBtn->hide();

    auto *btnprev = m_controls.add<QPushButton>("btnprev");
    auto *btnNext = m_controls.add<QPushButton>("btnNext");
    auto *btnclose = m_controls.add<QPushButton>("btnclose");
    for (QPushButton *b : {btnprev, btnNext, btnclose}) {
        b->setMinimumWidth(88);
        b->setAutoDefault(false);
    }

    layout->addWidget(label2);
    layout->addWidget(cbblan);
    layout->addWidget(clsBtn);
    layout->addStretch(1);
    layout->addWidget(btnprev);
    layout->addWidget(btnNext);
    layout->addWidget(btnclose);
    return panel2;
}

QWidget *TfrmDev::buildModePanel()
{
    auto *panel5 = m_controls.add<QFrame>("Panel5");
    auto *grid = new QGridLayout(panel5);
    grid->setContentsMargins(24, 24, 16, 16);
    grid->setHorizontalSpacing(16);
    grid->setVerticalSpacing(16);

    auto modeRow = [&](int row, const char *button, const char *first, const char *second) {
        auto *b = m_controls.add<QPushButton>(button);
        b->setMinimumSize(kModeButtonSize);
        b->setAutoDefault(false);
        // The descriptions wrap to the room there is: the window keeps its
        // width whichever panel shows.
        auto *lines = new QVBoxLayout;
        lines->setSpacing(4);
        for (const char *name : {first, second}) {
            auto *label = m_controls.add<QLabel>(name);
            controlstyle::wrapping(label);
            lines->addWidget(label);
        }
        lines->addStretch();
        grid->addWidget(b, row, 0, Qt::AlignTop);
        grid->addLayout(lines, row, 1);
    };
    modeRow(0, "btnwizard", "Label4", "Label5");
    modeRow(1, "btnadvance", "Label6", "Label7");

    auto *label3 = m_controls.add<QLabel>("Label3");
    controlstyle::wrapping(label3);
    grid->addWidget(label3, 2, 0, 1, 2);

    auto *chkadvance = m_controls.add<QCheckBox>("chkadvance");
    chkadvance->setChecked(true);
    grid->addWidget(chkadvance, 3, 0, 1, 2);

    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);
    return panel5;
}
