// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/CsvTable.h"

// Splits CSV text into records of fields in one pass, keeping a 1-based line counter for error
// reports, while csvField and csvText write records back in a form this parser reads as the same
// fields. Quoted fields take commas, quotes and line breaks literally. Unquoted fields stop at a
// comma or a line end. A record ends at CRLF, LF or a lone CR.
std::variant<CsvRecords, CsvError> parseCsv(QStringView text)
{
    if (text.startsWith(QChar(0xFEFF)))
        text = text.mid(1);
    CsvRecords records;
    QStringList record;
    QString field;
    int line = 1;
    qsizetype i = 0;
    const qsizetype n = text.size();
    bool atRecordStart = true;
    while (i < n) {
        // One field.
        field.clear();
        if (text[i] == u'"') {
            const int openedOn = line;
            ++i;
            bool closed = false;
            while (i < n) {
                const QChar c = text[i];
                if (c == u'"') {
                    // A doubled quote inside quotes is one literal quote, so "a""b" yields a"b.
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Line breaks inside a quoted field still advance the counter, so later errors
                // name the right text line.
                if (c == u'\n')
                    ++line;
                field += c;
                ++i;
            }
            if (!closed)
                return CsvError{openedOn, QStringLiteral("a quoted field is never closed")};
            if (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n')
                return CsvError{line, QStringLiteral("text follows a closing quote")};
        } else {
            while (i < n && text[i] != u',' && text[i] != u'\r' && text[i] != u'\n') {
                if (text[i] == u'"')
                    return CsvError{line, QStringLiteral("a quote inside an unquoted field")};
                field += text[i];
                ++i;
            }
        }
        record.append(field);
        atRecordStart = false;
        // Text that ends without a line break leaves the last record open; it is added after the
        // loop.
        if (i >= n)
            break;
        if (text[i] == u',') {
            ++i;
            if (i >= n)
                record.append(QString()); // a trailing comma ends with an empty field
            continue;
        }
        // The end of a record: CRLF, LF or a lone CR.
        if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
            ++i;
        ++i;
        ++line;
        records.append(record);
        record.clear();
        atRecordStart = true;
    }
    // Empty text yields no records, and text ending in a line break adds no empty record.
    if (!atRecordStart)
        records.append(record);
    return records;
}

QString csvField(const QString &value)
{
    // Quoting is needed for a separator, a quote or a line break; for example, the value a,b is
    // written as "a,b".
    bool quote = false;
    for (QChar c : value)
        if (c == u',' || c == u'"' || c == u'\r' || c == u'\n') {
            quote = true;
            break;
        }
    // A leading or trailing blank is kept exactly: quoting shows it.
    if (!value.isEmpty() && (value.front().isSpace() || value.back().isSpace()))
        quote = true;
    // A leading byte order mark would be taken for the file's own.
    if (value.startsWith(QChar(0xFEFF)))
        quote = true;
    if (!quote)
        return value;
    QString out = value;
    // Quotes inside are doubled before the value is wrapped, so a"b is written as "a""b".
    out.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + out + u'"';
}

// A record with no fields becomes an empty line ended by CRLF.
QString csvText(const CsvRecords &records)
{
    QString out;
    for (const QStringList &r : records) {
        QStringList fields;
        fields.reserve(r.size());
        for (const QString &f : r)
            fields.append(csvField(f));
        out += fields.join(u',') + QStringLiteral("\r\n");
    }
    return out;
}
