// The password scramble of the Daskom name command: every password byte is
// XOR-ed with an 8-byte key that the cameras' firmware shares. The key is a
// setting (16 hex digits); a malformed setting falls back to its default.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace daskom {

using ScrambleKey = std::array<quint8, 8>;

// Exactly 16 hex digits (either case, surrounding blanks ignored); nothing
// for anything else.
std::optional<ScrambleKey> parseScrambleKey(const QString &hex);

// The key of a setting text, or the setting's default when the text is
// malformed.
ScrambleKey scrambleKeyOrDefault(const QString &hex);

// The key the DaskomScrambleKey setting holds now.
ScrambleKey currentScrambleKey();

// Byte i of the result is byte i of data XOR key[i % 8]; applying it twice
// gives the data back, so cameras unscramble with the same call.
QByteArray scramble(QByteArrayView data, const ScrambleKey &key);

} // namespace daskom
