// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/main/TfrmDev.h"

#include "discovery/DeviceListModel.h"
#include "i18n/Language.h"
#include "platform/Settings.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/QtTranslations.h"
#include "ui/wizard/SetupWizard.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QIcon>
#include <QLabel>
#include <QLayout>
#include <QLocale>
#include <QPushButton>
#include <QSettings>
#include <QShortcut>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStackedLayout>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include <utility>

TfrmDev::TfrmDev(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmDev"));
    buildLayout();
    wireControls();
    wireWizard();
    applyTexts(mainwin::designTexts(), TitleUse::Keep);

    // Find and Apply act on the advanced window: present but off until it
    // is embedded.
    for (const char *name : {"btnprev", "btnNext"}) {
        QWidget *b = control(QLatin1String(name));
        b->setVisible(true);
        b->setEnabled(false);
    }

    // The program's icon, for window lists and the taskbar where no desktop
    // entry gives one. Compiled into this static library: referencing the
    // resource keeps the linker from dropping it.
    Q_INIT_RESOURCE(windowicon);
    setWindowIcon(QIcon(QStringLiteral(":/camscout/camscout.svg")));

    // The language chosen last time; on a first start the desktop's.
    const int saved = settings::Language.isStored() ? settings::Language.get() : -1;
    lang::setCurrentCode(lang::codeForIndex(saved >= 0 && saved < lang::kListSize
                                                ? saved
                                                : lang::firstStartIndex(QLocale::system().uiLanguages())));
    ApplyLan(lang::currentCode());
}

TfrmDev::~TfrmDev() = default;

QWidget *TfrmDev::control(const QString &name) const
{
    if (QWidget *w = m_controls.find(name))
        return w;
    if (m_wizard->panelsBuilt())
        return nullptr;
    // Building the panels changes no state a caller could see other than
    // their controls now existing.
    m_wizard->buildPanels();
    return m_controls.find(name);
}

TfrmDevFinder *TfrmDev::advancedWindow() const
{
    return frmDevFinder;
}

void TfrmDev::wireControls()
{
    connect(control<QPushButton>(QStringLiteral("btnprev")), &QPushButton::clicked, this, &TfrmDev::btnprevClick);
    connect(control<QPushButton>(QStringLiteral("btnNext")), &QPushButton::clicked, this, &TfrmDev::btnNextClick);
    connect(control<QPushButton>(QStringLiteral("btnclose")), &QPushButton::clicked, this, &TfrmDev::btncloseClick);
    connect(control<QPushButton>(QStringLiteral("btnadvance")), &QPushButton::clicked, this,
            &TfrmDev::btnadvanceClick);
    connect(control<QPushButton>(QStringLiteral("btnwizard")), &QPushButton::clicked, this,
            &TfrmDev::btnwizardClick);
    // activated: only a choice by the user, never a selection made in code.
    connect(control<QComboBox>(QStringLiteral("cbblan")), &QComboBox::activated, this, &TfrmDev::cbblanChange);
    connect(control<QCheckBox>(QStringLiteral("chkadvance")), &QCheckBox::clicked, this,
            &TfrmDev::chkadvanceClick);

    // Esc closes the window as the Close button does.
    auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(esc, &QShortcut::activated, control<QPushButton>(QStringLiteral("btnclose")), &QPushButton::click);
}

void TfrmDev::ApplyLan(const QString &code)
{
    // Qt's own dialogs follow the program's language.
    qttexts::use(code);
    const mainwin::Table *table = mainwin::textsFor(code);
    if (!table)
        return;
    applyTexts(*table, TitleUse::Apply);
    m_lanCode = code;
    const int index = lang::indexForCode(code);
    if (index >= 0) {
        auto *cbblan = control<QComboBox>(QStringLiteral("cbblan"));
        const QSignalBlocker quiet(cbblan);
        cbblan->setCurrentIndex(index);
    }
    refreshBands();
}

void TfrmDev::applyTexts(const mainwin::Table &table, TitleUse title)
{
    QString caption;
    for (const TextRow &row : table) {
        if (m_messages.take(row))
            continue;
        const QString text = QString::fromUtf8(row.text);
        if (qstrcmp(row.target, mainwin::kCaptionTarget) == 0) {
            caption = text;
        } else if (qstrcmp(row.target, mainwin::kTitleTarget) == 0) {
            if (title == TitleUse::Apply)
                QGuiApplication::setApplicationDisplayName(text);
        } else if (const int column = mainwin::columnOf(row.target); column >= 0) {
            while (m_lvdataHeaders.size() <= column)
                m_lvdataHeaders.append(QString());
            m_lvdataHeaders[column] = text;
        } else {
            setControlText(row.target, text);
        }
    }
    // The title bar joins the caption and the application title when the
    // caption is set: set it after the title, and anew, so that it never
    // carries the previous language's title.
    if (!caption.isNull()) {
        setWindowTitle(QString());
        setWindowTitle(caption);
    }
    m_wizard->setListHeaders(m_lvdataHeaders);
}

