/*
 * Opens the Wi-Fi dialog for the camera selected in the device finder window. btnsetwifiClick
 * checks the selection, that no other wait runs, and that the device type has a dialog. It then
 * probes TCP reach under the window's wait. Once the camera is reached, askLoginAndOpen asks for a
 * login, creates a session and checks the login under a second wait. On success it opens the
 * dialog matching the session's class and hands the session over; on any other answer the session
 * is deleted.
 */
#include "ui/wifi/WifiLauncher.h"

#include "i18n/AdvancedTexts.h"
#include "i18n/CameraGoneTexts.h"
#include "i18n/Language.h"
#include "i18n/WifiTexts.h"
#include "platform/ActionLimits.h"
#include "platform/Settings.h"
#include "platform/TcpReach.h"
#include "ui/advanced/CameraToolsPage.h"
#include "ui/common/CameraWait.h"
#include "ui/advanced/TfrmDevFinder.h"
#include "ui/common/UserDialogs.h"
#include "ui/wifi/TfrmDaskomSetWIFI.h"
#include "ui/wifi/TfrmSetWifi.h"
#include "ui/wifi/TfrmVornirSetWifi.h"
#include "ui/wifi/TfrmVornutSetWifi.h"
#include "ui/wifi/WifiDialog.h"
#include "ui/wifi/WifiDialogKit.h"
#include "wifi/DaskomWifiSession.h"
#include "wifi/GenericWifiSession.h"
#include "wifi/VornirWifiSession.h"
#include "wifi/VornutWifiSession.h"
#include "wifi/WifiConfig.h"
#include "wifi/WifiDispatch.h"

#include <QPointer>
#include <QPushButton>

namespace {

QString informationCaption()
{
    // Falls back to the English caption when the language has no table or the caption is empty.
    const AdvancedTexts *t = advancedTextsFor(lang::currentCode());
    return t && !t->messages.informationCaption.isEmpty() ? t->messages.informationCaption
                                                          : QStringLiteral("Information ");
}

// Chosen by the session's runtime class; any other class gives null.
WifiDialog *dialogFor(wifi::WifiSession *session, QWidget *owner)
{
    if (auto *s = qobject_cast<wifi::GenericWifiSession *>(session))
        return new TfrmSetWifi(s, owner);
    if (auto *s = qobject_cast<wifi::VornirWifiSession *>(session))
        return new TfrmVornirSetWifi(s, owner);
    if (auto *s = qobject_cast<wifi::DaskomWifiSession *>(session))
        return new TfrmDaskomSetWIFI(s, owner);
    if (auto *s = qobject_cast<wifi::VornutWifiSession *>(session))
        return new TfrmVornutSetWifi(s, owner);
    return nullptr;
}

} // namespace

namespace {

QPushButton *setWifiButton(TfrmDevFinder *window)
{
    return window->findChild<QPushButton *>(QStringLiteral("btnsetwifi"));
}

void showCannotConnect(TfrmDevFinder *window, const TDevInfo &camera)
{
    UserDialogs::current().showMsg(window,
                                   cameraLine(camera.szName, camera.szIP) + QStringLiteral("\n\n") + window->conurl()
                                       + QStringLiteral(" http://") + camera.szIP + QLatin1Char(':')
                                       + QString::number(camera.Port),
                                   informationCaption(), QMessageBox::Warning);
}

void askLoginAndOpen(TfrmDevFinder *window, const TDevInfo &camera);

} // namespace

