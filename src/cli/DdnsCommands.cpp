// camscout-cli outside and ddns: the outer-access check of one camera, and
// the DDNS account registration and check.
#include "camera/OuterAccessCheck.h"
#include "cli/CameraActionCli.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
#include "cli/CliOutcome.h"
#include "ddns/DdnsClient.h"
#include "ddns/DdnsReasons.h"
#include "discovery/Families.h"
#include "i18n/AdvancedTexts.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "model/InputRules.h"
#include "platform/Settings.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QTextStream>

namespace {

// The service is reached as any web client would: through the proxy the
// environment names (http_proxy), if any.
void useSystemProxy()
{
    // The setting is process-wide and applies to every request made after it.
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

// The message texts print as the window shows them, with the line breaks
// their placeholders stand for.
QString plainMessage(QString text)
{
    // Both placeholder forms become line breaks, and trimming drops breaks at either end. For
    // example "Online$n" becomes "Online".
    text.replace(QLatin1String("#10#13"), QLatin1String("\n"));
    text.replace(QLatin1String("$n"), QLatin1String("\n"));
    return text.trimmed();
}

} // namespace

void declareOutside(QCommandLineParser &parser)
{
    declareCameraAction(parser);
}

int runOutside(CliContext &ctx)
{
    useSystemProxy();
    // The client is used from the camera callback, so it is a local of runOutside that lives while
    // runCameraAction runs.
    QNetworkAccessManager nam;
    DdnsClient client(&nam);
    return runCameraAction(ctx, {}, [&](const TDevInfo &camera, const Credentials &) {
        // Built from the camera's own record and the configured domain suffix. An empty address
        // means the camera has no DDNS account, and nothing is sent.
        const QString outer = outerAccessAddressOf(camera, settings::DdnsDomainSuffix.get());
        CliOutcome o;
        o.action = ctx.name();
        if (outer.isEmpty()) {
            o.outcome = QStringLiteral("no account");
            o.exitCode = ExitFailed;
            o.text = QStringLiteral("the camera has no DDNS account");
            return finishOutcome(ctx, &camera, o);
        }
        o.extra = {{"address", outer}};
        // camera, o and outer are copied into the result callback. It is mutable so it can fill in
        // its copy of the outcome.
        checkOuterAccess(&client, outer, camera.szDDnsUser, camera.szDDnsPwd, [&ctx, camera, o, outer](const OuterAccessResult &r) mutable {
            // NotChecked means the address named no service host, so no request went out.
            if (r.verdict == OuterAccessVerdict::NotChecked) {
                o.outcome = QStringLiteral("not checked");
                o.exitCode = ExitFailed;
                o.text = QStringLiteral("\"%1\" names no DDNS service host: nothing was sent").arg(outer);
                return finishOutcome(ctx, &camera, o);
            }
            const bool online = r.verdict == OuterAccessVerdict::Online;
            o.outcome = online ? QStringLiteral("online") : QStringLiteral("not reachable");
            // Only Online exits 0; any other checked verdict exits 1.
            o.exitCode = online ? ExitDone : ExitFailed;
            // The English message for the verdict, with its placeholders turned into line breaks.
            o.text = plainMessage(outerAccessMessage(r.verdict, advanced_texts::english().messages));
            finishOutcome(ctx, &camera, o);
        });
    });
}

void declareDdns(QCommandLineParser &parser)
{
    // ACTION is required and CAMERA optional, matching the table's one or two arguments.
    parser.addPositionalArgument(QStringLiteral("ACTION"),
                                 QStringLiteral("register (an account at --server) or check (a camera's account)."));
    parser.addPositionalArgument(QStringLiteral("[CAMERA]"),
                                 QStringLiteral("check: the camera, its MAC as scan lists it or its IP address."));
    parser.addOption({QStringLiteral("server"), QStringLiteral("register: the DDNS server."), QStringLiteral("HOST")});
    parser.addOption({QStringLiteral("id"), QStringLiteral("register: the machine number."), QStringLiteral("MACHINENO")});
    addNetworkOptions(parser);
    addLoginOptions(parser);
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print the outcome as one JSON object.")});
}

namespace {

int runDdnsRegister(CliContext &ctx, DdnsClient &client)
{
    // register accepts only the ACTION argument; a second positional is an input error.
    if (ctx.arguments().size() != 1)
        return ctx.inputError(QStringLiteral("register takes no MAC; give --server and --id"));
    const QString server = ctx.value("server").trimmed();
    const QString id = ctx.value("id").trimmed();
    // Values are trimmed first, so an option given only spaces counts as missing.
    if (server.isEmpty() || id.isEmpty())
        return ctx.inputError(QStringLiteral("register needs --server HOST and --id MACHINENO"));
    // The server name is checked before the password is read, so a bad --server fails without
    // reading stdin or a file.
    if (const InputCheck c = checkServerName(server); !c.ok())
        return ctx.inputError(inputRefusalText(QStringLiteral("--server"), c, QLatin1String(lang::ENU)));
    const std::optional<CliLogin> login = readLogin(ctx);
    // No message is printed here when readLogin gives no login.
    if (!login)
        return ExitInvalid;
    // ctx is captured by reference and outlives the callback because exec below runs inside this
    // function. server and id are copied.
    client.registerAccount(server, id, login->password, EmptyPassword::AsEmpty, [&ctx, server, id](const DdnsRegistrationResult &r) {
        CliOutcome o;
        o.action = QStringLiteral("ddns register");
        o.extra = {{"server", server}, {"id", id}};
        // The default is failure; only an exact update-OK reading sets ExitDone.
        o.exitCode = ExitFailed;
        // The cases are tried in order: no answer, exact OK, a known error reason, and anything
        // else.
        if (!r.answered) {
            o.outcome = QStringLiteral("no answer");
            o.detail = r.error;
            o.text = QStringLiteral("no answer from the DDNS server (%1)").arg(r.error);
        } else if (r.reading.exactUpdateOk) {
            o.outcome = QStringLiteral("registered");
            o.exitCode = ExitDone;
            o.text = o.outcome;
        } else if (r.reading.error) {
            o.outcome = QStringLiteral("refused");
            o.detail = ddnsReasonText(*r.reading.error, QLatin1String(lang::ENU));
            o.text = QStringLiteral("refused:") + o.detail;
        } else {
            o.outcome = QStringLiteral("unexpected answer");
            // At most 200 bytes of the answer are kept, read as Latin-1.
            o.detail = QString::fromLatin1(r.answer.left(200));
            o.text = QStringLiteral("unexpected answer \"%1\"").arg(o.detail);
        }
        // Without a camera there is no name prefix, and the JSON has no family, MAC or IP.
        finishOutcome(ctx, nullptr, o);
    });
    // Runs until finishOutcome ends the loop, and returns the code it was given.
    return QCoreApplication::exec();
}

} // namespace

int runDdns(CliContext &ctx)
{
    useSystemProxy();
    QNetworkAccessManager nam;
    DdnsClient client(&nam);
    const QString action = ctx.arguments().value(0);
    if (action == QLatin1String("register"))
        return runDdnsRegister(ctx, client);
    // The match is case-sensitive, so "Check" is refused.
    if (action != QLatin1String("check"))
        return ctx.inputError(QStringLiteral("ACTION is register or check, not \"%1\"").arg(action));
    if (ctx.arguments().size() != 2)
        return ctx.inputError(QStringLiteral("check needs the camera's MAC or IP address"));
    // The camera's own record names its server, account and password.
    return runCameraActionOn(ctx, ctx.arguments().value(1), {}, [&](const TDevInfo &camera, const Credentials &) {
        CliOutcome o;
        o.action = QStringLiteral("ddns check");
        o.exitCode = ExitFailed;
        // Both the server and the account name are needed; an empty password is still checked.
        if (camera.szDDnsServer.isEmpty() || camera.szDDnsUser.isEmpty()) {
            o.outcome = QStringLiteral("no account");
            o.text = QStringLiteral("the camera has no DDNS account");
            return finishOutcome(ctx, &camera, o);
        }
        const QString server = camera.szDDnsServer;
        o.extra = {{"server", server}};
        // server is copied so the no-answer text can name it.
        client.checkDdns(server, camera.szDDnsUser, camera.szDDnsPwd, [&ctx, camera, o, server](const DdnsCheckResult &r) mutable {
            if (r.ok) {
                o.outcome = QStringLiteral("checked");
                o.exitCode = ExitDone;
                o.text = QStringLiteral("The device has been checked successfully !");
                return finishOutcome(ctx, &camera, o);
            }
            // The failure text starts with this fixed line, then gets the refusal reason or the
            // transport error appended.
            o.text = QStringLiteral("The device has been checked failedly!");
            if (r.reason) {
                o.outcome = QStringLiteral("refused");
                o.detail = ddnsReasonText(*r.reason, QLatin1String(lang::ENU));
                o.text += QLatin1Char(':') + o.detail;
            } else {
                o.outcome = QStringLiteral("no answer");
                o.detail = r.error;
                o.text += QStringLiteral(" (no answer from %1: %2)").arg(server, r.error);
            }
            finishOutcome(ctx, &camera, o);
        });
    });
}
