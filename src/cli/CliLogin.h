// The camera login of a command: --user, and the password from
// --password-stdin, --password-file or CAMSCOUT_PASSWORD, never from an
// argument.
#pragma once

#include "model/Credentials.h"

#include <QCommandLineParser>
#include <optional>

class CliContext;

void addLoginOptions(QCommandLineParser &parser);

struct CliLogin {
    QString user = QStringLiteral("admin");
    QString password;
    bool passwordGiven = false; // from stdin, a file or the environment

    // The login for a camera of the family: without a given password,
    // families whose prompt starts with the factory password use it.
    Credentials forFamily(qint32 devType) const;
};

// Reads the password once. Nothing on error, after a message naming it
// (the caller exits 2).
std::optional<CliLogin> readLogin(const CliContext &ctx);
