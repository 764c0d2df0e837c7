// Sample cameras that several tests of a family share, matching the
// fixtures under tests/data.
#pragma once

#include "discovery/daskom/DaskomCodec.h"
#include "discovery/daskom/DaskomScramble.h"
#include "model/DevInfo.h"

// The Daskom camera of the search-reply fixture.
inline TDevInfo daskomDoor()
{
    TDevInfo i;
    i.nDevType = FamilyDaskom;
    i.szMac = QStringLiteral("00:2B:3C:4D:5E:01");
    i.szName = QStringLiteral("DaskomDoor");
    i.szIP = QStringLiteral("192.168.1.51");
    i.Port = 80;
    i.szSubMask = QStringLiteral("255.255.255.0");
    i.szGateway = QStringLiteral("192.168.1.1");
    i.szDnsServer = QStringLiteral("192.168.1.1");
    i.szDnsServer2 = QStringLiteral("8.8.8.8");
    i.szDDnsServer = QStringLiteral("ddns.example.net");
    i.szDDnsUser = QStringLiteral("door01");
    i.szDDnsPwd = QStringLiteral("door-secret");
    i.szVersion = QStringLiteral("V3.2.1.7");
    i.nCnt = daskom::kLifetime;
    return i;
}

// The scramble key of the DaskomScrambleKey setting's default.
inline const daskom::ScrambleKey kDaskomDefaultKey = {0x3A, 0x7C, 0x15, 0xE9, 0x4B, 0x0D, 0x62, 0xF8};

// The Vornap camera of the device-block fixtures.
inline TDevInfo vornapHall()
{
    TDevInfo d;
    d.nDevType = FamilyVornap;
    d.szIP = QStringLiteral("192.168.1.71");
    d.szSubMask = QStringLiteral("255.255.255.0");
    d.szGateway = QStringLiteral("192.168.1.1");
    d.szDnsServer = QStringLiteral("192.168.1.1");
    d.szDnsServer2 = QStringLiteral("8.8.8.8");
    d.Port = 80;
    d.nDDNSPort = 8080;
    d.DataPort = 9000;
    d.MultiPort = 9100;
    d.szMac = QStringLiteral("00:1A:2B:3C:4D:5E");
    d.szSN = QStringLiteral("0123456789ABCD");
    d.szName = QStringLiteral("Sorap Hall");
    return d;
}
