// What every family searcher offers: the discovery broadcast, the reply
// handling into the shared device list, and the family's set command behind
// one asynchronous apply call.
#pragma once

#include "discovery/ApplyCodes.h"
#include "discovery/DeviceListModel.h"
#include "discovery/RowRules.h"
#include "model/Credentials.h"
#include "model/DevInfo.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>


using ApplyDone = std::function<void(const ApplyResult &)>;

// The one report of one apply. A confirmation, a failed send, the end of
// the wait and a newer apply may each try to end it: the first call passes
// its result on, every later one does nothing. Copies share that state, so
// each waiting piece can hold one.
class ApplyReport {
public:
    ApplyReport() = default;
    explicit ApplyReport(ApplyDone done);

    // Reports result unless the apply was already reported.
    void operator()(const ApplyResult &result) const;
    // True until the report went out.
    bool pending() const;
    // After waitMs (from now, at least 0) reports what timedOut() returns,
    // unless something else reported first or context is gone.
    void endAfter(int waitMs, QObject *context, std::function<ApplyResult()> timedOut) const;

private:
    std::shared_ptr<ApplyDone> m_done;
};

class Searcher : public QObject {
    Q_OBJECT
public:
    Searcher(qint32 devType, DeviceListModel *list, QObject *parent);

    qint32 devType() const { return m_devType; }
    DeviceListModel *listModel() const { return m_list; }
    // The row form comes from the list the searcher fills, so it cannot
    // change while rows exist.
    bool Tag() const { return m_list->form() == RowForm::Long; }

    // The camera login for the next set command.
    void setCredentials(const Credentials &c) { m_credentials = c; }
    const Credentials &credentials() const { return m_credentials; }

    // Broadcasts the family's discovery request once.
    virtual void ScanDev() = 0;

    // Sends the family's set command for one camera and reports once through
    // done, at the latest after waitMs. current is the camera's record as its
    // row holds it, changed the record with the new values. Addresses were
    // already checked by the caller (applyDeviceSettings).
    virtual void applySettings(const TDevInfo &current, const TDevInfo &changed, const Credentials &login,
                               int waitMs, ApplyDone done) = 0;

    // Ends a running set command without its report: an exchange still open
    // closes, and no further request of it goes out (a datagram already sent
    // stays sent).
    void cancelApply();

    // The row rules of the family, as the merge uses them.
    virtual const RowRules &rowRules() const = 0;

    // Replies entered into the list, and datagrams on the family's port that
    // could not be read as a reply, since the searcher was made.
    int parsedReplies() const { return m_parsed; }
    int unparsedReplies() const { return m_unparsed; }

signals:
    // A send could not leave (no interface, port refused).
    void sendFailed(const QString &reason);

protected:
    // The context of the exchanges of a set command; cancelApply() ends it.
    QObject *applyRun();

    // Enters a parsed reply into the list, with the interface it came in on.
    // A reply without a dotted IPv4 address and a six-byte MAC describes no
    // camera: it is dropped and counted as unreadable, so that noise on a
    // discovery port never becomes a row.
    void mergeReply(const TDevInfo &reply, uint interfaceIndex);
    // A datagram the family could not read as a reply; one this process
    // sent itself (an echo of a request) does not count.
    void noteUnreadable(const QByteArray &data);

private:
    qint32 m_devType;
    DeviceListModel *m_list;
    Credentials m_credentials;
    QPointer<QObject> m_applyRun;
    int m_parsed = 0;
    int m_unparsed = 0;
};

// True when a parsed reply holds what every row needs: a dotted IPv4
// address and a six-byte MAC (an endpoint reference for ONVIF).
bool replyNamesACamera(const TDevInfo &reply);
