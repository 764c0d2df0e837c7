/*
 * Carries out the per-camera extra actions: reading information (UID, sensors, versions), setting
 * the UID, model number or infrared mode, and send-only commands such as play and PTZ steps. Each
 * action first checks the family with the extrasTakes* rules and any input rule. A refusal at that
 * point is handed to the callback through later(), from the event loop, with nothing sent.
 * Confirmed sets go through cgiExchange over TCP, reading a fixed number of lines. Their reply is
 * screened by unusableReply, then judged by cgiReplySucceeded or setUidReplySucceeded. Vornir
 * information chains up to four exchanges in VornirInformationRun under one ActionDeadline; Dask
 * and Daskir information come from httpGet pages judged by pageUsable.
 */
#include "camera/CameraExtras.h"

#include "camera/CgiRequest.h"
#include "camera/CgiValues.h"
#include "camera/FirmwareRequest.h"
#include "discovery/ApplyPath.h"
#include "i18n/InputTexts.h"
#include "i18n/Language.h"
#include "model/CameraText.h"
#include "platform/ActionLimits.h"
#include "model/InputRules.h"
#include "platform/ExchangeReasons.h"
#include "platform/HttpGet.h"
#include "platform/Settings.h"
#include "platform/TcpExchange.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QPointer>
#include <memory>

