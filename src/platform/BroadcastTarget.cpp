/*
 * Gives the process-wide broadcast target, preferring an override kept in a file-local optional
 * over the two settings.
 */
#include "platform/BroadcastTarget.h"

#include "platform/Settings.h"

namespace {
std::optional<BroadcastTarget> g_override;
}

BroadcastTarget BroadcastTarget::current()
{
    if (g_override)
        return *g_override;
    BroadcastTarget t;
    // An address setting that is empty, unparsable or not IPv4 leaves the limited broadcast
    // address.
    if (auto a = parseAddress(settings::BroadcastAddress.get()))
        t.address = *a;
    t.interfaceName = settings::BroadcastInterface.get();
    return t;
}

void BroadcastTarget::setOverride(std::optional<BroadcastTarget> target)
{
    g_override = std::move(target);
}

std::optional<QHostAddress> BroadcastTarget::parseAddress(const QString &text)
{
    QHostAddress a;
    // The text is trimmed first; an IPv6 address fails the protocol check.
    if (!a.setAddress(text.trimmed()) || a.protocol() != QAbstractSocket::IPv4Protocol)
        return std::nullopt;
    return a;
}
