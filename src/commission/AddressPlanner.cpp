// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/AddressPlanner.h"

#include "commission/Ipv4Range.h"
#include "discovery/ApplyPath.h"

#include <QRegularExpression>
#include <QSet>

namespace {

// Upper bound on how many addresses addressesToCheck returns.
constexpr int kMostChecked = 1024;

// Addresses are taken upward from start to the broadcast address of the start's subnet under the
// mask. The gateway is held so that it can be skipped.
struct Walk {
    Subnet net;
    quint32 start = 0;
    std::optional<quint32> gateway;
};

// Gives nothing when start or mask does not parse or the prefix is 0. A gateway that does not
// parse just leaves gateway unset.
std::optional<Walk> walkOf(const PlanRequest &request)
{
    const auto start = ipv4Number(request.start);
    const auto prefix = maskPrefix(request.mask);
    if (!start || !prefix || *prefix == 0)
        return std::nullopt;
    Walk w{subnetOf(*start, *prefix), *start, ipv4Number(request.gateway)};
    return w;
}

// The fixed reason an address is skipped, if any.
std::optional<SkipReason> fixedSkip(const Walk &w, quint32 ip, const QSet<quint32> &listed,
                                    const QSet<quint32> &own)
{
    // In a /31 or /32 the network and broadcast addresses are usable hosts, so they are skipped
    // only below prefix 31. When several reasons apply, the first test that matches names it.
    if (w.net.prefix < 31 && ip == w.net.network)
        return SkipReason::NetworkAddress;
    if (w.net.prefix < 31 && ip == w.net.broadcast())
        return SkipReason::BroadcastAddress;
    if (w.gateway && ip == *w.gateway)
        return SkipReason::Gateway;
    if (own.contains(ip))
        return SkipReason::ThisComputer;
    if (listed.contains(ip))
        return SkipReason::ListedCamera;
    return std::nullopt;
}

bool carries(qint32 family, SetField field)
{
    const auto &fields = familyFields(family).fields;
    return std::any_of(fields.begin(), fields.end(), [field](const FieldLimit &l) { return l.field == field; });
}

QSet<quint32> toSet(const QList<quint32> &list)
{
    return QSet<quint32>(list.begin(), list.end());
}

} // namespace

// Replaces each {n} with n, and each {n:0D} (D from 1 to 9) with n zero-padded to D digits. For
// example, "cam-{n:03}" with 7 gives "cam-007". Any brace left afterwards, as in "{n:3}" or "{x}",
// makes the result nothing.
std::optional<QString> formatName(const QString &format, int n)
{
    static const QRegularExpression field(QStringLiteral("\\{n(?::0([1-9]))?\\}"));
    QString out;
    qsizetype at = 0;
    auto it = field.globalMatch(format);
    while (it.hasNext()) {
        const auto m = it.next();
        out += format.mid(at, m.capturedStart() - at);
        const int width = m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
        out += QStringLiteral("%1").arg(n, width, 10, QLatin1Char('0'));
        at = m.capturedEnd();
    }
    out += format.mid(at);
    if (out.contains(u'{') || out.contains(u'}'))
        return std::nullopt;
    return out;
}

QList<PlanProblem> checkPlanRequest(const PlanRequest &request)
{
    QList<PlanProblem> out;
    const auto start = ipv4Number(request.start);
    const auto prefix = maskPrefix(request.mask);
    if (!start)
        out.append({PlanCode::InvalidAddress, 0, QStringLiteral("start"), {request.start}});
    if (!prefix || *prefix == 0)
        out.append({PlanCode::InvalidMask, 0, QStringLiteral("mask"), {request.mask}});
    const auto gateway = ipv4Number(request.gateway);
    if (!request.gateway.isEmpty() && !gateway)
        out.append({PlanCode::InvalidAddress, 0, QStringLiteral("gateway"), {request.gateway}});
    if (!request.dns1.isEmpty() && !ipv4Number(request.dns1))
        out.append({PlanCode::InvalidAddress, 0, QStringLiteral("dns1"), {request.dns1}});
    if (!request.nameFormat.isEmpty() && !formatName(request.nameFormat, 1))
        out.append({PlanCode::BreaksCommand, 0, QStringLiteral("name-format"), {}});
    // A start at the network address is fine: the walk skips it.
    if (start && prefix && *prefix > 0) {
        const Subnet net = subnetOf(*start, *prefix);
        if (gateway && !net.contains(*gateway))
            out.append({PlanCode::GatewayOutside, 0, QStringLiteral("gateway"), {request.gateway, net.text()}});
    }
    return out;
}

