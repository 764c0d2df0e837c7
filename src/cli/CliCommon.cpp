/*
 * Turns the shared network options into a NetworkOptions value and a process-wide broadcast
 * override, optionally starting simulated cameras; it also runs a scan for a fixed time and
 * renders the found rows as a text table or a JSON array. addNetworkOptions declares the options
 * that applyNetworkOptions later reads from the parsed command line, and applyNetworkOptions stops
 * at the first malformed option with its message. The table and the JSON array share one row
 * order. JSON rows carry an address hint, built per call over all rows, or taken from a caller's
 * ListHintIndex for single rows.
 */
#include "cli/CliCommon.h"

#include "cli/TextTable.h"

#include "discovery/Families.h"
#include "discovery/ListHints.h"
#include "platform/LocalAddresses.h"
#include "model/DevInfoJson.h"
#include "model/StrictNumbers.h"
#include "platform/BroadcastTarget.h"
#include "sim/SimHost.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkInterface>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <tuple>

void addNetworkOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("wait"), QStringLiteral("Seconds to listen (default 4)."), QStringLiteral("SECONDS")});
    parser.addOption({QStringLiteral("broadcast"), QStringLiteral("Broadcast address (default: the BroadcastAddress setting)."),
                      QStringLiteral("ADDRESS")});
    parser.addOption({QStringLiteral("interface"), QStringLiteral("Broadcast only through this interface."), QStringLiteral("NAME")});
    // The list comes from the families themselves; completion reads it here.
    QStringList families;
    for (const FamilyName &f : knownFamilies())
        families.append(QLatin1String(f.name));
    // Sorted so the help text lists the family names alphabetically, whatever order knownFamilies
    // returns.
    families.sort();
    parser.addOption({QStringLiteral("family"),
                      QStringLiteral("Only this family (repeatable): %1.").arg(families.join(QStringLiteral(", "))),
                      QStringLiteral("NAME")});
    parser.addOption({QStringLiteral("demo"), QStringLiteral("Start simulated cameras on loopback and search them.")});
}

QString applyNetworkOptions(const QCommandLineParser &parser, NetworkOptions &out, std::unique_ptr<SimHost> &demo)
{
    if (parser.isSet(QStringLiteral("wait"))) {
        // Plain decimal seconds only: no sign, exponent, "nan" or "inf".
        static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,4}(\\.[0-9]{1,3})?$"));
        const QString text = parser.value(QStringLiteral("wait"));
        const double seconds = decimal.match(text).hasMatch() ? text.toDouble() : -1;
        if (!std::isfinite(seconds) || seconds < 0 || seconds > 3600)
            return QStringLiteral("--wait takes a number of seconds from 0 to 3600, not \"%1\"").arg(text);
        // The 3600 s upper bound makes at most 3600000 ms, well within int.
        out.waitMs = int(seconds * 1000);
    }
    for (const QString &name : parser.values(QStringLiteral("family"))) {
        const auto code = familyFromName(name);
        if (!code)
            return QStringLiteral("unknown family \"%1\"").arg(name);
        out.families.append(*code);
    }
    // No --family means every family code; after this call families holds allFamilyCodes() or the
    // names given, not the default empty list.
    if (out.families.isEmpty())
        out.families = allFamilyCodes();

    out.demo = parser.isSet(QStringLiteral("demo"));
    BroadcastTarget target = BroadcastTarget::current();
    // The demo cameras answer on loopback; an explicit --broadcast below still replaces this
    // address because it is applied later.
    if (out.demo)
        target.address = QHostAddress(QStringLiteral("127.255.255.255"));
    if (parser.isSet(QStringLiteral("broadcast"))) {
        const QString text = parser.value(QStringLiteral("broadcast"));
        if (!isCanonicalIPv4(text))
            return QStringLiteral("--broadcast: \"%1\" is not a dotted IPv4 address").arg(text);
        target.address = QHostAddress(text);
    }
    if (parser.isSet(QStringLiteral("interface"))) {
        const QString name = parser.value(QStringLiteral("interface"));
        if (!QNetworkInterface::interfaceFromName(name).isValid())
            return QStringLiteral("--interface: no interface named \"%1\"").arg(name);
        target.interfaceName = name;
    }
    // Set only after every check above passed, so a malformed option returns before the
    // process-wide broadcast target is changed.
    BroadcastTarget::setOverride(target);

    if (out.demo) {
        // Handed to the caller through demo, so the simulated cameras live as long as the caller
        // keeps that pointer.
        demo = std::make_unique<SimHost>(SimLog{});
        // Each demo camera at its own loopback address, where its pages
        // answer: info, wifi and model work in the demo too.
        demo->loadDemo(true, SimHost::DemoAddresses::Own);
    }
    return {};
}

