/*
 * Shows the doctor's report for a discovery session in a read-only, fixed-width text view with an
 * OK button. The constructor starts a DoctorRun on the session at once. Until its finished signal
 * arrives, the view shows the checking text. The report is then kept, shown and announced through
 * reportShown, and retranslate rewords whichever of the two is on screen.
 */
#include "ui/advanced/DoctorDialog.h"

#include "discovery/doctor/DoctorRun.h"
#include "i18n/DoctorTexts.h"
#include "i18n/HintTexts.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DoctorDialog::DoctorDialog(const DiscoverySession *session, const QString &language, QWidget *parent)
    : QDialog(parent), m_language(language)
{
    setObjectName(QStringLiteral("frmDoctor"));
    // Closing through OK deletes the dialog, and with it the DoctorRun, which has the dialog as
    // its parent.
    setAttribute(Qt::WA_DeleteOnClose);

    mmoDoctor = new QPlainTextEdit(this);
    mmoDoctor->setObjectName(QStringLiteral("mmoDoctor"));
    mmoDoctor->setReadOnly(true);
    mmoDoctor->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmoDoctor->setLineWrapMode(QPlainTextEdit::WidgetWidth);

    btnDoctorClose = new QPushButton(QStringLiteral("OK"), this);
    btnDoctorClose->setObjectName(QStringLiteral("btnDoctorClose"));
    connect(btnDoctorClose, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnDoctorClose);
    auto *box = new QVBoxLayout(this);
    box->addWidget(mmoDoctor, 1);
    box->addLayout(buttons);
    resize(760, 520);
    // Called before the run starts, so the title and the checking text are already in place.
    retranslate(language);

    auto *run = new DoctorRun(this);
    connect(run, &DoctorRun::finished, this, [this](const DoctorReport &report) { showReport(report); });
    run->start(session);
}

void DoctorDialog::retranslate(const QString &language)
{
    m_language = language;
    setWindowTitle(hintTextsFor(language).whyNotListed);
    showText();
}

void DoctorDialog::showReport(const DoctorReport &report)
{
    m_report = report;
    showText();
    emit reportShown();
}

void DoctorDialog::showText()
{
    // With no report yet, the view shows the checking text in the current language.
    mmoDoctor->setPlainText(m_report ? doctorReportText(*m_report, m_language) : hintTextsFor(m_language).checking);
}
