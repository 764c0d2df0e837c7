// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/OnvifCli.h"

#include "cli/CliCommand.h"
#include "cli/CliOutcome.h"
#include "onvif/OnvifActions.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// The wait in milliseconds given to printOnvifInfo's read; withOnvifDetails takes its wait from
// its caller instead.
constexpr int kDetailsWaitMs = 8000;

// Ends a command whose read did not succeed with its outcome (an object
// with --json, as every acting command).
void finishFailed(CliContext &ctx, const TDevInfo &camera, const onvif::OnvifOutcome &o)
{
    CliOutcome out;
    out.action = ctx.name();
    out.outcome = onvif::callOutcomeWord(o.outcome);
    // Every path through here exits with ExitFailed, whatever the ONVIF outcome was.
    out.exitCode = ExitFailed;
    // A refused login gets a fixed detail and its reason is not shown; otherwise a non-empty
    // reason is shown, prefixed as "call: reason" when the failing call is known.
    if (o.outcome == onvif::CallOutcome::Refused)
        out.detail = QStringLiteral("wrong user name or password");
    else if (!o.reason.isEmpty())
        out.detail = o.failedCall.isEmpty() ? o.reason : QStringLiteral("%1: %2").arg(o.failedCall, o.reason);
    // The text is the outcome word alone when there is no detail, else "outcome (detail)".
    out.text = out.detail.isEmpty() ? out.outcome : QStringLiteral("%1 (%2)").arg(out.outcome, out.detail);
    finishOutcome(ctx, &camera, out);
}

} // namespace

void printOnvifInfo(CliContext &ctx, const TDevInfo &camera, const Credentials &login)
{
    onvif::readDetails(camera, login.user, login.password, kDetailsWaitMs, QCoreApplication::instance(),
                       [&ctx, camera](const onvif::DetailsResult &r) {
        if (r.result.outcome != onvif::CallOutcome::Accepted) {
            finishFailed(ctx, camera, r.result);
            return;
        }
        const onvif::DeviceInformation &i = r.details.information;
        // All five fields are printed even when empty, unlike info's optional fields, which are
        // left out when missing.
        const std::pair<const char *, QString> fields[] = {
            {"manufacturer", i.manufacturer},   {"model", i.model},
            {"firmware_version", i.firmwareVersion}, {"serial_number", i.serialNumber},
            {"hardware_id", i.hardwareId},
        };
        QTextStream out(stdout);
        if (ctx.isSet("json")) {
            // The family is always "onvif" here, and the object also carries the ONVIF endpoint
            // the camera was reached at.
            QJsonObject o{{"family", QStringLiteral("onvif")}, {"endpoint", camera.onvif.endpoint},
                          {"mac", camera.szMac}, {"ip", camera.szIP}};
            for (const auto &[name, value] : fields)
                o.insert(QLatin1String(name), value);
            out << QJsonDocument(o).toJson(QJsonDocument::Indented);
        } else {
            for (const auto &[name, value] : fields)
                out << name << ": " << value << '\n';
        }
        out.flush();
        ctx.finish(ExitDone);
    });
}

void withOnvifDetails(CliContext &ctx, const TDevInfo &camera, const Credentials &login, int waitMs,
                      std::function<void(const TDevInfo &)> then)
{
    onvif::readDetails(camera, login.user, login.password, waitMs, QCoreApplication::instance(),
                       [&ctx, camera, then = std::move(then)](const onvif::DetailsResult &r) {
        if (r.result.outcome != onvif::CallOutcome::Accepted) {
            finishFailed(ctx, camera, r.result);
            return;
        }
        // The details go into a copy, so the caller's record stays as it was and then receives the
        // filled copy.
        TDevInfo filled = camera;
        onvif::fillRecord(filled, r.details);
        then(filled);
    });
}
