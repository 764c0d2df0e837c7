// Reading the values out of a camera's CGI answers. The hi3510 CGI and the
// Daskir pages write each value as
//     var key="value";
// and the Dask and Daskir UID pages are read by fixed positions.
#pragma once

#include <QString>
#include <optional>

// The value of key in text, or an empty text when the key is missing or no
// ";" follows it within 255 characters (the key's first character counted
// as the first). The key only counts where it stands as a whole name
// followed by "=" ("uid" does not match inside "p2p_uid").
QString cgiValue(const QString &text, const QString &key);
// The same, telling a key that is missing (nullopt) from one whose value is
// empty: a page that holds none of the keys asked for is not a reading.
std::optional<QString> findCgiValue(const QString &text, const QString &key);

// The UID of a Dask get_p2p.cgi answer: the 20 characters from the third
// character after the answer's first "=". Empty unless the answer holds
// "P2PUID".
QString daskP2pUid(const QString &answer);

// The UID of an unauthenticated Daskir gettutkinfo.cgi answer: the 20
// characters from the second character after the first "uid=". Empty
// unless the answer holds "uid".
QString daskirTutkUid(const QString &answer);
