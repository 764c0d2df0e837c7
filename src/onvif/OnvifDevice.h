// SPDX-License-Identifier: GPL-3.0-or-later
// One ONVIF device service, called over HTTP POST within one overall
// deadline and a byte cap, never through a proxy. Authenticated calls carry
// a WS-Security UsernameToken whose Created time follows the device's clock
// (read once, without login, from GetSystemDateAndTime); a device that
// answers 401 with an HTTP Digest challenge gets its answer as well.
#pragma once

#include "onvif/OnvifHttp.h"
#include "onvif/SoapXml.h"
#include "model/Reason.h"

#include <QDeadlineTimer>
#include <QObject>
#include <functional>
#include <optional>

namespace onvif {

enum class CallOutcome {
    Accepted, // the expected response came
    Refused,  // the device refused the login
    Fault,    // the device answered with a SOAP fault: reason holds its text
    TimedOut, // the deadline passed first
    Failed,   // no connection, an answer cut at the cap or one we could not read
};

struct CallResult {
    CallOutcome outcome = CallOutcome::Failed;
    QString reason;            // the fault text, or why it failed
    Reason why = Reason::Unspecified; // the same for the window's language
    soap::XmlElement response; // Accepted: the response element
};

using CallDone = std::function<void(const CallResult &)>;

class OnvifDevice final : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype kMaxAnswerBytes = 256 * 1024;

    OnvifDevice(const ServiceAddress &to, const QString &user, const QString &password, QDeadlineTimer deadline,
                QObject *parent = nullptr);

    // Sends one request body; done runs once, from the event loop.
    void call(const QString &body, bool authenticated, CallDone done);

    // Device clock minus this computer's, in seconds, once known.
    std::optional<qint64> clockOffset() const { return m_clockOffset; }

private:
    void learnClock(std::function<void(std::optional<CallResult>)> then);
    void send(const QString &body, bool authenticated, bool digestRetried, CallDone done);

    ServiceAddress m_to;
    QString m_user;
    QString m_password;
    QDeadlineTimer m_deadline;
    std::optional<qint64> m_clockOffset;
    std::optional<DigestChallenge> m_digest;
    int m_nonceCount = 0;
};

QString callOutcomeWord(CallOutcome outcome);

} // namespace onvif
