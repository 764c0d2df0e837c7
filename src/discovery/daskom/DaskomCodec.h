// Daskom cameras: a comma-separated text protocol over UDP. Requests start
// with "TORVANQUERY" and go to port 10000; replies start with "TORVANREPLY"
// and come back to port 9999. The second field is the command: 0 asks every
// camera to report, 3 carries the MAC text, the new name and the login (its
// password scrambled), 9 carries the new network settings and goes out only
// after a camera confirmed the command 3 with "success".
#pragma once

#include "discovery/daskom/DaskomScramble.h"
#include "model/CameraText.h"
#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

namespace daskom {

constexpr quint16 kCameraPort = 10000; // where requests go
constexpr quint16 kSendPort = 10112;   // local port requests leave from
constexpr quint16 kReplyPort = 9999;   // local port replies arrive on
constexpr int kReceiveBuffer = 1024;
constexpr int kLifetime = 10;

inline constexpr char kRequestWord[] = "TORVANQUERY";
inline constexpr char kReplyWord[] = "TORVANREPLY";
inline constexpr char kSuccessText[] = "success";
inline constexpr char kNoValue[] = "NULL"; // an unset DDNS user or password

// Commands, the second field of every datagram.
inline constexpr char kCmdSearch[] = "0";
inline constexpr char kCmdName[] = "3";
inline constexpr char kCmdNetwork[] = "9";

// Fields of a search reply, counted from 0 after splitting.
enum ReplyField {
    FieldWord = 0,
    FieldCommand = 1,
    FieldMac = 2,
    FieldAddress = 3, // "IP:port"
    FieldMask = 4,
    FieldGateway = 5,
    FieldName = 6,
    FieldDns1 = 9,
    FieldDns2 = 10,
    FieldDdnsServer = 12,
    FieldDdnsUser = 14,
    FieldDdnsPwd = 15,
    FieldVersion = 16,
};
constexpr int kReplyFieldCount = 17; // fewer and the reply is dropped

// "TORVANQUERY,0", 13 bytes.
QByteArray buildSearchRequest();

// The decimal port of a reply or command; 0 when the text is not a number
// from 0 to 65535.
quint16 portFromText(QStringView text);

enum class ReplyKind {
    Other,           // not a reply the searcher uses: drop it
    SearchReply,     // info holds the camera's parameters
    SetConfirmation, // the camera's answer to a command 3
};

struct Reply {
    ReplyKind kind = ReplyKind::Other;
    TDevInfo info;        // SearchReply: nDevType 8, nVer 0, nCnt 10
    bool success = false; // SetConfirmation: "success" appears in its fields
};

// Reads one datagram of the receive port; texts in the camera charset given
// (every codec takes it from its caller; the default is the setting's).
Reply parseReply(QByteArrayView datagram, CameraCharset charset = cameraCharset());

// The two set commands of UpdateParams. Both are empty and error names the
// problem when a text would change the fields the camera reads.
struct SetCommands {
    QByteArray nameCommand;    // command 3, raw 8-bit bytes
    QByteArray networkCommand; // command 9, the follow-up
    QString error;
};

// Command 3 from changed and the login (password scrambled with key);
// command 9 from current's MAC text, changed's settings and the login in
// plain text, as the cameras expect.
SetCommands buildSetCommands(const TDevInfo &changed, const TDevInfo &current, const QString &user,
                             const QString &password, const ScrambleKey &key, CameraCharset charset = cameraCharset());

} // namespace daskom
