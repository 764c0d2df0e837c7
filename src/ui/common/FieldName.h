// A field's label as a name inside a message: no accelerator, no colon
// (ASCII or full-width), no surrounding blanks.
#pragma once

#include <QLabel>
#include <QString>

inline QString fieldName(const QLabel *label)
{
    QString t = label->text();
    t.remove(u'&');
    t = t.trimmed();
    while (t.endsWith(u':') || t.endsWith(u'\uFF1A'))
        t.chop(1);
    return t.trimmed();
}
