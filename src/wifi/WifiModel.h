// What a user edits about a camera's wireless link, whatever the camera's
// command set: network name, security and keys, and for cameras whose
// wireless interface has its own address, that address. Each command set
// maps its own values to and from this model.
#pragma once

#include "model/Reason.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace wifi {

enum class Security { None, Wep, Wpa, Wpa2 };
enum class Cipher { Tkip, Aes };
enum class WepFormat { Hex, Ascii };

struct Settings {
    std::optional<bool> enabled; // unknown when the camera does not say
    QString ssid;
    Security security = Security::None;
    Cipher cipher = Cipher::Aes;
    QString key;                     // WPA/WPA2 shared key
    std::array<QString, 4> wepKeys;  // WEP keys 1-4
    int wepSlot = 0;                 // default WEP key, 0-3
    WepFormat wepFormat = WepFormat::Hex;
    int wepBits = 64;                // 64 or 128
    // The wireless interface's own address (only some cameras have one).
    bool dhcp = true;
    QString ip, mask, gateway;
};

struct AccessPoint {
    QString ssid;
    Security security = Security::None;
    std::optional<Cipher> cipher;
    QString signal;  // as the camera words it; empty when not given
    QString channel; // empty when not given
};

// A change asked for from outside (the command line): only what was given.
struct Change {
    std::optional<QString> ssid;
    std::optional<Security> security;
    std::optional<Cipher> cipher;
    std::optional<QString> key;
    std::optional<int> wepSlot;
    std::optional<WepFormat> wepFormat;
    std::optional<int> wepBits;
    std::optional<bool> dhcp;
    std::optional<QString> ip, mask, gateway;
};

// What a command set can carry to the camera.
struct Capabilities {
    bool openNetwork = true;   // security none
    bool cipherChoice = true;  // TKIP or AES for WPA/WPA2
    bool wepSlot = true;
    bool wepFormat = true;
    bool wepBits = true;
    bool interfaceAddress = false; // DHCP/IP/mask/gateway of the wireless interface
};

// The first option of change the command set cannot carry, as
// "--option: reason"; empty when all of it can go.
QString refusal(const Capabilities &caps, const Change &change);

// settings with change applied. The key of a WEP network goes into the
// default slot.
Settings applied(Settings settings, const Change &change);

QString securityName(Security s);   // "none", "wep", "wpa", "wpa2"
QString cipherName(Cipher c);       // "tkip", "aes"
std::optional<Security> securityFromName(const QString &name);
std::optional<Cipher> cipherFromName(const QString &name);

enum class Status {
    Done,
    LoginRefused,  // the camera refused the user name or password
    Refused,       // the camera answered but did not accept
    NoAnswer,      // connected, but the camera closed without an answer
    TimedOut,      // the deadline ran out
    BadReply,      // an answer that is not what this command set speaks, or was cut short
    NotConnected,  // no connection could be made
    StoppedAnswering, // connected, then the camera went silent or dripped past the deadline
    CutAtLimit,    // the answer ran past the byte cap: only its start was read
};

struct Outcome {
    Status status = Status::Done;
    QString detail; // what the camera said or why it failed, for logs and the command line
    // Why, for the window's language; CameraAnswered: detail holds the
    // camera's own words.
    Reason reason = Reason::Unspecified;

    bool ok() const { return status == Status::Done; }
};

// A read whose answer came, but held none of the settings asked for (a
// proxy's page, a login form): a failure, so that nothing is written back
// from it.
Outcome noSettingsRead();

} // namespace wifi
