#include "model/DevField.h"

namespace {

// One table from field name to member, read by both value and copy.
template <typename Fn>
void withMember(TDevInfo &info, DevField field, Fn &&fn)
{
    switch (field) {
    case DevField::DeviceID: fn(info.DeviceID); break;
    case DevField::Uid: fn(info.Uid); break;
    case DevField::nVer: fn(info.nVer); break;
    case DevField::nDevType: fn(info.nDevType); break;
    case DevField::szMac: fn(info.szMac); break;
    case DevField::szFmtMac: fn(info.szFmtMac); break;
    case DevField::szSN: fn(info.szSN); break;
    case DevField::szName: fn(info.szName); break;
    case DevField::szVersion: fn(info.szVersion); break;
    case DevField::szIP: fn(info.szIP); break;
    case DevField::szSubMask: fn(info.szSubMask); break;
    case DevField::szGateway: fn(info.szGateway); break;
    case DevField::szWifiMac: fn(info.szWifiMac); break;
    case DevField::szMultiIP: fn(info.szMultiIP); break;
    case DevField::bDnsServerAuto: fn(info.bDnsServerAuto); break;
    case DevField::szDnsServer: fn(info.szDnsServer); break;
    case DevField::szDnsServer2: fn(info.szDnsServer2); break;
    case DevField::Port: fn(info.Port); break;
    case DevField::DataPort: fn(info.DataPort); break;
    case DevField::MultiPort: fn(info.MultiPort); break;
    case DevField::IpAss: fn(info.IpAss); break;
    case DevField::szDDnsUser: fn(info.szDDnsUser); break;
    case DevField::szDDnsPwd: fn(info.szDDnsPwd); break;
    case DevField::szDDnsServer: fn(info.szDDnsServer); break;
    case DevField::szDDnsHost: fn(info.szDDnsHost); break;
    case DevField::nDDNSPort: fn(info.nDDNSPort); break;
    case DevField::nLoginDDNSInterval: fn(info.nLoginDDNSInterval); break;
    case DevField::nDnsType: fn(info.nDnsType); break;
    case DevField::nBaud: fn(info.nBaud); break;
    case DevField::nResolution: fn(info.nResolution); break;
    case DevField::nOutdoorMode: fn(info.nOutdoorMode); break;
    case DevField::szPPPoeUser: fn(info.szPPPoeUser); break;
    case DevField::szPPPoePwd: fn(info.szPPPoePwd); break;
    case DevField::szAcc: fn(info.szAcc); break;
    case DevField::szPwd: fn(info.szPwd); break;
    case DevField::nCHCount: fn(info.nCHCount); break;
    case DevField::nCnt: fn(info.nCnt); break;
    }
}

} // namespace

QVariant fieldValue(const TDevInfo &info, DevField field)
{
    QVariant out;
    withMember(const_cast<TDevInfo &>(info), field, [&](auto &member) { out = QVariant::fromValue(member); });
    return out;
}

void copyField(TDevInfo &to, const TDevInfo &from, DevField field)
{
    withMember(to, field, [&](auto &member) {
        withMember(const_cast<TDevInfo &>(from), field, [&](auto &source) {
            if constexpr (std::is_same_v<std::decay_t<decltype(member)>, std::decay_t<decltype(source)>>)
                member = source;
        });
    });
}

bool sameFields(const TDevInfo &a, const TDevInfo &b, const DevFieldList &fields)
{
    for (DevField f : fields)
        if (fieldValue(a, f) != fieldValue(b, f))
            return false;
    return true;
}
