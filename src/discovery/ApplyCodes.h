// Why an apply ended as it did, as a code with arguments rather than a
// sentence: the window and the command line turn it into text in the
// user's language (i18n/ApplyTexts).
#pragma once

#include "model/Reason.h"

#include <QString>
#include <QStringList>

enum class ApplyOutcome {
    Sent,         // sent; the family does not confirm
    Accepted,     // the camera confirmed
    Refused,      // the camera said no (wrong password, no "ok")
    NotConfirmed, // no confirmation within the wait
    Invalid,      // bad input: nothing was sent
    Failed,       // sending or the HTTP exchange failed
};

// A setting a set command may carry, and the login it sends with it.
enum class SetField {
    None,
    Name,
    Port,
    Dhcp,
    IP,
    Mask,
    Gateway,
    Dns1,
    Dns2,
    User,
    Password,
};

enum class ApplyCode {
    Unspecified,      // the outcome alone says it (see applyCodeOf)
    Sent,             // the family does not confirm; sent
    Accepted,         // the camera confirmed
    Refused,          // the camera said no
    WrongPassword,    // the camera said no to the login
    NotConfirmed,     // %1 seconds waited
    SendFailed,       // %1 the reason (system text)
    RestartFailed,    // the settings were accepted, the restart request failed; %1 the reason
    NothingToChange,  // no field the family sets differs from the camera's
    InvalidAddress,   // field, %1 the text typed
    NotSettable,      // field: the family's set command does not carry it
    TooLong,          // field, %1 its length in bytes, %2 the limit in bytes
    BreaksCommand,    // field: holds a character the command would read as a separator
    NotEncodable,     // field: holds a character the family cannot send
    Busy,             // an apply is already waiting for this family
    // ONVIF only (i18n/OnvifApplyTexts):
    DeviceFault,        // %1 the call, %2 the device's reason text
    AcceptedRestarting, // accepted; the camera restarts to use the settings
    NotHostName,        // field: not a host name
};

struct ApplyResult {
    ApplyResult(ApplyOutcome o = ApplyOutcome::Sent, QString m = {}) : outcome(o), message(std::move(m)) {}

    ApplyOutcome outcome = ApplyOutcome::Sent;
    QString message;                         // English detail, for logs
    ApplyCode code = ApplyCode::Unspecified; // what the user is told
    SetField field = SetField::None;         // the field a refusal is about
    QStringList args;                        // the code's arguments
    // Why sending failed, for the user's language; CameraAnswered: the
    // first argument holds the camera's own words.
    Reason reason = Reason::Unspecified;
};

// A set command that could not leave, or whose exchange failed: reason is
// the system's (or the exchange's) own words, the code's argument.
inline ApplyResult sendFailure(const QString &reason)
{
    ApplyResult r{ApplyOutcome::Failed, QStringLiteral("Could not send: ") + reason};
    r.code = ApplyCode::SendFailed;
    r.args = {reason};
    return r;
}

// A command the family's encoder would not build (the checks before it
// should have refused the input already): nothing was sent; reason is the
// encoder's words.
inline ApplyResult encoderRefusal(const QString &reason)
{
    ApplyResult r{ApplyOutcome::Invalid, reason};
    r.code = ApplyCode::SendFailed;
    r.args = {reason};
    return r;
}

// The short English name of a field, as the command line's option names it
// ("name", "ip", "dns2", "password").
QString setFieldOption(SetField field);
