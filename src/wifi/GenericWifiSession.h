// The session for the generic CGI command set of Dask and Vornap cameras.
#pragma once

#include "model/CameraText.h"
#include "wifi/GenericCgiWifi.h"
#include "wifi/WifiSession.h"

namespace wifi {

class GenericWifiSession final : public WifiSession {
    Q_OBJECT
public:
    GenericWifiSession(generic::Variant variant, const Target &target, QObject *parent);

    generic::Variant variant() const { return m_variant; }

    void readParams(std::function<void(const Outcome &, const generic::Params &)> done);
    void scanEntries(std::function<void(const Outcome &, const QList<generic::ScanEntry> &)> done);
    void writeParams(const generic::Params &params, DoneCallback done);
    // The name write the window uses as a login check before it opens the
    // dialog: accepted when the body holds "ok".
    void checkLogin(const QByteArray &alias, DoneCallback done);
    // Dask and Vornap probe with the name write, with the name the camera
    // reports, in the camera's own bytes.
    void checkLogin(const TDevInfo &record, DoneCallback done) override
    {
        checkLogin(record.nameBytes.isEmpty() ? encodeCameraText(record.szName) : record.nameBytes, std::move(done));
    }

    Capabilities capabilities() const override { return generic::capabilities(); }
    void readSettings(ReadCallback done) override;
    void scan(ScanCallback done) override;
    void writeSettings(const Settings &settings, DoneCallback done) override;
    void restart(DoneCallback done) override;

private:
    void fetchScanResult(Operation *op, std::function<void(const Outcome &, const QList<generic::ScanEntry> &)> done);

    generic::Variant m_variant;
};

} // namespace wifi
