// Finds Dask cameras and sends their set command, on the shared port 10000
// endpoint (Daskom requests on that port are dropped by the codec).
#pragma once

#include "discovery/Searcher.h"

#include <memory>

class UdpEndpoint;

class TSearchDask final : public Searcher {
    Q_OBJECT
public:
    TSearchDask(DeviceListModel *list, quint16 port, QObject *parent = nullptr);

    void ScanDev() override;
    // Builds the set request from info and the login and broadcasts it. A
    // malformed address sends nothing and is named in the result.
    ApplyResult SendSetCmd(const QString &szUser, const QString &szPwd, const TDevInfo &info, const TDevInfo &oldInfo);

    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;
    const RowRules &rowRules() const override;

    static const RowRules &rules();

private:
    void onDatagram(const QByteArray &data, uint interfaceIndex);

    quint16 m_port;
    std::shared_ptr<UdpEndpoint> m_udp;
};
