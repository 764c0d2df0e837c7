#include "cli/CliCommon.h"

#include "discovery/Families.h"
#include "model/DevInfoJson.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTextStream>
#include <QTimer>

void addNetworkOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("wait"), QStringLiteral("Seconds to listen (default 4)."), QStringLiteral("SECONDS")});
    parser.addOption({QStringLiteral("broadcast"), QStringLiteral("Broadcast address (default: the BroadcastAddress setting)."),
                      QStringLiteral("ADDRESS")});
    parser.addOption({QStringLiteral("interface"), QStringLiteral("Broadcast only through this interface."), QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("family"), QStringLiteral("Only this family (repeatable): dask, daskom, daskir, vornir, vornap, vornut."),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Start simulated cameras on loopback and search them.")});
}

QString applyNetworkOptions(const QCommandLineParser &parser, NetworkOptions &out, std::unique_ptr<SimHost> &demo)
{
    if (parser.isSet(QStringLiteral("wait"))) {
        bool ok = false;
        const double seconds = parser.value(QStringLiteral("wait")).toDouble(&ok);
        if (!ok || seconds < 0 || seconds > 3600)
            return QStringLiteral("--wait takes a number of seconds from 0 to 3600");
        out.waitMs = int(seconds * 1000);
    }
    for (const QString &name : parser.values(QStringLiteral("family"))) {
        const auto code = familyFromName(name);
        if (!code)
            return QStringLiteral("unknown family \"%1\"").arg(name);
        out.families.append(*code);
    }
    if (out.families.isEmpty())
        out.families = allFamilyCodes();

    out.demo = parser.isSet(QStringLiteral("demo"));
    BroadcastTarget target = BroadcastTarget::current();
    if (out.demo)
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
    if (parser.isSet(QStringLiteral("broadcast"))) {
        const auto a = BroadcastTarget::parseAddress(parser.value(QStringLiteral("broadcast")));
        if (!a)
            return QStringLiteral("--broadcast: \"%1\" is not an IPv4 address").arg(parser.value(QStringLiteral("broadcast")));
        target.address = *a;
    }
    if (parser.isSet(QStringLiteral("interface")))
        target.interfaceName = parser.value(QStringLiteral("interface"));
    BroadcastTarget::setOverride(target);

    if (out.demo) {
        demo = std::make_unique<SimHost>(SimLog{});
        demo->loadDemo(true);
    }
    return {};
}

void runTimedScan(DiscoverySession &session, int waitMs, std::function<void()> done)
{
    session.start(DiscoverySession::kCycleMs, true);
    QTimer::singleShot(waitMs, &session, [&session, done = std::move(done)]() {
        session.stop();
        done();
    });
}

QString rowsAsTable(const DeviceListModel &model)
{
    const QStringList headers = {QStringLiteral("FAMILY"), QStringLiteral("LABEL"), QStringLiteral("NAME"),
                                 QStringLiteral("IP"), QStringLiteral("PORT"), QStringLiteral("MAC"),
                                 QStringLiteral("VERSION")};
    QList<QStringList> lines{headers};
    for (int r = 0; r < model.rowCount(); ++r) {
        const TDevInfo *info = model.record(r);
        if (!info)
            continue;
        lines.append({familyName(info->nDevType), model.text(r, 0).trimmed(), info->szName, info->szIP,
                      QString::number(info->Port), info->szMac, info->szVersion});
    }
    QList<int> widths(headers.size(), 0);
    for (const QStringList &l : lines)
        for (int i = 0; i < l.size(); ++i)
            widths[i] = qMax(widths[i], int(l[i].size()));
    QString out;
    for (const QStringList &l : lines) {
        QString line;
        for (int i = 0; i < l.size(); ++i)
            line += (i + 1 < l.size() ? l[i].leftJustified(widths[i] + 2) : l[i]);
        out += line.trimmed() + u'\n';
    }
    return out;
}

QString rowsAsJson(const DeviceListModel &model)
{
    QJsonArray rows;
    for (int r = 0; r < model.rowCount(); ++r)
        if (const TDevInfo *info = model.record(r))
            rows.append(devInfoToJson(*info, model.text(r, 0)));
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
}
