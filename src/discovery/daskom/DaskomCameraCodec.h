// The camera's side of the Daskom protocol, for the simulated cameras: what
// a camera reads from the requests on port 10000 and the replies it sends to
// port 9999. The camera splits requests at commas only, so a name with a
// blank arrives whole, and it reads the scrambled password of the command 3
// as every byte after the fifth comma.
#pragma once

#include "model/CameraText.h"
#include "model/DevInfo.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <optional>

namespace daskom {

enum class RequestKind { Other, Search, NameCommand, NetworkCommand };

RequestKind requestKind(QByteArrayView datagram, CameraCharset charset = cameraCharset());

struct NameCommand {
    QString mac;
    QString name;
    QString user;
    QByteArray scrambledPassword;
};
std::optional<NameCommand> parseNameCommand(QByteArrayView datagram, CameraCharset charset = cameraCharset());

struct NetworkCommand {
    QString oldMac;
    QString newMac;
    QString ip;
    quint16 port = 0;
    QString mask;
    QString gateway;
    QString name;
    QString dns1;
    QString dns2;
    QString user;
    QString password;
};
std::optional<NetworkCommand> parseNetworkCommand(QByteArrayView datagram, CameraCharset charset = cameraCharset());

// A camera's search reply: its fields written as they are, so a name with a
// blank reaches the searcher as two fields. Empty DDNS user or password go
// out as "NULL".
QByteArray buildSearchReply(const TDevInfo &info, CameraCharset charset = cameraCharset());

// The camera's answer to a command 3: "TORVANREPLY,3,<mac>,success" when it
// took the command, "TORVANREPLY,3,<mac>,failed" when the login was wrong.
QByteArray buildSetConfirmation(const QString &mac, bool success, CameraCharset charset = cameraCharset());

} // namespace daskom
