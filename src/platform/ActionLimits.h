// SPDX-License-Identifier: GPL-3.0-or-later
//
// How long one action on a camera or a web service may take, from the
// user's click (or the command) to its outcome, whatever the peer does:
// every exchange of the action runs against what is left of this one
// deadline, never a fresh limit per connection or per line. The window and
// camscout-cli use the same numbers, and a waiting indicator can show the
// same countdown. Firmware's wait for the camera's answer after the upload
// is the one exception (the camera writes its flash before it answers).
#pragma once

#include <QDeadlineTimer>
#include <QtGlobal>

// No action on a silent or dripping camera or service takes longer.
inline constexpr int kActionDeadlineMs = 15000;
// What an operation's own timer waits beyond the deadline for its exchange
// to report how it ended (not connected, stopped answering) before it
// reports a time-out itself.
inline constexpr int kActionBackstopMs = 500;

// A configured limit (a setting, an option) kept within the action limit.
inline int actionDeadlineMs(int configuredMs)
{
    return configuredMs > 0 ? qMin(configuredMs, kActionDeadlineMs) : kActionDeadlineMs;
}

// One action's deadline: each exchange asks what is left of it.
class ActionDeadline {
public:
    explicit ActionDeadline(int totalMs = kActionDeadlineMs) : m_deadline(qMax(1, totalMs)) {}
    // At least 1 ms, so that a limit taken from it never means "no limit".
    int remainingMs() const { return int(qMax<qint64>(1, m_deadline.remainingTime())); }
    bool expired() const { return m_deadline.hasExpired(); }

private:
    QDeadlineTimer m_deadline;
};
