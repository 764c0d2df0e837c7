// Names for the record's fields, so that tables (which fields decide that a
// row changed, which fields a reply updates) can list them as data.
#pragma once

#include "model/DevInfo.h"

#include <QVariant>
#include <initializer_list>
#include <vector>

enum class DevField {
    DeviceID, Uid, nVer, nDevType, szMac, szFmtMac, szSN, szName, szVersion, szIP,
    szSubMask, szGateway, szWifiMac, szMultiIP, bDnsServerAuto, szDnsServer,
    szDnsServer2, Port, DataPort, MultiPort, IpAss, szDDnsUser, szDDnsPwd,
    szDDnsServer, szDDnsHost, nDDNSPort, nLoginDDNSInterval, nDnsType, nBaud,
    nResolution, nOutdoorMode, szPPPoeUser, szPPPoePwd, szAcc, szPwd, nCHCount, nCnt,
};

using DevFieldList = std::vector<DevField>;

QVariant fieldValue(const TDevInfo &info, DevField field);
void copyField(TDevInfo &to, const TDevInfo &from, DevField field);

// True when every listed field is equal in both records.
bool sameFields(const TDevInfo &a, const TDevInfo &b, const DevFieldList &fields);
