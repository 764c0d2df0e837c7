// Texts of the device list's address marks, of Apply's address warning and
// of the "why is my camera not listed?" link, by language code. Codes
// without a row of their own (PLK, RUS) read the English row.
#pragma once

#include <QString>

struct HintTexts {
    QString outsideSubnet;  // %1: the subnet, "192.168.1.0/24"
    QString noAddress;
    QString sameAsCamera;   // %1: the address, %2: the other camera's MAC
    QString sameAsComputer; // %1: the address, %2: the interface
    QString applyConflict;  // %1: the address, %2: who uses it
    QString whoCamera;      // %1: a MAC
    QString whoComputer;    // %1: an interface
    QString whyNotListed;
    QString checking;
};

HintTexts hintTextsFor(const QString &code);
