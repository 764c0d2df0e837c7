// SPDX-License-Identifier: GPL-3.0-or-later
#include "onvif/OnvifDevice.h"

#include "onvif/OnvifDeviceCalls.h"
#include "onvif/OnvifSoap.h"
#include "platform/ExchangeReasons.h"
#include "platform/RawHttpExchange.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace onvif {

namespace {

// Builds a result that is not Accepted; its response element stays default-constructed, so only
// outcome, reason and why carry meaning.
CallResult failed(CallOutcome o, const QString &reason, Reason why)
{
    CallResult r;
    r.outcome = o;
    r.reason = reason;
    r.why = why;
    return r;
}

// An exchange that brought no HTTP answer: why, from what it recorded.
Reason noHttpReason(const RawExchangeResult &x)
{
    // The exchange's own recorded reason wins. Otherwise bytes that arrived but did not parse as
    // HTTP mean NotHttp, and an empty reply is split by whether the connection was ever made.
    const Reason why = reasonOf(x);
    if (why != Reason::Unspecified)
        return why;
    if (!x.reply.isEmpty())
        return Reason::NotHttp;
    return x.connected ? Reason::ConnectionClosed : Reason::NoConnection;
}

} // namespace

OnvifDevice::OnvifDevice(const ServiceAddress &to, const QString &user, const QString &password,
                         QDeadlineTimer deadline, QObject *parent)
    : QObject(parent), m_to(to), m_user(user), m_password(password), m_deadline(deadline)
{
}

void OnvifDevice::call(const QString &body, bool authenticated, CallDone done)
{
    // m_clockOffset tests as set once learnClock has run, even when the offset is 0, so the clock
    // is read at most once per device object. Unauthenticated calls never need it.
    if (!authenticated || m_clockOffset) {
        send(body, authenticated, false, std::move(done));
        return;
    }
    // Devices refuse a token created outside a few minutes of their own
    // clock, and many clocks are hours off: read it first.
    learnClock([this, body, done = std::move(done)](std::optional<CallResult> stop) {
        if (stop)
            done(*stop);
        else
            send(body, true, false, done);
    });
}

void OnvifDevice::learnClock(std::function<void(std::optional<CallResult>)> then)
{
    // GetSystemDateAndTime goes without login and without the digest retry flag. A Refused or
    // Fault answer falls through to an offset of 0; only TimedOut and Failed stop the pending
    // call.
    send(getSystemDateAndTime(), false, false, [this, then = std::move(then)](const CallResult &r) {
        if (r.outcome == CallOutcome::TimedOut || r.outcome == CallOutcome::Failed) {
            then(r);
            return;
        }
        // A device that will not tell its time is taken to share ours.
        std::optional<QDateTime> deviceTime;
        if (r.outcome == CallOutcome::Accepted)
            deviceTime = readSystemDateAndTime(r.response);
        // Positive when the device is ahead. For example, device 12:00:00 and ours 11:58:30 give
        // +90, and tokenFor then shifts the token's Created time by that much.
        m_clockOffset = deviceTime ? QDateTime::currentDateTimeUtc().secsTo(*deviceTime) : 0;
        then(std::nullopt);
    });
}

