// SPDX-License-Identifier: GPL-3.0-or-later
#include "commission/AddressPlan.h"

#include "commission/CsvTable.h"
#include "commission/Ipv4Range.h"
#include "discovery/ApplyPath.h"
#include "discovery/Families.h"
#include "model/MacText.h"

#include <QHash>

namespace {

// Header names of the plan columns. readPlan trims and lowercases each header cell before it looks
// it up among these, so these names must stay lowercase.
const QString kFamily = QStringLiteral("family");
const QString kMac = QStringLiteral("mac");
const QString kCurrentIp = QStringLiteral("current_ip");
const QString kIp = QStringLiteral("ip");
const QString kMask = QStringLiteral("mask");
const QString kGateway = QStringLiteral("gateway");
const QString kDns1 = QStringLiteral("dns1");
const QString kName = QStringLiteral("name");
const QString kDhcp = QStringLiteral("dhcp");

PlanProblem problem(PlanCode code, int line, const QString &column, QStringList args = {})
{
    return PlanProblem{code, line, column, std::move(args)};
}

// Maps a field that the family's set path refused back to the plan column that filled it, so the
// problem points at a cell. Fields with no column of their own fall back to setFieldOption's name.
QString columnOf(SetField field)
{
    switch (field) {
    case SetField::Name: return kName;
    case SetField::Dhcp: return kDhcp;
    case SetField::IP: return kIp;
    case SetField::Mask: return kMask;
    case SetField::Gateway: return kGateway;
    case SetField::Dns1: return kDns1;
    default: return setFieldOption(field);
    }
}

// What the family's set path would say about the row, asked with a record
// that holds nothing the row does not set, so every cell the row fills
// counts as a change.
std::optional<PlanProblem> familyRefusal(const PlanRow &row)
{
    // before carries only the family and the MAC, and after is copied from it. Only the row's
    // texts then differ, so each non-empty cell counts as a change that is judged against the
    // family's limits.
    TDevInfo before;
    before.nDevType = row.family;
    before.szMac = row.mac;
    TDevInfo after = before;
    after.szIP = row.ip;
    after.szSubMask = row.mask;
    after.szGateway = row.gateway;
    after.szDnsServer = row.dns1;
    after.szName = row.name;
    // A dhcp cell asks for a field the family must carry, on or off.
    if (row.dhcp) {
        // The dhcp cell is checked here against the family's field list because after is given no
        // dhcp value, so checkChange cannot judge it. Both on and off are refused when the family
        // lacks SetField::Dhcp.
        const auto &fields = familyFields(row.family).fields;
        if (std::none_of(fields.begin(), fields.end(), [](const FieldLimit &l) { return l.field == SetField::Dhcp; }))
            return problem(PlanCode::NotSettable, row.line, kDhcp);
    }
    // checkChange yields at most one refusal, so a row gets at most one family problem, and its
    // field picks the column.
    const auto refused = checkChange(before, after);
    if (!refused)
        return std::nullopt;
    const QString column = columnOf(refused->field);
    // Each apply code maps onto the plan code of the same meaning. Only TooLong and InvalidAddress
    // pass their args on.
    switch (refused->code) {
    case ApplyCode::NotSettable: return problem(PlanCode::NotSettable, row.line, column);
    case ApplyCode::TooLong: return problem(PlanCode::TooLong, row.line, column, refused->args);
    case ApplyCode::BreaksCommand: return problem(PlanCode::BreaksCommand, row.line, column);
    case ApplyCode::NotEncodable: return problem(PlanCode::NotEncodable, row.line, column);
    case ApplyCode::InvalidAddress: return problem(PlanCode::InvalidAddress, row.line, column, refused->args);
    default: return std::nullopt; // "nothing to change" cannot happen: the address always changes
    }
}

// The checks of one row alone.
void checkRow(const PlanRow &row, QList<PlanProblem> &out)
{
    // Every bad cell adds its own problem, so one pass reports them all. ip and mask must parse,
    // and a mask with prefix 0 is refused. An empty current_ip, gateway or dns1 passes, since it
    // leaves the camera's value unchanged.
    const auto ip = ipv4Number(row.ip);
    const auto prefix = maskPrefix(row.mask);
    if (!ip)
        out.append(problem(PlanCode::InvalidAddress, row.line, kIp, {row.ip}));
    if (!prefix || *prefix == 0)
        out.append(problem(PlanCode::InvalidMask, row.line, kMask, {row.mask}));
    if (!row.currentIp.isEmpty() && !ipv4Number(row.currentIp))
        out.append(problem(PlanCode::InvalidAddress, row.line, kCurrentIp, {row.currentIp}));
    const auto gatewayNumber = ipv4Number(row.gateway);
    const bool hasGateway = gatewayNumber.has_value();
    const quint32 gateway = gatewayNumber.value_or(0);
    if (!row.gateway.isEmpty() && !hasGateway)
        out.append(problem(PlanCode::InvalidAddress, row.line, kGateway, {row.gateway}));
    if (!row.dns1.isEmpty() && !ipv4Number(row.dns1))
        out.append(problem(PlanCode::InvalidAddress, row.line, kDns1, {row.dns1}));
    // Only dhcp on is refused here, because the row always plans a fixed ip. An off or empty dhcp
    // cell passes.
    if (row.dhcp && *row.dhcp)
        out.append(problem(PlanCode::DhcpWithAddress, row.line, kDhcp));
    if (ip && prefix && *prefix > 0) {
        const Subnet net = subnetOf(*ip, *prefix);
        if (!net.isHost(*ip))
            out.append(problem(PlanCode::NotHostAddress, row.line, kIp, {row.ip, net.text()}));
        if (hasGateway && !net.contains(gateway))
            out.append(problem(PlanCode::GatewayOutside, row.line, kGateway, {row.gateway, net.text()}));
        if (hasGateway && gateway == *ip)
            out.append(problem(PlanCode::GatewayIsAddress, row.line, kGateway, {row.gateway}));
    }
    // out also holds the problems of earlier rows, so the line of its last entry tells whether
    // this row already failed. The family check runs only when this row added nothing, so a
    // malformed row is not reported twice.
    if (out.isEmpty() || out.last().line != row.line) {
        if (auto refused = familyRefusal(row))
            out.append(*refused);
    }
}

} // namespace