void TfrmDev::setControlText(const char *target, const QString &text)
{
    QWidget *w = m_controls.find(QLatin1String(target));
    if (!w) {
        // A step panel's control: it gets its text when the panels are built.
        if (!m_wizard->panelsBuilt())
            m_pendingTexts.insert(QLatin1String(target), text);
        return;
    }
    if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        button->setText(text);
    } else if (auto *label = qobject_cast<QLabel *>(w)) {
        label->setText(text);
    } else if (QTabWidget *tabs = m_wizard->connectTabs(); tabs && tabs->indexOf(w) >= 0) {
        tabs->setTabText(tabs->indexOf(w), text);
    }
}

void TfrmDev::applyPendingTexts()
{
    const QHash<QString, QString> texts = std::exchange(m_pendingTexts, {});
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        setControlText(it.key().toLatin1().constData(), it.value());
}

void TfrmDev::WriteSetting(const QString &name, int value)
{
    // A setting that cannot be stored is simply not stored.
    QSettings s;
    s.setValue(name, value);
}

void TfrmDev::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the window's own showing, not a restore by the window system.
    if (event->spontaneous())
        return;
    // The mode chosen last time: without the tick the mode choice is shown.
    // "--wizard" embeds the advanced window as usual and opens the wizard
    // over it.
    const bool advanced = settings::Mode.get() != 0;
    control<QCheckBox>(QStringLiteral("chkadvance"))->setChecked(advanced);
    if (advanced || m_startMode == StartMode::Wizard)
        btnadvanceClick();
    else
        btnmodeClick();
    if (m_startMode == StartMode::Wizard)
        btnwizardClick();
}

void TfrmDev::btnadvanceClick()
{
    mode = true;
    showAdvancedWindow();
    enterAdvancedView();
    if (m_advancedLanPending && frmDevFinder)
        frmDevFinder->TransFerLan(lang::currentCode());
    m_advancedLanPending = false;
    settleSize();
}

// Texts just set inside the advanced window change its needs only when the
// posted layout requests climb to this window, a moment after it shows: the
// window would then grow under the user's eyes. Measure the whole chain now.
void TfrmDev::settleSize()
{
    if (!frmDevFinder)
        return;
    for (QLayout *l : frmDevFinder->findChildren<QLayout *>())
        l->invalidate();
    for (QWidget *w = frmDevFinder; w; w = w->parentWidget()) {
        if (QLayout *l = w->layout())
            l->invalidate();
    }
    if (layout())
        layout()->activate();
}

void TfrmDev::showAdvancedWindow()
{
    if (frmDevFinder)
        return;
    QWidget *pnladvance = control(QStringLiteral("pnladvance"));
    frmDevFinder = new TfrmDevFinder(pnladvance);
    pnladvance->layout()->addWidget(frmDevFinder);
    m_client->setCurrentWidget(pnladvance);
    frmDevFinder->show();
    for (const char *name : {"btnprev", "btnNext"}) {
        QWidget *b = control(QLatin1String(name));
        b->setVisible(true);
        b->setEnabled(true);
    }
    // Apply stays greyed out while a camera's answer is awaited.
    QWidget *apply = control(QStringLiteral("btnNext"));
    connect(frmDevFinder, &TfrmDevFinder::applyBusyChanged, apply, [this, apply](bool running) {
        if (m_wizard->step() == 0)
            apply->setEnabled(!running);
    });
}

// On a wizard step the first two buttons of the bottom bar are Back and
// Next; elsewhere they are Find and Apply of the advanced window.
void TfrmDev::btnprevClick()
{
    if (m_wizard->step() > 0) {
        m_wizard->back();
        return;
    }
    if (frmDevFinder)
        frmDevFinder->btnsearchClick();
    ApplyLan(lang::currentCode());
}

void TfrmDev::btnNextClick()
{
    if (m_wizard->step() > 0) {
        m_wizard->next();
        return;
    }
    if (frmDevFinder)
        frmDevFinder->btnapplyClick();
}

void TfrmDev::btncloseClick()
{
    close();
}

void TfrmDev::cbblanChange(int index)
{
    if (index < 0 || index >= lang::kListSize)
        return;
    const QString code = lang::codeForIndex(index);
    lang::setCurrentCode(code);
    WriteSetting(QLatin1String(settings::Language.key()), index);
    ApplyLan(code);
    if (mode && frmDevFinder)
        frmDevFinder->TransFerLan(code);
    // Chosen in the wizard: the advanced window follows when it shows again.
    m_advancedLanPending = !mode && frmDevFinder;
}

void TfrmDev::chkadvanceClick()
{
    const bool ticked = control<QCheckBox>(QStringLiteral("chkadvance"))->isChecked();
    WriteSetting(QLatin1String(settings::Mode.key()), ticked ? 1 : 0);
}

void TfrmDev::closeEvent(QCloseEvent *event)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_wizard->shutdown();
    // The advanced window goes first: it stops its own cycle and releases
    // its searchers and rows when it is closed and destroyed.
    if (TfrmDevFinder *finder = frmDevFinder) {
        frmDevFinder = nullptr;
        finder->close();
        finder->hide();
        // Deferred: the close may have started inside one of its own handlers.
        finder->deleteLater();
    }
    m_wizard->clearList();
    QApplication::restoreOverrideCursor();
    event->accept();
}