void runTimedScan(DiscoverySession &session, int waitMs, std::function<void()> done)
{
    session.start(DiscoverySession::kCycleMs, true);
    // The timer is parented to the session, so it is dropped if the session goes first; done is
    // called after stop().
    QTimer::singleShot(waitMs, &session, [&session, done = std::move(done)]() {
        session.stop();
        done();
    });
}

namespace {

// Scan output order: by family, then by address, number by number.
QList<int> rowsInOutputOrder(const DeviceListModel &model)
{
    QList<int> rows;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.record(r))
            rows.append(r);
    const auto key = [&model](int r) {
        const TDevInfo *info = model.record(r);
        const auto bytes = IPToBytes(info->szIP);
        const quint32 address = bytes ? (quint32((*bytes)[0]) << 24 | quint32((*bytes)[1]) << 16
                                         | quint32((*bytes)[2]) << 8 | quint32((*bytes)[3]))
                                      : 0xFFFFFFFFu;
        return std::make_tuple(familyName(info->nDevType), address, info->szIP, info->szMac);
    };
    // Ties on family and number fall to the IP text and then the MAC; stable_sort keeps model
    // order for rows equal in all four.
    std::stable_sort(rows.begin(), rows.end(), [&key](int a, int b) { return key(a) < key(b); });
    return rows;
}

} // namespace

QStringList tableHeaders()
{
    return {QStringLiteral("FAMILY"), QStringLiteral("LABEL"), QStringLiteral("NAME"), QStringLiteral("IP"),
            QStringLiteral("PORT"), QStringLiteral("MAC"), QStringLiteral("VERSION")};
}

QStringList tableCells(const DeviceListModel &model, int row)
{
    const TDevInfo *info = model.record(row);
    if (!info)
        return {};
    // The LABEL cell is the model's column-0 text, trimmed.
    return {familyName(info->nDevType), model.text(row, 0).trimmed(), info->szName, info->szIP,
            QString::number(info->Port), info->szMac, info->szVersion};
}

QString rowsAsTable(const DeviceListModel &model)
{
    QList<QStringList> lines{tableHeaders()};
    for (int r : rowsInOutputOrder(model))
        lines.append(tableCells(model, r));
    return formatTable(lines);
}

namespace {

// A row's JSON with its address hint: "reachable", "reason", "conflicts".
QJsonObject rowWithHint(const DeviceListModel &model, int row, const QJsonObject &hint)
{
    const TDevInfo *info = model.record(row);
    if (!info)
        return {};
    QJsonObject out = devInfoToJson(*info, model.text(row, 0));
    // Hint keys are inserted after the row's own keys, so a hint key with the same name replaces
    // the row's value.
    for (auto it = hint.begin(); it != hint.end(); ++it)
        out.insert(it.key(), it.value());
    return out;
}

} // namespace

QJsonObject rowAsJson(const DeviceListModel &model, int row, ListHintIndex &hints)
{
    return rowWithHint(model, row, hints.hintJsonOf(row));
}

QString rowsAsJson(const DeviceListModel &model)
{
    // Each row also says whether this computer can reach the camera at its
    // address, and who else uses that address.
    const AddressIndex index(hintRowsOf(model), systemLocalAddresses());
    QJsonArray rows;
    for (int r : rowsInOutputOrder(model))
        rows.append(rowWithHint(model, r, hintJson(index.hintOf(r), index)));
    return QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Indented));
}
