/*
 * Implements WifiSession for the daskom command set. Each public call opens an Operation with
 * begin(), sends raw request texts through raw(), and reports through done only after finish(op)
 * returns true. A scan takes two requests, StartSearch and then GetAP, inside one operation. A
 * write first reads the current Params and then sends them back merged with the model's settings.
 * A restart reports success without any request.
 */
#include "wifi/DaskomWifiSession.h"

#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"

namespace wifi {

namespace {

// Shared by the read and scan paths whenever the body cannot be parsed.
const Outcome kNotXml{Status::BadReply, QStringLiteral("the camera's answer is not well-formed XML"), Reason::NotXml};

} // namespace

DaskomWifiSession::DaskomWifiSession(const Target &target, QObject *parent) : WifiSession(target, parent) {}

void DaskomWifiSession::readParams(std::function<void(const Outcome &, const daskom::Params &)> done)
{
    // The callback given to begin reports with empty Params, because done always expects a Params
    // value.
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    const Target &t = m_target;
    raw(op, daskom::settingsRequest(t.host, t.port, t.user, t.password), [op, done](const RawExchangeResult &r) {
        // When finish(op) returns false the reply is dropped and done is not called from here.
        if (!finish(op))
            return;
        HttpReply reply;
        const Outcome o = answerOutcome(r, reply);
        if (!o.ok()) {
            done(o, {});
            return;
        }
        const auto p = daskom::readSettings(reply.body);
        // Three outcomes: unparsable XML gives kNotXml, well-formed XML without any known element
        // gives noSettingsRead(), and anything else succeeds. Params are empty on failure.
        done(!p ? kNotXml : p->found ? Outcome{} : noSettingsRead(), p.value_or(daskom::Params{}));
    });
}

void DaskomWifiSession::scanEntries(std::function<void(const Outcome &, const QList<daskom::ScanEntry> &)> done)
{
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    // t is a copy so that the nested callback can still build the GetAP request after this
    // function has returned.
    const Target t = m_target;
    raw(op, daskom::startSearchRequest(t.host, t.port, t.user, t.password), [this, op, done, t](const RawExchangeResult &r) {
        HttpReply reply;
        const Outcome o = answerOutcome(r, reply);
        // finish is called only on failure here. On success the operation stays open across the
        // GetAP request and is finished in the second callback.
        if (!o.ok()) {
            if (finish(op))
                done(o, {});
            return;
        }
        raw(op, daskom::getApRequest(t.host, t.port, t.user, t.password), [op, done](const RawExchangeResult &r2) {
            if (!finish(op))
                return;
            HttpReply reply2;
            const Outcome o2 = answerOutcome(r2, reply2);
            if (!o2.ok()) {
                done(o2, {});
                return;
            }
            const auto list = daskom::readScan(reply2.body);
            // A null result from readScan becomes kNotXml with an empty list.
            done(list ? Outcome{} : kNotXml, list.value_or(QList<daskom::ScanEntry>{}));
        });
    });
}

void DaskomWifiSession::writeParams(const daskom::Params &params, DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    raw(op, daskom::setRequest(t.host, t.port, params, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        HttpReply reply;
        // Success depends only on answerOutcome; the reply body is not examined.
        done(answerOutcome(r, reply));
    });
}

void DaskomWifiSession::checkLogin(DoneCallback done)
{
    const Target &t = m_target;
    // Uses GetAP as the probe. checkAnswer performs the exchange and the check.
    checkAnswer(daskom::getApRequest(t.host, t.port, t.user, t.password), std::move(done));
}

void DaskomWifiSession::readSettings(ReadCallback done)
{
    // A failed read still passes toSettings of empty Params along with the failing outcome.
    readParams([done](const Outcome &o, const daskom::Params &p) { done(o, daskom::toSettings(p)); });
}

void DaskomWifiSession::scan(ScanCallback done)
{
    // accessPointsTo converts each ScanEntry with daskom::toAccessPoint before calling done.
    scanEntries(accessPointsTo(std::move(done), &daskom::toAccessPoint));
}

void DaskomWifiSession::writeSettings(const Settings &settings, DoneCallback done)
{
    readParams([this, settings, done](const Outcome &o, const daskom::Params &current) {
        // A failed read stops here, so nothing is written.
        if (!o.ok()) {
            done(o);
            return;
        }
        writeParams(daskom::withSettings(current, settings), done);
    });
}

void DaskomWifiSession::restart(DoneCallback done)
{
    // These cameras take new settings without a restart.
    QMetaObject::invokeMethod(this, [done]() { done(Outcome{}); }, Qt::QueuedConnection);
}

} // namespace wifi
