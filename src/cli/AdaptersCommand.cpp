// camscout-cli adapters: the computer's own adapters as the advanced window
// shows them on its current-computer page.
#include "cli/CliCommand.h"
#include "cli/CliCommon.h"
#include "cli/TextTable.h"
#include "platform/Adapters.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>

// Adds the one option this command reads itself.
void declareAdapters(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("json"), QStringLiteral("Print one JSON array, one object per adapter.")});
}

// Reads the adapters once and prints them as either JSON or a text table, both in readAdapters'
// order; it returns ExitDone either way, also when there are no adapters.
int runAdapters(CliContext &ctx)
{
    const QCommandLineParser &parser = ctx.parser();

    const QList<AdapterRecord> adapters = readAdapters();
    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("json"))) {
        QJsonArray rows;
        for (const AdapterRecord &a : adapters)
            rows.append(QJsonObject{{QStringLiteral("ifname"), a.description},
                                    {QStringLiteral("ip"), a.ip},
                                    {QStringLiteral("mask"), a.mask},
                                    {QStringLiteral("gateway"), a.gateway},
                                    {QStringLiteral("dns1"), a.dns1},
                                    {QStringLiteral("dns2"), a.dns2}});
        out << QJsonDocument(rows).toJson(QJsonDocument::Indented);
        return ExitDone;
    }

    // The first row is the header, so formatTable gets the column names and the values in one
    // list.
    QList<QStringList> lines{{QStringLiteral("ADAPTER"), QStringLiteral("IP"), QStringLiteral("MASK"),
                              QStringLiteral("GATEWAY"), QStringLiteral("DNS1"), QStringLiteral("DNS2")}};
    for (const AdapterRecord &a : adapters)
        lines.append({a.description, a.ip, a.mask, a.gateway, a.dns1, a.dns2});
    out << formatTable(lines);
    return ExitDone;
}
