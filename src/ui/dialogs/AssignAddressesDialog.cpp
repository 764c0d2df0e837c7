// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/dialogs/AssignAddressesDialog.h"

#include "commission/Commissioner.h"
#include "commission/Ipv4Range.h"
#include "commission/NeighbourCheck.h"
#include "discovery/ApplyPath.h"
#include "discovery/DiscoverySession.h"
#include "discovery/Families.h"
#include "i18n/ApplyTexts.h"
#include "i18n/CommissionTexts.h"
#include "i18n/Language.h"
#include "platform/Adapters.h"
#include "platform/LocalAddresses.h"
#include "platform/Settings.h"
#include "ui/common/OnvifLogin.h"
#include "ui/common/NamedWidget.h"

#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QVBoxLayout>

using ui::make;
namespace ct = commissiontext;

namespace {

enum Column { ColFamily, ColMac, ColCurrent, ColAssigned, ColStatus, ColumnCount };
// 4 << 20 is 4,194,304 bytes (4 MiB). A plan file is read only up to this many bytes, and anything
// after that is ignored.
constexpr qint64 kPlanFileCap = 4 << 20;

} // namespace

// The session is not owned. m_code takes the language current at construction, and retranslate
// replaces it later.
AssignAddressesDialog::AssignAddressesDialog(DiscoverySession *session, QList<PlanCamera> cameras, QWidget *parent)
    : QDialog(parent), m_session(session), m_cameras(std::move(cameras)), m_code(lang::currentCode())
{
    setObjectName(QStringLiteral("frmAssignAddresses"));
    m_check = new NeighbourCheck(this);
    build();
    fillDefaults();
    // Runs after build because it sets texts on the widgets build created. The table has no rows
    // yet, so its loops over rows do nothing here.
    retranslate(m_code);
    // The chosen cameras, before any plan: where they are now.
    showPlan(PlanMade{});
}

AssignAddressesDialog::~AssignAddressesDialog() = default;

// True only while a run exists and reports that it is still running; a finished run stays in m_run
// so its statuses can still be shown and exported.
bool AssignAddressesDialog::applying() const
{
    return m_run && m_run->running();
}

// Casts the int to ct::Ui, so the caller must pass a value of that enum.
QString AssignAddressesDialog::text(int which) const
{
    return ct::ui(ct::Ui(which), m_code);
}

// Keeps the builder, not its text, so retranslate can make the line again in a new language. An
// empty function clears the line.
void AssignAddressesDialog::setInfo(std::function<QString()> make)
{
    m_info = std::move(make);
    lblInfo->setText(m_info ? m_info() : QString());
}

