// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExchangeReasons.h"

namespace {

// The rule the three exchanges share, in the order the facts decide it.
Reason reasonFrom(bool failed, bool connected, bool timedOut, bool capped)
{
    if (capped)
        return Reason::AnswerTooLong;
    if (!failed)
        return Reason::Unspecified;
    if (!connected)
        return Reason::NoConnection;
    if (timedOut)
        return Reason::NoAnswerInTime;
    return Reason::ConnectionClosed;
}

} // namespace

Reason reasonOf(const TcpExchangeResult &r)
{
    return reasonFrom(!r.error.isEmpty(), r.connected, r.timedOut, r.capped);
}

Reason reasonOf(const RawExchangeResult &r)
{
    return reasonFrom(!r.error.isEmpty(), r.connected, r.timedOut, r.capped);
}

Reason reasonOf(const HttpGetResult &r)
{
    // Only a transport failure has no HTTP status; the manager does not
    // tell a refused connection from one that closed.
    if (r.truncated)
        return Reason::AnswerTooLong;
    if (r.ok)
        return Reason::Unspecified;
    if (r.timedOut)
        return Reason::NoAnswerInTime;
    return Reason::NoConnection;
}
