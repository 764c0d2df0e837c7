/*
 * Declares the login options and reads them once into a CliLogin: the user, and a password from
 * one source taken in a fixed order of preference. forFamily then puts in the configured factory
 * password, but only when no password was given and the family's login rule asks for it.
 */
#include "cli/CliLogin.h"

#include "cli/CliCommand.h"
#include "discovery/ApplyPath.h"
#include "platform/Settings.h"

#include <QFile>
#include <iostream>
#include <string>

namespace {

QString firstLine(QString text)
{
    // Only the first line counts, and a trailing carriage return is dropped, so a CRLF line end
    // does not become part of the password.
    const qsizetype eol = text.indexOf(u'\n');
    if (eol >= 0)
        text.truncate(eol);
    if (text.endsWith(u'\r'))
        text.chop(1);
    return text;
}

} // namespace

void addLoginOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("user"), QStringLiteral("Camera user (default admin)."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("password-stdin"),
                      QStringLiteral("Read the camera password from the first line of stdin.")});
    parser.addOption({QStringLiteral("password-file"),
                      QStringLiteral("Read the camera password from the first line of FILE "
                                     "(otherwise from CAMSCOUT_PASSWORD)."),
                      QStringLiteral("FILE")});
}

Credentials CliLogin::forFamily(qint32 devType) const
{
    Credentials c{user, password};
    if (!passwordGiven && loginRuleFor(devType).prefillDefaultPassword)
        c.password = settings::FamilyDefaultPassword.get();
    return c;
}

std::optional<CliLogin> readLogin(const CliContext &ctx)
{
    CliLogin login;
    if (ctx.isSet("user"))
        login.user = ctx.value("user");
    // Both sources together are refused rather than one being chosen silently.
    if (ctx.isSet("password-stdin") && ctx.isSet("password-file")) {
        ctx.warn(QStringLiteral("give --password-stdin or --password-file, not both"));
        return std::nullopt;
    }
    // Preference is stdin, then the file, then CAMSCOUT_PASSWORD; the variable is read only when
    // neither option is set.
    if (ctx.isSet("password-stdin")) {
        std::string line;
        // At end of input getline leaves the line empty, and the password still counts as given,
        // so an empty password is used instead of the factory one.
        std::getline(std::cin, line);
        login.password = firstLine(QString::fromStdString(line));
        login.passwordGiven = true;
    } else if (ctx.isSet("password-file")) {
        QFile file(ctx.value("password-file"));
        if (!file.open(QIODevice::ReadOnly)) {
            ctx.warn(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
            return std::nullopt;
        }
        // At most 4096 bytes are read, so a longer first line is cut at that length.
        login.password = firstLine(QString::fromUtf8(file.read(4096)));
        login.passwordGiven = true;
    } else if (qEnvironmentVariableIsSet("CAMSCOUT_PASSWORD")) {
        login.password = qEnvironmentVariable("CAMSCOUT_PASSWORD");
        login.passwordGiven = true;
    }
    return login;
}
