// Finds Daskir cameras on UDP port 8600 and changes their network settings
// over HTTP (set request, then restart request).
#pragma once

#include "discovery/Searcher.h"
#include "platform/ActionLimits.h"

#include <memory>

class QNetworkAccessManager;
class UdpEndpoint;

class TSearchDaskir final : public Searcher {
    Q_OBJECT
public:
    explicit TSearchDaskir(DeviceListModel *list, QObject *parent = nullptr);

    // The login sent with the set and restart requests.
    QString user() const { return credentials().user; }
    QString pwd() const { return credentials().password; }

    void ScanDev() override;

    // Sends NewDev's values to the camera OldDev describes, with user() and
    // pwd(), through Servhttp. Reports once: Invalid ("nothing to change")
    // when no compared field differs; Failed when the camera cannot be
    // reached or answers with an HTTP error; Refused when its answer lacks
    // "ok"; Accepted once the camera took the settings and its restart
    // request went through. The set and the restart together are limited to
    // CameraHttpTimeoutMs (at most the action limit): one deadline for the
    // action, not one per request.
    void SetNetWorkParam(const TDevInfo &NewDev, const TDevInfo &OldDev, QNetworkAccessManager *Servhttp,
                         ApplyDone done);

    // Takes login as user() and pwd(), then SetNetWorkParam with the
    // searcher's own HTTP client. waitMs does not apply: the action's HTTP
    // deadline bounds both requests.
    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;
    const RowRules &rowRules() const override;

    static const RowRules &rules();

private:
    void onDatagram(const QByteArray &data, uint interfaceIndex);
    void sendRestart(const QString &url, QNetworkAccessManager *http, const ActionDeadline &deadline, ApplyDone done);
    QNetworkAccessManager *http();

    std::shared_ptr<UdpEndpoint> m_udp;
    QNetworkAccessManager *m_http = nullptr;
};
