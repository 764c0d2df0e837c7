#include "cli/CameraLookup.h"

#include "cli/CliCommand.h"
#include "discovery/Families.h"
#include "discovery/Searcher.h"
#include "model/MacText.h"

#include <QRegularExpression>

std::optional<QString> parseMacArgument(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral(
        "^(?:[0-9A-Fa-f]{12}|[0-9A-Fa-f]{2}(?::[0-9A-Fa-f]{2}){5}|[0-9A-Fa-f]{2}(?:-[0-9A-Fa-f]{2}){5})$"));
    if (!shape.match(text).hasMatch())
        return std::nullopt;
    return NormalizeMac(text);
}

bool isEndpointArgument(const QString &text)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]*:\\S+$"));
    return !parseMacArgument(text) && shape.match(text).hasMatch();
}

QList<int> findCameraRows(const DeviceListModel &model, const QString &mac, const QList<qint32> &families)
{
    const QString digits = NormalizeMac(mac);
    const bool endpoint = isEndpointArgument(mac);
    QList<int> exact, loose;
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        if (!info || !families.contains(info->nDevType))
            continue;
        if (endpoint) {
            if (info->onvif.endpoint == mac)
                exact.append(r);
            continue;
        }
        if (info->szMac == mac)
            exact.append(r);
        else if (NormalizeMac(info->szMac) == digits)
            loose.append(r);
    }
    return exact.isEmpty() ? loose : exact;
}

bool findCamera(const CliContext &ctx, DiscoverySession &session, const NetworkOptions &options,
                const QString &macArgument, std::function<void(const TDevInfo &, Searcher &)> found)
{
    if (!isCameraArgument(macArgument)) {
        ctx.warn(QStringLiteral("\"%1\" is not a MAC address (twelve hex digits, optionally in pairs joined by "
                                "\":\" or \"-\") nor an endpoint reference")
                     .arg(macArgument));
        return false;
    }
    runTimedScan(session, options.waitMs, [&ctx, &session, options, macArgument, found = std::move(found)]() {
        const DeviceListModel &model = *session.model();
        const QList<int> rows = findCameraRows(model, macArgument, options.families);
        if (rows.isEmpty()) {
            ctx.finish(ExitInvalid, QStringLiteral("no camera with %1 %2 answered")
                                       .arg(isEndpointArgument(macArgument) ? QStringLiteral("endpoint")
                                                                            : QStringLiteral("MAC"),
                                            macArgument));
            return;
        }
        if (rows.size() > 1) {
            QString list;
            for (int r : rows) {
                const TDevInfo *i = model.record(r);
                list += QStringLiteral("\n  %1  %2  %3  %4").arg(familyName(i->nDevType), i->szMac, i->szIP, i->szName);
            }
            ctx.finish(ExitInvalid, QStringLiteral("MAC %1 is ambiguous; give --family:%2").arg(macArgument, list));
            return;
        }
        const TDevInfo camera = *model.record(rows.first());
        Searcher *searcher = session.searcher(camera.nDevType);
        if (!searcher) {
            ctx.finish(ExitInvalid, QStringLiteral("no searcher for the family of %1").arg(macArgument));
            return;
        }
        found(camera, *searcher);
    });
    return true;
}
