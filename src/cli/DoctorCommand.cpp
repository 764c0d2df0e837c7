// camscout-cli doctor: why cameras may be missing. Listens like scan for the
// wait, then checks the discovery ports, the interfaces the broadcast uses
// and the host firewall, and prints what it found.
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "discovery/doctor/DoctorRun.h"
#include "i18n/DoctorTexts.h"
#include "i18n/Language.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QTextStream>

void declareDoctor(QCommandLineParser &parser)
{
    // Replaces the description prepare made from the summary, since declare runs after it.
    parser.setApplicationDescription(QStringLiteral(
        "Tell why cameras may be missing: discovery ports that cannot be opened and who holds them, the "
        "interfaces the broadcast leaves through or skips, a host firewall dropping the camera ports, and "
        "replies the scan heard but could not read. Exit status 0: no problem found, 1: problems found."));
    addNetworkOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print the report as one JSON object.")});
}

int runDoctor(CliContext &ctx)
{
    const QCommandLineParser &parser = ctx.parser();
    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    // Fills the options from the network flags, and with --demo gives demo a simulated host that
    // stays alive for the whole run. A non-empty problem ends with exit 2.
    const QString problem = applyNetworkOptions(parser, options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);

    DiscoverySession session(RowForm::Short, options.families);
    DoctorRun doctor;
    const bool json = parser.isSet(QStringLiteral("json"));
    // The session is the receiver context, so the connection goes away with it. The report prints
    // as JSON or English text, then the exit code is 1 if there are problems and 0 if there are
    // none.
    QObject::connect(&doctor, &DoctorRun::finished, &session, [json](const DoctorReport &report) {
        QTextStream out(stdout);
        if (json)
            out << QJsonDocument(doctorJson(report)).toJson(QJsonDocument::Indented);
        else
            out << doctorReportText(report, QString::fromLatin1(lang::ENU));
        out.flush();
        QCoreApplication::exit(report.hasProblems() ? ExitFailed : ExitDone);
    });
    // The checks start only after the timed scan ends, so they can use what the session heard.
    runTimedScan(session, options.waitMs, [&]() { doctor.start(&session); });
    // Returns the code the finished handler passed to exit.
    return QCoreApplication::exec();
}
