#include "camera/CameraExtras.h"

#include "camera/CgiRequest.h"
#include "camera/CgiValues.h"
#include "camera/FirmwareRequest.h"
#include "model/CameraText.h"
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
constexpr int kSetUidLines = 11;
constexpr int kSettingLines = 16;
// The Dask and Daskir pages are a few lines of text.
constexpr qsizetype kPageMaxBytes = 64 * 1024;

const QString kOk = QStringLiteral("HTTP/1.1 200 OK");

QString joined(const QStringList &lines)
{
    return lines.join(QLatin1Char('\n'));
}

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

ExtrasResult noReply(const TcpExchangeResult &r)
{
    ExtrasResult out{ExtrasOutcome::NoAnswer, r.error.isEmpty() ? QStringLiteral("no answer") : r.error, {}};
    if (!r.connected)
        out = {ExtrasOutcome::Failed, r.error.isEmpty() ? QStringLiteral("no connection") : r.error, {}};
    out.reason = silentReason(r);
    return out;
}

} // namespace

bool extrasTakesModel(qint32 family)
{
    return family == FamilyVornir;
}

bool extrasTakesSetUid(qint32 family)
{
    return family == FamilyVornir;
}

bool extrasTakesInformation(qint32 family, bool withLogin)
{
    if (withLogin)
        return family == FamilyVornir || family == FamilyDaskir;
    return family == FamilyDask || family == FamilyDaskir;
}

bool cgiReplySucceeded(const QString &replyText)
{
    return replyText.contains(kOk) && !replyText.contains(QLatin1String("[Error]"));
}

bool setUidReplySucceeded(const QString &replyText)
{
    const QString statusLine = replyText.section(QLatin1Char('\n'), 0, 0);
    const HttpStatusLine status = readHttpStatusLine(statusLine.toLatin1());
    if (status.code != 0 && !status.isSuccess())
        return false;
    if (replyText.contains(QLatin1String("[Error]")))
        return false;
    return replyText.contains(QLatin1String("ok"));
}

CameraExtras::CameraExtras(QObject *parent) : QObject(parent), m_manager(new QNetworkAccessManager(this))
{
    m_manager->setProxy(QNetworkProxy::NoProxy);
}

int CameraExtras::timeoutMs() const
{
    return m_timeoutMs > 0 ? m_timeoutMs : qMax(1, settings::CameraHttpTimeoutMs.get());
}

void CameraExtras::later(std::function<void()> f)
{
    QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection);
}

namespace {

void cgiExchange(QObject *context, int timeoutMs, const TDevInfo &camera, const Credentials &login, const QString &path,
                 int lines, CgiHeadEnd end, TcpExchangeCallback done)
{
    TcpTimeouts t;
    t.connectMs = timeoutMs;
    t.lineMs = timeoutMs;
    tcpExchangeDetailed(camera.szIP, camera.Port, buildCameraCgiRequest(camera.szIP, path, login.user, login.password, end),
                        lines, t, context, std::move(done));
}

} // namespace

