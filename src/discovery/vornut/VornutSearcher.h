// Finds Vornut cameras and sends their "setip" command, on the shared port
// 7999 endpoint. The camera's answer to a set command is passed on once per
// SetIP as setConfirmation().
#pragma once

#include "discovery/Searcher.h"

#include <memory>

class UdpEndpoint;

class TSearchVornut final : public Searcher {
    Q_OBJECT
public:
    explicit TSearchVornut(DeviceListModel *list, QObject *parent = nullptr);

    // The row form, as this family names it.
    bool Flag() const { return Tag(); }
    // The camera password for the next SetIP; the user name is never sent.
    QString Pwd() const { return credentials().password; }
    // True from SetIP until a confirmation has been passed on.
    bool setPending() const { return m_sendPending; }

    void ScanDev() override;
    // Broadcasts the "setip" command for the camera whose serial is
    // newinfo.szSN and whose address is oldip now, with Pwd(). Returns at
    // once; false when the command could not leave.
    bool SetIP(const TDevInfo &newinfo, const QString &oldip);

    // SetIP, then waits up to waitMs for the camera's confirmation. A newer
    // applySettings ends a waiting one as NotConfirmed.
    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;
    const RowRules &rowRules() const override;

    static const RowRules &rules();

signals:
    // The text of the first confirmation that arrives after a SetIP, even
    // much later; sent once per pending set, synchronously.
    void setConfirmation(const QString &text);

private:
    void onDatagram(const QByteArray &data, uint interfaceIndex);

    std::shared_ptr<UdpEndpoint> m_udp;
    bool m_sendPending = false;
    // The report of the apply that waits for a confirmation, if any.
    ApplyReport m_waiting;
};
