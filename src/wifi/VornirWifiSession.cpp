/*
 * Runs the Vornir camera's Wi-Fi commands as asynchronous raw HTTP exchanges against m_target.
 * Each command opens an Operation with begin(), handing it a fallback that reports with empty
 * data. The final callback calls done only when finish(op) returns true, so a command reports at
 * most once through that path. readParams chains two exchanges on one operation: the first
 * supplies the enabled flag and the second the remaining attributes. readSettings, scan and
 * writeSettings translate between the vornir types and the shared Settings and AccessPoint model,
 * and restart sends without waiting for an answer.
 */
#include "wifi/VornirWifiSession.h"

#include "model/CameraText.h"
#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"
#include "wifi/WifiConfig.h"

namespace wifi {

VornirWifiSession::VornirWifiSession(const Target &target, QObject *parent) : WifiSession(target, parent) {}

void VornirWifiSession::readParams(std::function<void(const Outcome &, const vornir::Params &)> done)
{
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    // A copy rather than a reference, because the first callback captures it to build the second
    // request.
    const Target t = m_target;
    raw(op, vornir::getWifiRequest(t.host, t.port, t.user, t.password), [this, op, done, t](const RawExchangeResult &r) {
        HttpReply reply;
        const Outcome o = answerOutcome(r, reply);
        // On a failed first answer the operation ends here and the attribute request is never
        // sent.
        if (!o.ok()) {
            if (finish(op))
                done(o, {});
            return;
        }
        vornir::Params p;
        p.enabled = vornir::readEnabled(reply.body);
        // p is captured by value and the lambda is mutable so readAttributes can fill it while
        // keeping the enabled flag read above.
        raw(op, vornir::getWifiAttrRequest(t.host, t.port, t.user, t.password), [op, done, p](const RawExchangeResult &r2) mutable {
            // finish is called only after the second answer, so the one operation covers both
            // exchanges.
            if (!finish(op))
                return;
            HttpReply reply2;
            Outcome o2 = answerOutcome(r2, reply2);
            if (o2.ok()) {
                vornir::readAttributes(decodeCameraText(reply2.body), p);
                // The answer was good but held no attributes, so it becomes a failure; p is still
                // passed along with it.
                if (!p.found)
                    o2 = noSettingsRead();
            }
            done(o2, p);
        });
    });
}

void VornirWifiSession::scanEntries(std::function<void(const Outcome &, const QList<vornir::ScanEntry> &)> done)
{
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    const Target &t = m_target;
    raw(op, vornir::searchRequest(t.host, t.port, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        HttpReply reply;
        const Outcome o = answerOutcome(r, reply);
        done(o, o.ok() ? vornir::readScan(decodeCameraText(reply.body)) : QList<vornir::ScanEntry>{});
    });
}

void VornirWifiSession::apply(const vornir::Apply &a, DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    // The fallback network and key from the settings are always passed in; applyRequest receives
    // them whatever security type a asks for.
    const QByteArray request = vornir::applyRequest(t.host, a, config::VornirFallbackSsid.get(),
                                                    config::VornirFallbackKey.get(), t.user, t.password);
    raw(op, request, [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        HttpReply reply;
        Outcome o = answerOutcome(r, reply);
        // The exchange worked but the camera did not accept, so the first line of its answer
        // becomes the detail, or an empty string if there are no lines.
        if (o.ok() && !vornir::applyAccepted(reply.body))
            o = {Status::Refused, replyLines(decodeCameraText(reply.body)).value(0), Reason::CameraAnswered};
        done(o);
    });
}

void VornirWifiSession::checkLogin(DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    raw(op, vornir::probeRequest(t.host, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        // A refusal counts wherever in the first two lines it stands, even
        // in an answer that went on or stopped.
        if (vornir::probeRefusesLogin(r.reply))
            return done({Status::LoginRefused, QStringLiteral("HTTP 401")});
        HttpReply reply;
        done(answerOutcome(r, reply));
    });
}

void VornirWifiSession::readSettings(ReadCallback done)
{
    readParams([done](const Outcome &o, const vornir::Params &p) {
        // An unknown security type is no setting to show or to write back.
        if (o.ok() && p.safeMode < 0)
            return done({Status::BadReply, QStringLiteral("the camera names a security type this tool does not know")},
                        {});
        done(o, vornir::toSettings(p));
    });
}

void VornirWifiSession::scan(ScanCallback done)
{
    scanEntries(accessPointsTo(std::move(done), &vornir::toAccessPoint));
}

void VornirWifiSession::writeSettings(const Settings &settings, DoneCallback done)
{
    apply(vornir::fromSettings(settings), std::move(done));
}

void VornirWifiSession::restart(DoneCallback done)
{
    const Target &t = m_target;
    // The camera goes down at once; no answer is waited for.
    sendOnly(vornir::rebootRequest(t.host, t.user, t.password), std::move(done));
}

} // namespace wifi
