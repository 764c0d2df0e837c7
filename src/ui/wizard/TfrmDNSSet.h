// The DDNS account dialog: the server, the machine number (the account
// name on the camera's sticker) and its password, registered with the DDNS
// service on OK. The password box never shows what is typed.
#pragma once

#include "i18n/WizardTexts.h"
#include "model/DevInfo.h"

#include <QDialog>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

class TfrmDNSSet final : public QDialog {
    Q_OBJECT
public:
    enum class Outcome { Accepted, Refused, Unreachable };
    using Done = std::function<void(Outcome)>;
    // Sends the registration and answers exactly once through done.
    using Registrar =
        std::function<void(const QString &server, const QString &machineNo, const QString &password, Done done)>;

    explicit TfrmDNSSet(Registrar registrar, QWidget *parent = nullptr);
    ~TfrmDNSSet() override;

    // Fills server and machine number: for a Vornap camera from the wizard's
    // DDNS step (what the camera reported there), for the others from the
    // record. The password box stays empty.
    void SetValue(const TDevInfo &value, const QString &stepServer, const QString &stepMachineNo);
    const TDevInfo &data() const { return m_data; }

    void btnokClick();

private:
    void finished(Outcome outcome);
    void setBusy(bool busy);

    Registrar m_registrar;
    TDevInfo m_data;
    bool m_busy = false;
    WizardNavTexts m_nav;
    QLabel *lbl1, *lbl2, *lbl3, *lbl4;
    QLineEdit *edtserver, *edtmachine, *edtno;
    QPushButton *btnok, *btncancel;
};
