/*
 * Holds one simulated camera's Wi-Fi state, read once from the "wifi" object of config().extra. It
 * routes the camera's web requests to the page functions of its family. attachSimWifi creates the
 * SimWifi as a child of the camera. It mounts the handler on the camera's own web server when
 * addWebHandler accepts it, else on a new SimWebServer at the camera's web address. The page
 * functions read and change the settings, access points and extra values through the SimWifi they
 * are given.
 */
#include "sim/SimWifi.h"

#include <QJsonArray>

namespace {

// These are used only when the config has no "access_points" key. An empty array there gives no
// access points at all.
QList<SimAccessPoint> defaultAccessPoints()
{
    return {
        {QStringLiteral("Office"), wifi::Security::Wpa2, wifi::Cipher::Aes, 82, 6},
        {QStringLiteral("Warehouse 2.4G"), wifi::Security::Wpa, wifi::Cipher::Tkip, 55, 11},
        {QStringLiteral("Guest"), wifi::Security::None, wifi::Cipher::Aes, 40, 1},
    };
}

SimAccessPoint accessPointFromJson(const QJsonObject &o)
{
    SimAccessPoint ap;
    ap.ssid = o.value("ssid").toString();
    // A missing or unknown security name means no security, and a missing or unknown cipher means
    // AES. The signal and channel defaults match those of SimAccessPoint.
    ap.security = wifi::securityFromName(o.value("security").toString()).value_or(wifi::Security::None);
    ap.cipher = wifi::cipherFromName(o.value("cipher").toString()).value_or(wifi::Cipher::Aes);
    ap.signal = o.value("signal").toInt(60);
    ap.channel = o.value("channel").toInt(6);
    return ap;
}

} // namespace

SimWifi::SimWifi(SimCamera *camera, SimLog log)
    : QObject(camera), m_camera(camera), m_log(std::move(log)), m_family(camera->config().family)
{
    const QJsonObject w = camera->config().extra.value("wifi").toObject();
    m_state.enabled = w.value("enabled").toBool(false);
    m_state.ssid = w.value("ssid").toString();
    m_state.security = wifi::securityFromName(w.value("security").toString()).value_or(wifi::Security::None);
    m_state.cipher = wifi::cipherFromName(w.value("cipher").toString()).value_or(wifi::Cipher::Aes);
    // A WEP key fills the first WEP key slot; any other security puts it in key.
    if (m_state.security == wifi::Security::Wep)
        m_state.wepKeys[0] = w.value("key").toString();
    else
        m_state.key = w.value("key").toString();
    m_state.dhcp = w.value("dhcp").toBool(true);
    m_state.ip = w.value("ip").toString();
    m_state.mask = w.value("mask").toString();
    m_state.gateway = w.value("gateway").toString();
    m_silentScan = w.value("silent_scan").toBool(false);
    if (w.contains("access_points")) {
        for (const QJsonValue &v : w.value("access_points").toArray())
            m_aps.append(accessPointFromJson(v.toObject()));
    } else {
        m_aps = defaultAccessPoints();
    }
    // When the Wi-Fi MAC is empty, the wired MAC is used in its place.
    m_mac = camera->config().info.szWifiMac.isEmpty() ? camera->config().info.szMac : camera->config().info.szWifiMac;
}

bool SimWifi::loginOk(const QString &user, const QString &password) const
{
    return user == m_camera->config().user && password == m_camera->config().password;
}

bool SimWifi::requestLoginOk(const SimHttpRequest &r) const
{
    // The first pair whose user name is present decides, and a missing password counts as empty.
    // For example, "?user=admin" is judged on its own, and any Basic header is ignored.
    static const std::pair<const char *, const char *> queryLogins[] = {
        {"user", "pwd"}, {"loginuse", "loginpas"}, {"username", "password"}};
    for (const auto &[u, p] : queryLogins) {
        const auto user = r.value(QLatin1String(u));
        if (user)
            return loginOk(*user, r.value(QLatin1String(p)).value_or(QString()));
    }
    return loginOk(r.user, r.password);
}

void SimWifi::log(const QString &text) const
{
    if (m_log)
        m_log(QStringLiteral("[%1 %2] wifi: %3").arg(m_camera->config().info.szMac, m_camera->config().info.szIP, text));
}

void SimWifi::logRequest(const SimHttpRequest &r) const
{
    QStringList names;
    for (const auto &[k, v] : r.query)
        names << k;
    for (const auto &[k, v] : r.form())
        names << k;
    // Only parameter names are logged, never their values.
    log(QStringLiteral("%1 %2%3")
            .arg(QString::fromLatin1(r.method), QString::fromLatin1(r.path),
                 names.isEmpty() ? QString() : QStringLiteral(" (") + names.join(QStringLiteral(", ")) + QLatin1Char(')')));
}

std::optional<SimHttpAnswer> SimWifi::handle(const SimHttpRequest &r)
{
    // Any family outside these five gets no Wi-Fi pages.
    switch (m_family) {
    case FamilyDask: return genericWifiPages(*this, r, false);
    case FamilyVornap: return genericWifiPages(*this, r, true);
    case FamilyVornir: return vornirWifiPages(*this, r);
    case FamilyDaskom: return daskomWifiPages(*this, r);
    case FamilyVornut: return vornutWifiPages(*this, r);
    default: return std::nullopt;
    }
}

void attachSimWifi(SimCamera *camera, SimLog log)
{
    const int family = camera->config().family;
    if (family != FamilyDask && family != FamilyVornap && family != FamilyVornir && family != FamilyDaskom
        && family != FamilyVornut)
        return;
    const QJsonValue setting = camera->config().extra.value("wifi");
    // Only an explicit "wifi": false opts out. An absent key or an object keeps Wi-Fi.
    if (setting.isBool() && !setting.toBool())
        return;
    auto *w = new SimWifi(camera, log);
    const SimHttpHandler handler = [w](const SimHttpRequest &r) { return w->handle(r); };
    // When addWebHandler returns true, the camera's own server serves the pages and no second
    // server is started.
    if (camera->addWebHandler(handler))
        return;
    if (family == FamilyVornir)
        return; // a Vornir camera configured without a web server
    auto *server = new SimWebServer([w](const QString &text) { w->log(text); }, camera);
    server->addHandler(handler);
    const QHostAddress address = camera->config().webAddress();
    // When info().Port is 0, port 80 is used.
    server->listen(address, camera->config().info.Port ? camera->config().info.Port : 80);
}
