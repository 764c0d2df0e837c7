// SPDX-License-Identifier: GPL-3.0-or-later
// The device service calls camscout makes: each request body built from
// values, each answer read into values. A reader returns nothing when the
// answer lacks what the call must give, never an empty success.
#pragma once

#include "onvif/SoapXml.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace onvif {

struct DeviceInformation {
    QString manufacturer;
    QString model;
    QString firmwareVersion;
    QString serialNumber;
    QString hardwareId;
};

struct NetworkInterface {
    QString token;
    bool enabled = false;
    QString hwAddress;
    bool dhcp = false;
    QString address; // the manual address, or the one DHCP gave
    int prefixLength = 0;
};

struct DnsInformation {
    bool fromDhcp = false;
    QStringList servers; // IPv4, manual or from DHCP as fromDhcp says
};

// Request bodies.
QString getSystemDateAndTime();
QString getDeviceInformation();
QString getScopes();
QString getHostname();
QString getNetworkInterfaces();
QString getNetworkDefaultGateway();
QString getDns();
// A fixed address with its prefix length, or DHCP (address ignored).
QString setNetworkInterfaces(const QString &token, bool dhcp, const QString &address, int prefixLength);
QString setNetworkDefaultGateway(const QString &gateway);
QString setDns(bool fromDhcp, const QStringList &servers);
QString setHostname(const QString &name);
QString systemReboot();

// Answer readers: the response element in, the values out.
std::optional<QDateTime> readSystemDateAndTime(const soap::XmlElement &response);
std::optional<DeviceInformation> readDeviceInformation(const soap::XmlElement &response);
std::optional<QStringList> readScopes(const soap::XmlElement &response);
std::optional<QString> readHostname(const soap::XmlElement &response);
std::optional<QList<NetworkInterface>> readNetworkInterfaces(const soap::XmlElement &response);
std::optional<QString> readNetworkDefaultGateway(const soap::XmlElement &response);
std::optional<DnsInformation> readDns(const soap::XmlElement &response);
// SetNetworkInterfacesResponse: whether the device must restart for it.
std::optional<bool> readRebootNeeded(const soap::XmlElement &response);

// The interface that carries address, else the first enabled one.
std::optional<NetworkInterface> interfaceFor(const QList<NetworkInterface> &interfaces, const QString &address);

// The response element's local name for a request body's first element
// ("GetDNS" gives "GetDNSResponse").
QByteArray responseNameOf(const QString &body);

} // namespace onvif