void OnvifDevice::send(const QString &body, bool authenticated, bool digestRetried, CallDone done)
{
    // Checked on every send, including the digest retry, so a retry cannot start after the overall
    // deadline.
    if (m_deadline.hasExpired()) {
        done(failed(CallOutcome::TimedOut, QStringLiteral("no time left"), Reason::TookTooLong));
        return;
    }
    std::optional<UsernameToken> token;
    if (authenticated)
        token = tokenFor(m_user, m_password, m_clockOffset.value_or(0));
    QByteArray authorization;
    // Once a challenge was seen, every later request on this device carries a digest header. Each
    // one raises the nonce count, so the first request after a new challenge sends nc 1.
    if (m_digest) {
        const QByteArray cnonce = QByteArray::number(QRandomGenerator::system()->generate64(), 16);
        authorization = digestAuthorization(*m_digest, m_user, m_password, "POST", m_to.path, cnonce, ++m_nonceCount);
    }
    const QByteArray request = buildSoapPost(m_to, buildEnvelope(body, token), authorization);
    RawExchangeLimits limits;
    // The exchange gets whatever is left of the overall deadline, clamped to at least 1 ms so it
    // never receives 0 or a negative value.
    limits.deadlineMs = int(qMax<qint64>(1, m_deadline.remainingTime()));
    limits.maxBytes = kMaxAnswerBytes;
    const QByteArray responseName = responseNameOf(body);
    rawHttpExchange(m_to.host, m_to.port, request, limits, this,
                    [this, body, authenticated, digestRetried, responseName, done](const RawExchangeResult &x) {
        // A capped reply is reported before parsing, because a cut answer could otherwise look
        // like a short but complete one.
        if (x.capped) {
            done(failed(CallOutcome::Failed, QStringLiteral("the answer went past %1 bytes").arg(kMaxAnswerBytes),
                        Reason::AnswerTooLong));
            return;
        }
        const std::optional<HttpAnswer> http = parseHttpAnswer(x.reply);
        if (!http) {
            // With no parseable HTTP answer, a timeout is reported as TimedOut; anything else is
            // Failed, with the exchange's error text when it has one.
            if (x.timedOut)
                done(failed(CallOutcome::TimedOut, QStringLiteral("no whole answer in time"), Reason::NoAnswerInTime));
            else
                done(failed(CallOutcome::Failed, x.error.isEmpty() ? QStringLiteral("no HTTP answer") : x.error,
                            noHttpReason(x)));
            return;
        }
        // A 401 with a usable Digest challenge is retried once with digestRetried set. A second
        // 401 falls through to the Refused check below instead of looping.
        if (http->status == 401 && !digestRetried) {
            if (auto challenge = parseDigestChallenge(http->headers.value("www-authenticate"))) {
                m_digest = challenge;
                m_nonceCount = 0;
                send(body, authenticated, true, done);
                return;
            }
        }
        const SoapReply soap = readSoapReply(http->body);
        // A 401 that still carries the expected-kind SOAP answer is not treated as refused here;
        // it fails below on the status check.
        if (soap.notAuthorized() || (http->status == 401 && soap.kind != SoapReply::Kind::Answer)) {
            done(failed(CallOutcome::Refused, soap.reason, Reason::CameraAnswered));
            return;
        }
        if (soap.kind == SoapReply::Kind::Fault) {
            done(failed(CallOutcome::Fault, soap.reason.isEmpty() ? QStringLiteral("no reason given") : soap.reason,
                        Reason::CameraAnswered));
            return;
        }
        const soap::XmlElement *answer = expectedAnswer(soap, responseName.constData());
        // Any status other than 200, or a body without the expected response element, is Failed.
        // The reason separates XML that could not be read from XML that lacks the answer.
        if (http->status != 200 || !answer) {
            done(failed(CallOutcome::Failed,
                        soap.kind == SoapReply::Kind::Unreadable
                            ? QStringLiteral("HTTP %1, unreadable answer (%2)").arg(http->status).arg(soap.problem)
                            : QStringLiteral("HTTP %1, not a %2").arg(http->status).arg(QLatin1String(responseName)),
                        soap.kind == SoapReply::Kind::Unreadable ? Reason::NotXml : Reason::NoValueInAnswer));
            return;
        }
        CallResult r;
        r.outcome = CallOutcome::Accepted;
        r.response = *answer;
        done(r);
    });
}

QString callOutcomeWord(CallOutcome outcome)
{
    switch (outcome) {
    case CallOutcome::Accepted: return QStringLiteral("accepted");
    case CallOutcome::Refused: return QStringLiteral("refused");
    case CallOutcome::Fault: return QStringLiteral("fault");
    case CallOutcome::TimedOut: return QStringLiteral("timed out");
    case CallOutcome::Failed: return QStringLiteral("failed");
    }
    // Reached only for a value outside the enumerators, which gives an empty word.
    return {};
}

} // namespace onvif
