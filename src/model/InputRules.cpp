// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/InputRules.h"

#include "model/CameraText.h"
#include "model/StrictNumbers.h"

#include <QFile>
#include <QUrl>

namespace {

constexpr int kSsidMaxBytes = 32;
constexpr int kWpaMinChars = 8;
constexpr int kWpaMaxChars = 63;
constexpr int kWpaHexDigits = 64;
constexpr int kUidLength = 20;
constexpr int kHostMaxChars = 253;
constexpr int kLabelMaxChars = 63;

InputCheck fault(InputFault f)
{
    InputCheck c;
    c.fault = f;
    return c;
}

// Control characters of Latin-1 and Unicode (C0, DEL, C1) and the line and
// paragraph separators, which a camera's page or a command line would read
// as the end of the value.
bool isControl(QChar c)
{
    const char16_t u = c.unicode();
    return u < 0x20 || (u >= 0x7F && u <= 0x9F) || u == 0x2028 || u == 0x2029;
}

bool isPrintableAscii(QChar c)
{
    return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
}

bool isHexDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'f') || (u >= u'A' && u <= u'F');
}

bool isAsciiLetterOrDigit(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'0' && u <= u'9') || (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

template <class Predicate>
bool all(const QString &text, Predicate p)
{
    for (QChar c : text)
        if (!p(c))
            return false;
    return true;
}

// Key lengths of WEP: ASCII characters and hex digits per key length.
struct WepLength {
    int bits;
    int asciiChars;
    int hexDigits;
};
constexpr WepLength kWepLengths[] = {{64, 5, 10}, {128, 13, 26}};

bool fitsWep(const QString &key, const WepLength &l, WepKeyForm form)
{
    const bool ascii = key.size() == l.asciiChars && all(key, isPrintableAscii);
    const bool hex = key.size() == l.hexDigits && all(key, isHexDigit);
    switch (form) {
    case WepKeyForm::Ascii: return ascii;
    case WepKeyForm::Hex: return hex;
    case WepKeyForm::Any: return ascii || hex;
    }
    return false;
}

bool isHostLabel(QStringView label)
{
    if (label.isEmpty() || label.size() > kLabelMaxChars || label.front() == u'-' || label.back() == u'-')
        return false;
    for (QChar c : label)
        if (!isAsciiLetterOrDigit(c) && c != u'-')
            return false;
    return true;
}

// The URL parser reads a name whose labels are all numbers in some base
// ("0x7f.1", "0b101") as an IPv4 address, the way inet_aton does: a request
// would go to another host than the one written.
bool urlReadsSameHost(const QString &host)
{
    QUrl url;
    url.setHost(host, QUrl::StrictMode);
    return url.isValid() && url.host(QUrl::EncodeUnicode) == host.toLower();
}

} // namespace

InputCheck checkSsid(const QString &ssid)
{
    if (ssid.isEmpty())
        return fault(InputFault::Empty);
    if (!all(ssid, [](QChar c) { return !isControl(c); }))
        return fault(InputFault::ControlCharacter);
    const qsizetype bytes = encodeCameraText(ssid).size();
    if (bytes > kSsidMaxBytes) {
        InputCheck c = fault(InputFault::TooManyBytes);
        c.count = int(bytes);
        c.limit = kSsidMaxBytes;
        return c;
    }
    return {};
}

InputCheck checkWpaKey(const QString &key)
{
    if (key.isEmpty())
        return fault(InputFault::Empty);
    const bool passphrase = key.size() >= kWpaMinChars && key.size() <= kWpaMaxChars && all(key, isPrintableAscii);
    const bool hexKey = key.size() == kWpaHexDigits && all(key, isHexDigit);
    return passphrase || hexKey ? InputCheck{} : fault(InputFault::WpaKeyForm);
}

InputCheck checkWepKey(const QString &key, int bits, WepKeyForm form)
{
    if (key.isEmpty())
        return fault(InputFault::Empty);
    for (const WepLength &l : kWepLengths)
        if ((bits == 0 || bits == l.bits) && fitsWep(key, l, form))
            return {};
    InputCheck c = fault(InputFault::WepKeyForm);
    c.bits = bits == 64 || bits == 128 ? bits : 0;
    c.form = form;
    return c;
}

InputCheck checkP2pUid(const QString &uid)
{
    if (uid.isEmpty())
        return fault(InputFault::Empty);
    return uid.size() == kUidLength && all(uid, isAsciiLetterOrDigit) ? InputCheck{} : fault(InputFault::UidForm);
}

InputCheck checkModelNumber(const QString &model, int maxLength)
{
    if (model.isEmpty())
        return fault(InputFault::Empty);
    const bool fits = model.size() <= maxLength && all(model, [](QChar c) {
        return isPrintableAscii(c) && c != u'&' && c != u'=' && c != u'#';
    });
    if (fits)
        return {};
    InputCheck c = fault(InputFault::ModelForm);
    c.limit = maxLength;
    return c;
}

InputCheck checkServerName(const QString &host)
{
    if (host.isEmpty())
        return fault(InputFault::Empty);
    // Only digits and dots: an address, and then all four numbers of it.
    if (all(host, [](QChar c) { return (c >= u'0' && c <= u'9') || c == u'.'; }))
        return isCanonicalIPv4(host) ? InputCheck{} : fault(InputFault::HostForm);
    if (host.size() > kHostMaxChars)
        return fault(InputFault::HostForm);
    const QStringView text(host);
    // One trailing dot names the root; no label may be empty otherwise.
    const QStringView name = text.endsWith(u'.') ? text.chopped(1) : text;
    for (QStringView label : name.split(u'.'))
        if (!isHostLabel(label))
            return fault(InputFault::HostForm);
    return urlReadsSameHost(host) ? InputCheck{} : fault(InputFault::HostForm);
}

InputCheck checkFirmwareContent(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fault(InputFault::Unreadable);
    // A size of 0 may still be a stream; only a read tells.
    char first = 0;
    if (file.size() == 0 && file.read(&first, 1) <= 0)
        return fault(InputFault::Empty);
    return {};
}

InputCheck checkP2pServers(const QStringList &servers, const QString &setting)
{
    for (const QString &s : servers)
        if (!s.trimmed().isEmpty())
            return {};
    InputCheck c = fault(InputFault::NotConfigured);
    c.setting = setting;
    return c;
}
