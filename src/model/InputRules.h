// SPDX-License-Identifier: GPL-3.0-or-later
// The rules a value typed by a user meets before it goes to a camera or a
// service, one function per rule, shared by the window and camscout-cli.
// Each returns what is wrong as a code with its numbers; i18n/InputTexts
// words it in the user's language and the caller names the field. A value
// a rule refuses is never sent.
#pragma once

#include <QString>
#include <QStringList>

enum class InputFault {
    None,
    Empty,
    TooManyBytes,     // count bytes after encoding, limit the most that fit
    ControlCharacter, // a line end, tab or other control character
    WpaKeyForm,       // not 8-63 printable ASCII characters nor 64 hex digits
    WepKeyForm,       // not a WEP key of bits/form (see WepKeyForm)
    UidForm,          // not exactly 20 letters and digits
    ModelForm,        // not 1 to limit printable ASCII characters without & = #
    HostForm,         // neither a host name nor an IPv4 address of four numbers
    NotConfigured,    // the setting named by setting has no value yet
    Unreadable,       // a file that exists but cannot be read
};

// The form of a WEP key where the camera is told it; Any where it is not.
enum class WepKeyForm { Any, Ascii, Hex };

struct InputCheck {
    InputFault fault = InputFault::None;
    int count = 0;  // TooManyBytes: the value's bytes
    int limit = 0;  // TooManyBytes, ModelForm: the most that fit
    int bits = 0;   // WepKeyForm: 64 or 128, 0 when either
    WepKeyForm form = WepKeyForm::Any;
    QString setting; // NotConfigured: the setting's key

    bool ok() const { return fault == InputFault::None; }
};

// A network name: 1 to 32 bytes in the cameras' character set, no control
// characters.
InputCheck checkSsid(const QString &ssid);

// A WPA/WPA2 pre-shared key: 8 to 63 printable ASCII characters, or 64 hex
// digits.
InputCheck checkWpaKey(const QString &key);

// A WEP key: 5 or 13 printable ASCII characters (64 or 128 bits), or 10 or
// 26 hex digits; bits and form narrow it where the camera is told them.
InputCheck checkWepKey(const QString &key, int bits = 0, WepKeyForm form = WepKeyForm::Any);

// A P2P UID: exactly 20 letters and digits (A-Z, a-z, 0-9).
InputCheck checkP2pUid(const QString &uid);

// A model number: 1 to maxLength printable ASCII characters, without the
// "&", "=" and "#" that would end or add a query parameter.
InputCheck checkModelNumber(const QString &model, int maxLength);

// A server typed by a user: a host name (letters, digits, "-" and dots,
// with at least one letter) or an IPv4 address of exactly four numbers;
// "127.1" and "12" are neither.
InputCheck checkServerName(const QString &host);

// A firmware file, before any camera is looked for: empty or unreadable
// files are refused (a missing or too large one is the caller's own
// message). Opens the file to know.
InputCheck checkFirmwareContent(const QString &path);

// The P2P servers Set UID writes into a camera: refused until the
// setting (named setting) holds at least one.
InputCheck checkP2pServers(const QStringList &servers, const QString &setting);
