// Vornut cameras: a line-oriented text protocol on UDP port 7999 whose
// messages carry the version word "CTP/1.0". Parameters travel as lines of
// the form "-key value". Everything the computer sends is 7-bit ASCII ("?"
// for any other character); what cameras send is read as camera text.
#pragma once

#include "model/CameraText.h"
#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

namespace vornut {

constexpr quint16 kPort = 7999;
constexpr int kReceiveBuffer = 8192;
// The camera's HTTP port when its reply names none.
constexpr quint16 kDefaultPort = 8001;
constexpr int kLifetime = 10;

inline constexpr char kSearchLine[] = "SEARCH * CTP/1.0";
inline constexpr char kReplyMarker[] = "REPLY * CTP/1.0";
inline constexpr char kSetLine[] = "CMD setip CTP/1.0";
inline constexpr char kAccepted[] = "CTP/1.0 200 OK";
inline constexpr char kUnauthorized[] = "CTP/1.0 401 Unauthorized";

// ---- Text and lines -------------------------------------------------------

// The lines of a text: a line ends at CR, at LF or at CR LF, and a NUL ends
// the text. A final line end adds no empty line.
QStringList splitLines(QStringView text);

// The value of the option "-key" in lines: the first word of a line (after
// any blanks) must be "-" and the whole key, so "ddn" never takes the line
// of "ddnsuser". The value is the rest of the line with blanks and control
// characters cut from both ends. The last such line wins; nothing when no
// line carries the key.
std::optional<QString> optionValue(const QStringList &lines, QStringView key);

// ---- What the computer reads ------------------------------------------------

enum class MessageKind {
    Ignored,      // empty, or nothing the protocol defines
    Request,      // a search or command (ours or anyone's): never an answer
    SearchReply,  // holds "REPLY * CTP/1.0"
    Confirmation, // the answer to a set command
};

struct Message {
    MessageKind kind = MessageKind::Ignored;
    QString text;      // the received text, up to a NUL
    QStringList lines; // its lines
};

// Decodes and sorts one datagram.
Message readMessage(QByteArrayView datagram, CameraCharset charset = cameraCharset());

// A search reply as a record (nDevType 3, nCnt 10); nothing for any other
// datagram.
std::optional<TDevInfo> parseReply(QByteArrayView datagram, CameraCharset charset = cameraCharset());
// The record a search reply's lines describe.
TDevInfo replyFromLines(const QStringList &lines);

// What a confirmation text says: the camera took the settings ("CTP/1.0
// 200 OK"), refused the login ("CTP/1.0 401 Unauthorized"), or neither (no
// confirmation). The one reading of it, for the searcher and both windows.
enum class Confirmation { None, Accepted, Unauthorized };
Confirmation confirmationVerdict(QStringView text);
bool confirmationAccepted(QStringView text); // the verdict is Accepted

// ---- What the computer sends ------------------------------------------------

// "SEARCH * CTP/1.0\r\n\r\n", 20 bytes.
QByteArray buildSearchRequest();

// The "setip" command: the camera is picked by newinfo.szSN and the address
// it has now (oldIP); password is sent as the camera expects it, in plain
// text. Line breaks and other control characters inside a value are sent
// as "?" so that no value can add lines of its own.
QByteArray buildSetCommand(const TDevInfo &newinfo, const QString &oldIP, const QString &password);

// ---- The camera's side (used by the simulated cameras) ----------------------

// True for a search request: the first line is "SEARCH * CTP/1.0".
bool isSearchRequest(QByteArrayView datagram, CameraCharset charset = cameraCharset());

struct SetRequest {
    QString sn, interfaceIP, password, ip, netmask, gateway, name, dns1, dns2, mac;
    quint8 dhcp = 0;
    std::optional<quint16> port; // nothing when "-port" is missing or no port
};

// A "setip" command as a camera reads it: the first line must be the
// command line, the Content-Length must be a number no larger than what
// follows the blank line, and only that many bytes are read.
std::optional<SetRequest> parseSetCommand(QByteArrayView datagram, CameraCharset charset = cameraCharset());

// How a simulated camera writes its reply.
struct ReplyStyle {
    QStringList omittedKeys; // keys left out of the reply
    int indent = 0;          // blanks before each parameter line
};

// A search reply for info, in camera text: "REPLY * CTP/1.0" and one line
// per parameter; "ddn" comes before "ddnsuser" and "ddnspswd".
QByteArray buildReply(const TDevInfo &info, const ReplyStyle &style = {}, CameraCharset charset = cameraCharset());

// "CTP/1.0 200 OK" or "CTP/1.0 401 Unauthorized" and an empty line.
QByteArray buildConfirmation(bool accepted);

} // namespace vornut
