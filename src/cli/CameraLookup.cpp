// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CameraLookup.h"

#include "cli/CliCommand.h"
#include "cli/ScanWatch.h"
#include "discovery/Families.h"
#include "discovery/Searcher.h"
#include "model/MacText.h"
#include "model/StrictNumbers.h"

#include <QRegularExpression>
#include <QTimer>

std::optional<QString> parseMacArgument(const QString &text)
{
    // Anchored, so nothing may surround the address; accepts twelve bare hex digits, or six pairs
    // all joined by ":" or all by "-", so mixed separators such as "00:11-22:33:44:55" fail.
    static const QRegularExpression shape(QStringLiteral(
        "^(?:[0-9A-Fa-f]{12}|[0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){5}|[0-9A-Fa-f]{2}(?:-[0-9A-Fa-f]{2}){5})$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return NormalizeMac(text);
}

bool isEndpointArgument(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:\\S+$"));
    // The MAC test comes first because a MAC starting with letters also fits the URI shape:
    // "ab:cd:ef:01:23:45" has the scheme "ab", a colon and non-space text, and would otherwise
    // count as an endpoint.
    return !parseMacArgument(text) && shape.match(text).hasMatch();
}

void addCameraArgument(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("CAMERA"), QStringLiteral("The camera: its MAC as scan lists it, its IP "
                                                                          "address, or its ONVIF endpoint reference."));
}

QString CameraTarget::describe() const
{
    switch (kind) {
    case Kind::Mac:
        return QStringLiteral("MAC ") + text;
    case Kind::Address:
        return QStringLiteral("address ") + text;
    case Kind::Endpoint:
        break;
    }
    return QStringLiteral("endpoint ") + text;
}

std::optional<CameraTarget> parseCameraTarget(const QString &text)
{
    // The order settles overlaps: text that parses as a MAC is never taken as an address or an
    // endpoint, and an IPv4 address is never taken as an endpoint.
    if (parseMacArgument(text))
        return CameraTarget{CameraTarget::Kind::Mac, text};
    if (isCanonicalIPv4(text))
        return CameraTarget{CameraTarget::Kind::Address, text};
    if (isEndpointArgument(text))
        return CameraTarget{CameraTarget::Kind::Endpoint, text};
    return std::nullopt;
}

QString notACameraTarget(const QString &text)
{
    return QStringLiteral("\"%1\" is neither a MAC address (twelve hex digits, optionally in pairs joined by "
                          "\":\" or \"-\"), an IPv4 address nor an endpoint reference")
        .arg(text);
}

QList<int> findCameraRows(const DeviceListModel &model, const CameraTarget &target, const QList<qint32> &families)
{
    const QString digits = NormalizeMac(target.text);
    QList<int> exact, loose;
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        // Rows without a record and rows of families outside the requested list are skipped, so
        // --family narrows every kind of match.
        if (!info || !families.contains(info->nDevType))
            continue;
        if (target.kind == CameraTarget::Kind::Endpoint) {
            if (info->onvif.endpoint == target.text)
                exact.append(r);
        } else if (target.kind == CameraTarget::Kind::Address) {
            if (info->szIP == target.text)
                exact.append(r);
        } else if (info->szMac == target.text) {
            exact.append(r);
        } else if (NormalizeMac(info->szMac) == digits) {
            loose.append(r);
        }
    }
    // Loose matches count only when no row matched exactly, so one row spelled like the argument
    // wins over others with the same digits.
    return exact.isEmpty() ? loose : exact;
}

