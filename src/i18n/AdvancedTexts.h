// The advanced window's texts in every language it speaks, as data: the
// captions of its controls by object name, the list's column headers, the
// network-type entries and the message texts it shows in its boxes.
#pragma once

#include <QString>
#include <QStringList>
#include <utility>
#include <vector>

// Program-wide message texts, by role. Empty until the advanced window
// applies a language; the window and its extras read them from here.
struct AdvancedMessageTexts {
    QString portMessage;
    QString warningCaption;
    QString fillConfirmation;
    QString informationCaption;
    QString checkSuccess;
    QString noDdnsAccount;
    QString cameraNotLoggedIn;
    QString wrongDdnsPassword;
    QString otherError;
    QString ddnsConnectFailure;
    QString notFixedIp;
    QString countPrefix;
};

using ControlTexts = std::vector<std::pair<const char *, QString>>;

struct AdvancedTexts {
    QString windowCaption;
    QStringList netTypes; // PPPoE, dynamic IP, fixed IP
    QStringList columns;  // family, name, address
    // Control captions by object name, tab pages included. A control that a
    // language does not list keeps the text it has.
    ControlTexts controls;
    // The cannot-connect prefix and the wrong-login message of the Wi-Fi
    // launcher; null where the language leaves them as they are.
    QString conurl;
    QString errorinfo;
    AdvancedMessageTexts messages;
    // A typed address that is not a dotted IPv4 address: %1 the field's
    // label, %2 what was typed.
    QString invalidAddress;

    // The text of a control in this table; a null string when not listed.
    QString control(const char *objectName) const;
};

// The table of a language code, compared exactly (case included); nullptr
// for a code the window does not speak.
const AdvancedTexts *advancedTextsFor(const QString &code);

// Every code with a table, in the order the tables are kept.
QStringList advancedLanguageCodes();

// The captions of the window's own layout: shown before any language is
// applied and kept by a code without a table.
const ControlTexts &advancedDesignTexts();

// Captions that no language changes.
const ControlTexts &advancedFixedTexts();

// The shared message texts of the language applied last.
const AdvancedMessageTexts &sharedMessageTexts();
void setSharedMessageTexts(const AdvancedMessageTexts &texts);

// Per-language tables, one file per group of languages.
namespace advanced_texts {
AdvancedTexts english();
AdvancedTexts polish();
AdvancedTexts turkish();
AdvancedTexts portuguese();
AdvancedTexts chineseSimplified();
AdvancedTexts chineseTraditional();
AdvancedTexts korean();
AdvancedTexts russianFormal(); // "RUS"
AdvancedTexts russianPlain();  // "Rus"
} // namespace advanced_texts
