// The session for the Wi-Fi command set of Daskom cameras.
#pragma once

#include "wifi/DaskomWifi.h"
#include "wifi/WifiSession.h"

#include <optional>

namespace wifi {

class DaskomWifiSession final : public WifiSession {
    Q_OBJECT
public:
    DaskomWifiSession(const Target &target, QObject *parent);

    void readParams(std::function<void(const Outcome &, const daskom::Params &)> done);
    void scanEntries(std::function<void(const Outcome &, const QList<daskom::ScanEntry> &)> done);
    void writeParams(const daskom::Params &params, DoneCallback done);
    // The probe before the dialog opens: GetAP answered with HTTP 200.
    void checkLogin(DoneCallback done);
    void checkLogin(const TDevInfo &, DoneCallback done) override { checkLogin(std::move(done)); }

    Capabilities capabilities() const override { return daskom::capabilities(); }
    void readSettings(ReadCallback done) override;
    void scan(ScanCallback done) override;
    // Reads the settings first, so that what the model does not carry
    // (mode, channel, rate) goes back as the camera has it.
    void writeSettings(const Settings &settings, DoneCallback done) override;
    void restart(DoneCallback done) override;
    bool needsRestart() const override { return false; }
};

} // namespace wifi
