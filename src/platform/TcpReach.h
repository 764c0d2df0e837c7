// Whether a TCP connection to a host and port can be made within a time
// limit, without blocking: the answer comes through a callback on the
// context's thread, exactly once, unless the context is destroyed first.
#pragma once

#include <QString>
#include <functional>

class QObject;

struct TcpReachResult {
    bool reached = false;
    QString error; // why not; empty when reached
};

using TcpReachDone = std::function<void(const TcpReachResult &)>;

void probeTcpReach(const QString &host, quint16 port, int timeoutMs, QObject *context, TcpReachDone done);

// The host and port of an http or https address ("http://cam.example:8080/x"
// gives cam.example and 8080; no port gives 80 or 443). False when the text
// is not such an address.
bool hostAndPortOfWebAddress(const QString &address, QString &host, quint16 &port);
