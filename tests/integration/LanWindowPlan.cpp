/*
 * Reads a plan file into a Plan. Each entry of "cameras" becomes an ExpectedCamera with its family
 * resolved through familyFromName. Then "select_mac" and "apply.mac" are turned into indexes into
 * that list. Every failure sets *error and returns nothing, so a caller gets either a complete
 * plan or a reason.
 */
#include "LanWindowPlan.h"

#include "discovery/Families.h"
#include "model/MacText.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace lanwin {

namespace {

// Both sides go through NormalizeMac, so the plan's MAC text need not be written the same way as
// the entry's. The first match wins if two entries share a MAC, and -1 means none matched.
int indexOfMac(const QList<ExpectedCamera> &cameras, const QString &mac)
{
    for (int i = 0; i < cameras.size(); ++i)
        if (NormalizeMac(cameras[i].mac) == NormalizeMac(mac))
            return i;
    return -1;
}

} // namespace

std::optional<Plan> readPlan(const QString &path, QString *error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        *error = path + QStringLiteral(": ") + f.errorString();
        return std::nullopt;
    }
    QJsonParseError parseError;
    // A root that parses but is not an object reads as an empty object. It then fails below as "no
    // cameras" rather than here.
    const QJsonObject root = QJsonDocument::fromJson(f.readAll(), &parseError).object();
    if (parseError.error != QJsonParseError::NoError) {
        *error = path + QStringLiteral(": ") + parseError.errorString();
        return std::nullopt;
    }

    Plan plan;
    for (const QJsonValue &v : root.value(QLatin1String("cameras")).toArray()) {
        ExpectedCamera c;
        c.familyName = v[QLatin1String("family")].toString();
        const std::optional<qint32> family = familyFromName(c.familyName);
        // An unknown family ends the whole read instead of skipping that camera, so a misspelt
        // family cannot shrink the expected list unnoticed.
        if (!family) {
            *error = QStringLiteral("unknown family \"%1\"").arg(c.familyName);
            return std::nullopt;
        }
        c.family = *family;
        c.caption = v[QLatin1String("caption")].toString();
        c.exportLabel = v[QLatin1String("export_label")].toString();
        c.mac = v[QLatin1String("mac")].toString();
        c.name = v[QLatin1String("name")].toString();
        c.ip = v[QLatin1String("ip")].toString();
        // toInt gives 0 when "port" is missing or not a number.
        c.port = v[QLatin1String("port")].toInt();
        plan.cameras.append(c);
    }
    if (plan.cameras.isEmpty()) {
        *error = QStringLiteral("no cameras in ") + path;
        return std::nullopt;
    }

    plan.selected = indexOfMac(plan.cameras, root.value(QLatin1String("select_mac")).toString());
    const QJsonObject apply = root.value(QLatin1String("apply")).toObject();
    plan.applied = indexOfMac(plan.cameras, apply.value(QLatin1String("mac")).toString());
    plan.user = apply.value(QLatin1String("user")).toString();
    plan.password = apply.value(QLatin1String("password")).toString();
    plan.newIp = apply.value(QLatin1String("new_ip")).toString();
    // Missing keys read as empty strings. A MAC that names no listed camera leaves -1, and all
    // three problems share one message.
    if (plan.selected < 0 || plan.applied < 0 || plan.newIp.isEmpty()) {
        *error = QStringLiteral("\"select_mac\" and \"apply\" must name listed cameras, with a \"new_ip\"");
        return std::nullopt;
    }
    return plan;
}

} // namespace lanwin
