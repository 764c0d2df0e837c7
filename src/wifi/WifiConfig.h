// Settings of the Wi-Fi command sets, each with its key and default.
#pragma once

#include "platform/Settings.h"

namespace wifi::config {

// The network a Vornir camera is sent to when its security type is set to
// "none": that command set has no open network, so it joins this one.
inline const SettingValue<QString> VornirFallbackSsid{"VornirWifiFallbackSsid", QStringLiteral("orvel")};
inline const SettingValue<QString> VornirFallbackKey{"VornirWifiFallbackKey", QString()};

// Time limit of one whole Wi-Fi operation with a camera, in milliseconds.
inline const SettingValue<int> WifiOperationTimeoutMs{"WifiOperationTimeoutMs", 15000};

} // namespace wifi::config
