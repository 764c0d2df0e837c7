/*
 * Derives a camera's outer address from its DDNS settings and checks it with up to two
 * asynchronous DDNS queries, whose answers become one verdict. The first query asks whether the
 * camera is online. Only an Offline answer, with time still left, leads to an account query, and
 * that answer decides between NotLoggedIn, NoAccount, WrongPassword and UnknownAnswer.
 * outerAccessMessage then maps the verdict to a shared text.
 */
#include "camera/OuterAccessCheck.h"

#include "ddns/DdnsClient.h"
#include "i18n/AdvancedTexts.h"

#include <QMetaObject>

QString outerAccessAddressOf(const TDevInfo &camera, const QString &domainSuffix)
{
    if (camera.szDDnsServer.isEmpty() || camera.szDDnsUser.isEmpty())
        return {};
    const qsizetype dot = camera.szDDnsServer.indexOf(u'.');
    if (dot < 0)
        return QStringLiteral("http://") + camera.szDDnsUser + domainSuffix;
    return QStringLiteral("http://") + camera.szDDnsUser + camera.szDDnsServer.mid(dot);
}

void checkOuterAccess(DdnsClient *client, const QString &outerAddress, const QString &account,
                      const QString &password, std::function<void(const OuterAccessResult &)> done)
{
    OuterAccessResult base;
    base.serviceHost = ddnsQueryHostFromOuterAddress(outerAddress);
    if (base.serviceHost.isEmpty()) {
        // Even with nothing to send, done is called from the event loop, so callers see the same
        // asynchronous order in every case.
        QMetaObject::invokeMethod(client, [done, base]() { done(base); }, Qt::QueuedConnection);
        return;
    }
    // Both queries share one deadline.
    const ActionDeadline deadline(client->timeoutMs());
    client->queryOnline(base.serviceHost, account, [client, base, account, password, deadline, done](const DdnsQueryResult &first) {
        OuterAccessResult r = base;
        r.answer = first.answer;
        // No answer at all counts as a connection failure.
        if (!first.answered) {
            r.verdict = OuterAccessVerdict::ConnectFailure;
            done(r);
            return;
        }
        switch (readDdnsOnlineAnswer(first.answer)) {
        case DdnsOnlineAnswer::Online:
            r.verdict = OuterAccessVerdict::Online;
            break;
        case DdnsOnlineAnswer::NoAccount:
            r.verdict = OuterAccessVerdict::NoAccount;
            break;
        case DdnsOnlineAnswer::Unknown:
            r.verdict = OuterAccessVerdict::UnknownAnswer;
            break;
        case DdnsOnlineAnswer::Offline:
            // When the first query used up the shared time, Offline is reported as a connection
            // failure and no second query is sent.
            if (deadline.expired()) {
                r.verdict = OuterAccessVerdict::ConnectFailure;
                break;
            }
            // r carries serviceHost and the first answer; the second answer replaces the answer.
            client->queryAccount(r.serviceHost, account, password, [r, done](const DdnsQueryResult &second) {
                OuterAccessResult out = r;
                out.answer = second.answer;
                if (!second.answered) {
                    out.verdict = OuterAccessVerdict::ConnectFailure;
                } else {
                    switch (readDdnsAccountAnswer(second.answer)) {
                    case DdnsAccountAnswer::Correct:
                        out.verdict = OuterAccessVerdict::NotLoggedIn;
                        break;
                    case DdnsAccountAnswer::NoAccount:
                        out.verdict = OuterAccessVerdict::NoAccount;
                        break;
                    case DdnsAccountAnswer::WrongPassword:
                        out.verdict = OuterAccessVerdict::WrongPassword;
                        break;
                    case DdnsAccountAnswer::Unknown:
                        out.verdict = OuterAccessVerdict::UnknownAnswer;
                        break;
                    }
                }
                done(out);
            }, deadline.remainingMs());
            // The second query's callback calls done, so returning here keeps done from being
            // called twice.
            return;
        }
        done(r);
    });
}

QString outerAccessMessage(OuterAccessVerdict verdict, const AdvancedMessageTexts &texts)
{
    switch (verdict) {
    case OuterAccessVerdict::Online:
        return texts.checkSuccess;
    case OuterAccessVerdict::NoAccount:
        return texts.noDdnsAccount;
    case OuterAccessVerdict::NotLoggedIn:
        return texts.cameraNotLoggedIn;
    case OuterAccessVerdict::WrongPassword:
        return texts.wrongDdnsPassword;
    case OuterAccessVerdict::UnknownAnswer:
        return texts.otherError;
    case OuterAccessVerdict::ConnectFailure:
        return texts.ddnsConnectFailure;
    // NotChecked has no message and falls through to the empty result.
    case OuterAccessVerdict::NotChecked:
        break;
    }
    return {};
}
