// Reads and drives the advanced window the way a person at the screen
// would: the rows as the list shows them, a click on a row, typing into a
// field, and what the details pages show.
#pragma once

#include "model/DevInfo.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QLineEdit;
class TfrmDevFinder;

namespace lanwin {

// One row of the list as it stands on screen.
struct ShownRow {
    int viewRow = -1;  // position in the list, top first
    QString caption;   // the family label the row shows
    QString name;
    QString ip;        // the address column
    qint32 family = 0; // from the row's record
    QString mac;       // the record's MAC text
};

// Every row, in screen order.
QList<ShownRow> shownRows(const TfrmDevFinder &finder);

// The rows of one camera (family and MAC, compared whatever the separators).
QList<ShownRow> rowsOf(const TfrmDevFinder &finder, qint32 family, const QString &mac);

// A row in a few words, for failure lines: caption, address, MAC.
QString describe(const ShownRow &row);
QString describe(const QList<ShownRow> &rows);

// A left click in the middle of the row's first cell.
void clickRow(TfrmDevFinder &finder, int viewRow);

// Replaces a field's text by typing, as a person selecting all and typing.
void typeInto(QLineEdit *edit, const QString &text);

// The fields of the general page that a selection fills.
struct ShownDetails {
    QString ip;
    QString name;
    int port = -1;
    bool operator==(const ShownDetails &) const = default;
};
ShownDetails shownDetails(const TfrmDevFinder &finder);
QString describe(const ShownDetails &details);

// The captions of the details tabs, left to right.
QStringList tabCaptions(const TfrmDevFinder &finder);

} // namespace lanwin
