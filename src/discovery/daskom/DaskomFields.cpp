#include "discovery/daskom/DaskomFields.h"

namespace daskom {

bool breaksCommaField(QStringView text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u',' || c.unicode() < 32)
            return true;
        if (c == u'"' && (i == 0 || text[i - 1].unicode() <= 32))
            return true;
    }
    return false;
}

namespace {

// Codes 1 to 32 separate fields like the comma does (NUL ends the text).
bool isSeparatorSpace(QChar c)
{
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// The quoted field starting at text[i] == '"'; i ends after the closing
// quote, or at the end of the text when the quote is never closed.
QString quotedField(QStringView text, qsizetype &i)
{
    QString field;
    ++i;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'"') {
            if (i + 1 < text.size() && text[i + 1] == u'"') {
                field.append(u'"');
                i += 2;
                continue;
            }
            ++i;
            break;
        }
        field.append(c);
        ++i;
    }
    return field;
}

} // namespace

QStringList splitFields(QStringView text)
{
    const qsizetype nul = text.indexOf(QChar(u'\0'));
    if (nul >= 0)
        text = text.first(nul);

    QStringList fields;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isSeparatorSpace(text[i]))
        ++i;
    while (i < n) {
        if (text[i] == u'"') {
            fields.append(quotedField(text, i));
        } else {
            const qsizetype start = i;
            while (i < n && text[i].unicode() > 32 && text[i] != u',')
                ++i;
            fields.append(text.sliced(start, i - start).toString());
        }
        while (i < n && isSeparatorSpace(text[i]))
            ++i;
        if (i < n && text[i] == u',') {
            if (i + 1 == n)
                fields.append(QString());
            ++i;
            while (i < n && isSeparatorSpace(text[i]))
                ++i;
        }
    }
    return fields;
}

} // namespace daskom
