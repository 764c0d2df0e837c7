/*
 * Runs the Vornut commands against one camera. The configuration is read with a plain HTTP GET,
 * while scan, save and the login probe use raw exchanges. Each method opens an Operation with
 * begin(), and its callback reports only when finish(op) returns true. A failed exchange passes
 * its outcome on unchanged, while an answer that is not acceptance becomes Refused. writeSettings
 * runs readConfig and then save as two separate operations, so the save always starts from the
 * camera's current Config.
 */
#include "wifi/VornutWifiSession.h"

#include "model/CameraText.h"
#include "platform/HttpGet.h"
#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"

namespace wifi {

VornutWifiSession::VornutWifiSession(const Target &target, QObject *parent) : WifiSession(target, parent) {}

void VornutWifiSession::readConfig(std::function<void(const Outcome &, const vornut::Config &)> done)
{
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    const Target &t = m_target;
    fetch(op, vornut::configUrl(t.host, t.port, t.user, t.password), [op, done](const HttpGetResult &r) {
        if (!finish(op))
            return;
        Outcome o = fetchOutcome(r);
        // The page is parsed only when the fetch succeeded; otherwise an empty Config is reported.
        const vornut::Config c = o.ok() ? vornut::readConfig(decodeCameraText(r.text)) : vornut::Config{};
        // A fetch that worked but matched no option becomes a failure, so nothing is written back
        // from it.
        if (o.ok() && !c.found)
            o = noSettingsRead();
        done(o, c);
    });
}

void VornutWifiSession::scanEntries(std::function<void(const Outcome &, const QList<vornut::APInfo> &)> done)
{
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    const Target &t = m_target;
    raw(op, vornut::scanRequest(t.host, t.port, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        // After a good exchange the HTTP status is judged by readScan: a non-200 reply becomes
        // Refused, with the camera's status line as the detail.
        Outcome o = transportOutcome(r);
        if (!o.ok()) {
            done(o, {});
            return;
        }
        const auto list = vornut::readScan(r.reply);
        if (!list) {
            done({Status::Refused, parseHttpReply(r.reply).statusLine, Reason::CameraAnswered}, {});
            return;
        }
        done(o, *list);
    });
}

void VornutWifiSession::save(const vornut::Config &config, DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    raw(op, vornut::saveRequest(t.host, t.port, config, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        Outcome o = transportOutcome(r);
        // A delivered save whose reply does not end in "OK" is reported as not confirmed.
        if (o.ok() && !vornut::saveAccepted(r.reply))
            o = {Status::Refused, QStringLiteral("the camera did not confirm the settings"), Reason::NotConfirmed};
        done(o);
    });
}

void VornutWifiSession::checkLogin(DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    raw(op, vornut::probeRequest(t.host, t.port, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        Outcome o = transportOutcome(r);
        const HttpReply reply = parseHttpReply(r.reply);
        // Any status but 200 becomes Refused, with the status line as the detail; a failed
        // exchange keeps its own outcome.
        if (o.ok() && reply.statusCode != 200)
            o = {Status::Refused, reply.statusLine, Reason::CameraAnswered};
        done(o);
    });
}

void VornutWifiSession::readSettings(ReadCallback done)
{
    // toSettings runs even on failure, which turns the empty Config into default settings next to
    // the failed outcome.
    readConfig([done](const Outcome &o, const vornut::Config &c) { done(o, vornut::toSettings(c)); });
}

void VornutWifiSession::scan(ScanCallback done)
{
    scanEntries(accessPointsTo(std::move(done), &vornut::toAccessPoint));
}

void VornutWifiSession::writeSettings(const Settings &settings, DoneCallback done)
{
    // settings is copied into the callback, and save is called on this, so the session must
    // outlive the read.
    readConfig([this, settings, done](const Outcome &o, const vornut::Config &current) {
        if (!o.ok()) {
            // A failed read ends the write; nothing is sent to the camera.
            done(o);
            return;
        }
        save(vornut::withSettings(current, settings), done);
    });
}

void VornutWifiSession::restart(DoneCallback done)
{
    const Target &t = m_target;
    // Only sent; the outcome does not wait for an answer from the camera.
    sendOnly(vornut::restartRequest(t.host, t.port, t.user, t.password), std::move(done));
}

} // namespace wifi
