// SPDX-License-Identifier: GPL-3.0-or-later
// camscout-cli plan: search, then give every camera found (or the ones
// named) the next free address from a start address on, and print the plan
// as CSV for "camscout-cli apply".
#include "cli/CameraLookup.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CommissionCli.h"
#include "commission/AddressPlanner.h"
#include "commission/Ipv4Range.h"
#include "commission/NeighbourCheck.h"
#include "discovery/Families.h"
#include "i18n/CommissionTexts.h"
#include "i18n/Language.h"
#include "model/MacText.h"
#include "platform/LocalAddresses.h"
#include "sim/SimHost.h"

#include <QCoreApplication>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSaveFile>
#include <QTextStream>
#include <tuple>

namespace {

// The cameras to place, in the order scan lists them: by family, then by
// address.
QList<PlanCamera> camerasInListOrder(const DeviceListModel &model, const QList<qint32> &families,
                                     const QStringList &macs)
{
    // Collects the cameras of the chosen families (and MACs), then sorts them so numbering follows
    // the order scan shows.
    QList<PlanCamera> out;
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        // Null rows and cameras of families not asked for are skipped.
        if (!info || !families.contains(info->nDevType))
            continue;
        // An empty MAC list means every camera; otherwise the normalised MAC of each record must
        // be among those given with --mac.
        if (!macs.isEmpty() && !macs.contains(NormalizeMac(info->szMac)))
            continue;
        out.append({info->nDevType, info->szMac, info->szIP, info->IpAss != 0, info->onvif.endpoint});
    }
    std::stable_sort(out.begin(), out.end(), [](const PlanCamera &a, const PlanCamera &b) {
        return std::make_tuple(familyName(a.family), ipv4Number(a.ip).value_or(0xFFFFFFFFu), a.mac)
            < std::make_tuple(familyName(b.family), ipv4Number(b.ip).value_or(0xFFFFFFFFu), b.mac);
    });
    return out;
}

// The plan as one indented JSON array: an object per row with the plan's
// columns as keys, null where the camera keeps its own value.
QString planJson(const QList<PlanRow> &rows)
{
    QJsonArray out;
    for (const PlanRow &row : rows) {
        const QStringList cells = planCells(row);
        QJsonObject o;
        for (int c = 0; c < planColumns().size(); ++c)
            o.insert(planColumns()[c], cells.value(c).isEmpty() ? QJsonValue() : QJsonValue(cells.value(c)));
        out.append(o);
    }
    return QString::fromUtf8(QJsonDocument(out).toJson(QJsonDocument::Indented));
}

} // namespace