namespace {

// Lines read from the camera for each kind of request.
constexpr int kInformationLines = 31;
// confirmedSet tells a set-UID request from the others by this count alone, so no other request
// may read 11 lines.
constexpr int kSetUidLines = 11;
constexpr int kSettingLines = 16;
// The Dask and Daskir pages are a few lines of text.
constexpr qsizetype kPageMaxBytes = 64 * 1024;

// Matched as a substring anywhere in the reply, so an "HTTP/1.0 200 OK" status line does not count
// as success.
const QString kOk = QStringLiteral("HTTP/1.1 200 OK");
// The detail used when a 200 answer came but none of the wanted values could be found in it.
const QString kNoneOfTheValues = QStringLiteral("the camera's answer held none of the settings");

QString joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

// The detail names the family by its label; the reason is set apart from the three braced members.
ExtrasResult notSupported(const TDevInfo &camera)
{
    ExtrasResult r{ExtrasOutcome::NotSupported,
                   QStringLiteral("the %1 family has no such command").arg(FamilyLabel(quint32(camera.nDevType))), {}};
    r.reason = Reason::NoSuchCommand;
    return r;
}

// An exchange that brought no reply line: why, from what it recorded.
Reason silentReason(const TcpExchangeResult &r)
{
    // A reason the exchange recorded wins. Otherwise the connection decides: connected without a
    // line means the answer did not come in time.
    const Reason why = reasonOf(r);
    if (why != Reason::Unspecified)
        return why;
    return r.connected ? Reason::NoAnswerInTime : Reason::NoConnection;
}

// The first line of the reply that is not empty, for messages.
QString firstLine(const QStringList &lines)
{
    for (const QString &l : lines)
        if (!l.trimmed().isEmpty())
            return l.trimmed();
    return {};
}

// Connected but silent gives NoAnswer; not connected gives Failed with "could not connect". Either
// way the detail falls back to a fixed phrase when the exchange recorded no error.
ExtrasResult noReply(const TcpExchangeResult &r)
{
    ExtrasResult out{ExtrasOutcome::NoAnswer, r.error.isEmpty() ? QStringLiteral("no answer") : r.error, {}};
    if (!r.connected)
    ExtrasResult out{ExtrasOutcome::NoAnswer, r.error.isEmpty() ? QStringLiteral("no answer") : r.error, {}};
    if (!r.connected)
        out = {ExtrasOutcome::Failed,
               QStringLiteral("could not connect: %1").arg(r.error.isEmpty() ? QStringLiteral("no connection") : r.error),
               {}};
    out.reason = silentReason(r);
    return out;
}

// Why the reply cannot be judged: no connection, a peer that went silent or
// dripped until the deadline, an answer cut at the byte cap or cut short.
// Nothing when it can (a whole answer, or the lines the command reads).
std::optional<ExtrasResult> unusableReply(const TcpExchangeResult &r)
{
    // The order sets which reason is reported. A reply that was both cut at the byte cap and timed
    // out reports AnswerTooLong.
    if (!r.connected)
        return noReply(r);
    const auto noAnswer = [](const QString &detail, Reason reason) {
        ExtrasResult out{ExtrasOutcome::NoAnswer, detail, {}};
        out.reason = reason;
        return out;
    };
    if (r.capped)
        return noAnswer(QStringLiteral("the answer went on past %1 bytes and was cut there").arg(r.reply.size()),
                        Reason::AnswerTooLong);
    if (r.timedOut)
        return noAnswer(QStringLiteral("the camera stopped answering"), Reason::TookTooLong);
    // A malformed reply counts only when a status code was read. A reply with no recognisable
    // status line falls through and is judged by its lines.
    if (r.read.state == HttpReadState::Malformed && r.read.statusCode != 0)
        return noAnswer(r.read.problem, Reason::BrokenAnswer);
    // Connected but nothing came back: NoAnswer, with the reason from silentReason.
    if (r.reply.isEmpty())
        return noReply(r);
    return std::nullopt;
}

// The reply as text to judge: a chunked answer with its chunk sizes
// removed, any other as the lines read.
QString replyText(const TcpExchangeResult &r)
{
    // The parts are joined back into one text, so kOk and the value lookups see the body without
    // chunk-size lines. An incomplete or unchunked reply is judged from its raw lines.
    if (r.read.complete() && r.read.framing == HttpFraming::Chunked)
        return decodeCameraText(r.read.statusLine + '\n' + r.read.head + "\n\n" + r.read.body);
    return joined(r.lines);
}

// The action's time budget: connecting plus answering, never past the
// action limit, shared by every exchange of the action.
int actionBudgetMs(int exchangeMs)
{
    // For example, a 5000 ms exchange limit asks for 10000 ms, and actionDeadlineMs may lower that
    // to the action limit.
    return actionDeadlineMs(2 * exchangeMs);
}

// The Dask and Daskir pages are read as the page client reads them.
HttpGetOptions pageOptions(int timeoutMs)
{
    // A page past 64 KiB comes back marked truncated, and pageUsable then refuses it.
    HttpGetOptions o;
    o.timeoutMs = timeoutMs;
    o.maxBytes = kPageMaxBytes;
    o.userAgent = kPageClientAgent;
    o.accept = kPageClientAccept;
    return o;
}

// A value a rule refuses, reported without anything sent.
ExtrasResult refusedInput(const QString &field, const InputCheck &check)
{
    // The refusal text is built with lang::ENU, whatever language the window shows.
    return {ExtrasOutcome::Refused, inputRefusalText(field, check, QString::fromLatin1(lang::ENU)), {}};
}

} // namespace

// This is the byte limit of the Name field in the Vornir field table, or 0 when the table has no
// such field; checkModelNumber receives that value.
int modelNumberMaxLength()
{
    for (const FieldLimit &f : familyFields(FamilyVornir).fields)
        if (f.field == SetField::Name)
            return f.maxBytes;
    return 0;
}

bool extrasTakesModel(qint32 family)
{
    return family == FamilyVornir;
}

bool extrasTakesSetUid(qint32 family)
{
    return family == FamilyVornir;
}

// Without a login, only the page-based families qualify. With a login, Vornir qualifies too,
// through its CGI reads.
bool extrasTakesInformation(qint32 family, bool withLogin)
{
    if (withLogin)
        return family == FamilyVornir || family == FamilyDaskir || family == FamilyDask;
    return family == FamilyDask || family == FamilyDaskir;
}

// For example, "HTTP/1.1 200 OK" followed by an "[Error] ..." line fails.
bool cgiReplySucceeded(const QString &replyText)
{
    return replyText.contains(kOk) && !replyText.contains(QLatin1String("[Error]"));
}

