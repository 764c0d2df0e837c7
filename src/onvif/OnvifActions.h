// SPDX-License-Identifier: GPL-3.0-or-later
// What camscout does with an ONVIF camera's device service: read its
// details after a login, and write new network settings, each within one
// overall deadline and reported with one exact outcome.
#pragma once

#include "onvif/OnvifDevice.h"
#include "onvif/OnvifDeviceCalls.h"
#include "model/DevInfo.h"

#include <QStringList>
#include <functional>

class QObject;

namespace onvif {

struct OnvifDetails {
    DeviceInformation information;
    QString hostname;
    NetworkInterface networkInterface;
    QString gateway;
    DnsInformation dns;
    QStringList scopes;
    qint64 clockOffsetSeconds = 0;
};

struct OnvifOutcome {
    CallOutcome outcome = CallOutcome::Failed;
    QString reason;     // fault text or why it failed
    Reason why = Reason::Unspecified; // the same for the window's language
    QString failedCall; // the call that did not succeed ("SetDNS")
    QStringList done;   // calls the device accepted, in order
    bool rebooted = false; // a SystemReboot was accepted
};

struct DetailsResult {
    OnvifOutcome result;
    OnvifDetails details; // complete when result.outcome is Accepted
};

// The device service of a camera row: its first usable http XAddr.
std::optional<ServiceAddress> serviceAddressOf(const TDevInfo &camera);

// GetSystemDateAndTime, then with the login GetDeviceInformation, GetScopes,
// GetHostname, GetNetworkInterfaces, GetNetworkDefaultGateway and GetDNS.
void readDetails(const TDevInfo &camera, const QString &user, const QString &password, int waitMs,
                 QObject *context, std::function<void(const DetailsResult &)> done);

// The record as the details describe the camera: name, MAC, mask, gateway,
// DNS servers and DHCP flag filled in; the address itself stays as found.
void fillRecord(TDevInfo &record, const OnvifDetails &details);

// Host names the device service accepts: letters, digits, "-" and ".",
// at most 63 characters per label.
bool isValidHostname(const QString &name);

// The calls that take the camera from current to changed: SetHostname,
// SetNetworkDefaultGateway, SetDNS, then SetNetworkInterfaces (last, since
// the address may change with it) and SystemReboot when it answered
// RebootNeeded. current must hold the camera's details (fillRecord).
void applyNetwork(const TDevInfo &current, const TDevInfo &changed, const QString &user, const QString &password,
                  int waitMs, QObject *context, std::function<void(const OnvifOutcome &)> done);

} // namespace onvif
