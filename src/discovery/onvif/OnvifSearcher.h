// SPDX-License-Identifier: GPL-3.0-or-later
// Finds ONVIF cameras: each search cycle multicasts two WS-Discovery probes
// (one per camera type) out of every interface, and takes the matches that
// answer one of its recent probes. It also listens on port 3702 for Hello
// (a camera that boots shows at once) and Bye (its row goes). Rows are keyed
// by endpoint reference. Settings go through the camera's device service.
#pragma once

#include "discovery/Searcher.h"

#include <QSet>
#include <QStringList>
#include <memory>

class UdpEndpoint;
namespace onvif {
struct OnvifOutcome;
}

class OnvifSearcher final : public Searcher {
    Q_OBJECT
public:
    explicit OnvifSearcher(DeviceListModel *list, QObject *parent = nullptr);
    ~OnvifSearcher() override;

    void ScanDev() override;
    void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int waitMs,
                       ApplyDone done) override;
    const RowRules &rowRules() const override;
    static const RowRules &rules();

    // Devices that are no camera (printers, computers), which answer every
    // probe: counted once each by their endpoint, never listed.
    int otherDevices() const { return int(m_otherDevices.size()); }
    // The message identifiers of the probes an answer may relate to.
    const QStringList &recentProbes() const { return m_recentProbes; }

private:
    void onAnswer(const QByteArray &data, uint interfaceIndex);
    void onAnnouncement(const QByteArray &data, uint interfaceIndex);

    std::shared_ptr<UdpEndpoint> m_probe;
    std::shared_ptr<UdpEndpoint> m_announcements;
    QStringList m_recentProbes;
    QSet<QString> m_otherDevices; // their endpoint references
    bool m_joined = false;
};

// The outcome of the device service's calls as the set path reports it.
ApplyResult onvifApplyResult(const onvif::OnvifOutcome &o, int waitMs);
// The same for a read before a set: nothing was sent, so a timeout is a
// failure rather than a missing confirmation.
ApplyResult onvifReadResult(const onvif::OnvifOutcome &o);
