/*
 * Builds the raw request texts for Vornir cameras and translates their replies. readEnabled and
 * readAttributes fill one Params, and readAttributes leaves enabled alone, so the getwifi result
 * survives. readScan yields ScanEntries. toSettings, fromSettings and toAccessPoint map between
 * the camera's SafeMode numbers and the shared Settings and AccessPoint. Every request goes
 * through cgiRequest, which fixes the header order and adds the Basic credentials; applyRequest
 * carries the settings in the query of a GET.
 */
#include "wifi/VornirWifi.h"

#include "model/CameraText.h"
#include "wifi/ReplyText.h"

#include <QRegularExpression>

namespace wifi::vornir {

namespace {

// A missing name and an unquoted value both give an empty string.
QString quoted(const QHash<QString, QString> &v, const QString &name)
{
    return firstQuotedText(assignment(v, name).value_or(QString()));
}

QString firstBodyLine(const QByteArray &body)
{
    // The body is decoded as camera text; the line found is returned untrimmed.
    const QStringList lines = replyLines(decodeCameraText(body));
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            return l;
    return {};
}

// Every request of this command set carries the same headers in the same
// order; what differs (the Accept line, a Referer, the agent, the Host line)
// differs as the camera's own pages send it, byte for byte.
QByteArray cgiRequest(const QString &line, const QString &accept, const QString &referer, const char *agent,
                      const QString &hostLine, const QString &user, const QString &password)
{
    // The request line comes first, then Accept; the Referer is added only when one is given.
    QStringList lines{line, accept};
    if (!referer.isEmpty())
        lines.append(referer);
    lines += {
        QStringLiteral("Accept-Language: zh-cn"),
        QStringLiteral("Accept-Encoding: gzip, deflate"),
        QStringLiteral("User-Agent: ") + QLatin1String(agent),
        hostLine,
        QStringLiteral("Connection: Keep-Alive"),
        authorizationLine(user, password),
    };
    // requestText adds the empty line that ends the head; no body follows.
    return requestText(lines);
}

} // namespace

std::optional<bool> readEnabled(const QByteArray &body)
{
    const QString line = firstBodyLine(body);
    if (line.isEmpty())
        return std::nullopt;
    // Any "1" on the first non-blank line means on, so "1" and "enable=1" are both true; an empty
    // or blank-only body is unknown.
    return line.contains(QLatin1Char('1'));
}

void readAttributes(const QString &body, Params &p)
{
    const auto v = readAssignments(body);
    static const char *const names[] = {"wkd1", "wkd2", "wkd3", "wkd4", "ssid", "wkmode", "wepid", "wpatype",
                                        "wifistatus", "wktype"};
    // Reset first so that a reused Params reports only this body.
    p.found = false;
    for (const char *name : names)
        if (assignment(v, QLatin1String(name)))
            p.found = true;
    // A missing or unquoted wkdN leaves that key empty.
    for (int i = 0; i < 4; ++i)
        p.keys[size_t(i)] = quoted(v, QStringLiteral("wkd%1").arg(i + 1));
    p.ssid = quoted(v, QStringLiteral("ssid"));
    // wkmode, wpatype and wktype are matched on the raw value, quotes and all, so they need no
    // quotes.
    p.adhoc = assignment(v, QStringLiteral("wkmode")).value_or(QString()).contains(QLatin1String("Ad-Hoc"));
    // wepid counts the slots from 1; anything else is no slot.
    p.wepSlot = readNumber(quoted(v, QStringLiteral("wepid")), 1, 4).value_or(0) - 1;
    p.aes = assignment(v, QStringLiteral("wpatype")).value_or(QString()).contains(QLatin1String("AES"));
    // A type this tool does not know is no open network: it stays unknown.
    const QString status = quoted(v, QStringLiteral("wifistatus"));
    // Example: "3" gives SafeWpaPsk and "9" gives -1, while an absent or unquoted wifistatus reads
    // as empty and so as SafeNone.
    p.safeMode = status.isEmpty() ? SafeNone : readNumber(status, SafeNone, SafeWpa2Psk).value_or(-1);
    p.asciiKey = assignment(v, QStringLiteral("wktype")).value_or(QString()).contains(QLatin1Char('1'));
}

QList<ScanEntry> readScan(const QString &body)
{
    const auto v = readAssignments(body);
    QList<ScanEntry> out;
    // The count must be quoted as well; without it no entries are read.
    const int n = readNumber(quoted(v, QStringLiteral("waccess_points"))).value_or(0);
    // The 1024 cap keeps a huge count from driving the loop; indexes count from 0.
    for (int i = 0; i < n && i < 1024; ++i) {
        ScanEntry e;
        // The list names come as wessid[i], the details as essid[i]; either
        // gives the name.
        const auto essid = assignment(v, QStringLiteral("essid[%1]").arg(i));
        e.ssid = firstQuotedText(essid ? *essid : assignment(v, QStringLiteral("wessid[%1]").arg(i)).value_or(QString()));
        // An index with neither name is skipped rather than listed without a name.
        if (!essid && !assignment(v, QStringLiteral("wessid[%1]").arg(i)))
            continue;
        const QString enc = assignment(v, QStringLiteral("enc[%1]").arg(i)).value_or(QString());
        // The checks run in this order and stop at the first hit. Any WEP is taken as SafeWep128,
        // and an enc naming both TKIP and AES counts as TKIP.
        if (enc.contains(QLatin1String("WEP")))
            e.safeMode = SafeWep128;
        else if (enc.contains(QLatin1String("TKIP")))
            e.aes = false;
        else if (enc.contains(QLatin1String("AES")))
            e.aes = true;
        else if (enc.contains(QLatin1String("NONE")))
            e.safeMode = SafeNone;
        const QString auth = assignment(v, QStringLiteral("auth[%1]").arg(i)).value_or(QString());
        // auth overrides what enc set. WPA2-PSK is tested first because it also contains "WPA".
        if (auth.contains(QLatin1String("WPA2-PSK")))
            e.safeMode = SafeWpa2Psk;
        else if (auth.contains(QLatin1String("WPA")))
            e.safeMode = SafeWpaPsk;
        e.signal = firstQuotedText(assignment(v, QStringLiteral("signal[%1]").arg(i)).value_or(QString()));
        out.append(e);
    }
    return out;
}

bool applyAccepted(const QByteArray &body)
{
    return firstBodyLine(body).contains(QLatin1String("Success"));
}

Settings toSettings(const Params &p)
{
    Settings s;
    // enabled comes from getwifi; every other field comes from getwifiattr.
    s.enabled = p.enabled;
    s.ssid = p.ssid;
    // The cipher is taken from aes whatever the security is.
    s.cipher = p.aes ? Cipher::Aes : Cipher::Tkip;
    s.wepKeys = p.keys;
    // wepid "2" gave wepSlot 1, which stays 1. No slot (-1) becomes 0 here, while the key below
    // stays empty.
    s.wepSlot = p.wepSlot < 0 ? 0 : p.wepSlot;
    s.wepFormat = p.asciiKey ? WepFormat::Ascii : WepFormat::Hex;
    // -1 and any number beyond the known types fall to None here.
    switch (p.safeMode) {
    case SafeWep64: s.security = Security::Wep; s.wepBits = 64; break;
    case SafeWep128: s.security = Security::Wep; s.wepBits = 128; break;
    case SafeWpaPsk: s.security = Security::Wpa; break;
    case SafeWpa2Psk: s.security = Security::Wpa2; break;
    default: s.security = Security::None; break;
    }
    // The camera keeps one key field, in the slot wepid names; without a
    // slot no key was read.
    s.key = p.wepSlot >= 0 ? p.keys[size_t(p.wepSlot)] : QString();
    return s;
}

Apply fromSettings(const Settings &s)
{
    Apply a;
    a.ssid = s.ssid;
    a.aes = s.cipher == Cipher::Aes;
    switch (s.security) {
    // None sends no key; applyRequest then uses the fallback network.
    case Security::None: a.safeMode = SafeNone; break;
    case Security::Wep:
        // Any length but 128 bits is sent as 64.
        a.safeMode = s.wepBits == 128 ? SafeWep128 : SafeWep64;
        // The key comes from the chosen slot, with the slot clamped to 0-3: 5 reads slot 3 and -1
        // reads slot 0.
        a.key = s.wepKeys[size_t(qBound(0, s.wepSlot, 3))];
        break;
    case Security::Wpa: a.safeMode = SafeWpaPsk; a.key = s.key; break;
    case Security::Wpa2: a.safeMode = SafeWpa2Psk; a.key = s.key; break;
    }
    return a;
}

AccessPoint toAccessPoint(const ScanEntry &e)
{
    AccessPoint ap;
    ap.ssid = e.ssid;
    // An entry whose enc and auth said nothing is shown as open.
    switch (e.safeMode.value_or(SafeNone)) {
    case SafeWep64:
    case SafeWep128: ap.security = Security::Wep; break;
    case SafeWpaPsk: ap.security = Security::Wpa; break;
    case SafeWpa2Psk: ap.security = Security::Wpa2; break;
    default: ap.security = Security::None; break;
    }
    // The cipher is given only for WPA types, and only when enc named one.
    if (e.aes && (ap.security == Security::Wpa || ap.security == Security::Wpa2))
        ap.cipher = *e.aes ? Cipher::Aes : Cipher::Tkip;
    ap.signal = e.signal;
    return ap;
}

Capabilities capabilities()
{
    Capabilities c;
    c.openNetwork = false; // "none" joins the factory network instead
    // Of the WEP options, only the key length is offered.
    c.wepSlot = false;
    c.wepFormat = false;
    c.wepBits = true;
    return c;
}

QByteArray getWifiRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The Host line here and in the attribute and search requests carries the port; the apply,
    // reboot and probe requests send the host alone.
    return cgiRequest(QStringLiteral("GET /cgi-bin/getwifi.cgi? HTTP/1.1"), QStringLiteral("Accept: */*"), {}, kAgentB,
                      QStringLiteral("Host: ") + hostAndPort(host, port), user, password);
}