void AssignAddressesDialog::build()
{
    edtStart = make<QLineEdit>("edtStart", this);
    edtMask = make<QLineEdit>("edtMask", this);
    edtGateway = make<QLineEdit>("edtGateway", this);
    edtDns = make<QLineEdit>("edtDns", this);
    edtNameFormat = make<QLineEdit>("edtNameFormat", this);
    edtUser = make<QLineEdit>("edtUser", this);
    edtPassword = make<QLineEdit>("edtPassword", this);
    edtPassword->setEchoMode(QLineEdit::Password);
    lblNameHint = make<QLabel>("lblNameHint", this);
    auto *form = new QFormLayout;
    QLineEdit *const edits[] = {edtStart, edtMask, edtGateway, edtDns, edtNameFormat, edtUser, edtPassword};
    // Seven is the size of both m_labels and edits. Each label is the buddy of its edit, and the
    // name hint gets its own unlabelled row right after the name format.
    for (int i = 0; i < 7; ++i) {
        m_labels[i] = new QLabel(this);
        m_labels[i]->setBuddy(edits[i]);
        form->addRow(m_labels[i], edits[i]);
        if (edits[i] == edtNameFormat)
            form->addRow(QString(), lblNameHint);
    }

    btnMakePlan = make<QPushButton>("btnMakePlan", this);
    btnImportPlan = make<QPushButton>("btnImportPlan", this);
    btnApply = make<QPushButton>("btnApply", this);
    btnExportReport = make<QPushButton>("btnExportReport", this);
    btnClose = make<QPushButton>("btnClose", this);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnMakePlan, btnImportPlan, btnApply, btnExportReport})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(btnClose);

    lblInfo = make<QLabel>("lblInfo", this);
    lblInfo->setWordWrap(true);
    // Plain text keeps paths, error strings and camera names from being read as rich text.
    lblInfo->setTextFormat(Qt::PlainText);
    tblPlan = make<QTableWidget>("tblPlan", this);
    tblPlan->setColumnCount(ColumnCount);
    // The preview is read-only: a plan changes only through Make plan or Import.
    tblPlan->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblPlan->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblPlan->verticalHeader()->hide();
    tblPlan->horizontalHeader()->setStretchLastSection(true);
    lblSummary = make<QLabel>("lblSummary", this);

    auto *box = new QVBoxLayout(this);
    box->addLayout(form);
    box->addLayout(buttons);
    box->addWidget(lblInfo);
    box->addWidget(tblPlan, 1);
    box->addWidget(lblSummary);
    resize(760, 560);

    connect(btnMakePlan, &QPushButton::clicked, this, &AssignAddressesDialog::makePlan);
    connect(btnApply, &QPushButton::clicked, this, &AssignAddressesDialog::applyPlan);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::reject);
    // A cancelled file dialog returns an empty path, and nothing is imported.
    connect(btnImportPlan, &QPushButton::clicked, this, [this]() {
        const QString path = QFileDialog::getOpenFileName(this, text(ct::ImportPlan), {}, text(ct::CsvFilter));
        if (!path.isEmpty())
            importPlan(path);
    });
    connect(btnExportReport, &QPushButton::clicked, this, [this]() {
        // cameras.csv is only the suggested name; a cancelled dialog writes nothing.
        const QString path = QFileDialog::getSaveFileName(this, text(ct::ExportReport),
                                                          QStringLiteral("cameras.csv"), text(ct::CsvFilter));
        if (!path.isEmpty())
            exportReport(path);
    });
}

void AssignAddressesDialog::fillDefaults()
{
    // The subnet of the adapter facing the cameras is the usual target:
    // start after the computer's own address.
    const QList<AdapterRecord> adapters = readAdapters();
    // Only the first adapter is used. If its address or mask does not parse, or there is no
    // adapter, the fields stay empty except for the fallbacks below.
    if (!adapters.isEmpty()) {
        const AdapterRecord &a = adapters.first();
        const auto ip = ipv4Number(a.ip);
        const auto prefix = maskPrefix(a.mask);
        // Prefixes 0, 31 and 32 are rejected because they leave no range of host addresses to hand
        // out.
        if (ip && prefix && *prefix > 0 && *prefix < 31) {
            const Subnet net = subnetOf(*ip, *prefix);
            edtStart->setText(ipv4Text(qMin(net.network + 10, net.broadcast() - 1)));
            edtMask->setText(a.mask);
            edtGateway->setText(a.gateway);
            edtDns->setText(a.dns1);
        }
    }
    // Without a usable adapter the mask still gets a /24 default, and the start address is left
    // for the user to type.
    if (edtMask->text().isEmpty())
        edtMask->setText(QStringLiteral("255.255.255.0"));
    edtUser->setText(QStringLiteral("admin"));
}

// Every text shown is rebuilt from m_code: labels, buttons, headers, each row's status, the
// skipped lines, the summary and the info line.
void AssignAddressesDialog::retranslate(const QString &languageCode)
{
    m_code = languageCode;
    setWindowTitle(text(ct::Title));
    const ct::Ui labels[] = {ct::Start, ct::Mask, ct::Gateway, ct::Dns, ct::NameFormat, ct::User, ct::Password};
    for (int i = 0; i < 7; ++i)
        m_labels[i]->setText(text(labels[i]));
    lblNameHint->setText(text(ct::NameHint));
    btnMakePlan->setText(text(ct::MakePlan));
    btnImportPlan->setText(text(ct::ImportPlan));
    btnApply->setText(text(ct::Apply));
    btnExportReport->setText(text(ct::ExportReport));
    btnClose->setText(text(ct::Close));
    tblPlan->setHorizontalHeaderLabels({text(ct::ColFamily), text(ct::ColMac), text(ct::ColCurrent),
                                        text(ct::ColAssigned), text(ct::ColStatus)});
    // Column widths are measured again because the header captions change length between
    // languages.
    tblPlan->resizeColumnsToContents();
    // Plan rows take their status from the run's progress in the new language.
    for (int i = 0; i < m_rows.size(); ++i)
        showStatus(i);
    // Skipped lines carry their index into m_skipped in the status cell's UserRole; every other
    // line has an invalid value there and is left alone.
    for (int r = 0; r < tblPlan->rowCount(); ++r) {
        const QVariant skip = tblPlan->item(r, ColStatus)->data(Qt::UserRole);
        if (skip.isValid()) {
            const SkippedAddress &s = m_skipped[skip.toInt()];
            tblPlan->item(r, ColStatus)->setText(ct::status(RowStatus::Skipped, m_code) + QStringLiteral(": ")
                                                 + ct::skipped(s, m_code));
        }
    }
    showSummary();
    if (m_info)
        lblInfo->setText(m_info());
    // The new texts take their room now, not at the next event.
    if (layout())
        layout()->activate();
}

