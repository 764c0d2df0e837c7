// camscout-cli info, uid and model: read a camera's UID, versions and
// sensors, give it a P2P UID, read or set its model number.
#include "cli/CameraActionCli.h"
#include "cli/CliCommand.h"
#include "cli/OnvifCli.h"
#include "discovery/Families.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "model/InputRules.h"
#include "platform/Settings.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

namespace {

// Pairs an output key with a pointer to one optional member of CameraInformation, so a single
// table drives both the JSON and the plain-text output in the same order.
struct InfoField {
    const char *name;
    // An empty optional means the camera did not report that value, and the key is then left out
    // of both outputs rather than printed blank.
    std::optional<QString> CameraInformation::*field;
};

// Row order is print order: uid, version, device_id, wifi_mac, temperature, humidity. Printing
// another CameraInformation member takes only one more row here.
const InfoField kInfoFields[] = {
    {"uid", &CameraInformation::uid},           {"version", &CameraInformation::version},
    {"device_id", &CameraInformation::deviceId}, {"wifi_mac", &CameraInformation::wifiMac},
    {"temperature", &CameraInformation::temperature}, {"humidity", &CameraInformation::humidity},
};

// "field: why. Nothing was sent." in English; empty when check is ok.
QString refusal(const QString &field, const InputCheck &check)
{
    // The check is turned into text only when it failed, so callers can tell a pass from a refusal
    // with isEmpty().
    return check.ok() ? QString() : inputRefusalText(field, check, QString::fromLatin1(lang::ENU));
}

} // namespace

void declareInfo(QCommandLineParser &parser)
{
    // info takes no options or arguments of its own beyond the ones every camera action shares.
    declareCameraAction(parser);
}

int runInfo(CliContext &ctx)
{
    // extras is captured by reference by the action below, so it has to outlive every request it
    // starts; it lives in this frame for that.
    CameraExtras extras;
    // The empty first argument is the input check: info has nothing typed to validate.
    return runCameraAction(ctx, {}, [&](const TDevInfo &camera, const Credentials &login) {
        // ONVIF cameras take their own path, which reads the device information and ends the
        // command itself; the return keeps the extras path from also running.
        if (camera.nDevType == FamilyOnvif) {
            printOnvifInfo(ctx, camera, login);
            return;
        }
        // Dask cameras tell their UID without a login; the others need it.
        std::optional<Credentials> withLogin;
        // withLogin stays empty unless extrasTakesInformation says this family needs the
        // credentials, so cameras that answer without a login are sent none.
        if (extrasTakesInformation(camera.nDevType, true))
            withLogin = login;
        // camera is captured by copy, so the callback keeps its own record for the family, MAC and
        // IP it reports.
        extras.getInformation(camera, withLogin, [&ctx, camera](const CameraInformation &info) {
            // Any outcome other than Done ends the command through finishAction, with no success
            // text and no extra keys.
            if (info.outcome != ExtrasOutcome::Done) {
                finishAction(ctx, camera, {info.outcome, info.detail, {}}, {});
                return;
            }
            QTextStream out(stdout);
            if (ctx.isSet("json")) {
                // The camera's identity comes first, then only the fields the camera reported.
                QJsonObject o{{"family", familyName(camera.nDevType)}, {"mac", camera.szMac}, {"ip", camera.szIP}};
                for (const InfoField &f : kInfoFields)
                    if (info.*(f.field))
                        o.insert(QLatin1String(f.name), *(info.*(f.field)));
                out << QJsonDocument(o).toJson(QJsonDocument::Indented);
            } else {
                for (const InfoField &f : kInfoFields)
                    if (info.*(f.field))
                        out << f.name << ": " << *(info.*(f.field)) << '\n';
            }
            // The output is flushed before finish so that it is all written before the command
            // ends with ExitDone.
            out.flush();
            ctx.finish(ExitDone);
        });
    });
}

void declareUid(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    // The UID is argument 1; when it is missing, value(1) gives an empty string and the refusal is
    // left to checkP2pUid.
    parser.addPositionalArgument(QStringLiteral("UID"), QStringLiteral("The P2P UID, 20 characters."));
}

int runUid(CliContext &ctx)
{
    const QString uid = ctx.arguments().value(1).trimmed();
    CameraExtras extras;
    return runCameraAction(
        ctx,
        [uid]() {
            // The UID typed, then the servers it goes with.
            const QString typed = refusal(QStringLiteral("UID"), checkP2pUid(uid));
            // The typed UID is checked first, and the configured P2P servers only when it passes,
            // so at most one refusal is shown; the servers' refusal names the setting's key.
            return !typed.isEmpty() ? typed
                                    : refusal(QStringLiteral("UID"),
                                              checkP2pServers(settings::P2pServers.get(),
                                                              QLatin1String(settings::P2pServers.key())));
        },
        [&](const TDevInfo &camera, const Credentials &login) {
            // The UID is sent with the same P2P server setting that the input check has just
            // accepted.
            extras.setUid(camera, login, uid, settings::P2pServers.get(),
                          [&ctx, camera, uid](const ExtrasResult &r) {
                              // On success the UID as typed is echoed under the key "uid".
                              finishAction(ctx, camera, r, QStringLiteral("UID set"), {{"uid", uid}});
                          });
        });
}

void declareModel(QCommandLineParser &parser)
{
    declareCameraAction(parser);
    // Without --set the command reads the model number; with it, it writes one.
    parser.addOption({QStringLiteral("set"), QStringLiteral("Give the camera this model number."), QStringLiteral("TEXT")});
}

int runModel(CliContext &ctx)
{
    CameraExtras extras;
    // Whether to set depends on the option being present, not on its value, so an empty or blank
    // --set value is still checked and refused rather than read as a request to read.
    const bool set = ctx.isSet("set");
    const QString model = ctx.value("set").trimmed();
    return runCameraAction(
        ctx,
        [set, model]() {
            // Only a value to set needs checking, against modelNumberMaxLength(); reading has no
            // input.
            return set ? refusal(QStringLiteral("--set"), checkModelNumber(model, modelNumberMaxLength())) : QString();
        },
        [&](const TDevInfo &camera, const Credentials &login) {
            if (set) {
                // A set ends through finishAction with the text "model set" and the model echoed
                // under "model".
                extras.setModel(camera, login, model, [&ctx, camera, model](const ExtrasResult &r) {
                    finishAction(ctx, camera, r, QStringLiteral("model set"), {{"model", model}});
                });
                return;
            }
            extras.getModel(camera, login, [&ctx, camera](const ExtrasResult &r) {
                // A failed read ends like any failed action, with no value printed.
                if (r.outcome != ExtrasOutcome::Done)
                    return finishAction(ctx, camera, r, {});
                QTextStream out(stdout);
                // With --json the model is printed in an object that also names the camera; as
                // text, only the model itself.
                if (ctx.isSet("json"))
                    out << QJsonDocument(QJsonObject{{"family", familyName(camera.nDevType)}, {"mac", camera.szMac},
                                                     {"ip", camera.szIP}, {"model", r.value}})
                               .toJson(QJsonDocument::Indented);
                else
                    out << r.value << '\n';
                out.flush();
                ctx.finish(ExitDone);
            });
        });
}
