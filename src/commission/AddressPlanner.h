// SPDX-License-Identifier: GPL-3.0-or-later
// Making a plan: the chosen cameras, in the list's order, each get the next
// free address from a start address on, skipping every address that is
// taken or must stay free. Pure: the neighbour check's findings come in as
// a table.
#pragma once

#include "commission/AddressPlan.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

struct PlanRequest {
    QString start;
    QString mask;
    QString gateway;    // empty: leave the cameras' own
    QString dns1;       // empty: leave the cameras' own
    QString nameFormat; // empty: leave the names; "Cam-{n:02}" numbers them from 1
};

struct PlanCamera {
    qint32 family = 0;
    QString mac;
    QString ip;
    bool dhcp = false; // takes its address by DHCP now: the plan turns that off
    QString endpoint;  // an ONVIF camera's endpoint reference
};

enum class SkipReason {
    ListedCamera,  // a camera in the list reports it
    ThisComputer,  // one of this computer's addresses
    Gateway,       // the plan's gateway
    NetworkAddress,
    BroadcastAddress,
    InUse,         // a host answered there (detail: its MAC)
};

struct SkippedAddress {
    QString ip;
    SkipReason reason = SkipReason::InUse;
    QString detail;

    bool operator==(const SkippedAddress &) const = default;
};

// What the neighbour check found at an address.
enum class NeighbourState {
    Free,       // nobody answered
    InUse,      // a host answered
    NotChecked, // no interface of this computer faces the address
};
struct NeighbourFinding {
    NeighbourState state = NeighbourState::NotChecked;
    QString mac;
};
using NeighbourFindings = QHash<quint32, NeighbourFinding>;

struct PlanMade {
    QList<PlanRow> rows;             // one per camera placed, in the cameras' order
    QList<SkippedAddress> skipped;   // in address order, up to the last address given out
    QList<int> unplaced;             // cameras for which the subnet had no address left
    QStringList unchecked;           // addresses given out that the neighbour check could not check
    QList<PlanProblem> problems;     // the request itself is wrong: nothing planned
};

// The request's own faults (column: the option's name: start, mask,
// gateway, dns1, name-format).
QList<PlanProblem> checkPlanRequest(const PlanRequest &request);

// The addresses worth a neighbour check: from the start on, those no fixed
// reason skips, enough for cameraCount cameras with room for hosts found in
// use (at most 1024).
QList<quint32> addressesToCheck(const PlanRequest &request, int cameraCount, const QList<quint32> &listedCameras,
                                const QList<quint32> &ownAddresses);

PlanMade makePlan(const PlanRequest &request, const QList<PlanCamera> &cameras,
                  const QList<quint32> &listedCameras, const QList<quint32> &ownAddresses,
                  const NeighbourFindings &neighbours);

// The name a format gives the n-th camera: "{n}" is n, "{n:03}" n in three
// digits with leading zeros; nothing for a format with another brace.
std::optional<QString> formatName(const QString &format, int n);
