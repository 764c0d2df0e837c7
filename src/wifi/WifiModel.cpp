/*
 * Holds the rules shared by every command set for a change from the command line. refusal checks a
 * Change against a set's Capabilities in a fixed order and names only the first option that cannot
 * be carried. applied merges a Change into Settings read from the camera. The name functions
 * convert Security and Cipher to and from their command-line words, case-insensitively.
 */
#include "wifi/WifiModel.h"

namespace wifi {

QString refusal(const Capabilities &caps, const Change &change)
{
    // This is refused only when the change asks for None, not when the settings already stand at
    // None.
    if (change.security == Security::None && !caps.openNetwork)
        return QStringLiteral("--security none: this camera's command set cannot join an open network");
    if (change.cipher && !caps.cipherChoice)
        return QStringLiteral("--cipher: this camera's command set does not carry the cipher");
    if (change.wepSlot && !caps.wepSlot)
        return QStringLiteral("--wep-slot: this camera's command set does not carry the WEP key slot");
    if (change.wepFormat && !caps.wepFormat)
        return QStringLiteral("--wep-format: this camera's command set does not carry the WEP key format");
    if (change.wepBits && !caps.wepBits)
        return QStringLiteral("--wep-bits: this camera's command set does not carry the WEP key length");
    // The address options matter only when the interface has no address of its own, and they are
    // checked in the order dhcp, ip, mask, gateway.
    if (!caps.interfaceAddress) {
        if (change.dhcp)
            return QStringLiteral("--dhcp: this camera's wireless interface has no address settings of its own");
        if (change.ip)
            return QStringLiteral("--ip: this camera's wireless interface has no address settings of its own");
        if (change.mask)
            return QStringLiteral("--mask: this camera's wireless interface has no address settings of its own");
        if (change.gateway)
            return QStringLiteral("--gateway: this camera's wireless interface has no address settings of its own");
    }
    return {};
}

Settings applied(Settings s, const Change &c)
{
    if (c.ssid)
        s.ssid = *c.ssid;
    if (c.security)
        s.security = *c.security;
    if (c.cipher)
        s.cipher = *c.cipher;
    // An out-of-range slot is clamped; 7, for example, becomes 3.
    if (c.wepSlot)
        s.wepSlot = qBound(0, *c.wepSlot, 3);
    if (c.wepFormat)
        s.wepFormat = *c.wepFormat;
    if (c.wepBits)
        s.wepBits = *c.wepBits;
    // The key is placed after security and slot are applied. For example, a change to WEP with
    // slot 2 and a key puts the key into wepKeys[2], whatever order the options were given in.
    if (c.key) {
        if (s.security == Security::Wep)
            s.wepKeys[size_t(s.wepSlot)] = *c.key;
        else
            s.key = *c.key;
    }
    if (c.dhcp)
        s.dhcp = *c.dhcp;
    if (c.ip)
        s.ip = *c.ip;
    if (c.mask)
        s.mask = *c.mask;
    if (c.gateway)
        s.gateway = *c.gateway;
    // Every applied change turns the wireless link on.
    s.enabled = true;
    return s;
}

Outcome noSettingsRead()
{
    return {Status::BadReply, QStringLiteral("the camera's answer held none of the settings"), Reason::NoValueInAnswer};
}

QString securityName(Security s)
{
    switch (s) {
    case Security::None: return QStringLiteral("none");
    case Security::Wep: return QStringLiteral("wep");
    case Security::Wpa: return QStringLiteral("wpa");
    case Security::Wpa2: return QStringLiteral("wpa2");
    }
    // Reached only for a value outside the four enumerators, which gives an empty name.
    return {};
}

QString cipherName(Cipher c)
{
    // Every value other than Tkip is named "aes".
    return c == Cipher::Tkip ? QStringLiteral("tkip") : QStringLiteral("aes");
}

std::optional<Security> securityFromName(const QString &name)
{
    // "WPA2" and "wpa2" both match Wpa2; an unknown word gives nullopt.
    for (Security s : {Security::None, Security::Wep, Security::Wpa, Security::Wpa2})
        if (name.compare(securityName(s), Qt::CaseInsensitive) == 0)
            return s;
    return std::nullopt;
}

std::optional<Cipher> cipherFromName(const QString &name)
{
    for (Cipher c : {Cipher::Tkip, Cipher::Aes})
        if (name.compare(cipherName(c), Qt::CaseInsensitive) == 0)
            return c;
    return std::nullopt;
}

} // namespace wifi
