// The Tools page's frame: finding the controls of the other pages it
// drives, the texts, what the selected row allows, and the busy state.
#include "ui/advanced/CameraToolsPage.h"

#include "camera/BurnInTest.h"
#include "ddns/DdnsClient.h"
#include "discovery/Families.h"
#include "i18n/CameraGoneTexts.h"
#include "i18n/Language.h"
#include "i18n/ReasonTexts.h"
#include "i18n/ToolsTexts.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/CameraWait.h"
#include "ui/common/ControlsByName.h"
#include "ui/common/UserDialogs.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkAccessManager>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeView>

// The network manager is shared with the DDNS client, and the page's camera extras are shared with
// the burn-in test. The test calls selectedCamera() on each use, so it follows whichever row is
// selected at that moment.
CameraToolsPage::CameraToolsPage(TfrmDevFinder *finder)
    : QWidget(nullptr), m_finder(finder), m_nam(new QNetworkAccessManager(this)),
      m_extras(new CameraExtras(this)), m_ddns(new DdnsClient(m_nam, this)),
      m_burnIn(new BurnInTest(m_extras, [this]() { return selectedCamera(); }, this))
{
    setObjectName(QStringLiteral("ToolsTabSheet"));
    // Controls of the other pages are found by object name under the finder. A name that is not
    // found leaves its pointer null, which is why selectionChanged() and endBusy() test
    // GetParamBtn, SetUiDBtn, btncheckout and edtnetout before using them.
    GetParamBtn = finder->findChild<QPushButton *>(QStringLiteral("GetParamBtn"));
    SetUiDBtn = finder->findChild<QPushButton *>(QStringLiteral("SetUiDBtn"));
    btncheckout = finder->findChild<QPushButton *>(QStringLiteral("btncheckout"));
    UIDEdit = finder->findChild<QLineEdit *>(QStringLiteral("UIDEdit"));
    edVersion = finder->findChild<QLineEdit *>(QStringLiteral("edVersion"));
    edwifi = finder->findChild<QLineEdit *>(QStringLiteral("edwifi"));
    edtnetout = finder->findChild<QLineEdit *>(QStringLiteral("edtnetout"));
    LbUIDLen = finder->findChild<QLabel *>(QStringLiteral("LbUIDLen"));

    // The strip must exist before retranslate() runs, because retranslate() passes it the language
    // code first.
    m_wait = new CameraWait(this);
    buildLayout();
    wireControls();
    // The count of the UID's characters belongs to the UID shown: another
    // camera's UID (or none) never keeps the last one's count.
    if (UIDEdit && LbUIDLen) {
        connect(UIDEdit, &QLineEdit::textChanged, LbUIDLen, [this](const QString &uid) {
            LbUIDLen->setText(QString::number(uid.size()));
            LbUIDLen->setVisible(!uid.isEmpty());
        });
    }
    // The step's direction is kept as an int index into the direction texts, which showPtzState()
    // reads. A step that was not Done has its reason appended in parentheses to the label that
    // showPtzState() just wrote.
    connect(m_burnIn, &BurnInTest::stepSent, this, [this](PtzDirection d, const ExtrasResult &r) {
        m_lastDirection = int(d);
        showPtzState();
        if (r.outcome != ExtrasOutcome::Done)
            lblPtzLast->setText(lblPtzLast->text() + QStringLiteral(" (") + why(r.reason, r.detail) + u')');
    });
    // Queued: the window's own selection handler enables every control of
    // its pages first; this page then narrows that down.
    connect(finder->listView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &CameraToolsPage::selectionChanged, Qt::QueuedConnection);
    // Without a camera the whole page rests, as the other pages do, at once;
    // only a running burn-in test keeps its button.
    connect(finder->listView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this]() { setEnabled(m_finder->selectedRecord() || m_burnIn->isRunning()); });
    // The texts come first; then the enabled state is set for the row selected when the page is
    // built.
    retranslate(lang::currentCode());
    selectionChanged();
}

CameraToolsPage::~CameraToolsPage()
{
    // Actions still waiting end with the page; their cursors go with them.
    while (m_busy > 0) {
        --m_busy;
        QApplication::restoreOverrideCursor();
    }
}

