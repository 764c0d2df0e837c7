// What lan_window_check expects to find on the LAN and what it does there,
// read from a JSON file:
//
//   {"cameras": [{"family": "daskom", "caption": "Daskom", "export_label": "Daskom",
//                 "mac": "00:2B:3C:4D:5E:13", "name": "DaskomLan", "ip": "10.77.0.13",
//                 "port": 80}, ...],
//    "select_mac": "00:1F:54:A0:10:17",
//    "apply": {"mac": "00:2B:3C:4D:5E:13", "user": "admin", "password": "pw13",
//              "new_ip": "10.77.0.213"}}
//
// "caption" is the label the list row shows, "export_label" the one the
// export writes; "mac" is written as the export writes it.
#pragma once

#include <QList>
#include <QString>
#include <optional>

namespace lanwin {

struct ExpectedCamera {
    qint32 family = 0;
    QString familyName; // as the command line names it ("daskom")
    QString caption;
    QString exportLabel;
    QString mac;
    QString name;
    QString ip;
    int port = 0;
};

struct Plan {
    QList<ExpectedCamera> cameras;
    int selected = -1; // index of the camera whose details are shown in every language
    int applied = -1;  // index of the camera moved through Apply
    QString user;
    QString password;
    QString newIp;
};

// The plan, or nothing with the reason in *error.
std::optional<Plan> readPlan(const QString &path, QString *error);

} // namespace lanwin