// planCells fills its cells in this same order and planCsv writes the header from this list, so
// the three must change together.
const QStringList &planColumns()
{
    static const QStringList columns{kFamily, kMac, kCurrentIp, kIp, kMask, kGateway, kDns1, kName, kDhcp};
    return columns;
}

// These names are accepted in a plan header so that a report can be read back as a plan. Their
// cells are never read into a row.
const QStringList &reportColumns()
{
    static const QStringList columns{QStringLiteral("status"), QStringLiteral("detail")};
    return columns;
}

// A six-byte MAC names a camera of any family. Otherwise only an ONVIF row with an empty MAC
// qualifies, and only with an endpoint or a current_ip that parses. So a malformed non-empty MAC
// fails even for ONVIF.
bool namesItsCamera(const PlanRow &row)
{
    if (isSixByteMac(row.mac))
        return true;
    return row.family == FamilyOnvif && row.mac.isEmpty()
        && (!row.endpoint.isEmpty() || ipv4Number(row.currentIp).has_value());
}

// Returns the MAC as written, not normalized.
QString cameraOfRow(const PlanRow &row)
{
    return row.mac.isEmpty() ? row.currentIp : row.mac;
}

// An empty list gives one Empty problem for the whole file. Otherwise each row is checked alone
// first, and then against the rows before it.
QList<PlanProblem> checkPlan(const QList<PlanRow> &rows)
{
    QList<PlanProblem> out;
    if (rows.isEmpty()) {
        out.append(problem(PlanCode::Empty, 0, {}));
        return out;
    }
    // The plan's subnet comes from the first row whose ip and mask parse. Every later such row
    // must give an equal subnet, or it gets OutsideSubnet naming that first subnet.
    std::optional<Subnet> planSubnet;
    // Both maps keep the first line for each address and each camera, so a later duplicate reports
    // that earlier line in its args.
    QHash<quint32, int> addressLine;
    QHash<QString, int> cameraLine;
    for (const PlanRow &row : rows) {
        checkRow(row, out);
        const auto ip = ipv4Number(row.ip);
        const auto prefix = maskPrefix(row.mask);
        if (ip && prefix && *prefix > 0) {
            const Subnet net = subnetOf(*ip, *prefix);
            if (!planSubnet)
                planSubnet = net;
            else if (!(net == *planSubnet))
                out.append(problem(PlanCode::OutsideSubnet, row.line, kIp, {row.ip, planSubnet->text()}));
        }
        if (ip) {
            if (addressLine.contains(*ip))
                out.append(problem(PlanCode::DuplicateAddress, row.line, kIp,
                                   {row.ip, QString::number(addressLine.value(*ip))}));
            else
                addressLine.insert(*ip, row.line);
        }
        // An ONVIF camera without its MAC is the one at its current address.
        const QString camera = QString::number(row.family) + u'/'
            + (isSixByteMac(row.mac) ? NormalizeMac(row.mac)
               : !row.endpoint.isEmpty() ? row.endpoint : QStringLiteral("ip ") + row.currentIp);
        // The camera key joins the family with the normalized MAC, or else the endpoint, or else
        // "ip " and current_ip. The same MAC written in two forms still collides, while the same
        // MAC under two families counts as two cameras.
        if (namesItsCamera(row)) {
            if (cameraLine.contains(camera))
                out.append(problem(PlanCode::DuplicateCamera, row.line, kMac,
                                   {QString::number(cameraLine.value(camera))}));
            else
                cameraLine.insert(camera, row.line);
        }
    }
    return out;
}