void declarePlan(QCommandLineParser &parser)
{
    // plan shares the search options with scan, including --family and --wait.
    addNetworkOptions(parser);
    parser.addOption({QStringLiteral("from"), QStringLiteral("The first address to give out."), QStringLiteral("START")});
    parser.addOption({QStringLiteral("mask"), QStringLiteral("Subnet mask (default 255.255.255.0)."), QStringLiteral("M")});
    parser.addOption({QStringLiteral("gateway"), QStringLiteral("Gateway for every camera (default: leave theirs)."),
                      QStringLiteral("G")});
    parser.addOption({QStringLiteral("dns1"), QStringLiteral("First DNS server for every camera (default: leave theirs)."),
                      QStringLiteral("D")});
    parser.addOption({QStringLiteral("name-format"),
                      QStringLiteral("Name the cameras: {n} is the camera's number, {n:02} the number in two "
                                     "digits (\"Cam-{n:02}\")."),
                      QStringLiteral("FMT")});
    parser.addOption({QStringLiteral("mac"), QStringLiteral("Only this camera (repeatable)."), QStringLiteral("MAC")});
    parser.addOption({QStringLiteral("output"), QStringLiteral("Write the plan to this file instead of stdout."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("json"), QStringLiteral("Write the plan as one JSON array instead of CSV (apply "
                                                             "reads CSV).")});
}

int runPlan(CliContext &ctx)
{
    // --from has no default: without a start address nothing can be planned.
    if (!ctx.isSet("from"))
        return ctx.inputError(QStringLiteral("give the first address with --from"));
    PlanRequest request;
    request.start = ctx.value("from");
    request.mask = ctx.isSet("mask") ? ctx.value("mask") : QStringLiteral("255.255.255.0");
    request.gateway = ctx.value("gateway");
    request.dns1 = ctx.value("dns1");
    request.nameFormat = ctx.value("name-format");
    // The request is checked before any search, so a bad start, mask, gateway, DNS server or name
    // format ends the command with nothing sent.
    if (const auto problems = checkPlanRequest(request); !problems.isEmpty())
        return reportPlanProblems(ctx, problems);
    QStringList macs;
    // Each --mac is parsed in turn, and the first one that is not a MAC address ends the command.
    for (const QString &m : ctx.values("mac")) {
        const auto digits = parseMacArgument(m);
        if (!digits)
            return ctx.inputError(QStringLiteral("--mac: \"%1\" is not a MAC address").arg(m));
        macs.append(*digits);
    }

    NetworkOptions options;
    std::unique_ptr<SimHost> demo;
    // demo is kept in this frame, as the simulated host applyNetworkOptions may set up has to last
    // through the search.
    const QString problem = applyNetworkOptions(ctx.parser(), options, demo);
    if (!problem.isEmpty())
        return ctx.inputError(problem);

    // Every family is searched, so that no listed camera's address is given
    // out; --family only chooses the cameras placed.
    DiscoverySession session(RowForm::Short, allFamilyCodes());
    // neighbours must outlive its check, whose callback runs after scanForCameras's callback has
    // returned; it lives in this frame for that.
    NeighbourCheck neighbours;
    // Warnings and problems are always worded in English, whatever the language setting.
    const QString english = QString::fromLatin1(lang::ENU);
    scanForCameras(session, {}, options.waitMs, [&]() {
        const DeviceListModel &model = *session.model();
        const QList<PlanCamera> cameras = camerasInListOrder(model, options.families, macs);
        // The wait is shown in seconds: a wait of 2500 ms reads "2.5 s".
        if (cameras.isEmpty()) {
            ctx.finish(ExitInvalid, QStringLiteral("no camera to place answered within %1 s")
                                        .arg(double(options.waitMs) / 1000.0));
            return;
        }
        // listed takes the address of every camera that answered, of any family, and own the
        // host's addresses, so that neither is handed out.
        QList<quint32> listed, own;
        for (int r = 0; r < model.rowCount(); ++r)
            if (const TDevInfo *info = model.record(r))
                if (const auto ip = ipv4Number(info->szIP))
                    listed.append(*ip);
        const QList<LocalAddress> local = systemLocalAddresses();
        for (const LocalAddress &a : local)
            own.append(a.ip);
        // Only the addresses the plan may need for this many cameras are probed for other devices.
        const QList<quint32> toCheck = addressesToCheck(request, int(cameras.size()), listed, own);
        // cameras, listed and own are copied into the check's callback, since the scan callback's
        // locals are gone by the time the check answers.
        neighbours.check(toCheck, local, NeighbourCheck::kDefaultWaitMs, [&, cameras, listed, own](const NeighbourFindings &found) {
            const PlanMade made = makePlan(request, cameras, listed, own, found);
            for (const SkippedAddress &s : made.skipped)
                ctx.warn(QStringLiteral("skipped %1: %2").arg(s.ip, commissiontext::skipped(s, english)));
            if (!made.unchecked.isEmpty())
                ctx.warn(commissiontext::ui(commissiontext::NotChecked, english).arg(made.unchecked.size()));
            // Problems stop the command only when there are rows; an empty plan goes on to be
            // written and each unplaced camera is warned about.
            if (const auto problems = checkPlan(made.rows); !made.rows.isEmpty() && !problems.isEmpty()) {
                for (const PlanProblem &p : problems)
                    ctx.warn(commissiontext::problem(p, english));
                ctx.finish(ExitInvalid);
                return;
            }
            const QString text = ctx.isSet("json") ? planJson(made.rows) : planCsv(made.rows);
            if (ctx.isSet("output")) {
                // QSaveFile writes to a temporary file and replaces the target only on commit, so
                // a failed write leaves any existing file as it was.
                QSaveFile f(ctx.value("output"));
                if (!f.open(QIODevice::WriteOnly) || f.write(text.toUtf8()) < 0 || !f.commit()) {
                    ctx.finish(ExitFailed, QStringLiteral("cannot write %1: %2").arg(ctx.value("output"), f.errorString()));
                    return;
                }
            } else {
                QTextStream(stdout) << text;
            }
            // Cameras left without an address are warned about after the plan is written, and they
            // turn the exit code to ExitFailed even though the plan was written.
            for (int i : made.unplaced)
                ctx.warn(QStringLiteral("%1 %2: %3").arg(familyName(cameras[i].family), cameras[i].mac,
                                                         commissiontext::ui(commissiontext::NoAddressLeft, english)));
            ctx.finish(made.unplaced.isEmpty() ? ExitDone : ExitFailed);
        });
    });
    // The search, the neighbour check and the output all run inside the event loop started here.
    return QCoreApplication::exec();
}
