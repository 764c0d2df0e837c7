// The one way new settings reach a camera, shared by the advanced window's
// Apply and "camscout-cli set": check what the user typed against what the
// family's set command can carry, then hand the old and new record to the
// family's searcher.
#pragma once

#include "discovery/Searcher.h"

#include <optional>

struct LoginRule {
    bool asksLogin = false;           // the family's set command takes a login
    bool prefillDefaultPassword = false; // the prompt starts with FamilyDefaultPassword
    bool trimmed = false;             // user and password are trimmed before use
};

LoginRule loginRuleFor(qint32 devType);

// What a family's set command carries: the fields it can change, each with
// its limit in bytes after encoding (0: an address or number, whose form
// is checked instead), and how its texts travel.
struct FieldLimit {
    SetField field;
    int maxBytes;
};
enum class TextForm {
    CameraText,     // the camera text encoding (UTF-8 or Latin-1)
    CommaSeparated, // camera text inside a comma-separated command
    Ascii,          // 7-bit ASCII on lines of a text command
    CommandLine,    // camera text on lines of a text command
};
struct FamilyFields {
    QList<FieldLimit> fields;
    TextForm textForm = TextForm::CameraText;
    bool sendsOnlyChanges = false; // nothing goes out when nothing differs
    int userMaxBytes = 0;          // 0: no limit of its own
    int passwordMaxBytes = 0;
};
const FamilyFields &familyFields(qint32 devType);

// Everything that can be checked before a login is asked for: every
// changed address is canonical dotted IPv4 (an unchanged one as the camera
// reported it is kept), every changed field is one the family can set and
// fits its limit, and something changes where the family sends only
// changes. The refusal (outcome Invalid, with its code and field), or
// nothing when the change may go ahead.
std::optional<ApplyResult> checkChange(const TDevInfo &current, const TDevInfo &changed);

// The login's own limits (length, characters the command cannot carry).
std::optional<ApplyResult> checkLogin(qint32 devType, const Credentials &login);

// Checks both, then applies through the searcher; done is called once,
// with a result whose code says what happened (see ApplyCodes.h).
void applyDeviceSettings(Searcher &searcher, const TDevInfo &current, const TDevInfo &changed,
                         const Credentials &login, int waitMs, ApplyDone done);

// Exit code of the command line for an outcome: 0 sent or accepted,
// 1 refused or not confirmed, 2 invalid input.
int exitCodeFor(ApplyOutcome outcome);
QString outcomeWord(ApplyOutcome outcome);
