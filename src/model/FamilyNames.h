// SPDX-License-Identifier: GPL-3.0-or-later
// The camera families camscout speaks (six of their own and ONVIF), by code and by the short name the
// command line and the JSON output use.
#pragma once

#include <QList>
#include <QString>
#include <optional>

struct FamilyName {
    qint32 code;
    const char *name;
};

// In the order a search cycle asks them.
const QList<FamilyName> &knownFamilies();
QList<qint32> allFamilyCodes();
std::optional<qint32> familyFromName(const QString &name);
QString familyName(qint32 code);
