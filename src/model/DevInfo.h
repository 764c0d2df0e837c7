// The device record every part of camscout passes around: one camera as a
// discovery reply describes it, copied by value.
#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Family codes carried in TDevInfo::nDevType.
enum FamilyCode : qint32 {
    FamilyIlke = 0,
    FamilyPulk = 1,
    FamilyDask = 2,
    FamilyVornut = 3,
    FamilyVorn = 4,
    FamilyVornel = 5,
    FamilyVornir = 6,
    FamilyVornap = 7,
    FamilyDaskom = 8,
    FamilyDaskir = 9,
    // Cameras found through WS-Discovery; no camera family uses this code.
    FamilyOnvif = 16,
};

// What WS-Discovery tells of a camera beyond the fields above. The endpoint
// reference is its lasting identity: rows of such cameras are matched by
// it, not by MAC.
struct OnvifIdentity {
    QString endpoint;  // EndpointReference address, e.g. "urn:uuid:..."
    QStringList xaddrs; // device service addresses, as announced
    QString hardware;  // from the hardware scope
    bool operator==(const OnvifIdentity &) const = default;
};

// The 38 fields in their declared order. Texts are Qt strings; every
// protocol converts to and from its own bytes at its edge.
struct TDevInfo {
    QString DeviceID;
    QString Uid;
    qint32 nVer = 0;
    qint32 nDevType = 0;
    QString szMac;
    QString szFmtMac;
    QString szSN;
    QString szName;
    // The name as the camera sent it, where a family's reply carries it as
    // bytes: a round trip back to the camera (the Wi-Fi dialog's name
    // write) sends these, so that a name that is not valid text in the
    // cameras' character set comes back unchanged. Empty: use szName.
    QByteArray nameBytes;
    QString szVersion;
    QString szIP;
    QString szSubMask;
    QString szGateway;
    QString szWifiMac;
    QString szMultiIP;
    bool bDnsServerAuto = false;
    QString szDnsServer;
    QString szDnsServer2;
    quint16 Port = 0;
    quint16 DataPort = 0;
    quint16 MultiPort = 0;
    quint8 IpAss = 0;
    QString szDDnsUser;
    QString szDDnsPwd;
    QString szDDnsServer;
    QString szDDnsHost;
    qint32 nDDNSPort = 0;
    qint32 nLoginDDNSInterval = 0;
    qint32 nDnsType = 0;
    qint32 nBaud = 0;
    qint32 nResolution = 0;
    qint32 nOutdoorMode = 0;
    QString szPPPoeUser;
    QString szPPPoePwd;
    QString szAcc;
    QString szPwd;
    qint32 nCHCount = 0;
    qint32 nCnt = 0;
    void *pData = nullptr; // reserved, never read

    // Not part of any protocol: the local network interface the camera's
    // last reply came in on (0 when unknown). Commands meant for this camera
    // leave once, through it.
    uint interfaceIndex = 0;
    // Filled for ONVIF cameras only.
    OnvifIdentity onvif;

    // Every text empty, every number zero.
    void clear() { *this = TDevInfo{}; }
    bool operator==(const TDevInfo &) const = default;
};

// What identifies a row's camera within its family: the endpoint reference
// where there is one, else the MAC text.
inline const QString &rowKeyOf(const TDevInfo &info)
{
    return info.onvif.endpoint.isEmpty() ? info.szMac : info.onvif.endpoint;
}

// A list row's record; the row owns it.
using PTDevInfo = TDevInfo *;

// Label of a family code for exports; codes without a label give "".
QString FamilyLabel(quint32 code);