void AssignAddressesDialog::makePlan()
{
    // Refuses to start while an apply runs or a neighbour check is pending, so only one check's
    // callback can replace the plan at a time.
    if (applying() || m_checking)
        return;
    // All five fields are trimmed before they are checked. An invalid request is refused before
    // any check of the network starts.
    PlanRequest request{edtStart->text().trimmed(), edtMask->text().trimmed(), edtGateway->text().trimmed(),
                        edtDns->text().trimmed(), edtNameFormat->text().trimmed()};
    if (const auto problems = checkPlanRequest(request); !problems.isEmpty()) {
        showProblems(problems);
        return;
    }
    // listed holds the IPv4 address of every record in the discovery list that parses; own holds
    // this computer's addresses. The planner avoids both.
    QList<quint32> listed, own;
    const DeviceListModel &model = *m_session->model();
    for (int r = 0; r < model.rowCount(); ++r)
        if (const TDevInfo *info = model.record(r))
            if (const auto ip = ipv4Number(info->szIP))
                listed.append(*ip);
    const QList<LocalAddress> local = systemLocalAddresses();
    for (const LocalAddress &a : local)
        own.append(a.ip);
    // m_checking and the busy state stay set until the callback runs, so the buttons cannot start
    // another plan, import or apply meanwhile.
    m_checking = true;
    setBusy(true);
    setInfo([this]() { return text(ct::Checking); });
    // Only addresses the planner might hand to this many cameras are probed.
    const QList<quint32> toCheck = addressesToCheck(request, int(m_cameras.size()), listed, own);
    // The callback runs later from the event loop. request, listed and own are captured as copies,
    // so edits made to the fields during the wait do not change the plan; m_cameras is read as it
    // is then.
    m_check->check(toCheck, local, NeighbourCheck::kDefaultWaitMs,
                   [this, request, listed, own](const NeighbourFindings &found) {
                       m_checking = false;
                       setBusy(false);
                       // The global makePlan, not this member, builds the rows from the request
                       // and the check's findings.
                       const PlanMade made = ::makePlan(request, m_cameras, listed, own, found);
                       showPlan(made);
                       // A plan with rows that fails its own check is still shown in the table,
                       // but showProblems clears m_rows, so Apply stays disabled.
                       if (const auto problems = checkPlan(made.rows); !made.rows.isEmpty() && !problems.isEmpty())
                           showProblems(problems);
                       // Emitted whether the plan was accepted or refused.
                       emit planShown();
                   });
}

bool AssignAddressesDialog::importPlan(const QString &path)
{
    if (applying() || m_checking)
        return false;
    QFile f(path);
    // The error string is taken when the open fails, so only the frame text around it follows
    // later language switches.
    if (!f.open(QIODevice::ReadOnly)) {
        setInfo([this, path, reason = f.errorString()]() { return text(ct::OpenFailed).arg(path, reason); });
        return false;
    }
    // The file is read as UTF-8, up to the cap.
    const PlanRead read = readPlan(QString::fromUtf8(f.read(kPlanFileCap)));
    // On a bad file the previous preview stays in the table, but showProblems clears m_rows, so it
    // can no longer be applied.
    if (!read.problems.isEmpty()) {
        showProblems(read.problems);
        emit planShown();
        return false;
    }
    // The imported rows name their cameras; they need not be the ones chosen.
    m_cameras.clear();
    // Each row becomes its own camera, so every imported row is placed and no camera is left over
    // as "no address left".
    for (const PlanRow &r : read.rows)
        m_cameras.append({r.family, r.mac, r.currentIp, false, r.endpoint});
    // An imported plan has no skipped, unchecked or unplaced entries, so the info line reports the
    // row count with zero skipped.
    PlanMade made;
    made.rows = read.rows;
    showPlan(made);
    emit planShown();
    return true;
}

