// Finds Daskom cameras and sets their network parameters. Requests leave
// from local port 10112 for port 10000; replies come back to port 9999. A
// set is two commands: the command 3 (name and login) goes out at once, and
// the command 9 (network settings) is kept and sent once, on the first
// "success" confirmation that arrives while that apply waits. When the apply
// ends (confirmed, refused, timed out or replaced) the kept command is
// dropped, so a later "success" of another tool or camera cannot send old
// settings (and the password) again. Both commands leave once, through the
// interface the camera was heard on.
#pragma once

#include "discovery/Searcher.h"

#include <QByteArray>
#include <memory>

class UdpEndpoint;

class TDaskomSearch final : public Searcher {
    Q_OBJECT
public:
    explicit TDaskomSearch(DeviceListModel *list, QObject *parent = nullptr);
    ~TDaskomSearch() override;

    void ScanDev() override;

    // Broadcasts the command 3 for the camera of newinfo with the login of
    // setCredentials() (User and Pwd) and keeps the command 9 built from
    // oldinfo and newinfo as the follow-up, replacing the one kept before.
    // The follow-up only goes out for an apply that waits (applySettings).
    // Sent when the command 3 went out; Invalid (nothing sent, follow-up
    // unchanged) when a text would break the command's fields; Failed when
    // the send did not leave.
    ApplyResult UpdateParams(const TDevInfo &newinfo, const TDevInfo &oldinfo);

    // UpdateParams, then waits up to waitMs for the camera's "success":
    // Accepted once it came and the command 9 went out; Refused when only
    // answers without "success" came; NotConfirmed when none came. A newer
    // apply ends a waiting one as NotConfirmed; a searcher destroyed while
    // waiting reports nothing.
    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;

    const RowRules &rowRules() const override;
    static const RowRules &rules();

    // The kept command 9; empty when no apply waits for its confirmation.
    const QByteArray &followUpCommand() const { return m_followUp; }

signals:
    // The kept command 9 went out after a confirmation.
    void followUpSent();

private:
    // The apply waiting for the camera's confirmation.
    struct PendingApply {
        ApplyReport report;
        int waitMs = 0;
        bool refusalSeen = false;
    };

    void onDatagram(const QByteArray &data, uint interfaceIndex);
    void onConfirmation(bool success);
    void finishPending(const ApplyResult &result);

    std::shared_ptr<UdpEndpoint> m_send;
    std::shared_ptr<UdpEndpoint> m_recv;
    QByteArray m_followUp; // the command 9 of the waiting apply
    uint m_followUpInterface = 0;
    std::unique_ptr<PendingApply> m_pending;
};
