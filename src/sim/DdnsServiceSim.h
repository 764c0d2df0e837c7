// A simulated DDNS service for demos and tests: the three queries of the
// real service (registration, online check, account check) answered from a
// small table of accounts, on one TCP port (808 by default). It also takes
// requests in proxy form ("GET http://host:808/api/..."), so a client whose
// proxy points here reaches it under any service host name without a name
// server. Everything it answers is logged.
#pragma once

#include <QHostAddress>
#include <QJsonArray>
#include <QList>
#include <QObject>
#include <QString>
#include <functional>

class QTcpServer;
class QTcpSocket;

struct SimDdnsAccount {
    QString id;       // the machine number
    QString password;
    bool online = false;  // the camera is logged in
    bool expired = false;
    bool disabled = false;
};

class DdnsServiceSim final : public QObject {
public:
    using Log = std::function<void(const QString &)>;

    explicit DdnsServiceSim(Log log, QObject *parent = nullptr);

    // Accounts as JSON objects {"id", "password", "online", "expired",
    // "disabled"}; replaces the table.
    void setAccounts(const QList<SimDdnsAccount> &accounts) { m_accounts = accounts; }
    static QList<SimDdnsAccount> accountsFromJson(const QJsonArray &array);
    // One account per camera with a DDNS user (its DDNS password, online
    // unless its "extra" says "ddns_online": false), plus an expired and a
    // disabled account for the demo.
    static QList<SimDdnsAccount> accountsForCameras(const QList<class SimCamera *> &cameras);
    const QList<SimDdnsAccount> &accounts() const { return m_accounts; }

    bool listen(const QHostAddress &address, quint16 port = 808);
    quint16 port() const;
    QString errorString() const { return m_error; }

    // The answer to one request target (path and query, or an absolute URL).
    QByteArray answer(const QByteArray &target);

private:
    void onConnection();
    SimDdnsAccount *find(const QString &id);

    Log m_log;
    QTcpServer *m_server = nullptr;
    QList<SimDdnsAccount> m_accounts;
    QString m_error;
};
