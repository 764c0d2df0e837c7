// The JSON form of a device record, shared by the command line's output and
// the simulator's camera list.
#pragma once

#include "model/DevInfo.h"

#include <QJsonObject>

// Keys: family, type, label, name, ip, port, mask, gateway, dns1, dns2, mac,
// version, sn, device_id, dhcp, ddns_user, ddns_server.
QJsonObject devInfoToJson(const TDevInfo &info, const QString &label);

// The same keys read back (family by name or "type" by code), plus
// ddns_password; missing keys leave fields empty.
TDevInfo devInfoFromJson(const QJsonObject &json);
