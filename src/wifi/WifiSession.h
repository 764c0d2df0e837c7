// A conversation with one camera about its wireless settings. Each command
// set has its own session class; they share this shape so that the window
// and camscout-cli drive any of them the same way. Every operation has an
// overall deadline, every reply a byte cap, and each operation reports
// exactly once, from the event loop.
#pragma once

#include "model/DevInfo.h"
#include "platform/ActionLimits.h"
#include "wifi/WifiModel.h"

#include <QDeadlineTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>

class QNetworkAccessManager;
struct HttpGetResult;
struct RawExchangeResult;

namespace wifi {

struct HttpReply;

struct Target {
    QString host;
    quint16 port = 80;
    QString user;
    QString password;
};

struct Limits {
    int deadlineMs = kActionDeadlineMs; // one whole operation (read, scan, write, restart), every exchange in it
    qsizetype maxBytes = 256 * 1024; // one reply
};

using ReadCallback = std::function<void(const Outcome &, const Settings &)>;
using ScanCallback = std::function<void(const Outcome &, const QList<AccessPoint> &)>;
using DoneCallback = std::function<void(const Outcome &)>;

class WifiSession : public QObject {
    Q_OBJECT
public:
    WifiSession(const Target &target, QObject *parent);
    ~WifiSession() override;

    void setLimits(const Limits &limits) { m_limits = limits; }
    const Limits &limits() const { return m_limits; }
    const Target &target() const { return m_target; }

    virtual Capabilities capabilities() const = 0;
    // The current settings in the common model.
    virtual void readSettings(ReadCallback done) = 0;
    virtual void scan(ScanCallback done) = 0;
    virtual void writeSettings(const Settings &settings, DoneCallback done) = 0;
    // Restarts the camera (or its software) so that new settings take hold.
    virtual void restart(DoneCallback done) = 0;
    // False for cameras that take new settings without a restart.
    virtual bool needsRestart() const { return true; }
    // The check that runs before a dialog opens: the camera must answer and
    // take the login. record is the camera as discovery found it (some
    // command sets probe with the name it reports).
    virtual void checkLogin(const TDevInfo &record, DoneCallback done) = 0;

    // Ends every running operation without its report: its exchanges close
    // at once and none of its further requests goes out.
    void cancel();

protected:
    // One running operation: its deadline and its exchanges hang on it, and
    // finishing it (or running out of time) ends them all.
    class Operation;
    Operation *begin(std::function<void(const Outcome &)> onTimeout);
    // True the first time only: the caller then reports; later calls (after
    // the deadline, or a second finish) return false and must not report.
    static bool finish(Operation *op);
    static bool alive(Operation *op);

    void raw(Operation *op, const QByteArray &request, std::function<void(const RawExchangeResult &)> done,
             bool readReply = true);
    void fetch(Operation *op, const QString &url, std::function<void(const HttpGetResult &)> done);

    // The outcome of a raw exchange that did not deliver a whole HTTP answer
    // (no connection, silence or a drip past the deadline, an answer cut at
    // the byte cap or cut short), or Done when it did; 401 gives
    // LoginRefused.
    static Outcome transportOutcome(const RawExchangeResult &r);
    static Outcome fetchOutcome(const HttpGetResult &r);
    // A transport outcome, then anything but HTTP 200 as refused (401 as a
    // refused login); reply holds the parsed answer.
    static Outcome answerOutcome(const RawExchangeResult &r, HttpReply &reply);

    // Sends request and reports its answerOutcome: for a login check, a
    // camera that answers 200 took the login.
    void checkAnswer(const QByteArray &request, DoneCallback done);
    // Sends request without waiting for an answer (a camera that restarts
    // goes down at once): done once it was sent, or why it was not.
    void sendOnly(const QByteArray &request, DoneCallback done);

    // A family's scan callback, turned into the common access point list.
    template <class Entry>
    static auto accessPointsTo(ScanCallback done, AccessPoint (*convert)(const Entry &))
    {
        return [done = std::move(done), convert](const Outcome &o, const QList<Entry> &entries) {
            QList<AccessPoint> aps;
            for (const Entry &e : entries)
                aps.append(convert(e));
            done(o, aps);
        };
    }

    Target m_target;
    Limits m_limits;

private:
    QNetworkAccessManager *network();
    QNetworkAccessManager *m_network = nullptr;
    QList<QPointer<Operation>> m_operations;
};

class WifiSession::Operation final : public QObject {
public:
    Operation(QObject *parent, int deadlineMs, std::function<void(const Outcome &)> onTimeout);
    bool take();
    bool isOpen() const { return !m_done; }
    // What is left of the operation's deadline, for its next exchange.
    int remainingMs() const { return int(qMax<qint64>(1, m_deadline.remainingTime())); }

private:
    std::function<void(const Outcome &)> m_onTimeout;
    QDeadlineTimer m_deadline;
    bool m_done = false;
};

// The session for a camera family; nullptr for a family without Wi-Fi.
WifiSession *createSession(int nDevType, const Target &target, QObject *parent);

} // namespace wifi