QByteArray getWifiAttrRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The Referer names the camera's own wifi page.
    return cgiRequest(QStringLiteral("GET /cgi-bin/getwifiattr.cgi HTTP/1.1"), QStringLiteral("Accept: */*"),
                      QStringLiteral("Referer: http://") + hostAndPort(host, port) + QStringLiteral("/web/wifi.html"),
                      kAgentB, QStringLiteral("Host: ") + hostAndPort(host, port), user, password);
}

QByteArray searchRequest(const QString &host, quint16 port, const QString &user, const QString &password)
{
    // The Accept line is the long browser list followed by one blank.
    return cgiRequest(QStringLiteral("GET /cgi-bin/hi3510/param.cgi?cmd=searchwireless HTTP/1.1"),
                      QStringLiteral("Accept: ") + QLatin1String(kAcceptAll) + QLatin1Char(' '), {}, kAgentB,
                      QStringLiteral("Host: ") + hostAndPort(host, port), user, password);
}

QByteArray applyRequest(const QString &host, const Apply &a, const QString &fallbackSsid, const QString &fallbackKey,
                        const QString &user, const QString &password)
{
    // wf_enc is "1" for AES and "0" otherwise; it is sent for WEP too.
    const QString cipher = a.aes ? QStringLiteral("1") : QStringLiteral("0");
    QString line = QStringLiteral("GET /cgi-bin/hi3510/param.cgi?cmd=setwirelessattr&-wf_ssid=");
    if (a.safeMode == SafeWep64 || a.safeMode == SafeWep128) {
        // WEP always goes with wf_auth=1, whichever of the two key lengths is set.
        line += queryValue(a.ssid) + QStringLiteral("&-wf_enable=1&-wf_auth=1&-wf_key=") + queryValue(a.key)
            + QStringLiteral("&-wf_enc=") + cipher;
    } else if (a.safeMode == SafeWpaPsk || a.safeMode == SafeWpa2Psk) {
        // wf_auth is the SafeMode minus one: WPA gives 2 and WPA2 gives 3.
        line += queryValue(a.ssid) + QStringLiteral("&-wf_enable=1&-wf_auth=") + QString::number(a.safeMode - 1)
            + QStringLiteral("&-wf_key=") + queryValue(a.key) + QStringLiteral("&-wf_enc=") + cipher;
    } else {
        // None, and any other mode, joins the fallback network with wf_auth=3 and wf_enc=0; the
        // ssid and key of a are not sent.
        line += queryValue(fallbackSsid) + QStringLiteral("&-wf_enable=1&-wf_auth=3&-wf_key=") + queryValue(fallbackKey)
            + QStringLiteral("&-wf_enc=0");
    }
    // wf_mode=0 ends every apply, so an ad-hoc mode is never written.
    line += QStringLiteral("&-wf_mode=0 HTTP/1.1");
    // Every value went through queryValue, so a key holding "&" or a blank stays one parameter on
    // one line.
    return cgiRequest(line, QStringLiteral("Accept: */*"), {}, kAgentA, QStringLiteral("Host: ") + headerSafe(host), user,
                      password);
}

