/*
 * Gives generic access to TDevInfo members named by a DevField: reading one as a QVariant, copying
 * one from another record, and comparing a list of them. All three go through one switch that
 * hands the matching member pointer to a generic lambda, so each lambda is instantiated per member
 * type. A DevField without a case calls no lambda: fieldValue then returns an empty QVariant,
 * copyField changes nothing, and sameFields counts the field as equal.
 */
#include "model/DevField.h"

namespace {

// One table from field name to member pointer, read by value, copy and
// compare alike.
template <typename Fn>
void withMemberPointer(DevField field, Fn &&fn)
{
    // Each case passes a pointer of that member's own type. A new DevField needs a case here, or
    // all three functions skip it.
    switch (field) {
    case DevField::DeviceID: fn(&TDevInfo::DeviceID); break;
    case DevField::Uid: fn(&TDevInfo::Uid); break;
    case DevField::nVer: fn(&TDevInfo::nVer); break;
    case DevField::nDevType: fn(&TDevInfo::nDevType); break;
    case DevField::szMac: fn(&TDevInfo::szMac); break;
    case DevField::szFmtMac: fn(&TDevInfo::szFmtMac); break;
    case DevField::szSN: fn(&TDevInfo::szSN); break;
    case DevField::szName: fn(&TDevInfo::szName); break;
    case DevField::szVersion: fn(&TDevInfo::szVersion); break;
    case DevField::szIP: fn(&TDevInfo::szIP); break;
    case DevField::szSubMask: fn(&TDevInfo::szSubMask); break;
    case DevField::szGateway: fn(&TDevInfo::szGateway); break;
    case DevField::szWifiMac: fn(&TDevInfo::szWifiMac); break;
    case DevField::szMultiIP: fn(&TDevInfo::szMultiIP); break;
    case DevField::bDnsServerAuto: fn(&TDevInfo::bDnsServerAuto); break;
    case DevField::szDnsServer: fn(&TDevInfo::szDnsServer); break;
    case DevField::szDnsServer2: fn(&TDevInfo::szDnsServer2); break;
    case DevField::Port: fn(&TDevInfo::Port); break;
    case DevField::DataPort: fn(&TDevInfo::DataPort); break;
    case DevField::MultiPort: fn(&TDevInfo::MultiPort); break;
    case DevField::IpAss: fn(&TDevInfo::IpAss); break;
    case DevField::szDDnsUser: fn(&TDevInfo::szDDnsUser); break;
    case DevField::szDDnsPwd: fn(&TDevInfo::szDDnsPwd); break;
    case DevField::szDDnsServer: fn(&TDevInfo::szDDnsServer); break;
    case DevField::szDDnsHost: fn(&TDevInfo::szDDnsHost); break;
    case DevField::nDDNSPort: fn(&TDevInfo::nDDNSPort); break;
    case DevField::nLoginDDNSInterval: fn(&TDevInfo::nLoginDDNSInterval); break;
    case DevField::nDnsType: fn(&TDevInfo::nDnsType); break;
    case DevField::nBaud: fn(&TDevInfo::nBaud); break;
    case DevField::nResolution: fn(&TDevInfo::nResolution); break;
    case DevField::nOutdoorMode: fn(&TDevInfo::nOutdoorMode); break;
    case DevField::szPPPoeUser: fn(&TDevInfo::szPPPoeUser); break;
    case DevField::szPPPoePwd: fn(&TDevInfo::szPPPoePwd); break;
    case DevField::szAcc: fn(&TDevInfo::szAcc); break;
    case DevField::szPwd: fn(&TDevInfo::szPwd); break;
    case DevField::nCHCount: fn(&TDevInfo::nCHCount); break;
    case DevField::nCnt: fn(&TDevInfo::nCnt); break;
    }
}

} // namespace

QVariant fieldValue(const TDevInfo &info, DevField field)
{
    QVariant out;
    // QVariant::fromValue keeps the member's own type inside the variant.
    withMemberPointer(field, [&](auto member) { out = QVariant::fromValue(info.*member); });
    return out;
}

void copyField(TDevInfo &to, const TDevInfo &from, DevField field)
{
    // Only the one member is assigned, and the rest of the target is left as it was.
    withMemberPointer(field, [&](auto member) { to.*member = from.*member; });
}

// Returns at the first difference. An empty field list gives true.
bool sameFields(const TDevInfo &a, const TDevInfo &b, const DevFieldList &fields)
{
    // Compared member by member, without boxing: this runs for every reply.
    for (DevField f : fields) {
        bool same = true;
        // Each member is compared with its own type's operator==, without boxing in a QVariant.
        withMemberPointer(f, [&](auto member) { same = a.*member == b.*member; });
        if (!same)
            return false;
    }
    return true;
}