bool AssignAddressesDialog::exportReport(const QString &path)
{
    QList<QStringList> cells;
    for (int i = 0; i < m_rows.size(); ++i) {
        // Before any apply, or for a row the run's progress does not cover, a default RowProgress
        // supplies the status word.
        const RowProgress p = m_run && i < m_run->progress().size() ? m_run->progress()[i] : RowProgress{};
        // Only these three outcomes carry a reason, matching the status column.
        const bool told = p.status == RowStatus::Refused || p.status == RowStatus::Failed
            || p.status == RowStatus::NotConfirmed;
        // The reason is always written in English, so a report reads the same whatever the
        // window's language.
        cells.append({statusWord(p.status), told ? applyResultText(p.result, QString::fromLatin1(lang::ENU)) : QString()});
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves any existing file as it was.
    QSaveFile f(path);
    // The run's rows: an ONVIF camera's MAC once it was read.
    const QList<PlanRow> &rows = m_run ? m_run->rows() : m_rows;
    // The steps short-circuit in order (open, write, commit), and errorString reports the first
    // one that failed.
    if (!f.open(QIODevice::WriteOnly) || f.write(planCsv(rows, reportColumns(), cells).toUtf8()) < 0 || !f.commit()) {
        setInfo([this, path, reason = f.errorString()]() { return text(ct::SaveFailed).arg(path, reason); });
        return false;
    }
    return true;
}

void AssignAddressesDialog::applyPlan()
{
    // Needs a plan that has not been refused. Nothing is sent while a check or an earlier apply is
    // still going.
    if (applying() || m_checking || m_rows.isEmpty())
        return;
    if (const auto problems = checkPlan(m_rows); !problems.isEmpty()) {
        showProblems(problems);
        return;
    }
    // The typed user and password are used as typed, without trimming.
    const Credentials typed{edtUser->text(), edtPassword->text()};
    const bool passwordGiven = !typed.password.isEmpty();
    // When the password field is empty, a family whose login rule asks for it gets the default
    // password from settings, read again on each call.
    const auto typedLoginFor = [typed, passwordGiven](qint32 family) {
        Credentials c = typed;
        if (!passwordGiven && loginRuleFor(family).prefillDefaultPassword)
            c.password = settings::FamilyDefaultPassword.get();
        return c;
    };
    // Decides whether the separate ONVIF login must be asked before the run starts.
    const bool anyOnvif = std::any_of(m_rows.begin(), m_rows.end(),
                                      [](const PlanRow &r) { return r.family == FamilyOnvif; });
    // Every row against its camera first: one refusal stops them all. An
    // ONVIF row is checked against what discovery tells; its settings are
    // read before its set.
    QStringList refusals;
    // Every row is checked before any camera is touched, so a single refusal leaves all cameras as
    // they were.
    for (const PlanRow &row : m_rows) {
        const TDevInfo *current = findPlannedCamera(*m_session->model(), row);
        if (!current)
            continue; // reported as not found by the run
        // Compares the camera's current record with the record the plan would give it.
        auto refused = checkChange(*current, plannedRecord(*current, row));
        // ONVIF rows skip the typed-login check here; their login is asked and checked as a whole
        // below.
        if (!refused && row.family != FamilyOnvif)
            refused = checkLogin(row.family, typedLoginFor(row.family));
        if (refused)
            refusals << familyName(row.family) + u' ' + cameraOfRow(row) + QStringLiteral(": ")
                    + applyResultText(*refused, m_code);
    }
    // Every refusal is listed on its own line, each naming the family and the camera.
    if (!refusals.isEmpty()) {
        setInfo([this, refusals]() { return text(ct::PlanRefused) + u'\n' + refusals.join(u'\n'); });
        return;
    }
    // ONVIF cameras have a login of their own, asked once for all of them
    // as the window's Apply asks it; cancelled, nothing is sent.
    Credentials onvifLogin;
    if (anyOnvif) {
        // A cancelled prompt returns before the busy state is set, so the dialog stays as it was.
        const std::optional<Credentials> asked = askOnvifLogin(this);
        if (!asked)
            return;
        if (const auto refused = checkLogin(FamilyOnvif, *asked)) {
            setInfo([this, r = *refused]() {
                return text(ct::PlanRefused) + u'\n' + familyName(FamilyOnvif) + QStringLiteral(": ")
                    + applyResultText(r, m_code);
            });
            return;
        }
        onvifLogin = *asked;
    }
    // Copies of both logins go into the options; the run asks for a family's login through this
    // function.
    const auto loginFor = [typedLoginFor, onvifLogin](qint32 family) {
        return family == FamilyOnvif ? onvifLogin : typedLoginFor(family);
    };
    CommissionOptions options;
    options.login = loginFor;
    // Replacing m_run destroys the previous finished run together with its connections.
    m_run = std::make_unique<Commissioner>(m_session, m_rows, options);
    // rowChanged carries a plan-row index, which showStatus maps to its table line.
    connect(m_run.get(), &Commissioner::rowChanged, this, &AssignAddressesDialog::showStatus);
    // When the run ends, the buttons come back, the "Applying" line is cleared and the final count
    // is shown.
    connect(m_run.get(), &Commissioner::finished, this, [this]() {
        setBusy(false);
        setInfo({});
        showSummary();
        emit applyFinished();
    });
    setBusy(true);
    setInfo([this]() { return text(ct::Applying); });
    m_run->start();
    // Shows each row's first status as soon as the run has started, without waiting for its first
    // change.
    for (int i = 0; i < m_rows.size(); ++i)
        showStatus(i);
}

void AssignAddressesDialog::setBusy(bool busy)
{
    for (QPushButton *b : {btnMakePlan, btnImportPlan, btnApply})
        b->setEnabled(!busy);
    // Apply needs plan rows, so this overrides the loop's value for it.
    btnApply->setEnabled(!busy && !m_rows.isEmpty());
}

// Rebuilds the whole table from the plan. Any previous run is dropped, so its statuses and summary
// disappear.
void AssignAddressesDialog::showPlan(const PlanMade &made)
{
    m_rows = made.rows;
    m_skipped = made.skipped;
    m_run.reset();
    // Cameras and skipped addresses in address order; a camera without a
    // plan row (before any plan, or with no address left) shows where it is.
    struct Line {
        quint32 order;
        int planRow;  // -1: not a planned camera
        int camera;   // -1: not a camera
        int skipped;  // -1: not a skipped address
    };
    QList<Line> lines;
    // A chosen camera that matches a plan row on family, MAC and endpoint is marked placed and is
    // not listed again as a camera.
    QList<bool> placed(m_cameras.size(), false);
    for (int i = 0; i < m_rows.size(); ++i) {
        // Lines are ordered by their assigned address; one that does not parse sorts as 0, at the
        // top.
        lines.append({ipv4Number(m_rows[i].ip).value_or(0), i, -1, -1});
        for (int c = 0; c < m_cameras.size(); ++c)
            if (!placed[c] && m_cameras[c].family == m_rows[i].family && m_cameras[c].mac == m_rows[i].mac
                && m_cameras[c].endpoint == m_rows[i].endpoint)
                placed[c] = true;
    }
    for (int s = 0; s < m_skipped.size(); ++s)
        lines.append({ipv4Number(m_skipped[s].ip).value_or(0), -1, -1, s});
    // The sort is stable, so lines with equal addresses keep their insertion order: plan rows
    // first, in plan order. For example, rows .10, .11 and .13 with .12 skipped show as .10, .11,
    // .12, .13.
    std::stable_sort(lines.begin(), lines.end(), [](const Line &a, const Line &b) { return a.order < b.order; });
    // Cameras left without a row go after the sorted lines, in their chosen order.
    for (int c = 0; c < m_cameras.size(); ++c)
        if (!placed[c])
            lines.append({0, -1, c, -1});

    tblPlan->setRowCount(int(lines.size()));
    // Every entry starts at -1 and is filled in as lines are placed, so showStatus can find a plan
    // row's line after sorting.
    m_tableRowOf = QList<int>(m_rows.size(), -1);
    for (int r = 0; r < lines.size(); ++r) {
        const Line &l = lines[r];
        QStringList cells(ColumnCount);
        QVariant skipIndex;
        if (l.planRow >= 0) {
            const PlanRow &p = m_rows[l.planRow];
            cells = {familyName(p.family), p.mac, p.currentIp, p.ip, {}};
            m_tableRowOf[l.planRow] = r;
        } else if (l.camera >= 0) {
            const PlanCamera &c = m_cameras[l.camera];
            // "No address left" appears only once a plan was made; the empty PlanMade from the
            // constructor leaves the status blank.
            const bool planned = !made.rows.isEmpty() || !made.unplaced.isEmpty();
            cells = {familyName(c.family), c.mac, c.ip, {}, planned ? text(ct::NoAddressLeft) : QString()};
        } else {
            const SkippedAddress &s = m_skipped[l.skipped];
            cells = {{}, {}, {}, s.ip, ct::status(RowStatus::Skipped, m_code) + QStringLiteral(": ") + ct::skipped(s, m_code)};
            skipIndex = l.skipped;
        }
        for (int c = 0; c < ColumnCount; ++c) {
            auto *item = new QTableWidgetItem(cells[c]);
            // The status cell's UserRole holds the skipped index for skipped lines and an invalid
            // value otherwise; retranslate relies on this.
            if (c == ColStatus)
                item->setData(Qt::UserRole, skipIndex);
            // Skipped addresses are drawn in the palette's disabled text colour.
            if (l.skipped >= 0)
                item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
            tblPlan->setItem(r, c, item);
        }
    }
    for (int i = 0; i < m_rows.size(); ++i)
        showStatus(i);
    tblPlan->resizeColumnsToContents();
    // The counts are captured by value, so the info line can be rebuilt later in another language.
    const qsizetype planned = made.rows.size(), skipped = made.skipped.size(), unchecked = made.unchecked.size();
    setInfo([this, planned, skipped, unchecked]() {
        QString info;
        if (planned > 0)
            info = text(ct::PlanReady).arg(planned).arg(skipped);
        // For example, 3 planned, 1 skipped and 2 unchecked give the PlanReady text with 3 and 1,
        // a newline, and the NotChecked text with 2.
        if (unchecked > 0)
            info += (info.isEmpty() ? QString() : QStringLiteral("\n")) + text(ct::NotChecked).arg(unchecked);
        return info;
    });
    // Also ends the busy state a neighbour check had set.
    setBusy(false);
    showSummary();
}

// The info line shows the refusal heading with one problem per line, rebuilt on each language
// switch.
void AssignAddressesDialog::showProblems(const QList<PlanProblem> &problems)
{
    setInfo([this, problems]() {
        QStringList lines{text(ct::PlanRefused)};
        for (const PlanProblem &p : problems)
            lines << ct::problem(p, m_code);
        return lines.join(u'\n');
    });
    // A refused plan is never applied.
    m_rows.clear();
    // Runs after the clear, so Apply ends disabled.
    setBusy(false);
}

void AssignAddressesDialog::showStatus(int planRow)
{
    // -1 means the plan row has no table line, and nothing is shown.
    const int r = m_tableRowOf.value(planRow, -1);
    if (r < 0)
        return;
    QString status;
    // Without a run, or for a row its progress does not cover, the status cell is cleared.
    if (m_run && planRow < m_run->progress().size()) {
        const RowProgress &p = m_run->progress()[planRow];
        status = ct::status(p.status, m_code);
        // An ONVIF camera's MAC is known once its settings were read.
        if (const QString mac = m_run->rows().value(planRow).mac; !mac.isEmpty())
            tblPlan->item(r, ColMac)->setText(mac);
        // The reason is added only to Refused, Failed and NotConfirmed, the same three the report
        // explains.
        if (p.status == RowStatus::Refused || p.status == RowStatus::Failed || p.status == RowStatus::NotConfirmed)
            status += QStringLiteral(": ") + applyResultText(p.result, m_code);
    }
    tblPlan->item(r, ColStatus)->setText(status);
    showSummary();
}

void AssignAddressesDialog::showSummary()
{
    // Counts again on every status change; with 5 plan rows of which 3 are verified, the summary
    // gets 3 and 5.
    int verified = 0;
    if (m_run)
        for (const RowProgress &p : m_run->progress())
            verified += p.status == RowStatus::Verified ? 1 : 0;
    // Without a run the summary is blank, so it appears only once an apply has begun.
    lblSummary->setText(m_run ? text(ct::Summary).arg(verified).arg(m_rows.size()) : QString());
}