const ToolsTexts &CameraToolsPage::texts() const
{
    // The texts follow m_code, which only retranslate() sets. The constructor calls retranslate()
    // before anything reads the texts.
    return toolsTextsFor(m_code);
}

void CameraToolsPage::retranslate(const QString &code)
{
    m_code = code;
    m_wait->retranslate(code);
    const ToolsTexts &t = texts();
    const QHash<QString, QWidget *> byName = controlsByName(this);
    for (const auto &[name, text] : t.controls) {
        // The entry "ToolsTabSheet" names the page itself; every other name is looked up among the
        // page's controls. Only buttons, labels and group boxes take a text, and other widgets or
        // unknown names are skipped.
        if (QWidget *w = qstrcmp(name, "ToolsTabSheet") == 0 ? this : byName.value(QLatin1String(name))) {
            if (auto *b = qobject_cast<QPushButton *>(w))
                b->setText(text);
            else if (auto *l = qobject_cast<QLabel *>(w))
                l->setText(text);
            else if (auto *g = qobject_cast<QGroupBox *>(w))
                g->setTitle(text);
        }
    }
    // A QTabWidget keeps its pages inside an internal stacked widget, so the tab widget is the
    // grandparent. If the page sits in no tab widget, no tab text is set.
    if (auto *tabs = qobject_cast<QTabWidget *>(parentWidget() ? parentWidget()->parentWidget() : nullptr)) {
        const int index = tabs->indexOf(this);
        if (index >= 0)
            tabs->setTabText(index, t.control("ToolsTabSheet"));
    }
    // Clearing a combo box loses its selection, so the index is saved first and restored after the
    // new texts are added.
    const int red = RedCBox->currentIndex();
    RedCBox->clear();
    RedCBox->addItems(t.infraredModes);
    RedCBox->setCurrentIndex(red); // no entry selected at start
    // qMax turns a fresh box's -1 into 0, so a play choice is always selected; for example, on
    // first fill the first choice is selected.
    const int play = qMax(0, PlayCombox->currentIndex());
    PlayCombox->clear();
    PlayCombox->addItems(t.playChoices);
    PlayCombox->setCurrentIndex(play);
    showPtzState();
    // The last upgrade's outcome stays readable in the new language.
    if (m_lastUpgrade && !upgradeRunning())
        lblUpgradeState->setText(upgradeResultText(*m_lastUpgrade));
    // The tooltips set there also take the new language.
    selectionChanged();
}

std::optional<TDevInfo> CameraToolsPage::selectedCamera() const
{
    const PTDevInfo record = m_finder->selectedRecord();
    if (!record)
        return std::nullopt;
    return *record;
}

void CameraToolsPage::selectionChanged()
{
    const PTDevInfo record = m_finder->selectedRecord();
    // With no row selected, family is 0. Every tooltip below needs a record, so all of them stay
    // empty.
    const qint32 family = record ? record->nDevType : 0;
    const QString onlyVornir = texts().onlyVornir;
    // Without a row the page is disabled unless the burn-in test runs, so that its Stop button
    // stays reachable.
    setEnabled(record || m_burnIn->isRunning());
    const bool vornir = extrasTakesModel(family);
    // One action waits at a time; a button whose action still waits stays
    // disabled whatever is selected.
    const bool waiting = m_wait->isWaiting();
    // A button is enabled only when its own condition holds, nothing waits on the strip, and its
    // "busy" property, set by startBusy() and cleared by endBusy(), is false.
    const auto enable = [waiting](QPushButton *b, bool on) {
        b->setEnabled(on && !waiting && !b->property("busy").toBool());
    };
    for (QPushButton *b : {GetModelBtn, SetModelBtn, InfraRedBtn}) {
        enable(b, vornir);
        b->setToolTip(record && !vornir ? onlyVornir : QString());
    }
    // These inputs are not buttons, so they follow only the family and not the waiting state.
    for (QWidget *w : {static_cast<QWidget *>(ModelEdt), static_cast<QWidget *>(RedCBox)})
        w->setEnabled(vornir);
    for (QPushButton *b : {Playbtn, PlayListBtn})
        enable(b, record != nullptr);
    enable(btnUpgrade, record != nullptr && !upgradeRunning());
    // ptzBtn skips enable(): a running test must stay stoppable even while another action waits.
    ptzBtn->setEnabled(record != nullptr || m_burnIn->isRunning());
    if (SetUiDBtn) {
        enable(SetUiDBtn, record && extrasTakesSetUid(family));
        SetUiDBtn->setToolTip(record && !extrasTakesSetUid(family) ? onlyVornir : QString());
    }
    if (btncheckout)
        enable(btncheckout, record && edtnetout && !edtnetout->text().isEmpty());
    if (GetParamBtn) {
        // Parameters are readable when the family takes either kind of information request, or is
        // ONVIF. Otherwise the tooltip names the family.
        const bool readable = extrasTakesInformation(family, true) || extrasTakesInformation(family, false) ||
                              family == FamilyOnvif;
        enable(GetParamBtn, record && readable);
        GetParamBtn->setToolTip(record && !readable ? texts().notSupported.arg(familyName(family)) : QString());
    }
}

