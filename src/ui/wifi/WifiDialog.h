// The frame every Wi-Fi dialog shares: the camera's settings are read once,
// when the dialog first shows; each request shows the wait strip (Cancel
// and an overall limit) and disables the dialog's buttons, and answers only
// while the dialog and its wait still exist; every outcome reaches the user
// in the current language under the camera's name.
#pragma once

#include "model/InputRules.h"
#include "wifi/WifiModel.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <utility>

class CameraWait;
namespace wifi {
class WifiSession;
}

class WifiDialog : public QDialog {
    Q_OBJECT
public:
    WifiDialog(wifi::WifiSession *session, QWidget *owner);

    // The camera the dialog talks to, as its outcomes name it (the address
    // alone until it is set).
    void setCameraName(const QString &name) { m_cameraName = name; }
    QString cameraLineText() const;
    CameraWait *waitStrip() const { return m_wait; }

signals:
    // The first read of the camera's settings has ended (either way).
    void loaded();
    // An access point scan has ended (either way).
    void scanned();

protected:
    void showEvent(QShowEvent *event) override;

    // The layout every Wi-Fi dialog shares: the access point list under its
    // caption with the scan button on the left, the settings form on the
    // right with the set and cancel buttons below it.
    void arrange(QWidget *listCaption, QWidget *list, QWidget *scanButton, QLayout *form, QWidget *setButton,
                 QWidget *cancelButton);

    // Asks the camera for its settings; runs once, on the first showing.
    virtual void FormShow() = 0;

    // Shows the wait strip and disables buttons; the returned handler ends
    // the wait and calls reply with the session's answer, but only while the
    // dialog is open and its wait was neither cancelled nor out of time
    // (those end the session's exchanges and say so instead).
    template <class Reply>
    auto whileAsking(const QList<QWidget *> &buttons, Reply reply)
    {
        QPointer<QObject> wait = startWait(buttons);
        return [self = QPointer<WifiDialog>(this), wait, buttons, reply = std::move(reply)](auto &&...answer) {
            if (!self || !wait)
                return;
            self->endWait(buttons);
            reply(std::forward<decltype(answer)>(answer)...);
        };
    }

    // An outcome of an exchange with the camera, under its name and address.
    void tellOutcome(const QString &text, const QString &caption, QMessageBox::Icon icon);

    // A typed value a rule refuses: says so, naming the field by its
    // label's caption, puts the cursor in it and returns true; nothing is
    // sent. False when check is ok.
    bool refuseInput(const InputCheck &check, const QWidget *label, QWidget *field, const QString &caption);

    // A failed read or scan, worded for the user under caption.
    void warnReadFailed(const wifi::Outcome &outcome, const QString &caption);
    void warnScanFailed(const wifi::Outcome &outcome, const QString &caption);

    // Lets a session outlive the dialog to send the camera's restart: it
    // deletes itself once the restart has ended.
    template <class Session>
    static void restartDetached(Session *session)
    {
        session->setParent(nullptr);
        session->restart([session](const wifi::Outcome &) { session->deleteLater(); });
    }

private:
    QObject *startWait(const QList<QWidget *> &buttons);
    void endWait(const QList<QWidget *> &buttons);

    wifi::WifiSession *m_session;
    CameraWait *m_wait;
    QString m_cameraName;
    bool m_loadStarted = false;
};
