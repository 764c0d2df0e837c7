/*
 * Runs the generic CGI command set as asynchronous operations of the WifiSession base. Each public
 * call opens an Operation with begin and sends one or two requests, through fetch (a URL) or raw
 * (ready-made request bytes). Each reply handler calls finish(op) before it reports. Dask uses
 * URLs throughout. Vornap sends raw requests to read its settings and to start a scan, and uses
 * URLs for scan results, writes, the login check and reboot. The generic namespace builds the URLs
 * and parses the replies; this class turns transport results into Outcomes.
 */
#include "wifi/GenericWifiSession.h"

#include "model/CameraText.h"
#include "platform/HttpGet.h"
#include "platform/RawHttpExchange.h"
#include "wifi/ReplyText.h"

namespace wifi {

using generic::Variant;

GenericWifiSession::GenericWifiSession(Variant variant, const Target &target, QObject *parent)
    : WifiSession(target, parent), m_variant(variant)
{
}

void GenericWifiSession::readParams(std::function<void(const Outcome &, const generic::Params &)> done)
{
    // The begin callback reports an Outcome with empty Params, the same shape the failure paths
    // below give.
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    const Target &t = m_target;
    if (m_variant == Variant::Dask) {
        fetch(op, generic::daskParamsUrl(t.host, t.port, t.user, t.password), [op, done, variant = m_variant](const HttpGetResult &r) {
            if (!finish(op))
                return;
            Outcome o = fetchOutcome(r);
            const generic::Params p = o.ok() ? generic::readParams(decodeCameraText(r.text)) : generic::Params{};
            // A reply that arrived fine but names none of the settings (p.found false) still
            // fails: noSettingsRead replaces the ok Outcome.
            if (o.ok() && !p.found)
                o = noSettingsRead();
            done(o, p);
        });
        return;
    }
    raw(op, generic::vornapParamsRequest(t.host, t.port, t.user, t.password), [op, done](const RawExchangeResult &r) {
        if (!finish(op))
            return;
        Outcome o = transportOutcome(r);
        const HttpReply reply = parseHttpReply(r.reply);
        // For the raw request, transport success is not enough. Any status other than 200 becomes
        // Refused, with the camera's own status line as its text, e.g. "HTTP/1.1 401
        // Unauthorized".
        if (o.ok() && reply.statusCode != 200)
            o = {Status::Refused, reply.statusLine, Reason::CameraAnswered};
        const generic::Params p = o.ok() ? generic::readParams(decodeCameraText(reply.body)) : generic::Params{};
        if (o.ok() && !p.found)
            o = noSettingsRead();
        done(o, p);
    });
}

// The second step of a scan, reached only after the start was accepted. It reuses the caller's
// Operation, so the finish(op) here ends the whole scan.
void GenericWifiSession::fetchScanResult(Operation *op,
                                         std::function<void(const Outcome &, const QList<generic::ScanEntry> &)> done)
{
    const Target &t = m_target;
    fetch(op, generic::scanResultUrl(m_variant, t.host, t.port, t.user, t.password), [op, done, variant = m_variant](const HttpGetResult &r) {
        if (!finish(op))
            return;
        const Outcome o = fetchOutcome(r);
        // Entries are read only from an ok reply; the variant decides how a listed name is cut,
        // and Vornap drops the "[channel]" part.
        done(o, o.ok() ? generic::readScan(decodeCameraText(r.text), variant) : QList<generic::ScanEntry>{});
    });
}

void GenericWifiSession::scanEntries(std::function<void(const Outcome &, const QList<generic::ScanEntry> &)> done)
{
    Operation *op = begin([done](const Outcome &o) { done(o, {}); });
    const Target &t = m_target;
    // One Outcome for a scan that did not begin, so callers see the same Reason from either
    // variant.
    const Outcome notStarted{Status::Refused, QStringLiteral("the camera did not start a scan"), Reason::ScanNotStarted};
    if (m_variant == Variant::Dask) {
        fetch(op, generic::daskScanUrl(t.host, t.port, t.user, t.password),
              [this, op, done, notStarted](const HttpGetResult &r) {
                  Outcome o = fetchOutcome(r);
                  if (o.ok() && !generic::bodyAccepted(r.text))
                      o = notStarted;
                  // The start reply does not finish the op on success: the same op goes on to
                  // fetchScanResult. Only a failure calls finish(op) and reports.
                  if (!o.ok()) {
                      if (finish(op))
                          done(o, {});
                      return;
                  }
                  fetchScanResult(op, done);
              });
        return;
    }
    raw(op, generic::vornapScanRequest(t.host, t.port, t.user, t.password),
        [this, op, done, notStarted](const RawExchangeResult &r) {
            Outcome o = transportOutcome(r);
            // Vornap's start is judged by its HTTP status alone; its body is not looked at.
            if (o.ok() && parseHttpReply(r.reply).statusCode != 200)
                o = notStarted;
            if (!o.ok()) {
                if (finish(op))
                    done(o, {});
                return;
            }
            fetchScanResult(op, done);
        });
}

void GenericWifiSession::writeParams(const generic::Params &params, DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    fetch(op, generic::setUrl(m_variant, t.host, t.port, params, t.user, t.password), [op, done, variant = m_variant](const HttpGetResult &r) {
        if (!finish(op))
            return;
        Outcome o = fetchOutcome(r);
        // A body without "ok" is NotAccepted even when the transport succeeded.
        if (o.ok() && !generic::bodyAccepted(r.text))
            o = {Status::Refused, QStringLiteral("the camera did not accept the settings"), Reason::NotAccepted};
        done(o);
    });
}

void GenericWifiSession::checkLogin(const QByteArray &alias, DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    fetch(op, generic::aliasUrl(m_variant, t.host, t.port, alias, t.user, t.password), [op, done, variant = m_variant](const HttpGetResult &r) {
        if (!finish(op))
            return;
        // Only a 401, or an answer without "ok", is a refused login; another
        // status is the camera's own refusal and is reported as such.
        Outcome o = fetchOutcome(r);
        if (o.ok() && !generic::bodyAccepted(r.text))
            o = {Status::LoginRefused, QString()};
        done(o);
    });
}

void GenericWifiSession::readSettings(ReadCallback done)
{
    // On failure readParams passes empty Params, so toSettings converts an empty reading; the
    // Outcome tells which case it was.
    readParams([done](const Outcome &o, const generic::Params &p) { done(o, generic::toSettings(p)); });
}

void GenericWifiSession::scan(ScanCallback done)
{
    // accessPointsTo wraps done so that each ScanEntry goes through generic::toAccessPoint.
    scanEntries(accessPointsTo(std::move(done), &generic::toAccessPoint));
}

void GenericWifiSession::writeSettings(const Settings &settings, DoneCallback done)
{
    writeParams(generic::fromSettings(settings), std::move(done));
}

void GenericWifiSession::restart(DoneCallback done)
{
    Operation *op = begin(done);
    const Target &t = m_target;
    fetch(op, generic::rebootUrl(m_variant, t.host, t.port, t.user, t.password), [op, done, variant = m_variant](const HttpGetResult &r) {
        if (!finish(op))
            return;
        // A reboot counts as done on transport alone; the body is not checked for "ok".
        done(fetchOutcome(r));
    });
}

} // namespace wifi
