// The texts of the advanced window's Tools page (the camera extras, the
// firmware upgrade) and of the outcomes its actions report, in every
// language of the language list. Codes without a table of their own read
// English ("PLK") or Russian ("RUS").
#pragma once

#include "i18n/AdvancedTexts.h"

#include <QString>
#include <QStringList>

struct ToolsTexts {
    // Captions by object name; "ToolsTabSheet" is the page's tab.
    ControlTexts controls;
    QStringList infraredModes; // automatic switching, forced on, forced off
    QStringList playChoices;   // off, first song, second song, third song
    QStringList directions;    // left, right, up, down
    QString ptzStart, ptzStop;
    QString lastDirection;     // %1 the direction sent last
    QString firmwareFilter;    // the file dialog's filter, "(*.bin)" included

    // Outcomes.
    QString notifyCaption;     // caption of the UID length message
    QString uidLength;         // "Please Enter 20 length chars"
    QString setOk, setError;   // Set UID
    QString modelSet, infraredSet;
    QString sent;              // a request that gets no answer went out
    QString refused;           // %1 what the camera said
    QString noAnswer;          // %1 why
    QString noConnection;      // %1 why
    QString notSupported;      // %1 the family
    QString onlyVornir;        // tooltip of a control only Vornir cameras take
    QString informationRead;   // Get Information found something
    QString noInformation;     // Get Information found nothing
    QString upgradeProgress;   // %1 bytes sent, %2 of
    QString upgradeDone;       // %1 the camera's status line
    QString upgradeRefused;    // %1 the camera's status line
    QString upgradeNoAnswer;   // %1 bytes sent
    QString upgradeFailed;     // %1 bytes sent, %2 of, %3 why
    QString noFirmwareFile;    // %1 the path
    QString firmwareTooLarge;  // %1 the size, %2 the limit
    QString noDdnsService;     // the outer address names no service host

    QString control(const char *objectName) const;
};

const ToolsTexts &toolsTextsFor(const QString &code);

namespace tools_texts {
ToolsTexts english();
ToolsTexts turkish();
ToolsTexts portuguese();
ToolsTexts chineseSimplified();
ToolsTexts chineseTraditional();
ToolsTexts korean();
ToolsTexts russian();
} // namespace tools_texts