// The final test is case-sensitive. The status line's "OK" does not satisfy it, so the body itself
// must hold a lowercase "ok".
bool setUidReplySucceeded(const QString &replyText)
{
    // An answer that is no HTTP answer says nothing, whatever words it holds.
    const QString statusLine = replyText.section(QLatin1Char('\n'), 0, 0);
    // Only the first line is parsed as the status line; a reply that opens with anything else
    // fails here.
    const HttpStatusLine status = readHttpStatusLine(statusLine.toLatin1());
    if (!status.isSuccess())
        return false;
    if (replyText.contains(QLatin1String("[Error]")))
        return false;
    return replyText.contains(QLatin1String("ok"));
}

CameraExtras::CameraExtras(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    // Page requests go straight to the camera on the local network rather than through any system
    // proxy.
    m_manager->setProxy(QNetworkProxy::NoProxy);
}

int CameraExtras::timeoutMs() const
{
    // A positive m_timeoutMs overrides the setting. A setting of 0 or less still yields 1 ms.
    return m_timeoutMs > 0 ? m_timeoutMs : qMax(1, settings::CameraHttpTimeoutMs.get());
}

void CameraExtras::later(std::function<void()> f)
{
    // The functor runs from the event loop after the caller has returned, so done never runs
    // inside the call that asked for it.
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

namespace {

// timeoutMs bounds connecting and each line; deadline the whole action.
void cgiExchange(QObject *context, int timeoutMs, const ActionDeadline &deadline, const TDevInfo &camera,
                 const Credentials &login, const QString &path, int lines, CgiHeadEnd end, TcpExchangeCallback done)
{
    // Connecting and each line are bound by timeoutMs; the whole exchange is bound by what is left
    // of the action's deadline, so a later exchange of the same action gets less.
    TcpTimeouts t;
    t.connectMs = timeoutMs;
    t.lineMs = timeoutMs;
    t.totalMs = deadline.remainingMs();
    // The request is built for the camera's own address, with the login and the head end the
    // caller chose.
    tcpExchangeDetailed(camera.szIP, camera.Port, buildCameraCgiRequest(camera.szIP, path, login.user, login.password, end),
                        lines, t, context, std::move(done));
}

} // namespace

void CameraExtras::getInformation(const TDevInfo &camera, const std::optional<Credentials> &login,
                                  std::function<void(const CameraInformation &)> done)
{
    // An unsupported family is reported as NoSuchCommand, still through later.
    if (!extrasTakesInformation(camera.nDevType, login.has_value())) {
        CameraInformation info;
        info.outcome = ExtrasOutcome::NotSupported;
        info.detail = notSupported(camera).detail;
        info.reason = Reason::NoSuchCommand;
        later([done, info]() { done(info); });
        return;
    }
    // A Dask camera tells its UID on a page that takes no login: a confirmed
    // prompt reads the same page.
    if (!login || camera.nDevType == FamilyDask)
        pageWithoutLogin(camera, std::move(done));
    else if (camera.nDevType == FamilyVornir)
        vornirInformation(camera, *login, std::move(done));
    else
        daskirInformation(camera, *login, std::move(done));
}

namespace {

// The four reads of Vornir Get Information, one connection each, in order:
// the P2P UID, the same under the older command name (judged together with
// the first reply), the object UID when there is still no UID, then the
// sensors.
class VornirInformationRun final : public std::enable_shared_from_this<VornirInformationRun> {
public:
    // The deadline starts when the run is built: twice the per-exchange limit, capped by the
    // action limit.
    VornirInformationRun(QObject *context, int limit, TDevInfo camera, Credentials login,
                         std::function<void(const CameraInformation &)> done)
        : m_context(context), m_limit(limit), m_deadline(actionBudgetMs(limit)), m_camera(std::move(camera)),
          m_login(std::move(login)), m_done(std::move(done))
    {
    }

    void step(int which)
    {
        // The indices 0 to 3 are the P2P UID, its older name, the object UID and the sensors;
        // read() picks the next index.
        static const QString paths[] = {vornirP2pAttrPath(), vornirP2pAttrAltPath(), vornirObjAttrPath(),
                                        vornirSensorAttrPath()};
        // The run is owned only by the shared pointers that pending callbacks hold; this one keeps
        // it alive until the exchange answers.
        auto self = shared_from_this();
        // The run still reports whatever was gathered so far.
        if (m_deadline.expired())
            return finish(); // the four reads share one deadline
        cgiExchange(m_context, m_limit, m_deadline, m_camera, m_login, paths[which], kInformationLines, CgiHeadEnd::Standard,
                    [self, which](const TcpExchangeResult &r) { self->read(which, r); });
    }

private:
    void read(int which, const TcpExchangeResult &r)
    {
        // An unusable reply leaves the text empty, so takeUid finds no kOk and reads nothing from
        // it.
        const std::optional<ExtrasResult> unusable = unusableReply(r);
        const QString text = unusable ? QString() : replyText(r);
        if (r.connected)
            m_anyConnection = true;
        if (unusable) {
            // The first error is kept; a later error replaces it only when that exchange
            // connected.
            if (m_error.isEmpty() || r.connected) {
                m_error = unusable->detail;
                m_reason = unusable->reason;
            }
        } else if (!firstLine(r.lines).isEmpty()) {
            m_anyAnswer = true;
            // A plain 200 line gives way to a later non-200 one. For example, "HTTP/1.1 200 OK"
            // then "HTTP/1.1 401 Unauthorized" keeps the 401 line, which then stays.
            if (m_firstLine.isEmpty() || m_firstLine.contains(kOk))
                m_firstLine = firstLine(r.lines);
        } else if (m_error.isEmpty()) {
            m_error = r.error;
            m_reason = silentReason(r);
        }
        switch (which) {
        case 0:
            m_firstText = text;
            takeUid(text, QStringLiteral("p2p_uid"));
            // Only the first read ends the run this way; later reads go on regardless of their
            // connection.
            if (!r.connected)
                return finish(); // nothing listens there: the other reads would only wait too
            // A UID found goes straight to the sensors; otherwise the older command name is tried.
            return step(m_info.uid ? 3 : 1);
        case 1:
            // The two replies are judged together: a 200 line in either lets the UID be taken, and
            // the value is searched across both.
            takeUid(m_firstText + QLatin1Char('\n') + text, QStringLiteral("p2p_uid"));
            return step(m_info.uid ? 3 : 2);
        case 2:
            takeUid(text, QStringLiteral("obj_uid"));
            return step(3);
        default:
            // Sensor values are read only from a reply that holds the 200 line.
            if (text.contains(kOk)) {
                m_info.temperature = findCgiValue(text, QStringLiteral("temperature"));
                m_info.humidity = findCgiValue(text, QStringLiteral("humidity"));
            }
            return finish();
        }
    }

    void takeUid(const QString &text, const QString &key)
    {
        if (!text.contains(kOk))
            return;
        const QString uid = cgiValue(text, key);
        if (!uid.isEmpty())
            m_info.uid = uid;
    }

    void finish()
    {
        // Any single value counts as Done, even when other reads failed. Otherwise: no connection
        // in any read gives Failed, a connection without any line gives NoAnswer, and lines
        // without values give Refused.
        if (m_info.uid || m_info.temperature || m_info.humidity) {
            m_info.outcome = ExtrasOutcome::Done;
        } else if (!m_anyConnection) {
            m_info.outcome = ExtrasOutcome::Failed;
            m_info.detail = m_error.isEmpty() ? QStringLiteral("no connection") : m_error;
            m_info.reason = Reason::NoConnection;
        } else if (!m_anyAnswer) {
            m_info.outcome = ExtrasOutcome::NoAnswer;
            m_info.detail = m_error.isEmpty() ? QStringLiteral("no answer") : m_error;
            m_info.reason = m_reason == Reason::Unspecified ? Reason::NoAnswerInTime : m_reason;
        } else {
            m_info.outcome = ExtrasOutcome::Refused;
            // A 200 page (a proxy's, a login form) that held none of the
            // values is no reading either.
            const bool plainOk = m_firstLine.contains(kOk);
            m_info.detail = plainOk ? kNoneOfTheValues : m_firstLine;
            m_info.reason = plainOk ? Reason::NoValueInAnswer : Reason::CameraAnswered;
        }
        // When the CameraExtras that started the run is gone, done is not called.
        if (m_context)
            m_done(m_info);
    }

    QPointer<QObject> m_context;
    int m_limit;
    ActionDeadline m_deadline;
    TDevInfo m_camera;
    Credentials m_login;
    std::function<void(const CameraInformation &)> m_done;
    CameraInformation m_info;
    QString m_firstText, m_firstLine, m_error;
    Reason m_reason = Reason::Unspecified;
    bool m_anyConnection = false, m_anyAnswer = false;
};

} // namespace

void CameraExtras::vornirInformation(const TDevInfo &camera, const Credentials &login,
                                     std::function<void(const CameraInformation &)> done)
{
    // Nothing else keeps the run; it lives through the callbacks that step() hands out.
    std::make_shared<VornirInformationRun>(this, timeoutMs(), camera, login, std::move(done))->step(0);
}

// A page that could not be fetched, came with an HTTP error or ran past the
// byte cap (only its start was read) ends the action; info says why.
static bool pageUsable(const HttpGetResult &got, CameraInformation &info)
{
    // All three must hold: fetched, not cut at the byte cap, and a status below 400.
    if (got.ok && !got.truncated && got.httpStatus < 400)
        return true;
    // A fetch that failed is Failed; a page that came but cannot be used is Refused.
    info.outcome = got.ok ? ExtrasOutcome::Refused : ExtrasOutcome::Failed;
    if (!got.ok) {
        info.detail = got.error;
        info.reason = reasonOf(got);
    } else if (got.truncated) {
        info.detail = QStringLiteral("the page is longer than any camera sends");
        info.reason = Reason::AnswerTooLong;
    } else {
        info.detail = QStringLiteral("HTTP %1").arg(got.httpStatus);
        info.reason = Reason::CameraAnswered;
    }
    return false;
}

void CameraExtras::daskirInformation(const TDevInfo &camera, const Credentials &login,
                                     std::function<void(const CameraInformation &)> done)
{
    // The two pages share one deadline.
    const ActionDeadline deadline(actionBudgetMs(timeoutMs()));
    HttpGetOptions o = pageOptions(deadline.remainingMs());
    const QString ip = camera.szIP;
    const quint16 port = camera.Port;
    QPointer<CameraExtras> self(this);
    httpGet(m_manager, daskirTutkInfoUrl(ip, port, login.user, login.password), o, this,
            [self, o, deadline, ip, port, login, done](const HttpGetResult &first) mutable {
                CameraInformation info;
                // An HTTP error ends the action where it happened.
                if (!pageUsable(first, info))
                    return done(info);
                const QString text = decodeCameraText(first.text);
                info.uid = findCgiValue(text, QStringLiteral("uid"));
                // Without the CameraExtras the status page is not asked for, and done is not
                // called.
                if (!self)
                    return;
                // The timeout is recomputed just before the second request, from what remains of
                // the shared deadline.
                o.timeoutMs = deadline.remainingMs();
                httpGet(self->m_manager, daskirStatusUrl(ip, port, login.user, login.password), o, self,
                        [info, done](const HttpGetResult &second) {
                            CameraInformation out = info;
                            const QString status = decodeCameraText(second.text);
                            // A failed status page is reported as Refused even when its fetch
                            // failed; the UID from the first page stays in the result.
                            if (!pageUsable(second, out)) {
                                out.outcome = ExtrasOutcome::Refused;
                            } else if (status.contains(QLatin1String("Failed"))) {
                                // A refused status page leaves the versions as they were.
                                out.outcome = ExtrasOutcome::Refused;
                                // The camera's own words become the detail, at most 200
                                // characters.
                                out.detail = status.trimmed().left(200);
                                out.reason = Reason::CameraAnswered;
                            } else {
                                out.version = findCgiValue(status, QStringLiteral("sys_ver"));
                                out.deviceId = findCgiValue(status, QStringLiteral("deviceid"));
                                out.wifiMac = findCgiValue(status, QStringLiteral("wifimac"));
                                // A UID from the first page alone is enough for Done.
                                const bool found = out.uid || out.version || out.deviceId || out.wifiMac;
                                out.outcome = found ? ExtrasOutcome::Done : ExtrasOutcome::Refused;
                                if (!found) {
                                    out.detail = kNoneOfTheValues;
                                    out.reason = Reason::NoValueInAnswer;
                                }
                            }
                            done(out);
                        });
            });
}

void CameraExtras::pageWithoutLogin(const TDevInfo &camera, std::function<void(const CameraInformation &)> done)
{
    HttpGetOptions o = pageOptions(timeoutMs());
    // Dask reads its P2P page; Daskir without a login reads the TUTK info page with an empty user
    // and password.
    const bool dask = camera.nDevType == FamilyDask;
    const QString url = dask ? daskP2pUrl(camera.szIP, camera.Port)
                             : daskirTutkInfoUrl(camera.szIP, camera.Port, QString(), QString());
    httpGet(m_manager, url, o, this, [dask, done](const HttpGetResult &got) {
        CameraInformation info;
        if (!pageUsable(got, info))
            return done(info);
        const QString text = decodeCameraText(got.text);
        // Each page has its own reader, and an empty result means the page held no UID.
        const QString uid = dask ? daskP2pUid(text) : daskirTutkUid(text);
        if (uid.isEmpty()) {
            info.outcome = ExtrasOutcome::Refused;
            info.detail = QStringLiteral("the page holds no UID");
            info.reason = Reason::NoValueInAnswer;
        } else {
            info.outcome = ExtrasOutcome::Done;
            info.uid = uid;
        }
        done(info);
    });
}

void CameraExtras::confirmedSet(const TDevInfo &camera, const Credentials &login, const QString &path, int lines,
                                ExtrasDone done)
{
    // The set-UID request also ends its head with an extra empty line and is judged by
    // setUidReplySucceeded.
    const bool uid = lines == kSetUidLines;
    const int limit = timeoutMs();
    cgiExchange(this, limit, ActionDeadline(actionBudgetMs(limit)), camera, login, path, lines,
                uid ? CgiHeadEnd::ExtraEmptyLine : CgiHeadEnd::Standard, [uid, done](const TcpExchangeResult &r) {
                    if (const auto unusable = unusableReply(r))
                        return done(*unusable);
                    const QString text = replyText(r);
                    // A reply of only empty lines says nothing and is reported as no reply.
                    if (firstLine(r.lines).isEmpty())
                        return done(noReply(r));
                    // A non-empty reply that fails the check is Refused with the reason
                    // CameraAnswered, not Failed.
                    const bool ok = uid ? setUidReplySucceeded(text) : cgiReplySucceeded(text);
                    ExtrasResult out{ok ? ExtrasOutcome::Done : ExtrasOutcome::Refused, firstLine(r.lines), {}};
                    if (!ok) {
                        out.reason = Reason::CameraAnswered;
                        // The camera's own words say more than its status line.
                        for (const QString &l : r.lines)
                            if (l.contains(QLatin1String("[Error]")))
                                out.detail = l.trimmed();
                    }
                    // The whole reply text is passed on, so getModel can read devid from it; the
                    // setters clear it before reporting.
                    out.value = text;
                    done(out);
                });
}

void CameraExtras::setUid(const TDevInfo &camera, const Credentials &login, const QString &uid,
                          const QStringList &servers, ExtrasDone done)
{
    // The checks run in order: family, UID format, then the server list. The first one that
    // refuses is reported, and nothing is sent.
    if (!extrasTakesSetUid(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    if (const InputCheck c = checkP2pUid(uid); !c.ok())
        return later([done, r = refusedInput(QStringLiteral("UID"), c)]() { done(r); });
    // The server list is checked under the name of its settings key, which the refusal text can
    // cite.
    if (const InputCheck c = checkP2pServers(servers, QLatin1String(settings::P2pServers.key())); !c.ok())
        return later([done, r = refusedInput(QStringLiteral("P2P servers"), c)]() { done(r); });
    confirmedSet(camera, login, setP2pUidPath(uid, servers), kSetUidLines, std::move(done));
}

void CameraExtras::getModel(const TDevInfo &camera, const Credentials &login, ExtrasDone done)
{
    if (!extrasTakesModel(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    // The model is the devid value. A confirmed reply without it turns Done into Refused with
    // NoValueInAnswer.
    confirmedSet(camera, login, getModelPath(), kSettingLines, [done](const ExtrasResult &r) {
        ExtrasResult out = r;
        out.value.clear();
        if (r.outcome == ExtrasOutcome::Done) {
            const auto model = findCgiValue(r.value, QStringLiteral("devid"));
            if (model) {
                out.value = *model;
            } else {
                out.outcome = ExtrasOutcome::Refused;
                out.detail = kNoneOfTheValues;
                out.reason = Reason::NoValueInAnswer;
            }
        }
        done(out);
    });
}

void CameraExtras::setModel(const TDevInfo &camera, const Credentials &login, const QString &model, ExtrasDone done)
{
    if (!extrasTakesModel(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    // The length limit is the Vornir Name field limit from modelNumberMaxLength.
    if (const InputCheck c = checkModelNumber(model, modelNumberMaxLength()); !c.ok())
        return later([done, r = refusedInput(QStringLiteral("model number"), c)]() { done(r); });
    confirmedSet(camera, login, setSysInfoDevIdPath(model), kSettingLines, [done](const ExtrasResult &r) {
        ExtrasResult out = r;
        out.value.clear();
        done(out);
    });
}

void CameraExtras::setInfrared(const TDevInfo &camera, const Credentials &login, InfraredMode mode, ExtrasDone done)
{
    // Infrared is gated by the same rule as the model number, so only Vornir takes it.
    if (!extrasTakesModel(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    confirmedSet(camera, login, infraredPath(mode), kSettingLines, [done](const ExtrasResult &r) {
        ExtrasResult out = r;
        out.value.clear();
        done(out);
    });
}

void CameraExtras::sendOnly(const TDevInfo &camera, const Credentials &login, const QString &path, ExtrasDone done)
{
    const int limit = timeoutMs();
    // Zero lines are read: Done means only that the request went out, and the camera's answer is
    // not judged.
    cgiExchange(this, limit, ActionDeadline(actionBudgetMs(limit)), camera, login, path, 0, CgiHeadEnd::Standard,
                [done](const TcpExchangeResult &r) {
        if (r.sent)
            return done({ExtrasOutcome::Done, QStringLiteral("sent"), {}});
        ExtrasResult failed{ExtrasOutcome::Failed, r.error.isEmpty() ? QStringLiteral("not sent") : r.error, {}};
        // A connection that closed before the request was sent is ConnectionClosed; no connection
        // at all is NoConnection.
        failed.reason = r.connected ? Reason::ConnectionClosed : Reason::NoConnection;
        done(failed);
    });
}

void CameraExtras::play(const TDevInfo &camera, const Credentials &login, int choice, ExtrasDone done)
{
    sendOnly(camera, login, playPath(choice), std::move(done));
}

void CameraExtras::playList(const TDevInfo &camera, const Credentials &login, ExtrasDone done)
{
    sendOnly(camera, login, playListPath(), std::move(done));
}

void CameraExtras::ptzStep(const TDevInfo &camera, const Credentials &login, PtzDirection direction, ExtrasDone done)
{
    // The burn-in test's steps come through here, so each of its results reports only that the
    // request was sent.
    sendOnly(camera, login, ptzPath(direction), std::move(done));
}
