/*
 * Converts a device record to and from the JSON object that the command line prints and the
 * simulator reads. devInfoToJson writes a fixed set of keys and adds the ONVIF identity only for
 * family code 16. devInfoFromJson reads the same keys back into a fresh record, so any field it
 * does not name, such as the Wi-Fi MAC or the interface index, keeps its default.
 */
#include "model/DevInfoJson.h"

#include "model/FamilyNames.h"

#include <QJsonArray>

QJsonObject devInfoToJson(const TDevInfo &info, const QString &label)
{
    // "family" goes through familyName, so a code with no short name is written as its decimal
    // text (4 becomes "4"); "type" always keeps the code.
    QJsonObject out{
        {"family", familyName(info.nDevType)},
        {"type", info.nDevType},
        {"label", label.trimmed()},
        {"name", info.szName},
        {"ip", info.szIP},
        {"port", int(info.Port)},
        {"mask", info.szSubMask},
        {"gateway", info.szGateway},
        {"dns1", info.szDnsServer},
        {"dns2", info.szDnsServer2},
        {"mac", info.szMac},
        {"version", info.szVersion},
        {"sn", info.szSN},
        {"device_id", info.DeviceID},
        // On, off, or not reported (the family's reply has no such flag).
        {"dhcp", info.IpAss == 1 ? QJsonValue(true) : info.IpAss == 0 ? QJsonValue(false) : QJsonValue()},
        {"ddns_user", info.szDDnsUser},
        {"ddns_server", info.szDDnsServer},
    };
    // ONVIF cameras are known by their endpoint reference.
    if (info.nDevType == FamilyOnvif) {
        out.insert("endpoint", info.onvif.endpoint);
        out.insert("xaddrs", QJsonArray::fromStringList(info.onvif.xaddrs));
        out.insert("hardware", info.onvif.hardware);
    }
    return out;
}

TDevInfo devInfoFromJson(const QJsonObject &json)
{
    TDevInfo info;
    // When a "family" key is present it wins over "type"; a name that familyFromName does not
    // know, including digits such as "4", gives code 0.
    if (json.contains("family"))
        info.nDevType = familyFromName(json.value("family").toString()).value_or(0);
    else
        info.nDevType = json.value("type").toInt();
    info.szName = json.value("name").toString();
    info.szIP = json.value("ip").toString();
    info.Port = quint16(json.value("port").toInt());
    info.szSubMask = json.value("mask").toString();
    info.szGateway = json.value("gateway").toString();
    info.szDnsServer = json.value("dns1").toString();
    info.szDnsServer2 = json.value("dns2").toString();
    info.szMac = json.value("mac").toString();
    info.szVersion = json.value("version").toString();
    info.szSN = json.value("sn").toString();
    info.DeviceID = json.value("device_id").toString();
    const QJsonValue dhcp = json.value("dhcp");
    // Reverses the three "dhcp" forms: true gives 1, false 0 and null 2, so a row written as null
    // ("not reported") comes back as 2, which is neither on nor off. Any other value goes through
    // toInt, so a missing key reads as 0.
    info.IpAss = dhcp.isBool() ? quint8(dhcp.toBool() ? 1 : 0) : dhcp.isNull() ? quint8(2) : quint8(dhcp.toInt());
    info.szDDnsUser = json.value("ddns_user").toString();
    info.szDDnsServer = json.value("ddns_server").toString();
    info.szDDnsPwd = json.value("ddns_password").toString();
    info.onvif.endpoint = json.value("endpoint").toString();
    // toArray on a missing key gives an empty array, which leaves xaddrs empty.
    for (const QJsonValue &x : json.value("xaddrs").toArray())
        info.onvif.xaddrs.append(x.toString());
    info.onvif.hardware = json.value("hardware").toString();
    return info;
}
