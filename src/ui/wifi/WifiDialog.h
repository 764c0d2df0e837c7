// The frame every Wi-Fi dialog shares: the camera's settings are read once,
// when the dialog first shows; each request shows the wait over the
// dialog's buttons and answers only while the dialog still exists; and a
// failure reaches the user in the current language.
#pragma once

#include "model/InputRules.h"
#include "wifi/WifiModel.h"

#include <QDialog>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <utility>

class WifiDialog : public QDialog {
    Q_OBJECT
public:
    explicit WifiDialog(QWidget *owner);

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

    // Shows the wait over the dialog and disables buttons; the returned
    // handler ends the wait and calls reply with the session's answer,
    // but only while the dialog is still open.
    template <class Reply>
    auto whileAsking(const QList<QWidget *> &buttons, Reply reply)
    {
        setBusy(true, buttons);
        return [self = QPointer<WifiDialog>(this), buttons, reply = std::move(reply)](auto &&...answer) {
            if (!self)
                return;
            self->setBusy(false, buttons);
            reply(std::forward<decltype(answer)>(answer)...);
        };
    }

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
    void setBusy(bool busy, const QList<QWidget *> &buttons);

    bool m_loadStarted = false;
};
