// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/FamilyNames.h"

#include "model/DevInfo.h"

const QList<FamilyName> &knownFamilies()
{
    // Built once on the first call; its order is the order allFamilyCodes returns and the order in
    // which the lookups below search.
    static const QList<FamilyName> families = {
        {FamilyVornir, "vornir"}, {FamilyVornap, "vornap"}, {FamilyDask, "dask"},
        {FamilyDaskir, "daskir"}, {FamilyDaskom, "daskom"}, {FamilyVornut, "vornut"},
        {FamilyOnvif, "onvif"},
    };
    return families;
}

QList<qint32> allFamilyCodes()
{
    QList<qint32> out;
    for (const FamilyName &f : knownFamilies())
        out.append(f.code);
    return out;
}

// Matches names in any case, so "ONVIF" gives 16; digits are not read as a code.
std::optional<qint32> familyFromName(const QString &name)
{
    for (const FamilyName &f : knownFamilies())
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0)
            return f.code;
    return std::nullopt;
}

// A code with no entry falls back to its decimal text, so the result is never empty.
QString familyName(qint32 code)
{
    for (const FamilyName &f : knownFamilies())
        if (f.code == code)
            return QLatin1String(f.name);
    return QString::number(code);
}
