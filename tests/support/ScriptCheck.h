// SPDX-License-Identifier: GPL-3.0-or-later
// Whether a text shown in one language carries letters of another
// language's script: Chinese characters on a Russian screen, Cyrillic on a
// Korean one. Latin letters pass everywhere (acronyms such as IP, DNS, UID).
#pragma once

#include <QString>

namespace scriptcheck {

// The letters of text that the language of code does not write, in order;
// empty when every letter belongs.
inline QString foreignLetters(const QString &text, const QString &code)
{
    const bool chinese = code == QLatin1String("CHS") || code == QLatin1String("CHT");
    const bool korean = code == QLatin1String("KOREA");
    const bool russian = code == QLatin1String("Rus") || code == QLatin1String("RUS");
    QString out;
    for (const char32_t c : text.toUcs4()) {
        if (!QChar::isLetter(c))
            continue;
        const QChar::Script s = QChar::script(c);
        const bool foreign = (s == QChar::Script_Han && !chinese) || (s == QChar::Script_Hangul && !korean) ||
                             (s == QChar::Script_Cyrillic && !russian) ||
                             (s == QChar::Script_Hiragana || s == QChar::Script_Katakana);
        if (foreign)
            out += QString::fromUcs4(&c, 1);
    }
    return out;
}

} // namespace scriptcheck
