// The session for the Wi-Fi command set of Vornir cameras.
#pragma once

#include "wifi/VornirWifi.h"
#include "wifi/WifiSession.h"

namespace wifi {

class VornirWifiSession final : public WifiSession {
    Q_OBJECT
public:
    VornirWifiSession(const Target &target, QObject *parent);

    void readParams(std::function<void(const Outcome &, const vornir::Params &)> done);
    void scanEntries(std::function<void(const Outcome &, const QList<vornir::ScanEntry> &)> done);
    void apply(const vornir::Apply &apply, DoneCallback done);
    // The probe before the dialog opens: an HTTP 200 answer to
    // getwirelessattr means the login is good.
    void checkLogin(DoneCallback done);
    void checkLogin(const TDevInfo &, DoneCallback done) override { checkLogin(std::move(done)); }

    Capabilities capabilities() const override { return vornir::capabilities(); }
    void readSettings(ReadCallback done) override;
    void scan(ScanCallback done) override;
    void writeSettings(const Settings &settings, DoneCallback done) override;
    void restart(DoneCallback done) override;
};

} // namespace wifi