std::optional<Credentials> CameraToolsPage::askLogin(const QString &password)
{
    const std::optional<LoginAnswer> answer =
        UserDialogs::current().askLogin(this, LoginPromptKind::AuthInput, QStringLiteral("admin"), password);
    if (!answer)
        return std::nullopt;
    // Both values are trimmed, so blanks typed around the user name or password are never sent.
    return Credentials{answer->user.trimmed(), answer->password.trimmed()};
}

QObject *CameraToolsPage::waitFor(QPushButton *button, const TDevInfo &camera, std::function<void()> ended)
{
    // Passing -1 gives the same limit as startBusy()'s default argument.
    return startBusy(button, -1, camera, std::move(ended));
}

QObject *CameraToolsPage::startBusy(QPushButton *button, int limitMs, std::optional<TDevInfo> camera,
                                    std::function<void()> ended)
{
    // Each call raises m_busy by one and pushes one busy cursor; endBusy() takes back exactly one
    // of each.
    ++m_busy;
    QApplication::setOverrideCursor(Qt::BusyCursor);
    if (button) {
        button->setProperty("busy", true);
        button->setEnabled(false);
    }
    QPointer<CameraToolsPage> self(this);
    // The camera is captured now, so the warning names the camera the action began on even if the
    // selection moves later.
    if (!camera)
        camera = selectedCamera();
    // The callback runs when the wait ends by Cancel or the limit. The QPointer makes it do
    // nothing once the page is gone; otherwise it clears the busy state, runs the action's
    // clean-up, then warns with the strip's end text.
    QObject *context = m_wait->start([self, button, camera, ended = std::move(ended)](CameraWait::End how) {
        if (!self)
            return;
        // Cancelled or silent: the action's own answer will never come.
        self->endBusy(button);
        if (ended)
            ended();
        const QString text = CameraWait::endText(how, self->m_wait->limitMs(), self->m_code);
        if (camera)
            self->warnAbout(*camera, text);
        else
            self->warn(text);
    }, limitMs);
    // Runs last so that the new wait disables the other buttons.
    selectionChanged();
    return context;
}

CameraExtras *CameraToolsPage::beginWait(QPushButton *button)
{
    // The extras are parented to the wait's context, so they live no longer than that context.
    return new CameraExtras(startBusy(button));
}

void CameraToolsPage::endBusy(QPushButton *button)
{
    m_wait->finish();
    // The guard keeps m_busy and the cursor stack in step when endBusy() runs with nothing
    // pending.
    if (m_busy > 0) {
        --m_busy;
        QApplication::restoreOverrideCursor();
    }
    if (button) {
        button->setProperty("busy", false);
        // The buttons the other pages manage follow the selected row again.
        if (button == btncheckout)
            button->setEnabled(edtnetout && !edtnetout->text().isEmpty() && m_finder->selectedRecord());
        else
            button->setEnabled(true);
    }
    selectionChanged();
}

