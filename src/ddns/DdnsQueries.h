// The DDNS service's small query interface: every request it takes as a URL
// and every answer it gives as a verdict. Pure text work; DdnsClient sends
// the requests.
//
// All requests are HTTP GET on port 808 of the service host:
//   /api/userip.aspx     registers a machine number and its password
//   /api/getremote.aspx  tells whether an account's camera is online
//   /api/checkauth.aspx  tells whether an account and password are right
#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

inline constexpr quint16 kDdnsServicePort = 808;

// The values every registration carries, whatever the camera.
inline constexpr int kDdnsVersionNumber = 902;
inline constexpr int kDdnsLanguageNumber = 1;

// How an empty registration password goes out: the account dialog sends an
// empty value, the wizard's check one blank (the service refuses an empty
// value there).
enum class EmptyPassword { AsEmpty, AsBlank };

// The error keys a registration answer may carry, in the order they are
// looked for.
enum class DdnsErrorKey { Expired, NoAuth, NoId, Disabled };

// The service's spelling of a key ("ERRIDS_SERVER_OVER", ...).
QByteArray ddnsErrorKeyText(DdnsErrorKey key);

// True for a host name or dotted IPv4 address that can stand alone as the
// host of a URL (checkServerName): letters, digits, "-" and "." only, no
// empty label, and an address of all four numbers ("127.1" and "12" are
// neither). A text that could carry a port, a path or a user part is not a
// host.
bool isDdnsServiceHost(const QString &host);

// "http://SERVER:808/api/userip.aspx?username=...&userpwd=...&vertype=902
// &language=1&dtype=0&tcpport=81&lanip=192.168.1.126", the machine number
// and password percent-encoded. Empty when server is not a host.
QString ddnsRegistrationUrl(const QString &server, const QString &machineNo, const QString &password,
                            EmptyPassword emptyPassword, int languageNumber = kDdnsLanguageNumber,
                            int versionNumber = kDdnsVersionNumber);

struct DdnsRegistrationAnswer {
    bool exactUpdateOk = false;        // the whole answer is "Update-OK"
    std::optional<DdnsErrorKey> error; // the first error key found
};

DdnsRegistrationAnswer readDdnsRegistrationAnswer(const QByteArray &answer);

// The service host of a camera's outer address ("http://" + account +
// domain): "user" + the text from the first "." on. Empty when the address
// has no "." or what follows it is no host name.
QString ddnsQueryHostFromOuterAddress(const QString &outerAddress);

// "http://HOST:808/api/getremote.aspx?id=ACCOUNT" and
// "http://HOST:808/api/checkauth.aspx?id=ACCOUNT&pwd=PASSWORD", the values
// percent-encoded so that no account text can add a parameter.
QString ddnsOnlineCheckUrl(const QString &host, const QString &account);
QString ddnsAccountCheckUrl(const QString &host, const QString &account, const QString &password);

enum class DdnsOnlineAnswer {
    Online,    // "1" and anything
    NoAccount, // "0IDS_SERVER_NOID"
    Offline,   // "0IDS_SERVER_OFFLINE": the account check tells why
    Unknown,   // anything else
};
DdnsOnlineAnswer readDdnsOnlineAnswer(const QByteArray &answer);

enum class DdnsAccountAnswer {
    Correct,       // "1" and anything: account and password are right
    NoAccount,     // "0ERRIDS_SERVER_NOID"
    WrongPassword, // "0ERRIDS_SERVER_NOAUTH"
    Unknown,
};
DdnsAccountAnswer readDdnsAccountAnswer(const QByteArray &answer);

// What the outer-access check found out, one value per message it shows.
enum class OuterAccessVerdict {
    Online,         // "Check successfully."
    NoAccount,      // no DDNS account
    NotLoggedIn,    // account and password right, camera not logged in
    WrongPassword,  // wrong DDNS password
    UnknownAnswer,  // an answer the service does not give
    ConnectFailure, // no answer
    NotChecked,     // the outer address names no service host: nothing sent
};
