// The Wi-Fi pages of a simulated camera: its current wireless settings,
// the access points it "sees", and the family's pages that read, scan,
// write and restart. A write shows on the next read. Every request is
// logged by page and by the names it carried, never with a key or password.
//
// Configured under "extra": {"wifi": {"ssid", "security" (none|wep|wpa|wpa2),
// "cipher" (tkip|aes), "key", "enabled", "dhcp", "ip", "mask", "gateway",
// "access_points": [{"ssid", "security", "cipher", "signal", "channel"}],
// "silent_scan" (never answer a scan)}}; "wifi": false leaves them out.
#pragma once

#include "sim/SimCamera.h"
#include "sim/SimWebServer.h"
#include "wifi/WifiModel.h"

#include <QHash>
#include <QList>
#include <QObject>

struct SimAccessPoint {
    QString ssid;
    wifi::Security security = wifi::Security::None;
    wifi::Cipher cipher = wifi::Cipher::Aes;
    int signal = 60;  // percent
    int channel = 6;
};

class SimWifi final : public QObject {
public:
    SimWifi(SimCamera *camera, SimLog log);

    int family() const { return m_family; }
    wifi::Settings &state() { return m_state; }
    const QList<SimAccessPoint> &accessPoints() const { return m_aps; }
    bool silentScan() const { return m_silentScan; }
    QString mac() const { return m_mac; }
    // Values a family keeps beside the common settings (channel, rate...).
    QString value(const QString &name, const QString &fallback) const { return m_values.value(name, fallback); }
    void setValue(const QString &name, const QString &value) { m_values.insert(name, value); }

    bool loginOk(const QString &user, const QString &password) const;
    // The login a request carries: in its query (user/pwd, loginuse/loginpas,
    // username/password) or else in its Basic header.
    bool requestLoginOk(const SimHttpRequest &r) const;
    void log(const QString &text) const;
    // "GET /page (name, name, ...)": the request without any value.
    void logRequest(const SimHttpRequest &r) const;

    std::optional<SimHttpAnswer> handle(const SimHttpRequest &r);

private:
    SimCamera *m_camera;
    SimLog m_log;
    int m_family;
    wifi::Settings m_state;
    QList<SimAccessPoint> m_aps;
    bool m_silentScan = false;
    QString m_mac;
    QHash<QString, QString> m_values;
};

// The family's pages, each answering only the requests that are theirs.
std::optional<SimHttpAnswer> genericWifiPages(SimWifi &w, const SimHttpRequest &r, bool vornap);
std::optional<SimHttpAnswer> vornirWifiPages(SimWifi &w, const SimHttpRequest &r);
std::optional<SimHttpAnswer> daskomWifiPages(SimWifi &w, const SimHttpRequest &r);
std::optional<SimHttpAnswer> vornutWifiPages(SimWifi &w, const SimHttpRequest &r);

// Gives a camera of a family with Wi-Fi its pages: on its own web server
// if it has one (SimCamera::addWebHandler), else on a new one at its HTTP
// port.
void attachSimWifi(SimCamera *camera, SimLog log);
