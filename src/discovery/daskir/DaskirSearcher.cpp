/*
 * Searches for Daskir cameras and applies their network settings. Discovery runs over the UDP
 * endpoint on port 8600. Applying settings is a chain of two HTTP GETs through a network manager
 * made on first use. applySettings stores the login and calls SetNetWorkParam, which sends the set
 * request, requires "ok" in its answer and only then calls sendRestart. Both requests share one
 * deadline and run in the applyRun() context that cancelApply() ends. Each path reports to done
 * once: no change, a refused address, a failed or refused set, a failed restart, or acceptance.
 */
#include "discovery/daskir/DaskirSearcher.h"

#include "discovery/Families.h"
#include "discovery/daskir/DaskirCgi.h"
#include "discovery/daskir/DaskirCodec.h"
#include "platform/ExchangeReasons.h"
#include "platform/HttpGet.h"
#include "platform/Settings.h"
#include "platform/UdpEndpoint.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>

namespace {

// Why an HTTP exchange with the camera failed; empty when it answered with a
// success status.
QString exchangeProblem(const HttpGetResult &r)
{
    // The checks run in this order, so a timeout is reported as a timeout even when no status
    // arrived. A 404 gives "the camera answered HTTP 404", and any 2xx gives an empty text.
    if (r.timedOut)
        return QStringLiteral("the camera did not answer in time (%1)").arg(r.error);
    if (r.truncated)
        return QStringLiteral("the camera's answer was longer than %1 bytes, which no camera sends").arg(r.received);
    if (r.httpStatus == 0)
        return QStringLiteral("the camera could not be reached (%1)").arg(r.error);
    if (r.httpStatus < 200 || r.httpStatus > 299)
        return QStringLiteral("the camera answered HTTP %1").arg(r.httpStatus);
    return {};
}

// The same as a reason code; an HTTP status is the camera's own answer,
// given as "HTTP 404".
std::pair<Reason, QString> exchangeReason(const HttpGetResult &r)
{
    // Transport failures take their code from reasonOf with no words, so failedExchange falls back
    // to the text of exchangeProblem.
    if (r.timedOut || r.truncated || r.httpStatus == 0)
        return {reasonOf(r), QString()};
    return {Reason::CameraAnswered, QStringLiteral("HTTP %1").arg(r.httpStatus)};
}

ApplyResult failedExchange(const HttpGetResult &r, const QString &message, ApplyCode code)
{
    ApplyResult failed{ApplyOutcome::Failed, message};
    failed.code = code;
    const auto [reason, words] = exchangeReason(r);
    failed.reason = reason;
    failed.args = {words.isEmpty() ? exchangeProblem(r) : words};
    return failed;
}

// One request of an action: what is left of the action's deadline.
HttpGetOptions cameraRequestOptions(const ActionDeadline &deadline)
{
    HttpGetOptions o;
    // The timeout is read when each request starts, so the restart gets only what the set left.
    // With a 5000 ms deadline and a set taking 1800 ms, the restart has about 3200 ms.
    o.timeoutMs = deadline.remainingMs();
    // The login travels in the query; no Authorization header.
    return o;
}

} // namespace

const RowRules &TSearchDaskir::rules()
{
    static const RowRules r = [] {
        RowRules r;
        r.devType = FamilyDaskir;
        r.captionLong = QStringLiteral("Daskir");
        // The short caption starts with a blank, unlike the long one.
        r.captionShort = QStringLiteral(" Daskir");
        r.lifeMatched = r.lifeReplaced = r.lifeNew = daskir::kRowLifetime;
        r.changeTestLong = {DevField::szIP,      DevField::szName,    DevField::Port,        DevField::nDevType,
                            DevField::szSubMask, DevField::szGateway, DevField::szDnsServer, DevField::szDnsServer2};
        r.changeTestShort = r.changeTestLong;
        return r;
    }();
    return r;
}

TSearchDaskir::TSearchDaskir(DeviceListModel *list, QObject *parent)
    : Searcher(FamilyDaskir, list, parent), m_udp(UdpEndpoint::acquire(daskir::kPort))
{
    connect(m_udp.get(), &UdpEndpoint::datagramReceived, this,
            [this](const QByteArray &data, const QHostAddress &, quint16, uint itf) { onDatagram(data, itf); });
}

const RowRules &TSearchDaskir::rowRules() const
{
    return rules();
}

