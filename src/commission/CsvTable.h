// SPDX-License-Identifier: GPL-3.0-or-later
// Comma-separated tables as RFC 4180 writes them: fields in double quotes
// where they hold a comma, a quote or a line break, a quote doubled inside
// them, lines ended by CRLF (LF alone is read too). Pure text functions, so
// that a plan file read back is exactly the plan written.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <variant>

struct CsvError {
    int line = 0;    // 1-based line of the text where reading stopped
    QString reason;  // English, for logs and the command line
};

using CsvRecords = QList<QStringList>;

// Every record of the text, the header first. A UTF-8 byte order mark at the
// start is dropped; an empty last line ends the text, not a record. An
// unclosed quote or text after a closing quote is an error.
std::variant<CsvRecords, CsvError> parseCsv(QStringView text);

// One field as it is written: quoted when it must be.
QString csvField(const QString &value);
// The records as CSV text, each line ended by CRLF.
QString csvText(const CsvRecords &records);
