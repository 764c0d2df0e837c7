// Vornir cameras: a header-and-body text protocol on UDP port 12222 with the
// version word "HDS/1.0". Requests carry the asking program's Client-ID, and
// an answer counts only when it repeats it. Answers list the camera's values
// as "Key=value" ending at CR; commands are "CMD * HDS/1.0" with a fixed CSeq
// per command and a counted Content-Length. Requests go out as 7-bit ASCII.
#pragma once

#include "model/CameraText.h"
#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMap>
#include <QString>
#include <optional>

namespace vornir {

constexpr quint16 kPort = 12222;
constexpr quint16 kMulticastPort = 8002;
inline constexpr char kMulticastGroup[] = "239.255.255.250";
constexpr int kReceiveBuffer = 1024;
// The longest value the answer scanner takes.
constexpr int kMaxValueLength = 256;

inline constexpr char kAnswerStatus[] = "HDS/1.0 200 OK";
inline constexpr char kSearchLine[] = "SEARCH * HDS/1.0";
inline constexpr char kCommandLine[] = "CMD * HDS/1.0";

// The four commands; the value is the command's fixed CSeq.
enum class Command { NetConf = 2, HttpPort = 3, DevName = 4, Ddns = 5 };

// Answer keys, as the scanner looks for them.
namespace key {
inline constexpr char DeviceId[] = "Device-ID";
inline constexpr char DeviceName[] = "Device-Name";
inline constexpr char DeviceModel[] = "Device-Model";
inline constexpr char IP[] = "IP=";
inline constexpr char Mask[] = "MASK";
inline constexpr char Mac[] = "MAC=";
inline constexpr char Gateway[] = "Gateway";
inline constexpr char HttpPort[] = "Http-Port";
inline constexpr char SoftwareVersion[] = "Software-Version";
inline constexpr char Dhcp[] = "Dhcp";
inline constexpr char Ddns[] = "Ddns";
inline constexpr char Fdns[] = "Fdns";
inline constexpr char Sdns[] = "Sdns";
inline constexpr char DdnsEnable[] = "DDNS-Enable";
inline constexpr char DdnsUser[] = "DDNS-User";
inline constexpr char DdnsPasswd[] = "DDNS-Passwd";
inline constexpr char DdnsHost[] = "DDNS-Host";
inline constexpr char DdnsPort[] = "DDNS-Port";
} // namespace key

// ---- Program side -------------------------------------------------------

QByteArray buildSearchRequest(const QString &clientId);

// The value of one key in an answer: the key's occurrence, the first "="
// after it, up to the next CR, at most kMaxValueLength characters. An
// occurrence written as "Key=" at the start of a line is preferred, so that
// a key text inside an earlier value (a name such as "Gateway 2") does not
// hide the real line; failing that, the first occurrence anywhere counts.
// A key that does not occur gives an empty value.
QString scanValue(const QString &answer, const QString &key);
// The same as a decimal number: 0 when missing or not a number.
qint32 scanNumber(const QString &answer, const QString &key);

// An answer as a record (nDevType 6, nCnt 5); nothing when the datagram is
// empty, lacks "HDS/1.0 200 OK" or the Client-ID, or is a request. An empty
// Client-ID accepts nothing.
std::optional<TDevInfo> parseAnswer(QByteArrayView datagram, const QString &clientId, CameraCharset charset = cameraCharset());

// The Client-ID a datagram names on a "Client-ID:" line; empty when none.
QString clientIdOf(QByteArrayView datagram, CameraCharset charset = cameraCharset());

// True for a datagram the protocol defines, whoever it is meant for: a
// search or command (our own echoes and other programs' requests), an
// answer under any Client-ID (another searcher on this port takes it), or a
// status reply such as a refused login. False for anything else on the port.
bool isProtocolMessage(QByteArrayView datagram, CameraCharset charset = cameraCharset());

// Which commands a change needs, in the order they are sent.
QList<Command> commandsFor(const TDevInfo &newInfo, const TDevInfo &oldInfo);

struct Login {
    QString user;
    QString password;
};

struct CommandText {
    QByteArray bytes; // the whole datagram; empty when error is set
    QString error;    // names the value that cannot be sent
};

// One command for the camera whose Device-ID is deviceId. Values are taken
// from info; the DDNS command ignores login and carries info's DDNS account.
// A value holding a control character (a line break would start a new
// header line) is refused and nothing is built.
CommandText buildCommand(Command command, const TDevInfo &info, const QString &clientId, const Login &login);
// The name command on its own, as SetDevName sends it.
CommandText buildNameCommand(const QString &deviceId, const QString &name, const QString &clientId,
                             const Login &login);

// ---- Camera side (the simulated cameras) ---------------------------------

struct Request {
    enum class Kind { Search, Command } kind = Kind::Search;
    int cseq = 0;
    QString clientId;
    QString user;          // from "Authorization:Basic user:password"
    QString password;
    QString deviceId;
    int contentLength = 0;
    QString body;          // the counted body, trailing line breaks removed
};

// A search or command request as a camera reads it; nothing for any other
// text. The body is bounded by Content-Length and by the datagram.
std::optional<Request> parseRequest(QByteArrayView datagram);

struct CommandBody {
    QString verb;                   // "netconf", "httpport", "dnameset", "ddnsset"
    QMap<QString, QString> options; // "-ipaddr" -> "10.0.0.5"; the name keeps blanks
};

// "verb set -opt value -opt value ...". The name command's value is the rest
// of the body without its closing full stop.
std::optional<CommandBody> parseCommandBody(const QString &body);

// A camera's answer: the status line, CSeq, the Client-ID and every key of
// the record, one "Key=value" per line.
QByteArray buildAnswer(const TDevInfo &info, const QString &clientId, int cseq = 1, CameraCharset charset = cameraCharset());
// The answer to a command whose login was wrong.
QByteArray buildRefusal(const QString &clientId, int cseq, CameraCharset charset = cameraCharset());

} // namespace vornir