namespace {

// Decides once: the one camera, none, or several.
void decide(const CliContext &ctx, DiscoverySession &session, const NetworkOptions &options,
            const CameraTarget &target, const std::function<void(const TDevInfo &, Searcher &)> &found)
{
    // Runs once, after the search stopped. Each failing path ends the loop through ctx.finish with
    // exit 2; the single-match path leaves ending the loop to found.
    const DeviceListModel &model = *session.model();
    const QList<int> rows = findCameraRows(model, target, options.families);
    if (rows.isEmpty()) {
        ctx.finish(ExitInvalid, QStringLiteral("no camera with %1 answered").arg(target.describe()));
        return;
    }
    if (rows.size() > 1) {
        QString list;
        bool anyEndpoint = false;
        for (int r : rows) {
            const TDevInfo *i = model.record(r);
            anyEndpoint = anyEndpoint || !i->onvif.endpoint.isEmpty();
            list += QStringLiteral("\n  %1  %2  %3  %4").arg(familyName(i->nDevType), rowKeyOf(*i), i->szIP, i->szName);
        }
        // For a MAC target the hint is --family; for an address or endpoint the MAC is suggested,
        // plus the endpoint reference when any listed row has one.
        const QString hint = target.kind == CameraTarget::Kind::Mac ? QStringLiteral("give --family")
            : anyEndpoint ? QStringLiteral("give the MAC address, or the endpoint reference of an ONVIF camera")
                          : QStringLiteral("give the MAC address");
        ctx.finish(ExitInvalid, QStringLiteral("%1 is ambiguous; %2:%3").arg(target.describe(), hint, list));
        return;
    }
    // A copy, so found receives a value that does not depend on the model row while the session
    // keeps listening and the model can change.
    const TDevInfo camera = *model.record(rows.first());
    Searcher *searcher = session.searcher(camera.nDevType);
    // The camera's family searcher is what found is handed to use; without one nothing is handed
    // on, and the lookup ends with exit 2.
    if (!searcher) {
        ctx.finish(ExitInvalid, QStringLiteral("no searcher for the family of %1").arg(target.text));
        return;
    }
    found(camera, *searcher);
}

} // namespace

bool findCamera(const CliContext &ctx, DiscoverySession &session, const NetworkOptions &options,
                const QString &argument, std::function<void(const TDevInfo &, Searcher &)> found)
{
    const std::optional<CameraTarget> target = parseCameraTarget(argument);
    if (!target) {
        ctx.warn(notACameraTarget(argument));
        return false;
    }
    // Everything below lives until the decision: then the search stops and
    // the camera's searcher keeps listening for the command.
    auto *lookup = new QObject(&session);
    if (!watchSendFailures(ctx, session, lookup)) {
        // Nothing can be asked: said already, and waiting would not help.
        QTimer::singleShot(0, lookup, [&ctx, lookup]() {
            lookup->deleteLater();
            ctx.finish(ExitFailed);
        });
        return true;
    }
    // options, target and found are captured by value because this function has returned before
    // the timer fires; ctx and session are captured by reference and must outlive the event loop.
    const auto settle = [&ctx, &session, options, target = *target, found = std::move(found), lookup]() {
        session.stop();
        lookup->deleteLater();
        decide(ctx, session, options, target, found);
    };
    auto *deadline = new QTimer(lookup);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, lookup, settle);
    // The deadline starts at the full --wait; a matching answer can only bring it forward.
    deadline->start(options.waitMs);

    // One family asked: its first answer is the only one. Several: a short
    // settle lets the others' answers to the same search arrive.
    const int settleMs = options.families.size() == 1 ? 0 : kLookupSettleMs;
    const auto answered = [&session, options, target = *target, deadline, settleMs]() {
        // The whole model is searched on each insertion or update, so an unrelated camera
        // answering does not shorten the wait.
        if (findCameraRows(*session.model(), target, options.families).isEmpty())
            return;
        if (deadline->remainingTime() > settleMs)
            deadline->start(settleMs);
    };
    QObject::connect(session.model(), &QAbstractItemModel::rowsInserted, lookup, answered);
    QObject::connect(session.model(), &DeviceListModel::rowUpdated, lookup, answered);
    session.start(DiscoverySession::kCycleMs, true);
    return true;
}
