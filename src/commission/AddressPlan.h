// SPDX-License-Identifier: GPL-3.0-or-later
// An address plan: one row per camera saying where it goes. As a file it is
// a CSV table with a header line; its columns are found by name, in any
// order. An empty cell leaves the camera's own value unchanged (ip and mask
// are always given).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct PlanRow {
    qint32 family = 0;
    QString mac;       // as written; matched by its twelve hex digits. An ONVIF
                       // camera's may be empty (discovery does not tell it): the
                       // row then names the camera by current_ip or endpoint
    QString currentIp; // where the camera was when the plan was made (may be empty)
    QString ip;
    QString mask;
    QString gateway;
    QString dns1;
    QString name;
    std::optional<bool> dhcp; // nothing: leave unchanged
    int line = 0;             // its line in the plan file (the header is line 1); 0 when made here
    QString endpoint;         // an ONVIF camera's endpoint reference when known; not in files

    bool operator==(const PlanRow &) const = default;
};

// The columns a plan file holds, in the order this program writes them.
const QStringList &planColumns();
// Columns a report adds after them; a report read back as a plan ignores them.
const QStringList &reportColumns();

// Why a plan is refused. Every problem names its line and column, so the
// user can find the cell.
enum class PlanCode {
    Unreadable,      // the file is no CSV table; args: reason
    Empty,           // no camera rows
    MissingColumn,   // a required column is absent
    UnknownColumn,   // a header names a column no plan has
    RepeatedColumn,  // a column appears twice in the header
    FieldCount,      // args: fields found, fields expected
    UnknownFamily,   // args: the text
    InvalidMac,      // args: the text
    InvalidAddress,  // args: the text
    InvalidMask,     // args: the text
    InvalidDhcp,     // args: the text (on, off or empty)
    DhcpWithAddress, // dhcp on: the camera would not keep the planned address
    NotHostAddress,  // args: address, subnet (the network or broadcast address)
    OutsideSubnet,   // args: address, the plan's subnet (from its first row)
    GatewayOutside,  // args: gateway, subnet of the row's ip and mask
    GatewayIsAddress,// the gateway is the row's own address
    DuplicateAddress,// args: address, the line that has it first
    DuplicateCamera, // args: the line that names the camera first
    NotSettable,     // the family's set command cannot carry the column
    TooLong,         // args: bytes, limit
    BreaksCommand,   // holds a character the family's command reads as a separator
    NotEncodable,    // holds a character the family cannot send
};

struct PlanProblem {
    PlanCode code = PlanCode::Unreadable;
    int line = 0;      // 1-based file line; 0 for the whole file
    QString column;    // the column's header name; empty for the whole row or file
    QStringList args;

    bool operator==(const PlanProblem &) const = default;
};

struct PlanRead {
    QList<PlanRow> rows;
    QList<PlanProblem> problems; // empty: the plan may be applied
};

// Whether the row's camera can be told apart: by its MAC, or (an ONVIF
// camera whose MAC is not known yet) by its endpoint or its current address.
bool namesItsCamera(const PlanRow &row);
// How messages name the row's camera: its MAC, or the address an ONVIF
// camera without one was found at.
QString cameraOfRow(const PlanRow &row);

// Reads and checks a plan file's text: every problem found, not only the
// first, so that one edit fixes them all.
PlanRead readPlan(QStringView csv);
// Checks rows made here or read (readPlan calls it).
QList<PlanProblem> checkPlan(const QList<PlanRow> &rows);

// A row's cells under planColumns(); an empty cell leaves the camera's own
// value.
QStringList planCells(const PlanRow &row);
// The plan as CSV text, header first; extra columns (a report's status)
// follow the plan's own, one list per row.
QString planCsv(const QList<PlanRow> &rows, const QStringList &extraHeaders = {},
                const QList<QStringList> &extraCells = {});
