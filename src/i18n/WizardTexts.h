// Texts of the setup wizard that the main window's own table does not hold:
// the wizard's navigation, the results of a set, the manual IP dialog and
// the DDNS account dialog. Every table has a row for each of the seven
// codes of the language list; a code without a row (for example "PLK")
// gives the English row.
#pragma once

#include <QString>

struct WizardNavTexts {
    QString modeButton;   // the top band's button that shows the mode choice
    QString back;         // the bottom bar's first button in the wizard
    QString next;         // its second button on steps 1 to 4
    QString finish;       // its second button on the last step
    QString needSelection; // Next on step 2 without a chosen camera
    QString noAdapter;    // the computer has no usable IPv4 adapter
    QString alreadyInSubnet; // one-key set: nothing to change

    // Outcome of a set, as the shared apply path reports it. %1 is the
    // detail the family gave, where there is one.
    QString applySent;
    QString applyAccepted;
    QString applyRefused;
    QString applyNotConfirmed;
    QString applyInvalid;
    QString applyFailed;

    // DDNS check: the service could not be asked at all.
    QString ddnsUnreachable;
    // DDNS account dialog: registration accepted, refused or not reached.
    QString ddnsSaved;
    QString ddnsNotSaved;
};

struct ManualSetIpTexts {
    QString caption;
    QString lbl1, lbl2, lbl3, lbl4, lbl5, lbl6, lbl7, lbl8, lbl9, lbl10;
    QString ok, cancel;
};

struct DnsSetTexts {
    QString caption;
    QString lbl1, lbl2, lbl3, lbl4;
    QString ok, cancel;
};

WizardNavTexts wizardNavTextsFor(const QString &code);
ManualSetIpTexts manualSetIpTextsFor(const QString &code);
DnsSetTexts dnsSetTextsFor(const QString &code);