void CameraExtras::getInformation(const TDevInfo &camera, const std::optional<Credentials> &login,
                                  std::function<void(const CameraInformation &)> done)
{
    if (!extrasTakesInformation(camera.nDevType, login.has_value())) {
        CameraInformation info;
        info.outcome = ExtrasOutcome::NotSupported;
        info.detail = notSupported(camera).detail;
        info.reason = Reason::NoSuchCommand;
        later([done, info]() { done(info); });
        return;
    }
    if (!login)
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
    VornirInformationRun(QObject *context, int limit, TDevInfo camera, Credentials login,
                         std::function<void(const CameraInformation &)> done)
        : m_context(context), m_limit(limit), m_camera(std::move(camera)), m_login(std::move(login)),
          m_done(std::move(done))
    {
    }

    void step(int which)
    {
        static const QString paths[] = {vornirP2pAttrPath(), vornirP2pAttrAltPath(), vornirObjAttrPath(),
                                        vornirSensorAttrPath()};
        auto self = shared_from_this();
        cgiExchange(m_context, m_limit, m_camera, m_login, paths[which], kInformationLines, CgiHeadEnd::Standard,
                    [self, which](const TcpExchangeResult &r) { self->read(which, r); });
    }

private:
    void read(int which, const TcpExchangeResult &r)
    {
        QString text = joined(r.lines);
        if (r.connected)
            m_anyConnection = true;
        if (!firstLine(r.lines).isEmpty()) {
            m_anyAnswer = true;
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
            if (!r.connected)
                return finish(); // nothing listens there: the other reads would only wait too
            return step(m_info.uid ? 3 : 1);
        case 1:
            takeUid(m_firstText + QLatin1Char('\n') + text, QStringLiteral("p2p_uid"));
            return step(m_info.uid ? 3 : 2);
        case 2:
            takeUid(text, QStringLiteral("obj_uid"));
            return step(3);
        default:
            if (text.contains(kOk)) {
                m_info.temperature = cgiValue(text, QStringLiteral("temperature"));
                m_info.humidity = cgiValue(text, QStringLiteral("humidity"));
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
        if (m_info.uid || m_info.temperature) {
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
            m_info.detail = m_firstLine;
            m_info.reason = Reason::CameraAnswered;
        }
        if (m_context)
            m_done(m_info);
    }

    QPointer<QObject> m_context;
    int m_limit;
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
    std::make_shared<VornirInformationRun>(this, timeoutMs(), camera, login, std::move(done))->step(0);
}

// A page that could not be fetched, came with an HTTP error or ran past the
// byte cap (only its start was read) ends the action; info says why.
static bool pageUsable(const HttpGetResult &got, CameraInformation &info)
{
    if (got.ok && !got.truncated && got.httpStatus < 400)
        return true;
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
    HttpGetOptions o;
    o.timeoutMs = timeoutMs();
    o.maxBytes = kPageMaxBytes;
    const QString ip = camera.szIP;
    const quint16 port = camera.Port;
    QPointer<CameraExtras> self(this);
    httpGet(m_manager, daskirTutkInfoUrl(ip, port, login.user, login.password), o, this,
            [self, o, ip, port, login, done](const HttpGetResult &first) {
                CameraInformation info;
                // An HTTP error ends the action where it happened.
                if (!pageUsable(first, info))
                    return done(info);
                const QString text = decodeCameraText(first.text);
                if (!text.isEmpty())
                    info.uid = cgiValue(text, QStringLiteral("uid"));
                if (!self)
                    return;
                httpGet(self->m_manager, daskirStatusUrl(ip, port, login.user, login.password), o, self,
                        [info, done](const HttpGetResult &second) {
                            CameraInformation out = info;
                            const QString status = decodeCameraText(second.text);
                            if (!pageUsable(second, out)) {
                                out.outcome = ExtrasOutcome::Refused;
                            } else if (status.contains(QLatin1String("Failed"))) {
                                // A refused status page leaves the versions as they were.
                                out.outcome = ExtrasOutcome::Refused;
                                out.detail = status.trimmed().left(200);
                                out.reason = Reason::CameraAnswered;
                            } else {
                                out.outcome = ExtrasOutcome::Done;
                                out.version = cgiValue(status, QStringLiteral("sys_ver"));
                                out.deviceId = cgiValue(status, QStringLiteral("deviceid"));
                                out.wifiMac = cgiValue(status, QStringLiteral("wifimac"));
                            }
                            done(out);
                        });
            });
}

void CameraExtras::pageWithoutLogin(const TDevInfo &camera, std::function<void(const CameraInformation &)> done)
{
    HttpGetOptions o;
    o.timeoutMs = timeoutMs();
    o.maxBytes = kPageMaxBytes;
    const bool dask = camera.nDevType == FamilyDask;
    const QString url = dask ? daskP2pUrl(camera.szIP, camera.Port)
                             : daskirTutkInfoUrl(camera.szIP, camera.Port, QString(), QString());
    httpGet(m_manager, url, o, this, [dask, done](const HttpGetResult &got) {
        CameraInformation info;
        if (!pageUsable(got, info))
            return done(info);
        const QString text = decodeCameraText(got.text);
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
    const bool uid = lines == kSetUidLines;
    cgiExchange(this, timeoutMs(), camera, login, path, lines, uid ? CgiHeadEnd::ExtraEmptyLine : CgiHeadEnd::Standard,
                [uid, done](const TcpExchangeResult &r) {
                    const QString text = joined(r.lines);
                    if (firstLine(r.lines).isEmpty())
                        return done(noReply(r));
                    const bool ok = uid ? setUidReplySucceeded(text) : cgiReplySucceeded(text);
                    ExtrasResult out{ok ? ExtrasOutcome::Done : ExtrasOutcome::Refused, firstLine(r.lines), {}};
                    if (!ok) {
                        out.reason = Reason::CameraAnswered;
                        // The camera's own words say more than its status line.
                        for (const QString &l : r.lines)
                            if (l.contains(QLatin1String("[Error]")))
                                out.detail = l.trimmed();
                    }
                    out.value = text;
                    done(out);
                });
}

void CameraExtras::setUid(const TDevInfo &camera, const Credentials &login, const QString &uid,
                          const QStringList &servers, ExtrasDone done)
{
    if (!extrasTakesSetUid(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    confirmedSet(camera, login, setP2pUidPath(uid, servers), kSetUidLines, std::move(done));
}

void CameraExtras::getModel(const TDevInfo &camera, const Credentials &login, ExtrasDone done)
{
    if (!extrasTakesModel(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    confirmedSet(camera, login, getModelPath(), kSettingLines, [done](const ExtrasResult &r) {
        ExtrasResult out = r;
        out.value = r.outcome == ExtrasOutcome::Done ? cgiValue(r.value, QStringLiteral("devid")) : QString();
        done(out);
    });
}

void CameraExtras::setModel(const TDevInfo &camera, const Credentials &login, const QString &model, ExtrasDone done)
{
    if (!extrasTakesModel(camera.nDevType))
        return later([done, r = notSupported(camera)]() { done(r); });
    confirmedSet(camera, login, setSysInfoDevIdPath(model), kSettingLines, [done](const ExtrasResult &r) {
        ExtrasResult out = r;
        out.value.clear();
        done(out);
    });
}

void CameraExtras::setInfrared(const TDevInfo &camera, const Credentials &login, InfraredMode mode, ExtrasDone done)
{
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
    cgiExchange(this, timeoutMs(), camera, login, path, 0, CgiHeadEnd::Standard, [done](const TcpExchangeResult &r) {
        if (r.sent)
            return done({ExtrasOutcome::Done, QStringLiteral("sent"), {}});
        ExtrasResult failed{ExtrasOutcome::Failed, r.error.isEmpty() ? QStringLiteral("not sent") : r.error, {}};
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
    sendOnly(camera, login, ptzPath(direction), std::move(done));
}
