// camscout-cli outside and ddns: the outer-access check of one camera, and
// the DDNS account registration and check.
#include "camera/OuterAccessCheck.h"
#include "cli/CameraActionCli.h"
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/CliLogin.h"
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
    QNetworkProxyFactory::setUseSystemConfiguration(true);
}

// The message texts print as the window shows them, with the line breaks
// their placeholders stand for.
QString plainMessage(QString text)
{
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
    QNetworkAccessManager nam;
    DdnsClient client(&nam);
    return runCameraAction(ctx, {}, [&](const TDevInfo &camera, const Credentials &) {
        const QString outer = outerAccessAddressOf(camera, settings::DdnsDomainSuffix.get());
        const QString who = familyName(camera.nDevType) + u' ' + camera.szMac + QStringLiteral(": ");
        if (outer.isEmpty())
            return ctx.finish(ExitFailed, who + QStringLiteral("the camera has no DDNS account"));
        checkOuterAccess(&client, outer, camera.szDDnsUser, camera.szDDnsPwd, [&ctx, who, outer](const OuterAccessResult &r) {
            if (r.verdict == OuterAccessVerdict::NotChecked)
                return ctx.finish(ExitFailed, who + QStringLiteral("\"%1\" names no DDNS service host: nothing was sent").arg(outer));
            const QString message = plainMessage(outerAccessMessage(r.verdict, advanced_texts::english().messages));
            if (r.verdict == OuterAccessVerdict::Online) {
                QTextStream(stdout) << who << message << '\n';
                ctx.finish(ExitDone);
            } else {
                ctx.finish(ExitFailed, who + message);
            }
        });
    });
}

void declareDdns(QCommandLineParser &parser)
{
    parser.addPositionalArgument(QStringLiteral("ACTION"),
                                 QStringLiteral("register (an account at --server) or check (a camera's account)."));
    parser.addPositionalArgument(QStringLiteral("[MAC]"), QStringLiteral("check: the camera's MAC text as scan lists it."));
    parser.addOption({QStringLiteral("server"), QStringLiteral("register: the DDNS server."), QStringLiteral("HOST")});
    parser.addOption({QStringLiteral("id"), QStringLiteral("register: the machine number."), QStringLiteral("MACHINENO")});
    addNetworkOptions(parser);
    addLoginOptions(parser);
}

namespace {

int runDdnsRegister(CliContext &ctx, DdnsClient &client)
{
    if (ctx.arguments().size() != 1)
        return ctx.inputError(QStringLiteral("register takes no MAC; give --server and --id"));
    const QString server = ctx.value("server").trimmed();
    const QString id = ctx.value("id").trimmed();
    if (server.isEmpty() || id.isEmpty())
        return ctx.inputError(QStringLiteral("register needs --server HOST and --id MACHINENO"));
    if (const InputCheck c = checkServerName(server); !c.ok())
        return ctx.inputError(inputRefusalText(QStringLiteral("--server"), c, QLatin1String(lang::ENU)));
    const std::optional<CliLogin> login = readLogin(ctx);
    if (!login)
        return ExitInvalid;
    client.registerAccount(server, id, login->password, EmptyPassword::AsEmpty, [&ctx](const DdnsRegistrationResult &r) {
        if (!r.answered)
            return ctx.finish(ExitFailed, QStringLiteral("no answer from the DDNS server (%1)").arg(r.error));
        if (r.reading.exactUpdateOk) {
            QTextStream(stdout) << "registered\n";
            return ctx.finish(ExitDone);
        }
        if (r.reading.error)
            return ctx.finish(ExitFailed, QStringLiteral("refused:") + ddnsReasonText(*r.reading.error, QLatin1String(lang::ENU)));
        ctx.finish(ExitFailed, QStringLiteral("unexpected answer \"%1\"").arg(QString::fromLatin1(r.answer.left(200))));
    });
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
    if (action != QLatin1String("check"))
        return ctx.inputError(QStringLiteral("ACTION is register or check, not \"%1\"").arg(action));
    if (ctx.arguments().size() != 2)
        return ctx.inputError(QStringLiteral("check needs the camera's MAC"));
    // The camera's own record names its server, account and password.
    return runCameraActionOn(ctx, ctx.arguments().value(1), {}, [&](const TDevInfo &camera, const Credentials &) {
        const QString who = familyName(camera.nDevType) + u' ' + camera.szMac + QStringLiteral(": ");
        if (camera.szDDnsServer.isEmpty() || camera.szDDnsUser.isEmpty())
            return ctx.finish(ExitFailed, who + QStringLiteral("the camera has no DDNS account"));
        const QString server = camera.szDDnsServer;
        client.checkDdns(server, camera.szDDnsUser, camera.szDDnsPwd, [&ctx, who, server](const DdnsCheckResult &r) {
            if (r.ok) {
                QTextStream(stdout) << who << "The device has been checked successfully !\n";
                return ctx.finish(ExitDone);
            }
            QString line = who + QStringLiteral("The device has been checked failedly!");
            if (r.reason)
                line += QLatin1Char(':') + ddnsReasonText(*r.reason, QLatin1String(lang::ENU));
            else
                line += QStringLiteral(" (no answer from %1: %2)").arg(server, r.error);
            ctx.finish(ExitFailed, line);
        });
    });
}
