// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/CliOutcome.h"

#include "cli/CliCommand.h"
#include "discovery/Families.h"
#include "model/DevInfo.h"

#include <QJsonDocument>
#include <QTextStream>

QJsonObject outcomeJson(const TDevInfo *camera, const CliOutcome &o)
{
    // The extra keys go in first, so a fixed key of the same name replaces an extra one.
    QJsonObject out = o.extra;
    out.insert(QStringLiteral("action"), o.action);
    out.insert(QStringLiteral("outcome"), o.outcome);
    // "ok" is true only when the exit code is ExitDone.
    out.insert(QStringLiteral("ok"), o.exitCode == ExitDone);
    if (!o.detail.isEmpty())
        out.insert(QStringLiteral("detail"), o.detail);
    if (camera) {
        out.insert(QStringLiteral("family"), familyName(camera->nDevType));
        out.insert(QStringLiteral("mac"), camera->szMac);
        out.insert(QStringLiteral("ip"), camera->szIP);
        if (!camera->onvif.endpoint.isEmpty())
            out.insert(QStringLiteral("endpoint"), camera->onvif.endpoint);
    }
    return out;
}

void finishOutcome(const CliContext &ctx, const TDevInfo *camera, const CliOutcome &o)
{
    // For example "Family KEY: " built from familyName and rowKeyOf. The prefix is empty when
    // there is no camera.
    const QString who = camera ? familyName(camera->nDevType) + u' ' + rowKeyOf(*camera) + QStringLiteral(": ") : QString();
    const bool done = o.exitCode == ExitDone;
    // optionNames() holds the options given, so no command without --json
    // ever matches.
    if (ctx.parser().optionNames().contains(QStringLiteral("json"))) {
        // With --json the object goes to stdout whatever the outcome. A failure's text still goes
        // to stderr through finish.
        QTextStream(stdout) << QJsonDocument(outcomeJson(camera, o)).toJson(QJsonDocument::Indented);
        ctx.finish(o.exitCode, done ? QString() : who + o.text);
        return;
    }
    if (done) {
        // --quiet hides only the success line; failure text always reaches stderr.
        if (!ctx.quiet())
            QTextStream(stdout) << who << o.text << '\n';
        ctx.finish(o.exitCode);
    } else {
        ctx.finish(o.exitCode, who + o.text);
    }
}