QByteArray rebootRequest(const QString &host, const QString &user, const QString &password)
{
    // Sent byte for byte as given: the blank after "HTTP/1.1" and "Host:" with no blank after it
    // both stay.
    return cgiRequest(QStringLiteral("GET /cgi-bin/hi3510/param.cgi?cmd=sysreboot HTTP/1.1 "), QStringLiteral("Accept: */*"),
                      {}, kAgentA, QStringLiteral("Host:") + headerSafe(host), user, password);
}

QByteArray probeRequest(const QString &host, const QString &user, const QString &password)
{
    return cgiRequest(QStringLiteral("GET /cgi-bin/hi3510/param.cgi?cmd=getwirelessattr HTTP/1.1"),
                      QStringLiteral("Accept: */*"), {}, kAgentA, QStringLiteral("Host: ") + headerSafe(host), user,
                      password);
}

bool probeRefusesLogin(const QByteArray &reply)
{
    // 401 must be followed by a blank or the end of the line, so "HTTP/1.1 4010" does not match.
    static const QRegularExpression unauthorized(QStringLiteral("^HTTP/\\d\\.\\d\\s+401(\\s|$)"));
    const QList<QByteArray> lines = reply.split('\n');
    // Only the first two lines are checked, each trimmed of blanks and CR; an empty reply gives
    // one empty line and so false.
    for (qsizetype i = 0; i < qMin<qsizetype>(2, lines.size()); ++i)
        if (unauthorized.match(QString::fromLatin1(lines[i].trimmed())).hasMatch())
            return true;
    return false;
}

} // namespace wifi::vornir
