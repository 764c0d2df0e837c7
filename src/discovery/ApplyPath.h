// The one way new settings reach a camera, shared by the advanced window's
// Apply and "camscout-cli set": check what the user typed, then hand the old
// and new record to the family's searcher.
#pragma once

#include "discovery/Searcher.h"

struct LoginRule {
    bool asksLogin = false;           // the family's set command takes a login
    bool prefillDefaultPassword = false; // the prompt starts with FamilyDefaultPassword
    bool trimmed = false;             // user and password are trimmed before use
};

LoginRule loginRuleFor(qint32 devType);

// The first address of the changed record that is not a dotted IPv4 address,
// as a message naming the field; empty when all are fine. The address and
// mask must be set; gateway and DNS servers may be empty.
QString checkAddresses(const TDevInfo &changed);

// Validates, then applies through the searcher; done is called once.
void applyDeviceSettings(Searcher &searcher, const TDevInfo &current, const TDevInfo &changed,
                         const Credentials &login, int waitMs, ApplyDone done);

// Exit code of the command line for an outcome: 0 sent or accepted,
// 1 refused or not confirmed, 2 invalid input.
int exitCodeFor(ApplyOutcome outcome);
QString outcomeWord(ApplyOutcome outcome);
