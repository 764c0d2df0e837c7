/*
 * Measures texts by the terminal cells they fill and lays rows out as aligned columns by that
 * measure.
 */
#include "cli/TextTable.h"

namespace {

bool isWide(char32_t c)
{
    // Code point ranges counted as two cells; any other counted character takes one.
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) || (c >= 0x3041 && c <= 0x33FF)
        || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xA000 && c <= 0xA4CF)
        || (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F)
        || (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x1F300 && c <= 0x1F64F)
        || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace

int displayWidth(const QString &text)
{
    int width = 0;
    // Counts code points through toUcs4, so a character outside the BMP counts once, not as two
    // UTF-16 units.
    for (char32_t c : text.toUcs4()) {
        const QChar::Category cat = QChar::category(c);
        // Non-spacing and enclosing marks and format characters take no cell: "e" followed by a
        // combining accent measures 1.
        if (cat == QChar::Mark_NonSpacing || cat == QChar::Mark_Enclosing || cat == QChar::Other_Format)
            continue;
        width += isWide(c) ? 2 : 1;
    }
    return width;
}

QString formatTable(const QList<QStringList> &lines)
{
    QList<int> widths;
    for (const QStringList &l : lines)
        for (int i = 0; i < l.size(); ++i) {
            // Lines may differ in length; a column exists as soon as any line reaches it.
            if (widths.size() <= i)
                widths.append(0);
            widths[i] = qMax(widths[i], displayWidth(l[i]));
        }
    QString out;
    for (const QStringList &l : lines) {
        QString line;
        for (int i = 0; i < l.size(); ++i) {
            line += l[i];
            if (i + 1 < l.size())
                line += QString(widths[i] - displayWidth(l[i]) + 2, u' ');
        }
        // Drops the blanks that empty cells at the end of a line leave.
        while (line.endsWith(u' '))
            line.chop(1);
        out += line + u'\n';
    }
    return out;
}