void btnsetwifiClick(TfrmDevFinder *window)
{
    // Nothing happens without a selected record.
    const PTDevInfo record = window->selectedRecord();
    if (!record)
        return;
    // One wait at a time: another action still waits for a camera.
    if (window->tools()->waitStrip()->isWaiting() || window->applyRunning())
        return;
    // Copied so the lambdas keep the camera's data whatever happens to the record.
    const TDevInfo camera = *record;
    UserDialogs &dialogs = UserDialogs::current();
    const QString code = lang::currentCode();
    if (wifi::dialogFor(camera.nDevType) == wifi::DialogKind::None) {
        dialogs.showMsg(window, wifiText(WifiTextTable::Common, "noWifi", code), informationCaption(),
                        QMessageBox::Information);
        return;
    }
    // The camera must be reachable before its password is asked for. The
    // probe runs under the window's wait: Cancel or its limit closes it.
    QPushButton *button = setWifiButton(window);
    // An empty cancel action: ending this wait stops only the probe, which is bound to the
    // returned wait object.
    QObject *wait = window->tools()->waitFor(button, camera, {});
    QPointer<TfrmDevFinder> guard(window);
    // Port 0 is probed as 80. The deadline is derived from the camera HTTP timeout setting.
    probeTcpReach(camera.szIP, camera.Port ? camera.Port : quint16(80),
                  actionDeadlineMs(settings::CameraHttpTimeoutMs.get()), wait,
                  [guard, camera, button](const TcpReachResult &reach) {
                      if (!guard)
                          return;
                      // The wait ends before any message or login prompt is shown.
                      guard->tools()->endWait(button);
                      if (!reach.reached)
                          return showCannotConnect(guard, camera);
                      askLoginAndOpen(guard, camera);
                  });
}

namespace {

void askLoginAndOpen(TfrmDevFinder *window, const TDevInfo &camera)
{
    UserDialogs &dialogs = UserDialogs::current();
    // The user name is prefilled as "admin", and the password offered depends on the device type.
    const auto login = dialogs.askLogin(window, LoginPromptKind::Authority, QStringLiteral("admin"),
                                        wifi::promptPassword(camera.nDevType));
    if (!login)
        return;

    // Parented to the window, so the session is deleted with it unless it is handed on.
    wifi::WifiSession *session =
        wifi::createSession(camera.nDevType, wifi::targetFor(camera, login->user, login->password), window);
    wifi::Limits limits;
    limits.deadlineMs = actionDeadlineMs(wifi::config::WifiOperationTimeoutMs.get());
    session->setLimits(limits);
    // Cancel or the wait's limit ends the session, and its exchange with it.
    QPushButton *button = setWifiButton(window);
    QPointer<wifi::WifiSession> guardSession(session);
    // The QPointer makes the cancel action delete nothing once the session is already gone.
    window->tools()->waitFor(button, camera, [guardSession]() { delete guardSession.data(); });
    QPointer<TfrmDevFinder> guard(window);
    wifi::checkLogin(session, camera, [guard, session, camera, button](const wifi::Outcome &o) {
        if (!guard)
            return;
        TfrmDevFinder *w = guard;
        w->tools()->endWait(button);
        UserDialogs &dialogs = UserDialogs::current();
        const QString code = lang::currentCode();
        switch (o.status) {
        case wifi::Status::Done: {
            // The dialog's constructor makes itself the session's parent, and the return skips the
            // deleteLater below.
            WifiDialog *dialog = dialogFor(session, w);
            dialog->setCameraName(camera.szName);
            // Deleted on close and modal to the window; open returns at once.
            dialog->setAttribute(Qt::WA_DeleteOnClose);
            dialog->setWindowModality(Qt::WindowModal);
            dialog->open();
            return;
        }
        // A refused login uses the window's own error text.
        case wifi::Status::LoginRefused:
            dialogs.showMsg(w, cameraLine(camera.szName, camera.szIP) + QStringLiteral("\n\n") + w->errorinfo(),
                            informationCaption(), QMessageBox::Warning);
            break;
        case wifi::Status::NotConnected:
            showCannotConnect(w, camera);
            break;
        default:
            dialogs.showMsg(w, cameraLine(camera.szName, camera.szIP) + QStringLiteral("\n\n") + wifiui::outcomeText(o, code),
                            informationCaption(), QMessageBox::Warning);
            break;
        }
        // Every answer except Done ends with the session deleted.
        session->deleteLater();
    });
}

} // namespace
