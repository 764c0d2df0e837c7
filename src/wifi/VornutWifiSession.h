// The session for the Wi-Fi command set of Vornut cameras.
#pragma once

#include "wifi/VornutWifi.h"
#include "wifi/WifiSession.h"

namespace wifi {

class VornutWifiSession final : public WifiSession {
    Q_OBJECT
public:
    VornutWifiSession(const Target &target, QObject *parent);

    void readConfig(std::function<void(const Outcome &, const vornut::Config &)> done);
    void scanEntries(std::function<void(const Outcome &, const QList<vornut::APInfo> &)> done);
    void save(const vornut::Config &config, DoneCallback done);
    // The probe before the dialog opens: /cfgddns answered with HTTP 200.
    void checkLogin(DoneCallback done);
    void checkLogin(const TDevInfo &, DoneCallback done) override { checkLogin(std::move(done)); }

    Capabilities capabilities() const override { return vornut::capabilities(); }
    void readSettings(ReadCallback done) override;
    void scan(ScanCallback done) override;
    // Reads the configuration first: the save carries the interface's MAC
    // as the camera reported it.
    void writeSettings(const Settings &settings, DoneCallback done) override;
    void restart(DoneCallback done) override;
};

} // namespace wifi