void TSearchDaskir::ScanDev()
{
    if (!m_udp->broadcast(daskir::buildSearchRequest(), daskir::kPort))
        emit sendFailed(m_udp->errorString());
}

void TSearchDaskir::onDatagram(const QByteArray &data, uint interfaceIndex)
{
    // A long-form list accepts up to 8192 bytes and a short-form one up to 1024. A 2000-byte
    // datagram becomes a row only in the long form, and larger ones are dropped without being
    // counted.
    const int receiveBuffer = Tag() ? daskir::kReceiveBufferLong : daskir::kReceiveBufferShort;
    if (data.size() > receiveBuffer)
        return;
    if (auto info = daskir::parseReply(data))
        mergeReply(*info, interfaceIndex);
    else
        noteUnreadable(data);
}

QNetworkAccessManager *TSearchDaskir::http()
{
    // Made on the first apply, owned by this searcher and reused for every later apply.
    if (!m_http) {
        m_http = new QNetworkAccessManager(this);
        // Cameras sit on the local network: never through a proxy.
        m_http->setProxy(QNetworkProxy::NoProxy);
    }
    return m_http;
}

void TSearchDaskir::SetNetWorkParam(const TDevInfo &NewDev, const TDevInfo &OldDev, QNetworkAccessManager *Servhttp,
                                    ApplyDone done)
{
    // No request goes out when nothing the set request carries has changed.
    if (!daskir::networkSettingsDiffer(NewDev, OldDev)) {
        ApplyResult nothing{ApplyOutcome::Invalid, QStringLiteral("nothing to change")};
        nothing.code = ApplyCode::NothingToChange;
        done(nothing);
        return;
    }
    const daskir::CgiUrl set = daskir::buildSetNetworkUrl(NewDev, OldDev, user(), pwd(), cameraCharset());
    // Both URLs come from the same cameraOrigin of OldDev, so checking set.error covers the
    // restart URL too.
    const daskir::CgiUrl restart = daskir::buildRebootUrl(OldDev, user(), pwd(), cameraCharset());
    if (!set.error.isEmpty()) {
        done(encoderRefusal(set.error));
        return;
    }

    // The set and the restart share one deadline.
    const ActionDeadline deadline(actionDeadlineMs(settings::CameraHttpTimeoutMs.get()));
    // Passing applyRun() ties this exchange to the context that cancelApply() ends.
    httpGet(Servhttp, set.url, cameraRequestOptions(deadline), applyRun(),
            [this, restartUrl = restart.url, Servhttp, deadline, done](const HttpGetResult &r) {
                const QString problem = exchangeProblem(r);
                if (!problem.isEmpty()) {
                    done(failedExchange(r, QStringLiteral("Settings not sent: %1.").arg(problem), ApplyCode::SendFailed));
                    return;
                }
                if (!daskir::setAnswerAccepted(r.text)) {
                    done({ApplyOutcome::Refused, QStringLiteral("The camera did not accept the settings "
                                                                "(no \"ok\" in its answer).")});
                    return;
                }
                // The restart is requested only after the camera accepted the settings; a refusal
                // ends the chain with no restart.
                sendRestart(restartUrl, Servhttp, deadline, done);
            });
}

void TSearchDaskir::sendRestart(const QString &url, QNetworkAccessManager *http, const ActionDeadline &deadline,
                                ApplyDone done)
{
    // The restart's answer is not read; only a failed exchange counts.
    httpGet(http, url, cameraRequestOptions(deadline), applyRun(), [done](const HttpGetResult &r) {
        const QString problem = exchangeProblem(r);
        if (!problem.isEmpty()) {
            done(failedExchange(
                r, QStringLiteral("The camera accepted the settings, but its restart request failed: %1.").arg(problem),
                ApplyCode::RestartFailed));
            return;
        }
        // Any 2xx answer to the restart counts as success.
        done({ApplyOutcome::Accepted, daskir::kSetSuccessText});
    });
}

void TSearchDaskir::applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login, int,
                                  ApplyDone done)
{
    // The login is stored before the HTTP chain starts.
    setCredentials(login);
    SetNetWorkParam(changed, current, http(), std::move(done));
}

Searcher *createDaskirSearcher(DeviceListModel *list, QObject *parent)
{
    return new TSearchDaskir(list, parent);
}
