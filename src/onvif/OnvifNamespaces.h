// SPDX-License-Identifier: GPL-3.0-or-later
// The namespace URIs ONVIF messages are read and written with. Elements are
// always matched by these, never by the prefix a sender chose.
#pragma once

namespace ns {

inline constexpr char kSoapEnv[] = "http://www.w3.org/2003/05/soap-envelope";
inline constexpr char kAddressing[] = "http://schemas.xmlsoap.org/ws/2004/08/addressing";
inline constexpr char kDiscovery[] = "http://schemas.xmlsoap.org/ws/2005/04/discovery";
inline constexpr char kNetworkWsdl[] = "http://www.onvif.org/ver10/network/wsdl";
inline constexpr char kDeviceWsdl[] = "http://www.onvif.org/ver10/device/wsdl";
inline constexpr char kSchema[] = "http://www.onvif.org/ver10/schema";
inline constexpr char kError[] = "http://www.onvif.org/ver10/error";
inline constexpr char kWsse[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-secext-1.0.xsd";
inline constexpr char kWsu[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-wssecurity-utility-1.0.xsd";
inline constexpr char kPasswordDigestType[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-username-token-profile-1.0#PasswordDigest";
inline constexpr char kBase64Encoding[] =
    "http://docs.oasis-open.org/wss/2004/01/oasis-200401-wss-soap-message-security-1.0#Base64Binary";

} // namespace ns