void CameraToolsPage::say(const QString &text, const QString &caption, bool warning)
{
    // The camera line goes first, followed by a blank line, only while m_outcomeCamera is set.
    const QString shown = m_outcomeCamera
                              ? cameraLine(m_outcomeCamera->szName, m_outcomeCamera->szIP) + QStringLiteral("\n\n") + text
                              : text;
    UserDialogs::current().showMsg(this, shown, caption, warning ? QMessageBox::Warning : QMessageBox::Information);
}

void CameraToolsPage::tell(const QString &text, const QString &caption)
{
    say(text, caption, false);
}

void CameraToolsPage::warn(const QString &text, const QString &caption)
{
    say(text, caption, true);
}

void CameraToolsPage::tellAbout(const TDevInfo &camera, const QString &text, const QString &caption)
{
    // The camera is set for this one message and then reset, so a later tell() or warn() does not
    // name it.
    m_outcomeCamera = camera;
    say(text, caption, false);
    m_outcomeCamera.reset();
}

void CameraToolsPage::warnAbout(const TDevInfo &camera, const QString &text, const QString &caption)
{
    m_outcomeCamera = camera;
    say(text, caption, true);
    m_outcomeCamera.reset();
}

QString CameraToolsPage::why(Reason reason, const QString &detail) const
{
    // The camera's own answer is quoted after trimming; for example, the detail " busy " is shown
    // as "busy". Any other reason uses its phrase in the page's language, or the raw detail when
    // no phrase exists.
    if (reason == Reason::CameraAnswered)
        return u'"' + detail.trimmed() + u'"';
    const QString phrase = reasonText(reason, m_code);
    return phrase.isEmpty() ? detail : phrase;
}

void CameraToolsPage::reportFailure(const TDevInfo &camera, const ExtrasResult &result)
{
    const ToolsTexts &t = texts();
    // Done reports nothing. Every failure warns under the camera's name, and NotSupported names
    // the family instead of a reason.
    switch (result.outcome) {
    case ExtrasOutcome::Done:
        return;
    case ExtrasOutcome::Refused:
        warnAbout(camera, t.refused.arg(why(result.reason, result.detail)));
        return;
    case ExtrasOutcome::NoAnswer:
        warnAbout(camera, t.noAnswer.arg(why(result.reason, result.detail)));
        return;
    case ExtrasOutcome::Failed:
        warnAbout(camera, t.noConnection.arg(why(result.reason, result.detail)));
        return;
    case ExtrasOutcome::NotSupported:
        warnAbout(camera, t.notSupported.arg(familyName(camera.nDevType)));
        return;
    }
}

std::function<void(const ExtrasResult &)> CameraToolsPage::whenDone(QPushButton *button, const TDevInfo &camera,
                                                                     std::function<void(const ExtrasResult &)> onDone)
{
    // The handler ends the busy state first, then either reports the failure or runs onDone.
    // During onDone, m_outcomeCamera is set so its tell() calls name the camera; self is checked
    // again afterwards because onDone may destroy the page.
    return [self = QPointer<CameraToolsPage>(this), button, camera, onDone = std::move(onDone)](const ExtrasResult &r) {
        if (!self)
            return;
        self->endBusy(button);
        if (r.outcome != ExtrasOutcome::Done) {
            self->reportFailure(camera, r);
        } else if (onDone) {
            self->m_outcomeCamera = camera;
            onDone(r);
            if (self)
                self->m_outcomeCamera.reset();
        }
    };
}

void CameraToolsPage::showPtzState()
{
    const ToolsTexts &t = texts();
    ptzBtn->setText(m_burnIn->isRunning() ? t.ptzStop : t.ptzStart);
    // The label stays empty until the first step, since m_lastDirection starts at -1.
    lblPtzLast->setText(m_lastDirection >= 0 ? t.lastDirection.arg(t.directions.value(m_lastDirection)) : QString());
}

bool CameraToolsPage::upgradeRunning() const
{
    // m_upload is a QPointer, so an upload object that has been deleted reads as not running.
    return m_upload && m_upload->isRunning();
}