// Reading stops at the first stage that finds problems: the CSV parse, then the header, then the
// rows. checkPlan runs only when every row was read, so its cross-row checks never see a partial
// list.
PlanRead readPlan(QStringView csv)
{
    PlanRead read;
    const auto parsed = parseCsv(csv);
    if (const CsvError *e = std::get_if<CsvError>(&parsed)) {
        read.problems.append(problem(PlanCode::Unreadable, e->line, {}, {e->reason}));
        return read;
    }
    const CsvRecords &records = std::get<CsvRecords>(parsed);
    if (records.isEmpty()) {
        read.problems.append(problem(PlanCode::Empty, 0, {}));
        return read;
    }
    // The header: every column known, none twice, the required ones there.
    QHash<QString, int> at;
    // A header such as " IP " matches ip. An unknown column is reported as written, and a repeated
    // one in its trimmed, lowercased form.
    const QStringList &header = records.first();
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed().toLower();
        if (!planColumns().contains(name) && !reportColumns().contains(name))
            read.problems.append(problem(PlanCode::UnknownColumn, 1, header[c]));
        else if (at.contains(name))
            read.problems.append(problem(PlanCode::RepeatedColumn, 1, name));
        else
            at.insert(name, c);
    }
    // Only these four columns are required. The others may be absent, and cell then reads them as
    // empty, which leaves the camera's value unchanged.
    for (const QString &required : {kFamily, kMac, kIp, kMask})
        if (!at.contains(required))
            read.problems.append(problem(PlanCode::MissingColumn, 1, required));
    if (!read.problems.isEmpty())
        return read;

    for (int r = 1; r < records.size(); ++r) {
        const QStringList &record = records[r];
        const int line = r + 1;
        // A line with one empty field is a blank line, not a camera.
        if (record.size() == 1 && record.first().trimmed().isEmpty())
            continue;
        // A row with the wrong field count is skipped, and reading goes on so later rows still get
        // checked.
        if (record.size() != header.size()) {
            read.problems.append(problem(PlanCode::FieldCount, line, {},
                                         {QString::number(record.size()), QString::number(header.size())}));
            continue;
        }
        // Cells are trimmed. A column missing from the header reads as an empty string.
        const auto cell = [&](const QString &column) {
            return at.contains(column) ? record[at.value(column)].trimmed() : QString();
        };
        PlanRow row;
        row.line = line;
        // A row stops at its first malformed cell (family, MAC or dhcp) and is not added. Its
        // problem then also keeps checkPlan from running on this file.
        const auto family = familyFromName(cell(kFamily));
        if (!family) {
            read.problems.append(problem(PlanCode::UnknownFamily, line, kFamily, {cell(kFamily)}));
            continue;
        }
        row.family = *family;
        row.mac = cell(kMac);
        row.currentIp = cell(kCurrentIp);
        if (!namesItsCamera(row)) {
            read.problems.append(problem(PlanCode::InvalidMac, line, kMac, {row.mac}));
            continue;
        }
        row.ip = cell(kIp);
        row.mask = cell(kMask);
        row.gateway = cell(kGateway);
        row.dns1 = cell(kDns1);
        // A name keeps its blanks inside; the edges are trimmed as "set" does.
        row.name = cell(kName);
        // on and off are accepted in any case. The problem quotes the cell as written, not
        // lowercased.
        const QString dhcp = cell(kDhcp).toLower();
        if (dhcp == QLatin1String("on"))
            row.dhcp = true;
        else if (dhcp == QLatin1String("off"))
            row.dhcp = false;
        else if (!dhcp.isEmpty()) {
            read.problems.append(problem(PlanCode::InvalidDhcp, line, kDhcp, {cell(kDhcp)}));
            continue;
        }
        read.rows.append(row);
    }
    if (read.problems.isEmpty())
        read.problems = checkPlan(read.rows);
    return read;
}

// An unset dhcp writes an empty cell. endpoint and line are not written, so a row written out and
// read back loses them.
QStringList planCells(const PlanRow &r)
{
    const QString dhcp = !r.dhcp ? QString() : *r.dhcp ? QStringLiteral("on") : QStringLiteral("off");
    return {familyName(r.family), r.mac, r.currentIp, r.ip, r.mask, r.gateway, r.dns1, r.name, dhcp};
}

// extraCells.value(i) yields an empty list when there are fewer lists than rows, so those rows get
// no extra cells.
QString planCsv(const QList<PlanRow> &rows, const QStringList &extraHeaders, const QList<QStringList> &extraCells)
{
    CsvRecords records{planColumns() + extraHeaders};
    for (int i = 0; i < rows.size(); ++i)
        records.append(planCells(rows[i]) + extraCells.value(i));
    return csvText(records);
}
