// Texts of the four Wi-Fi dialogs and of the Wi-Fi launcher, in the seven
// languages of the language list. Each row holds one control caption (by
// object name), the window caption ("caption"), a message, or the items of
// a combo box joined by "|".
#pragma once

#include <QString>
#include <QStringList>

enum class WifiTextTable { Generic, Vornir, Daskom, Vornut, Common };

struct WifiTextRow {
    const char *target;
    // ENU, CHS, CHT, KOREA, TKY, portu, Rus; an empty cell reads as ENU.
    const char *texts[7];
};

// The text of target in the language code; codes the list does not
// produce read as ENU. A null string when the table has no such row.
QString wifiText(WifiTextTable table, const char *target, const QString &code);
// The items of a combo-box row.
QStringList wifiItems(WifiTextTable table, const char *target, const QString &code);
// Every target of a table that is a control caption (not a message, not
// items), so that a dialog can apply them all by object name.
QStringList wifiControlTargets(WifiTextTable table);

// The rows of each table (one file each).
const WifiTextRow *wifiGenericRows(int &count);
const WifiTextRow *wifiVornirRows(int &count);
const WifiTextRow *wifiDaskomRows(int &count);
const WifiTextRow *wifiVornutRows(int &count);
const WifiTextRow *wifiCommonRows(int &count);
