// SPDX-License-Identifier: GPL-3.0-or-later
// How a text table is found for a language code, for every table of texts.
#pragma once

#include "i18n/Language.h"

#include <QString>

#include <cstddef>

namespace lang {

// The code a text table is filed under: "RUS", the spelling some windows
// use for Russian, reads as "Rus"; every other code as it is.
inline QString tableCode(const QString &code)
{
    return code == QLatin1String(RUS) ? QString::fromLatin1(Rus) : code;
}

// The table of a language among tables that carry their `code`: the first
// (English) for a language without one of its own.
template <typename Table, std::size_t N>
const Table &tableFor(const Table (&tables)[N], const QString &code)
{
    const QString wanted = tableCode(code);
    for (const Table &t : tables)
        if (wanted == QLatin1String(t.code))
            return t;
    return tables[0];
}

} // namespace lang
