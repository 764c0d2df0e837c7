// Finds Vornir cameras on port 12222 and writes their settings back with up
// to four commands, followed by the device-name request to the camera's web
// server. Every request carries the searcher's Client-ID; only answers that
// repeat it are taken. While it lives the searcher also keeps the computer a
// member of the cameras' multicast group.
#pragma once

#include "discovery/Searcher.h"

#include <functional>
#include <memory>

class UdpEndpoint;
struct TcpExchangeResult;

class TNewSearchVornir final : public Searcher {
    Q_OBJECT
public:
    explicit TNewSearchVornir(DeviceListModel *list, QObject *parent = nullptr);
    ~TNewSearchVornir() override;

    // A fresh Client-ID: upper-case GUID digits 8-4-4-4-12, no braces.
    static QString newClientID();
    QString ClientID() const { return m_clientId; }
    // Answers to requests sent under an earlier Client-ID are dropped from
    // now on. An empty Client-ID accepts no answer at all.
    void setClientID(const QString &id) { m_clientId = id; }

    // Whether an apply also sends the web server's device-name request
    // (the advanced window's apply does; the wizard's IP step sends the set
    // command only, so that it never rewrites the camera's device id).
    enum class NameRequest { Sent, NotSent };
    void setNameRequest(NameRequest n) { m_nameRequest = n; }

    void ScanDev() override;

    // Broadcasts one command per group of settings that differ between the
    // two records (network, HTTP port, name, DDNS account), with the login of
    // credentials(). All commands are built first: a value that cannot be
    // sent refuses the whole change and nothing goes out. Cameras do not
    // confirm, so success is Sent at best.
    ApplyResult SetVornirParams(const TDevInfo &newdevinfo, const TDevInfo &olddevinfo);
    // The name command alone for the camera whose Device-ID is devname.
    ApplyResult SetDevName(const QString &devname, const QString &name, uint interfaceIndex = 0);

    // The web server's "setsysinfo" request that sets the name the camera's
    // pages show, sent to the camera's current address and HTTP port with
    // the login. No reply is read; done gets what became of the connection.
    void sendDeviceNameRequest(const TDevInfo &current, const QString &name, const Credentials &login,
                               int timeoutMs, std::function<void(const TcpExchangeResult &)> done);

    // SetVornirParams, then (unless NameRequest::NotSent) the device-name
    // request; reports Sent once both went out (or the wait ran out),
    // Invalid when nothing could be sent.
    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;
    const RowRules &rowRules() const override;

    static const RowRules &rules();

private:
    void onDatagram(const QByteArray &data, uint interfaceIndex);
    bool sendAll(const QList<QByteArray> &datagrams, uint interfaceIndex, QString *error);

    QString m_clientId;
    std::shared_ptr<UdpEndpoint> m_udp;
    std::shared_ptr<UdpEndpoint> m_multicast;
    bool m_joined = false;
    NameRequest m_nameRequest = NameRequest::Sent;
};
