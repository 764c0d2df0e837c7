// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ExchangeReasons.h"

namespace {

// The rule the three exchanges share, in the order the facts decide it.
Reason reasonFrom(bool failed, bool connected, bool timedOut, bool capped)
{
    // capped is checked first, so an answer cut at the cap reads AnswerTooLong even when it also
    // failed. After that, no failure is Unspecified, a failure without a connection is
    // NoConnection, a connected one that timed out is NoAnswerInTime, and any other is
    // ConnectionClosed.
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
    // A failure here is a non-empty error text.
    return reasonFrom(!r.error.isEmpty(), r.connected, r.timedOut, r.capped);
}

Reason reasonOf(const RawExchangeResult &r)
{
    return reasonFrom(!r.error.isEmpty(), r.connected, r.timedOut, r.capped);
}

// The same order as reasonFrom, with ok as the success mark and NotHttp checked just before
// ConnectionClosed.
Reason reasonOf(const HttpGetResult &r)
{
    if (r.truncated)
        return Reason::AnswerTooLong;
    if (r.ok)
        return Reason::Unspecified;
    if (r.notConnected)
        return Reason::NoConnection;
    if (r.timedOut)
        return Reason::NoAnswerInTime;
    if (r.notHttp)
        return Reason::NotHttp;
    return Reason::ConnectionClosed;
}