QList<quint32> addressesToCheck(const PlanRequest &request, int cameraCount, const QList<quint32> &listedCameras,
                                const QList<quint32> &ownAddresses)
{
    QList<quint32> out;
    const auto w = walkOf(request);
    if (!w)
        return out;
    const QSet<quint32> listed = toSet(listedCameras), own = toSet(ownAddresses);
    // At least 254, otherwise twice the cameras plus 16, and at most 1024. Examples: 10 cameras
    // give 254, 200 give 416, and 600 give 1024.
    const int wanted = qMin(kMostChecked, qMax(254, cameraCount * 2 + 16));
    for (quint64 ip = w->start; ip <= w->net.broadcast() && out.size() < wanted; ++ip)
        if (!fixedSkip(*w, quint32(ip), listed, own))
            out.append(quint32(ip));
    return out;
}

PlanMade makePlan(const PlanRequest &request, const QList<PlanCamera> &cameras, const QList<quint32> &listedCameras,
                  const QList<quint32> &ownAddresses, const NeighbourFindings &neighbours)
{
    PlanMade made;
    made.problems = checkPlanRequest(request);
    const auto w = walkOf(request);
    if (!made.problems.isEmpty() || !w)
        return made;
    const QSet<quint32> listed = toSet(listedCameras), own = toSet(ownAddresses);
    // next carries over from one camera to the next, so an address is handed out at most once.
    quint64 next = w->start;
    for (int i = 0; i < cameras.size(); ++i) {
        std::optional<quint32> chosen;
        for (; next <= w->net.broadcast(); ++next) {
            const quint32 ip = quint32(next);
            if (const auto reason = fixedSkip(*w, ip, listed, own)) {
                made.skipped.append({ipv4Text(ip), *reason, {}});
                continue;
            }
            // An address missing from neighbours gets a default-constructed finding. InUse is
            // skipped and records the neighbour's MAC; NotChecked is still used, but is listed in
            // unchecked.
            const NeighbourFinding found = neighbours.value(ip);
            if (found.state == NeighbourState::InUse) {
                made.skipped.append({ipv4Text(ip), SkipReason::InUse, found.mac});
                continue;
            }
            if (found.state == NeighbourState::NotChecked)
                made.unchecked.append(ipv4Text(ip));
            chosen = ip;
            ++next;
            break;
        }
        // Once the subnet is used up, this camera and every later one land in unplaced by their
        // index.
        if (!chosen) {
            made.unplaced.append(i);
            continue;
        }
        const PlanCamera &cam = cameras[i];
        PlanRow row;
        row.family = cam.family;
        row.mac = cam.mac;
        row.currentIp = cam.ip;
        row.endpoint = cam.endpoint;
        row.ip = ipv4Text(*chosen);
        // Mask, gateway and dns1 are copied as the request's text, and are the same for every row.
        row.mask = request.mask;
        row.gateway = request.gateway;
        row.dns1 = request.dns1;
        // The n-th camera of the plan, counted over all of them, so that a
        // family without names leaves a gap rather than shifting the rest.
        if (!request.nameFormat.isEmpty() && carries(cam.family, SetField::Name))
            row.name = formatName(request.nameFormat, i + 1).value_or(QString());
        // A camera on DHCP would not keep a fixed address.
        if (cam.dhcp && carries(cam.family, SetField::Dhcp))
            row.dhcp = false;
        made.rows.append(row);
    }
    return made;
}
