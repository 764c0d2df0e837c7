// The client of the DDNS service: registration of a machine number, the
// wizard's account check, and the online and account queries behind the
// outer-access check. Every call sends one request with a time limit and a
// cap on the answer's size and reports exactly once, on the calling thread.
#pragma once

#include "ddns/DdnsQueries.h"
#include "platform/ActionLimits.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <functional>
#include <optional>

class QNetworkAccessManager;

// Time limit of one DDNS action, every query in it and the answers included.
inline constexpr int kDdnsQueryTimeoutMs = kActionDeadlineMs;
// The service answers with a few words; anything past this is not read.
inline constexpr qsizetype kDdnsAnswerMaxBytes = 4096;

struct DdnsRegistrationResult {
    bool answered = false;       // the service gave an HTTP 2xx answer
    bool invalidServer = false;  // the server was no host name: nothing was sent
    QByteArray answer;           // the answer's body
    DdnsRegistrationAnswer reading;
    QString error;               // why there is no answer
};

// The wizard's view of a registration: accepted unless the service named an
// error key; a failed request is false without a reason.
struct DdnsCheckResult {
    bool ok = false;
    std::optional<DdnsErrorKey> reason;
    QString error;
};

struct DdnsQueryResult {
    bool answered = false; // at least one byte came back
    QByteArray answer;
    QString error;
};

class DdnsClient final : public QObject {
    Q_OBJECT
public:
    // manager carries the requests; the client does not own it.
    explicit DdnsClient(QNetworkAccessManager *manager, QObject *parent = nullptr);

    void setTimeoutMs(int ms) { m_timeoutMs = ms; }
    int timeoutMs() const { return m_timeoutMs; }

    // Registers machineNo with password at server (port 808), directly (no
    // proxy of the environment) with the page client's headers.
    void registerAccount(const QString &server, const QString &machineNo, const QString &password,
                         EmptyPassword emptyPassword, std::function<void(const DdnsRegistrationResult &)> done);

    // The wizard's check: the registration with an empty password sent as
    // one blank, judged by the error keys of the answer.
    void checkDdns(const QString &server, const QString &machineNo, const QString &password,
                   std::function<void(const DdnsCheckResult &)> done);

    // getremote.aspx and checkauth.aspx at host (port 808).
    void queryOnline(const QString &host, const QString &account, std::function<void(const DdnsQueryResult &)> done);
    // timeoutMs, when given, is what is left of an action that asked before
    // (the outer-access check asks twice within one deadline).
    void queryAccount(const QString &host, const QString &account, const QString &password,
                      std::function<void(const DdnsQueryResult &)> done, int timeoutMs = 0);

private:
    void query(const QString &url, int timeoutMs, std::function<void(const DdnsQueryResult &)> done);

    QNetworkAccessManager *m_manager;
    QNetworkAccessManager *m_direct; // registration's own, never through a proxy
    int m_timeoutMs = kDdnsQueryTimeoutMs;
};
